#include "toolkit/TextFeld.h"
#include "toolkit/Animation.h"
#include "toolkit/Icon.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"

#include <cmath>
#include <QEvent>
#include <QResizeEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace norvana {

namespace {
constexpr int kOben = 8;    // room above the border for the floating label
constexpr int kHoehe = 56;  // the box itself
constexpr double kLabelX = 16;
} // namespace

// The painted box with the editor inside.
class TextFeldBox : public QWidget
{
public:
    TextFeldBox(TextFeld* feld) : QWidget(feld), m_feld(feld)
    {
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::IBeamCursor);
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        if (QWidget* e = m_feld->eingabe())
            e->setFocus(Qt::MouseFocusReason);
    }

    void paintEvent(QPaintEvent*) override
    {
        const AppColors& f = AppColorsX::colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool an = isEnabled();
        const bool fokus = m_feld->fokus();
        const bool fehler = m_feld->hatFehler();
        const double breite = fokus ? 2 : 1;
        const QRectF box = QRectF(rect()).adjusted(breite / 2, kOben + breite / 2, -breite / 2, -breite / 2);
        const QColor rand = m_feld->randFarbe();

        p.setPen(Qt::NoPen);
        p.setBrush(an ? f.inputFill : StilBlatt::mitAlpha(f.inputFill, 0.6));
        p.drawRoundedRect(box, 8, 8);

        // Label: inside at 16 px, or in the border at 12 px.
        const double t = m_feld->m_schweben;
        const QString label = m_feld->m_label;
        QFont klein = Typo::schrift(TextStil::bodySmall());
        QFont gross = Typo::schrift(TextStil::bodyLarge());
        QFont schrift = t >= 1 ? klein : t <= 0 ? gross : klein;
        if (t > 0 && t < 1)
            schrift.setPixelSize(std::max(1, int(gross.pixelSize() + (klein.pixelSize() - gross.pixelSize()) * t)));
        const QFontMetricsF fm(schrift);
        const double labelBreite = label.isEmpty() ? 0 : fm.horizontalAdvance(label);
        const double links = m_feld->m_prefix && t < 1 ? 48 : kLabelX;
        const double x = links + (kLabelX - links) * t;
        const double yInnen = m_feld->m_mehr ? kOben + 16 + fm.height() / 2 : kOben + kHoehe / 2.0;
        const double y = yInnen + (kOben - yInnen) * t;

        // x is counted from the leading edge: right to left the field is mirrored.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        auto gespiegelt = [&](const QRectF& r) {
            return rtl ? QRectF(width() - r.right(), r.top(), r.width(), r.height()) : r;
        };

        QPainterPath pfad;
        pfad.addRoundedRect(box, 8, 8);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(rand, breite));
        if (t > 0 && !label.isEmpty()) {
            // A notch in the top border for the label.
            p.save();
            QPainterPath luecke;
            luecke.addRect(gespiegelt(QRectF(x - 4, 0, (labelBreite + 8) * t, kOben + breite + 1)));
            QPainterPath alles;
            alles.addRect(QRectF(rect()).adjusted(-2, -2, 2, 2));
            p.setClipPath(alles.subtracted(luecke));
            p.drawPath(pfad);
            p.restore();
        } else {
            p.drawPath(pfad);
        }

        if (!label.isEmpty()) {
            QColor lf = !an       ? f.textDisabled
                        : fehler ? f.error
                        : (fokus && t > 0) ? f.primary
                                           : f.textSecondary;
            p.setFont(schrift);
            p.setPen(lf);
            p.setLayoutDirection(layoutDirection());
            const QRectF lr = gespiegelt(QRectF(x, y - fm.height() / 2, width() - x - 8, fm.height()));
            p.drawText(lr, Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                       fm.elidedText(label, Qt::ElideRight, lr.width()));
        }
    }

private:
    TextFeld* m_feld;
};

