#include "screens/wizard/WizardKontaktCodeScreen.h"
#include "toolkit/Fokusring.h"

#include "l10n/AppLocalizations.h"
#include "l10n/Sprachcode.h"
#include "services/wizard/WizardKontaktCodeSteuerung.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Karte.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/StartFarben.h"
#include "widgets/welcome/VerlaufsFlaeche.h"
#include "widgets/wizard/WizardStepShell.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QStackedLayout>
#include <QTimer>

namespace norvana {

// A painted button in given colours: an icon (or, while busy, a small ring in
// its place) and the label. Filled buttons span the width and centre their
// content; the others sit at the start like text buttons.
class KontaktCodeKnopf : public QPushButton
{
public:
    KontaktCodeKnopf(const QString& icon, FarbRolle grund, FarbRolle vorne, QWidget* parent = nullptr)
        : QPushButton(parent), m_icon(icon), m_grund(std::move(grund)), m_vorne(std::move(vorne)),
          m_ring(new Fortschrittsring(18, this))
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        Typo::anwenden(this, {15, QFont::DemiBold, m_vorne});
        m_ring->setFarbe(m_vorne);
        m_ring->setStrich(2);
        m_ring->setUnbestimmt();
        m_ring->hide();
        setSizePolicy(gefuellt() ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

    bool gefuellt() const { return m_grund.gesetzt(); }
    void setBeschaeftigt(bool ja)
    {
        if (ja == m_beschaeftigt)
            return;
        m_beschaeftigt = ja;
        m_ring->setVisible(ja);
        platzieren();
        update();
    }
    bool beschaeftigt() const { return m_beschaeftigt; }
    QString iconName() const { return m_icon; }

    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        return {int(2 * innen + 20 + 8 + fm.horizontalAdvance(text())), gefuellt() ? 48 : 40};
    }
    QSize minimumSizeHint() const override { return {gefuellt() ? 120 : sizeHint().width(), sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QPushButton::resizeEvent(e);
        platzieren();
    }
    void changeEvent(QEvent* e) override
    {
        QPushButton::changeEvent(e);
        if (e->type() == QEvent::LayoutDirectionChange)
            platzieren();
    }
    void paintEvent(QPaintEvent*) override
    {
        QColor grund = m_grund.farbeOder(Qt::transparent);
        QColor vorne = m_vorne.farbe();
        if (!isEnabled()) {
            grund.setAlphaF(grund.alphaF() * 0.45f);
            vorne.setAlphaF(0.45f);
        }
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        p.setPen(Qt::NoPen);
        if (grund.alpha() > 0) {
            p.setBrush(grund);
            p.drawRoundedRect(r, 12, 12);
        }
        const double schicht = isDown() ? 0.14 : (underMouse() && isEnabled() ? 0.08 : 0);
        if (schicht > 0) {
            QColor c = vorne;
            c.setAlphaF(float(schicht));
            p.setBrush(c);
            p.drawRoundedRect(r, 12, 12);
        }
        const QRect symbol = symbolRect();
        if (!m_beschaeftigt)
            MaterialIcons::malen(p, symbol, m_icon, vorne, layoutDirection());
        p.setPen(vorne);
        p.setFont(font());
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRect textFlaeche = rtl ? QRect(0, 0, symbol.left() - 8, height())
                                      : QRect(symbol.right() + 9, 0, width() - symbol.right() - 9, height());
        p.drawText(textFlaeche, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute,
                   fontMetrics().elidedText(text(), Qt::ElideRight, textFlaeche.width()));
        Fokusring::malenWennSichtbar(p, r, 12, this);
    }

private:
    static constexpr int innen = 16;
    QRect symbolRect() const
    {
        const int breite = 20 + 8 + fontMetrics().horizontalAdvance(text());
        int links = gefuellt() ? std::max(innen, (width() - breite) / 2) : innen;
        if (layoutDirection() == Qt::RightToLeft)
            links = width() - links - 20;
        return {links, (height() - 20) / 2, 20, 20};
    }
    void platzieren()
    {
        const QRect s = symbolRect();
        m_ring->move(s.center().x() - 9 + 1, s.center().y() - 9 + 1);
    }

    QString m_icon;
    FarbRolle m_grund;
    FarbRolle m_vorne;
    Fortschrittsring* m_ring;
    bool m_beschaeftigt = false;
};

// The screen-level note above the cards: white on a translucent box.
class KontaktCodeNotiz : public QWidget
{
public:
    explicit KontaktCodeNotiz(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(StilBlatt::weiss(0.35), 1));
        p.setBrush(StilBlatt::weiss(0.16));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

// One channel: status icon and text, target, code field, message, check,
// resend and change.
class KontaktKanalKarte : public Karte
{
public:
    KontaktKanalKarte(const QString& kanal, WizardKontaktCodeSteuerung* state, std::function<void()> andere,
                      QWidget* parent)
        : Karte(Art::start, parent), m_kanal(kanal), m_state(state)
    {
        setObjectName(QStringLiteral("ak-karte-") + kanal);
        setInnenabstand(16);
        inhalt()->setSpacing(10);

        auto* kopf = new QHBoxLayout;
        kopf->setSpacing(12);
        m_zeichen = new Icon(QStringLiteral("sms"), 26, &StartFarben::accent, this);
        m_zeichen->setObjectName(QStringLiteral("ak-zeichen-") + kanal);
        kopf->addWidget(m_zeichen, 0, Qt::AlignTop);
        m_text = Typo::textZeile(this, {15, QFont::DemiBold, &StartFarben::text});
        m_text->setObjectName(QStringLiteral("ak-text-") + kanal);
        kopf->addWidget(m_text, 1);
        inhalt()->addLayout(kopf);

        m_ziel = Typo::textZeile(this, {14, QFont::Normal, &StartFarben::textMuted});
        m_ziel->setObjectName(QStringLiteral("ak-ziel-") + kanal);
        m_ziel->setLayoutDirection(Qt::LeftToRight);
        inhalt()->addWidget(m_ziel);

        m_code = new TextFeld({}, this);
        m_code->setObjectName(QStringLiteral("ak-code-") + kanal);
        m_code->setHinweis(QStringLiteral("••••••"));
        QLineEdit* zeile = m_code->zeile();
        zeile->setMaxLength(6);
        zeile->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), zeile));
        zeile->setAlignment(Qt::AlignCenter);
        zeile->setLayoutDirection(Qt::LeftToRight);
        zeile->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
        QFont gross = zeile->font();
        gross.setPixelSize(26);
        gross.setBold(true);
        gross.setLetterSpacing(QFont::AbsoluteSpacing, 8);
        zeile->setFont(gross);
        m_code->setLayoutDirection(Qt::LeftToRight);
        QObject::connect(m_code, &TextFeld::textChanged, state, [this](const QString& t) {
            if (!m_zeigt)
                m_state->setFeld(m_kanal, t);
        });
        inhalt()->addWidget(m_code);

