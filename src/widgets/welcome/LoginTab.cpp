#include "widgets/welcome/LoginTab.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/LinksNachRechts.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/account/NamensZeichen.h"
#include "widgets/Tastflaeche.h"
#include "toolkit/TextLabel.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace norvana {

namespace {

// The sign-in button's label: one line, cut with an ellipsis where the button
// is narrower than the text.
class KnopfText final : public QLabel
{
public:
    explicit KnopfText(QWidget* parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(false);
    }

    void setVoll(const QString& text)
    {
        if (text == m_voll)
            return;
        m_voll = text;
        setAccessibleName(text);
        kuerzen();
        updateGeometry();
    }

    QSize sizeHint() const override
    {
        const QMargins m = contentsMargins();
        return {fontMetrics().horizontalAdvance(m_voll) + m.left() + m.right(), QLabel::sizeHint().height()};
    }
    QSize minimumSizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(QStringLiteral("…")), QLabel::minimumSizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        kuerzen();
    }
    void changeEvent(QEvent* e) override
    {
        QLabel::changeEvent(e);
        if (e->type() == QEvent::FontChange) {
            kuerzen();
            updateGeometry();
        }
    }

private:
    void kuerzen()
    {
        // The whole text where it fits by its advance (elidedText wants a pixel more than sizeHint gives).
        const int breite = contentsRect().width();
        const QString t = fontMetrics().horizontalAdvance(m_voll) <= breite
                              ? m_voll
                              : fontMetrics().elidedText(m_voll, Qt::ElideRight, breite);
        if (t != text())
            QLabel::setText(t);
    }

    QString m_voll;
};

// The box both fields share: translucent white, white border (solid and 2
// wide while focused), the error border when the field's check failed.
class FeldBox : public QWidget
{
public:
    FeldBox(QLineEdit* feld, const bool* fehler, QWidget* parent) : QWidget(parent), m_feld(feld), m_fehler(fehler)
    {
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool fokus = m_feld->hasFocus();
        const QColor rand = *m_fehler ? AppColorsX::colors(this).errorBorder : fokus ? QColor(Qt::white) : StilBlatt::weiss(0.3);
        const double breite = fokus ? 2 : 1;
        p.setBrush(StilBlatt::weiss(0.12));
        p.setPen(QPen(rand, breite));
        const double h = breite / 2;
        p.drawRoundedRect(QRectF(rect()).adjusted(h, h, -h, -h), 12, 12);
    }
    void mousePressEvent(QMouseEvent*) override { m_feld->setFocus(Qt::MouseFocusReason); }

private:
    QLineEdit* m_feld;
    const bool* m_fehler;
};

QLineEdit* feld(QWidget* eltern, const char* key, double groesse)
{
    auto* f = new QLineEdit(eltern);
    f->setObjectName(QLatin1String(key));
    f->setFrame(false);
    // White on the gradient, no box of its own (the box around it is FeldBox):
    // the style draws it so (feld="hell"); its palette says the same.
    f->setProperty("feld", QStringLiteral("hell"));
    QPalette pal = f->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 128));
    pal.setColor(QPalette::Highlight, QColor(255, 255, 255, 90));
    f->setPalette(pal);
    Typo::anwenden(f, {groesse, QFont::Bold, QColor(Qt::white)});
    return f;
}

QLabel* fehlerZeile(QWidget* eltern, const char* key)
{
    QLabel* l = Typo::textZeile(eltern, {12, QFont::Medium, &AppColors::errorSoft},
                                {.name = QLatin1String(key), .durchlassen = false});
    l->hide();
    return l;
}

} // namespace