TextFeld::TextFeld(const QString& label, QWidget* parent, bool mehrzeilig)
    : QWidget(parent), m_label(label), m_box(new TextFeldBox(this)), m_unterzeile(new QLabel(this))
{
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(4);
    aussen->addWidget(m_box);
    aussen->addWidget(m_unterzeile);
    m_unterzeile->setTextFormat(Qt::PlainText);
    m_unterzeile->setWordWrap(true);
    m_unterzeile->setContentsMargins(16, 0, 16, 0);
    m_unterzeile->hide();

    auto* innen = new QHBoxLayout(m_box);
    innen->setContentsMargins(0, kOben + (mehrzeilig ? 14 : 0), 0, mehrzeilig ? 10 : 0);
    raenderSetzen();
    innen->setSpacing(12);
    QWidget* editor;
    if (mehrzeilig) {
        m_mehr = new QPlainTextEdit(m_box);
        m_mehr->setFrameShape(QFrame::NoFrame);
        m_mehr->viewport()->setAutoFillBackground(false);
        m_mehr->setTabChangesFocus(true);
        connect(m_mehr, &QPlainTextEdit::textChanged, this, [this] {
            zustand(true);
            emit textChanged(m_mehr->toPlainText());
        });
        editor = m_mehr;
        m_box->setMinimumHeight(kOben + 168);
        innen->addWidget(m_mehr, 1, Qt::AlignTop);
        m_mehr->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        innen->setAlignment(m_mehr, {});
    } else {
        m_zeile = new QLineEdit(m_box);
        m_zeile->setFrame(false);
        connect(m_zeile, &QLineEdit::textChanged, this, [this](const QString& t) {
            zustand(true);
            emit textChanged(t);
        });
        connect(m_zeile, &QLineEdit::editingFinished, this, &TextFeld::editingFinished);
        connect(m_zeile, &QLineEdit::returnPressed, this, &TextFeld::returnPressed);
        editor = m_zeile;
        m_box->setFixedHeight(kOben + kHoehe);
        innen->addWidget(m_zeile, 1);
    }
    editor->setProperty("feld", QStringLiteral("innen"));
    // A screen reader names the field by its label, which is painted, not a widget.
    editor->setAccessibleName(label);
    editor->installEventFilter(this);
    setFocusProxy(editor);
    setSizePolicy(QSizePolicy::Expanding, mehrzeilig ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    connect(this, &QObject::objectNameChanged, editor, [editor](const QString& n) { editor->setObjectName(n); });
    zustand(false);
}

TextFeld::~TextFeld()
{
    // The editor goes after this part of the field: its last focus-out and
    // "editing finished" must not reach a field that is half gone.
    if (QWidget* e = eingabe()) {
        e->removeEventFilter(this);
        disconnect(e, nullptr, this, nullptr);
    }
}

QWidget* TextFeld::eingabe() const
{
    return m_zeile ? static_cast<QWidget*>(m_zeile) : static_cast<QWidget*>(m_mehr);
}

QString TextFeld::text() const
{
    return m_zeile ? m_zeile->text() : m_mehr->toPlainText();
}

void TextFeld::setText(const QString& text)
{
    if (m_zeile)
        m_zeile->setText(text);
    else
        m_mehr->setPlainText(text);
    zustand(false);
}

void TextFeld::setLabel(const QString& label)
{
    m_label = label;
    if (QWidget* editor = m_zeile ? static_cast<QWidget*>(m_zeile) : m_mehr)
        editor->setAccessibleName(label);
    zustand(false);
}

void TextFeld::setHinweis(const QString& hinweis)
{
    m_hinweis = hinweis;
    zustand(false);
}

void TextFeld::setHilfe(const QString& hilfe)
{
    m_hilfe = hilfe;
    zustand(false);
}

void TextFeld::setFehler(const QString& fehler)
{
    m_fehler = fehler;
    zustand(false);
}

void TextFeld::setPrefixIcon(const QString& name)
{
    if (!m_prefix) {
        m_prefix = new Icon(name, 24, &AppColors::textSecondary, m_box);
        auto* l = static_cast<QHBoxLayout*>(m_box->layout());
        l->insertWidget(0, m_prefix, 0, m_mehr ? Qt::AlignTop : Qt::AlignVCenter);
        m_randVorn = 12;
        raenderSetzen();
    }
    m_prefix->setName(name);
    update();
}

void TextFeld::setSuffix(QWidget* w)
{
    if (m_suffix)
        m_suffix->deleteLater();
    m_suffix = w;
    if (w) {
        auto* l = static_cast<QHBoxLayout*>(m_box->layout());
        l->addWidget(w, 0, m_mehr ? Qt::AlignTop : Qt::AlignVCenter);
        m_randHinten = 4;
        raenderSetzen();
    }
}

void TextFeld::raenderSetzen()
{
    // A box layout mirrors its items right to left but not its margins.
    auto* l = m_box->layout();
    const QMargins m = l->contentsMargins();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    l->setContentsMargins(rtl ? m_randHinten : m_randVorn, m.top(), rtl ? m_randVorn : m_randHinten, m.bottom());
}

void TextFeld::setBoxHoehe(int px)
{
    m_box->setMinimumHeight(kOben + px);
    if (m_zeile)
        m_box->setFixedHeight(kOben + px);
}

bool TextFeld::fokus() const
{
    const QWidget* e = eingabe();
    return e && e->hasFocus();
}

bool TextFeld::schwebt() const
{
    return fokus() || !text().isEmpty() || (m_mehr && false);
}

int TextFeld::labelBreite() const
{
    const QFontMetricsF fm(Typo::schrift(TextStil::bodyLarge()));
    const double links = m_prefix ? 48 : kLabelX;
    return int(std::ceil(links + fm.horizontalAdvance(m_label) + 8));
}

QColor TextFeld::randFarbe() const
{
    const AppColors& f = AppColorsX::colors();
    if (!isEnabled())
        return f.borderSubtle;
    if (hatFehler())
        return f.error;
    if (fokus())
        return f.primary;
    if (m_box->underMouse())
        return f.textSecondary;
    return f.border;
}

void TextFeld::zustand(bool animiert)
{
    const double ziel = schwebt() ? 1 : 0;
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
        m_animation = nullptr;
    }
    if (animiert && Animation::aktiv() && !qFuzzyCompare(ziel + 1, m_schweben + 1)) {
        const double von = m_schweben;
        m_animation = Animation::starten(
            this, 150, QEasingCurve::OutCubic,
            [this, von, ziel](double t) {
                m_schweben = von + (ziel - von) * t;
                m_box->update();
            },
            [this] { m_animation = nullptr; });
    } else {
        m_schweben = ziel;
    }
    const QString platz = (m_label.isEmpty() || schwebt()) ? m_hinweis : QString();
    if (m_zeile)
        m_zeile->setPlaceholderText(platz);
    else
        m_mehr->setPlaceholderText(platz);

    const QString unten = hatFehler() ? m_fehler : m_hilfe;
    m_unterzeile->setText(unten);
    m_unterzeile->setVisible(!unten.isEmpty());
    Typo::anwenden(m_unterzeile, TextStil::bodySmall().mitFarbe(hatFehler() ? FarbRolle(&AppColors::error)
                                                                            : FarbRolle(&AppColors::textSecondary)));
    m_box->update();
}