        m_meldung = new QWidget(this);
        m_meldung->setObjectName(QStringLiteral("ak-meldung-") + kanal);
        auto* ml = new QHBoxLayout(m_meldung);
        ml->setContentsMargins(0, 0, 0, 0);
        ml->setSpacing(8);
        ml->addWidget(new Icon(QStringLiteral("error_outline"), 20, &FarbSchema::error, m_meldung), 0, Qt::AlignTop);
        m_meldungText = Typo::textZeile(m_meldung, {14, QFont::Medium, &FarbSchema::error});
        m_meldungText->setObjectName(QStringLiteral("ak-meldung-text-") + kanal);
        ml->addWidget(m_meldungText, 1);
        inhalt()->addWidget(m_meldung);

        m_ok = new KontaktCodeKnopf(QStringLiteral("check"), &StartFarben::accent, &StartFarben::onAccent, this);
        m_ok->setObjectName(QStringLiteral("ak-ok-") + kanal);
        QObject::connect(m_ok, &QAbstractButton::clicked, state, [this] { m_state->pruefenGedrueckt(m_kanal); });
        inhalt()->addWidget(m_ok);

        m_erneut = new KontaktCodeKnopf(QStringLiteral("refresh"), {}, &StartFarben::accentText, this);
        m_erneut->setObjectName(QStringLiteral("ak-erneut-") + kanal);
        QObject::connect(m_erneut, &QAbstractButton::clicked, state, [this] { m_state->sendenGedrueckt(m_kanal); });
        inhalt()->addWidget(m_erneut, 0, Qt::AlignLeading);