LoginTab::LoginTab(QString* controller, std::function<void()> onLogin, std::function<void(int)> onDigitsChanged,
                   QWidget* parent)
    : QWidget(parent), m_controller(controller), m_onLogin(std::move(onLogin)),
      m_onDigitsChanged(std::move(onDigitsChanged))
{
    setObjectName(QStringLiteral("login-tab"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(8, 16, 8, 16);
    spalte->setSpacing(0);

    // The page's error.
    auto* box = new Tastflaeche(Qt::Horizontal, this);
    box->setObjectName(QStringLiteral("login-fehler"));
    box->setFarben(QColor(0xE5, 0x39, 0x35, 56), &AppColors::errorBorder, 1.5);
    box->setRadius(12);
    box->setInnenabstand(14, 12);
    box->setNurFlaeche(true);
    box->inhalt()->setSpacing(10);
    box->inhalt()->addWidget(new Icon(QStringLiteral("error_outline"), 20, &AppColors::errorSoft, box), 0,
                             Qt::AlignTop);
    m_meldungText = new TextLabel(box);
    m_meldungText->setObjectName(QStringLiteral("login-fehler-text"));
    m_meldungText->setTextFormat(Qt::PlainText);
    m_meldungText->setWordWrap(true);
    Typo::anwenden(m_meldungText, {14, QFont::Medium, &AppColors::errorSoft});
    box->inhalt()->addWidget(m_meldungText, 1);
    m_meldungsBox = new QWidget(this);
    auto* ml = new QVBoxLayout(m_meldungsBox);
    ml->setContentsMargins(0, 0, 0, 16);
    ml->addWidget(box);
    m_meldungsBox->hide();
    spalte->addWidget(m_meldungsBox);

    // Prefix letter and digits.
    auto* reihe = new LinksNachRechtsZeile;
    reihe->setSpacing(10);
    auto* prefixSpalte = new QVBoxLayout;
    prefixSpalte->setSpacing(4);
    m_prefix = feld(this, "login-prefix", 24);
    m_prefix->setMaxLength(1);
    m_prefix->setAlignment(Qt::AlignCenter);
    m_prefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]?")), m_prefix));
    m_prefix->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
    m_prefix->setText(QStringLiteral("M"));
    m_prefixBox = new FeldBox(m_prefix, &m_prefixFehler, this);
    m_prefixBox->setFixedSize(72, 64);
    auto* pl = new QVBoxLayout(m_prefixBox);
    pl->setContentsMargins(6, 8, 6, 8);
    pl->addWidget(m_prefix);
    m_prefix->setParent(m_prefixBox);
    prefixSpalte->addWidget(m_prefixBox);
    m_prefixFehlerText = fehlerZeile(this, "login-prefix-fehler");
    m_prefixFehlerText->setAlignment(Qt::AlignCenter);
    prefixSpalte->addWidget(m_prefixFehlerText);
    prefixSpalte->addStretch(1);
    reihe->addLayout(prefixSpalte);

    auto* zifferSpalte = new QVBoxLayout;
    zifferSpalte->setSpacing(4);
    m_ziffern = feld(this, "login-ziffern", 22);
    // Digits only, at most five, with the rest dropped rather than the whole input refused: a
    // pasted "M12345" or " 12345 " gives 12345 (no maxLength: it would cut a paste before the filter).
    m_ziffern->setValidator(new ZeichenFilter(ZeichenFilter::Art::ziffern, 5, m_ziffern));
    m_ziffern->setInputMethodHints(Qt::ImhDigitsOnly);
    m_zifferBox = new FeldBox(m_ziffern, &m_zifferFehler, this);
    m_zifferBox->setFixedHeight(64);
    auto* zl = new QVBoxLayout(m_zifferBox);
    zl->setContentsMargins(16, 6, 16, 8);
    zl->setSpacing(0);
    m_zifferLabel = new TextLabel(m_zifferBox);
    m_zifferLabel->setTextFormat(Qt::PlainText);
    m_zifferLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    Typo::anwenden(m_zifferLabel, {12, QFont::Medium, StilBlatt::weiss(0.75)});
    zl->addWidget(m_zifferLabel);
    zl->addWidget(m_ziffern);
    m_ziffern->setParent(m_zifferBox);
    zifferSpalte->addWidget(m_zifferBox);
    m_zifferFehlerText = fehlerZeile(this, "login-ziffern-fehler");
    zifferSpalte->addWidget(m_zifferFehlerText);
    zifferSpalte->addStretch(1);
    reihe->addLayout(zifferSpalte, 1);
    spalte->addLayout(reihe);
    spalte->addSpacing(24);

    // The sign-in button.
    m_knopf = new Tastflaeche(Qt::Horizontal, this);
    m_knopf->setObjectName(QStringLiteral("login-submit"));
    m_knopf->setFarben(StilBlatt::weiss(0.15), StilBlatt::weiss(0.5), 2);
    m_knopf->setRadius(16);
    m_knopf->setInnenabstand(16, 0);
    m_knopf->setFixedHeight(56);
    m_knopf->inhalt()->setSpacing(10);
    m_knopf->inhalt()->addStretch(1);
    m_knopfIcon = new Icon(QStringLiteral("login"), 22, QColor(Qt::white), m_knopf);
    m_knopf->inhalt()->addWidget(m_knopfIcon);
    m_knopfText = new KnopfText(m_knopf);
    m_knopfText->setObjectName(QStringLiteral("login-submit-text"));
    m_knopfText->setAttribute(Qt::WA_TransparentForMouseEvents);
    Typo::anwenden(m_knopfText, {17, QFont::Bold, QColor(Qt::white)});
    m_knopf->inhalt()->addWidget(m_knopfText, 0);
    m_ring = new Fortschrittsring(24, m_knopf);
    m_ring->setFarbe(QColor(Qt::white));
    m_ring->setStrich(2.5);
    m_ring->setUnbestimmt();
    m_ring->hide();
    m_knopf->inhalt()->addWidget(m_ring);
    m_knopf->inhalt()->addStretch(1);
    connect(m_knopf, &Tastflaeche::clicked, this, &LoginTab::handleLogin);
    spalte->addWidget(m_knopf);

    // The page's text as it stands now: a letter and one to five digits.
    static const QRegularExpression muster(QStringLiteral("^([A-Za-z])(\\d{1,5})$"));
    const auto treffer = muster.match(m_controller ? *m_controller : QString());
    if (treffer.hasMatch()) {
        m_prefix->setText(treffer.captured(1).toUpper());
        m_ziffern->setText(treffer.captured(2));
    }
    m_gemeldeteZiffern = m_ziffern->text();
    connect(m_prefix, &QLineEdit::textEdited, this, &LoginTab::prefixGeaendert);
    connect(m_ziffern, &QLineEdit::textChanged, this, &LoginTab::zifferGeaendert);
    connect(m_ziffern, &QLineEdit::returnPressed, this, &LoginTab::handleLogin);
    Tastatur::alsErsterFokus(m_ziffern);
    for (QLineEdit* f : {m_prefix, m_ziffern})
        f->installEventFilter(this);
    aktualisieren();
}

QString LoginTab::prefix() const
{
    return m_prefix->text();
}

QString LoginTab::ziffern() const
{
    return m_ziffern->text();
}

void LoginTab::setLoading(bool laeuft)
{
    if (laeuft == m_laeuft)
        return;
    m_laeuft = laeuft;
    aktualisieren();
}

void LoginTab::setErrorMessage(const std::optional<QString>& meldung)
{
    m_meldung = meldung;
    aktualisieren();
}

void LoginTab::prefixGeaendert(const QString& text)
{
    // Capitals only, the cursor where it was.
    const QString gross = text.toUpper();
    if (gross != text) {
        const int cursor = m_prefix->cursorPosition();
        m_prefix->setText(gross);
        m_prefix->setCursorPosition(cursor);
    }
    if (!gross.isEmpty())
        m_ziffern->setFocus(Qt::OtherFocusReason);
}

void LoginTab::zifferGeaendert(const QString& text)
{
    // A character the filter dropped leaves the digits as they were: nothing changed.
    if (text == m_gemeldeteZiffern)
        return;
    m_gemeldeteZiffern = text;
    if (m_onDigitsChanged)
        m_onDigitsChanged(int(text.size()));
    // A complete number closes the on-screen keyboard: the focus goes to the sign-in button,
    // where the done key still signs in.
    if (text.size() == 5 && m_ziffern->hasFocus())
        m_knopf->setFocus(Qt::OtherFocusReason);
}

void LoginTab::handleLogin()
{
    // One request at a time: neither the button nor the done key sends a second.
    if (m_laeuft)
        return;
    m_prefixFehler = m_prefix->text().isEmpty();
    m_zifferFehler = m_ziffern->text().size() != 5;
    aktualisieren();
    if (m_prefixFehler || m_zifferFehler)
        return;
    if (m_controller)
        *m_controller = m_prefix->text().toUpper() + m_ziffern->text();
    if (auto anmelden = m_onLogin)
        anmelden();
}

void LoginTab::aktualisieren()
{
    const AppLocalizations* t = AppLocalizations::of(this);
    m_meldungsBox->setVisible(m_meldung.has_value());
    m_meldungText->setText(m_meldung.value_or(QString()));
    m_prefixFehlerText->setText(QStringLiteral("!"));
    m_prefixFehlerText->setVisible(m_prefixFehler);
    if (t) {
        m_zifferLabel->setText(t->memberNumber());
        m_ziffern->setAccessibleName(t->memberNumber());
        m_prefix->setAccessibleName(t->memberNumberLetter());
        m_zifferFehlerText->setText(t->memberNumberHint());
        static_cast<KnopfText*>(m_knopfText)->setVoll(t->login());
    }
    m_zifferFehlerText->setVisible(m_zifferFehler);
    m_knopf->setEnabled(!m_laeuft);
    m_knopfIcon->setVisible(!m_laeuft);
    m_knopfText->setVisible(!m_laeuft);
    m_ring->setVisible(m_laeuft);
    m_prefixBox->update();
    m_zifferBox->update();
}

bool LoginTab::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        m_prefixBox->update();
        m_zifferBox->update();
    }
    return QWidget::eventFilter(o, e);
}

void LoginTab::keyPressEvent(QKeyEvent* e)
{
    // The done key on the sign-in button (a button takes only the space bar itself); the
    // digit field's own done key is its returnPressed.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_knopf->hasFocus()) {
        handleLogin();
        return;
    }
    QWidget::keyPressEvent(e);
}

void LoginTab::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

} // namespace norvana