bool TextFeld::eventFilter(QObject* o, QEvent* e)
{
    if (o == eingabe() && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        zustand(true);
    return QWidget::eventFilter(o, e);
}

int TextFeld::hoeheBeiBreite(int breite) const
{
    // The line below wraps: its height follows the width. A field laid out by its size
    // hint (vertically fixed) would otherwise get one line and draw the rest over the box.
    const int box = std::clamp(m_box->sizeHint().height(), m_box->minimumHeight(), m_box->maximumHeight());
    if (m_unterzeile->isHidden())
        return box;
    return box + layout()->spacing() + m_unterzeile->heightForWidth(std::max(1, breite));
}

QSize TextFeld::sizeHint() const
{
    QSize s = QWidget::sizeHint();
    if (width() > 0)
        s.setHeight(std::max(s.height(), hoeheBeiBreite(width())));
    return s;
}

QSize TextFeld::minimumSizeHint() const
{
    QSize s = QWidget::minimumSizeHint();
    if (width() > 0)
        s.setHeight(std::max(s.height(), hoeheBeiBreite(width())));
    return s;
}

void TextFeld::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (e->size().width() != e->oldSize().width() && !m_unterzeile->isHidden())
        updateGeometry();
}

void TextFeld::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange)
        m_box->update();
    if (e->type() == QEvent::LayoutDirectionChange)
        raenderSetzen();
    QWidget::changeEvent(e);
}

} // namespace norvana