        m_andere = new KontaktCodeKnopf(QStringLiteral("edit"), {}, &StartFarben::accentText, this);
        m_andere->setObjectName(QStringLiteral("ak-andere-") + kanal);
        QObject::connect(m_andere, &QAbstractButton::clicked, state, [andere = std::move(andere)] {
            if (andere)
                andere();
        });
        inhalt()->addWidget(m_andere, 0, Qt::AlignLeading);
    }

    QString kanal() const { return m_kanal; }

    // Returns the code field when it has just come into view (for the first focus).
    QLineEdit* zeigen(const AnmeldungKontaktKanal& k, bool rtl)
    {
        const WizardKontaktCodeSteuerung& s = *m_state;
        m_zeigt = true;
        m_bestaetigt = k.bestaetigt;
        const bool frei = s.idle() && !s.fertig();
        const bool selbst = s.arbeitet() == k.kanal;

        m_zeichen->setName(k.bestaetigt  ? QStringLiteral("check_circle")
                           : k.istMail() ? QStringLiteral("mark_email_unread")
                                         : QStringLiteral("sms"));
        m_zeichen->setFarbe(k.bestaetigt ? FarbRolle(&StartFarben::okText) : FarbRolle(&StartFarben::accent));
        m_text->setText(WizardKontaktCodeScreen::kanalText(k.text, k.ziel));
        m_ziel->setText(WizardKontaktCodeScreen::ohneUmbruch(k.ziel));
        m_ziel->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
        m_ziel->setVisible(!k.ziel.isEmpty() && !k.text.contains(k.ziel));

        const bool offen = !k.bestaetigt;
        const bool mitFeld = offen && k.eingabe;
        const bool warNeu = mitFeld && !m_feldGezeigt;
        m_feldGezeigt = m_feldGezeigt || mitFeld;
        m_code->setVisible(mitFeld);
        m_code->setLabel(k.etikett);
        m_code->setEnabled(frei);
        const QString feld = s.feld(k.kanal);
        if (m_code->text() != feld)
            m_code->setText(feld);

        const std::optional<QString> meldung = offen ? s.meldungsText(k) : std::nullopt;
        m_meldung->setVisible(meldung.has_value());
        m_meldungText->setText(meldung.value_or(QString()));

        m_ok->setVisible(mitFeld);
        m_ok->setText(k.knopf);
        m_ok->setBeschaeftigt(selbst);
        m_ok->setEnabled(frei && feld.trimmed().size() == 6);

        const qint64 warten = s.warten(k.kanal);
        m_erneut->setVisible(offen && !k.ziel.isEmpty() && !s.zuViele(k.kanal));
        m_erneut->setText(warten > 0 ? k.erneut + QStringLiteral(" (") + WizardKontaktCodeSteuerung::_minSek(warten)
                                           + QLatin1Char(')')
                                     : k.erneut);
        m_erneut->setBeschaeftigt(selbst && !mitFeld);
        m_erneut->setEnabled(frei && warten == 0);
        m_erneut->updateGeometry();

        m_andere->setVisible(offen);
        m_andere->setText(k.andere);
        m_andere->setEnabled(frei);
        m_andere->updateGeometry();
        m_zeigt = false;
        update();
        return warNeu ? m_code->zeile() : nullptr;
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        Karte::paintEvent(e);
        if (!m_bestaetigt)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(StartFarben::von(this).okText, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(kartenRect().adjusted(1, 1, -1, -1), radius(), radius());
    }

private:
    QString m_kanal;
    WizardKontaktCodeSteuerung* m_state;
    Icon* m_zeichen;
    QLabel* m_text;
    QLabel* m_ziel;
    TextFeld* m_code;
    QWidget* m_meldung;
    QLabel* m_meldungText;
    KontaktCodeKnopf* m_ok;
    KontaktCodeKnopf* m_erneut;
    KontaktCodeKnopf* m_andere;
    bool m_bestaetigt = false;
    bool m_zeigt = false;
    bool m_feldGezeigt = false;
};

QString WizardKontaktCodeScreen::ohneUmbruch(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char(' '), QChar(0x00A0));
    return t;
}

QString WizardKontaktCodeScreen::kanalText(const QString& text, const QString& ziel)
{
    if (ziel.isEmpty())
        return text;
    QString t = text;
    t.replace(ziel, ohneUmbruch(ziel));
    return t;
}

WizardKontaktCodeScreen::WizardKontaktCodeScreen(Aktion onDone, Aktion onBack, bool ohneAssistentWeiter,
                                                 std::chrono::milliseconds abfrageIntervall,
                                                 std::chrono::milliseconds weiterPause, QWidget* parent)
    : QWidget(parent), m_onDone(std::move(onDone)), m_onBack(std::move(onBack)),
      m_state(new WizardKontaktCodeSteuerung(ohneAssistentWeiter, abfrageIntervall, weiterPause, this))
{
    setObjectName(QStringLiteral("kontaktcode"));
    const AppLocalizations& l = AppLocalizations::get(this);
    m_stapel = new QStackedLayout(this);
    m_stapel->setContentsMargins(0, 0, 0, 0);

    auto* laden = new VerlaufsFlaeche(VerlaufsFlaeche::heldenVerlauf(), this);
    laden->setObjectName(QStringLiteral("ak-laden"));
    auto* ll = new QVBoxLayout(laden);
    auto* ring = new Fortschrittsring(40, laden);
    ring->setObjectName(QStringLiteral("ak-laedt"));
    ring->setFarbe(QColor(Qt::white));
    ring->setUnbestimmt();
    ll->addWidget(ring, 0, Qt::AlignCenter);
    m_laden = laden;
    m_stapel->addWidget(m_laden);

    auto* koerper = new QWidget;
    auto* kl = new QVBoxLayout(koerper);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->setSpacing(14);
    auto* nochmal = new KontaktCodeKnopf(QStringLiteral("refresh"), &AppColors::surface, &AppColors::primaryStrong);
    nochmal->setObjectName(QStringLiteral("ak-nochmal"));
    nochmal->setText(l.kelmoApprovalTryAgain());
    nochmal->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(nochmal, &QAbstractButton::clicked, m_state, [s = m_state] { s->sendenGedrueckt(std::nullopt); });
    kl->addWidget(nochmal, 0, Qt::AlignHCenter);

    m_spalte = new QWidget(koerper);
    auto* sl = new QVBoxLayout(m_spalte);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(14);
    auto* notiz = new KontaktCodeNotiz(m_spalte);
    notiz->setObjectName(QStringLiteral("ak-fehler"));
    auto* nl = new QHBoxLayout(notiz);
    nl->setContentsMargins(14, 12, 14, 12);
    nl->setSpacing(10);
    nl->addWidget(new Icon(QStringLiteral("cloud_off"), 22, QColor(Qt::white), notiz), 0, Qt::AlignTop);
    m_fehlerText = Typo::textZeile(notiz, {14, QFont::Medium, QColor(Qt::white)}, "ak-fehler-text");
    nl->addWidget(m_fehlerText, 1);
    m_fehlerNotiz = notiz;
    sl->addWidget(notiz);
    m_karten = new QVBoxLayout;
    m_karten->setSpacing(14);
    sl->addLayout(m_karten);
    kl->addWidget(m_spalte);

    m_shell = new WizardStepShell(l.wizardStepLabel(1, l.wizardStufe1fTitle()), QString(), koerper, m_onBack, {}, this);
    m_stapel->addWidget(m_shell);
    m_nochmal = nochmal;

    connect(m_state, &WizardKontaktCodeSteuerung::geaendert, this, &WizardKontaktCodeScreen::aktualisieren);
    connect(m_state, &WizardKontaktCodeSteuerung::erledigt, this, [this] {
        if (Aktion fertig = m_onDone)
            fertig();
    });
    aktualisieren();
    m_state->spracheGesetzt(Sprachcode::sprache(l.localeName()));
}

WizardKontaktCodeScreen::~WizardKontaktCodeScreen()
{
    // The state goes first: no reply or timer reaches a half-destroyed page.
    delete m_state;
}

bool WizardKontaktCodeScreen::ohneAssistentWeiter() const
{
    return m_state->ohneAssistentWeiter();
}

std::chrono::milliseconds WizardKontaktCodeScreen::abfrageIntervall() const
{
    return m_state->abfrageIntervall();
}

std::chrono::milliseconds WizardKontaktCodeScreen::weiterPause() const
{
    return m_state->weiterPause();
}

void WizardKontaktCodeScreen::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::LanguageChange || !m_state)
        return;
    if (const AppLocalizations* l = AppLocalizations::of(this)) {
        m_nochmal->setText(l->kelmoApprovalTryAgain());
        m_state->spracheGesetzt(Sprachcode::sprache(l->localeName()));
    }
    aktualisieren();
}

void WizardKontaktCodeScreen::kartenAbgleichen()
{
    QStringList namen;
    for (const AnmeldungKontaktKanal& k : m_state->kontakt()->kanaele)
        namen << k.kanal;
    QStringList jetzt;
    for (KontaktKanalKarte* k : std::as_const(m_kartenListe))
        jetzt << k->kanal();
    if (namen == jetzt)
        return;
    for (KontaktKanalKarte* k : std::as_const(m_kartenListe)) {
        m_karten->removeWidget(k);
        k->hide();
        k->deleteLater();
    }
    m_kartenListe.clear();
    for (const QString& n : std::as_const(namen)) {
        auto* karte = new KontaktKanalKarte(n, m_state, m_onBack, m_spalte);
        m_karten->addWidget(karte);
        // At once, not when the layout gets round to it: the next update sets what it shows.
        karte->show();
        m_kartenListe << karte;
    }
}

void WizardKontaktCodeScreen::aktualisieren()
{
    const WizardKontaktCodeSteuerung& s = *m_state;
    const AppLocalizations& l = AppLocalizations::get(this);
    if (!s.kontakt() && !s.fehler()) {
        m_stapel->setCurrentWidget(m_laden);
        return;
    }
    m_stapel->setCurrentWidget(m_shell);
    if (!s.kontakt()) {
        m_shell->setTitle(l.wizardStepLabel(1, l.wizardStufe1fTitle()));
        m_shell->setBubble(*s.fehler());
        m_shell->setOnBack(m_onBack);
        m_shell->setOnNext({});
        m_nochmal->show();
        m_nochmal->setEnabled(s.idle());
        m_nochmal->setBeschaeftigt(!s.idle());
        m_spalte->hide();
        return;
    }
    const AnmeldungKontakt& k = *s.kontakt();
    const QString titel = QStringLiteral("titel");
    m_shell->setTitle(l.wizardStepLabel(1, k.text(titel).value_or(l.wizardStufe1fTitle())));
    QStringList blase;
    for (const char* key : {"text", "text_link"})
        if (std::optional<QString> t = k.text(QString::fromLatin1(key)))
            blase << *t;
    m_shell->setBubble(blase.join(QLatin1Char(' ')));
    m_shell->setOnBack(s.idle() ? m_onBack : Aktion());
    WizardKontaktCodeSteuerung* state = m_state;
    m_shell->setOnNext(k.bestaetigt() ? Aktion([state] { state->_fortgehen(); }) : Aktion());
    m_nochmal->hide();
    m_spalte->show();
    m_spalte->setLayoutDirection(k.rtl ? Qt::RightToLeft : Qt::LeftToRight);
    m_fehlerNotiz->setVisible(s.fehler().has_value());
    m_fehlerText->setText(s.fehler().value_or(QString()));
    kartenAbgleichen();
    bool erstesOffenes = true;
    for (int i = 0; i < m_kartenListe.size(); ++i) {
        const AnmeldungKontaktKanal& kanal = k.kanaele[i];
        QLineEdit* neu = m_kartenListe[i]->zeigen(kanal, k.rtl);
        const bool erstes = erstesOffenes && !kanal.bestaetigt && kanal.eingabe;
        if (!kanal.bestaetigt && kanal.eingabe)
            erstesOffenes = false;
        if (neu && erstes) {
            QPointer<QLineEdit> fokus(neu);
            QTimer::singleShot(0, neu, [fokus] {
                if (fokus && fokus->isVisible())
                    fokus->setFocus(Qt::OtherFocusReason);
            });
        }
    }
}

} // namespace norvana
