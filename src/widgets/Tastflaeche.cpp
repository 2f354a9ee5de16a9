#include "widgets/Tastflaeche.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Thema.h"

#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace norvana {

namespace {

// A box with labels in it is announced by what it shows: without a name of its
// own, its name is the text of its visible labels, in order.
class TastflaecheZugang final : public QAccessibleWidget
{
public:
    explicit TastflaecheZugang(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        const QString eigen = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !eigen.isEmpty())
            return eigen;
        QStringList teile;
        for (const QLabel* l : widget()->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(widget()))
                continue;
            const QString teil = !l->accessibleName().isEmpty() ? l->accessibleName() : l->text();
            if (!teil.trimmed().isEmpty() && l->textFormat() != Qt::RichText && !Qt::mightBeRichText(teil))
                teile << teil.trimmed();
        }
        return teile.join(QStringLiteral(", "));
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && widget()->isEnabled())
            static_cast<QAbstractButton*>(widget())->click();
    }
};

QAccessibleInterface* tastflaecheFabrik(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1String("norvana::Tastflaeche") && objekt && objekt->isWidgetType())
        return new TastflaecheZugang(static_cast<QWidget*>(objekt));
    return nullptr;
}

} // namespace

Tastflaeche::Tastflaeche(Qt::Orientation richtung, QWidget* parent)
    : QAbstractButton(parent),
      m_inhalt(new QBoxLayout(richtung == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this))
{
    static const bool fabrik = [] {
        QAccessible::installFactory(&tastflaecheFabrik);
        return true;
    }();
    Q_UNUSED(fabrik)
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    // Not a button's fixed height: wrapped lines make the box taller.
    QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
    m_inhalt->setSpacing(12);
    raenderSetzen();
    connect(&Thema::instanz(), &Thema::geaendert, this, qOverload<>(&QWidget::update));
}

void Tastflaeche::setFarben(FarbRolle fuellung, FarbRolle rand, double randBreite)
{
    m_fuellung = std::move(fuellung);
    m_rand = std::move(rand);
    m_randBreite = randBreite;
    update();
}

void Tastflaeche::setRadius(double radius)
{
    m_radius = radius;
    update();
}

void Tastflaeche::setInnenabstand(int waagrecht, int senkrecht)
{
    m_innenW = waagrecht;
    m_innenS = senkrecht;
    raenderSetzen();
}

void Tastflaeche::setSchatten(QList<Schatten> schatten)
{
    m_schatten = std::move(schatten);
    raenderSetzen();
    update();
}

void Tastflaeche::setSchicht(FarbRolle farbe)
{
    m_schicht = std::move(farbe);
}

void Tastflaeche::setNurFlaeche(bool ja)
{
    m_nurFlaeche = ja;
    setFocusPolicy(ja ? Qt::NoFocus : Qt::TabFocus);
    setCursor(ja ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

bool Tastflaeche::hitButton(const QPoint& pos) const
{
    return !m_nurFlaeche && QAbstractButton::hitButton(pos);
}

void Tastflaeche::raenderSetzen()
{
    const QMarginsF s = Schatten::reichweite(m_schatten);
    m_inhalt->setContentsMargins(int(std::ceil(s.left())) + m_innenW, int(std::ceil(s.top())) + m_innenS,
                                 int(std::ceil(s.right())) + m_innenW, int(std::ceil(s.bottom())) + m_innenS);
}

QRectF Tastflaeche::flaeche() const
{
    const QMarginsF s = Schatten::reichweite(m_schatten);
    return QRectF(rect()).marginsRemoved(QMarginsF(std::ceil(s.left()), std::ceil(s.top()), std::ceil(s.right()),
                                                   std::ceil(s.bottom())));
}

QSize Tastflaeche::sizeHint() const
{
    return m_inhalt->sizeHint();
}

QSize Tastflaeche::minimumSizeHint() const
{
    return m_inhalt->minimumSize();
}

bool Tastflaeche::hasHeightForWidth() const
{
    return m_inhalt->hasHeightForWidth();
}

int Tastflaeche::heightForWidth(int w) const
{
    return m_inhalt->hasHeightForWidth() ? m_inhalt->heightForWidth(w) : sizeHint().height();
}

void Tastflaeche::enterEvent(QEnterEvent* e)
{
    m_ueber = true;
    update();
    QAbstractButton::enterEvent(e);
}

void Tastflaeche::leaveEvent(QEvent* e)
{
    m_ueber = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void Tastflaeche::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = flaeche();
    if (!m_schatten.isEmpty())
        Schatten::malen(p, r, m_radius, m_schatten);
    QPainterPath pfad;
    pfad.addRoundedRect(r, m_radius, m_radius);
    const QColor fuellung = m_fuellung.farbeOder(Qt::transparent);
    p.fillPath(pfad, fuellung);
    // Hover and press: a light layer over the fill; the keyboard focus: the ring.
    double schicht = m_nurFlaeche ? 0 : isDown() ? 0.14 : m_ueber ? 0.07 : 0;
    if (schicht > 0 && isEnabled()) {
        QColor c = m_schicht.gesetzt() ? m_schicht.farbe()
                   : fuellung.alpha() > 0 && fuellung.lightnessF() > 0.6 ? QColor(Qt::black)
                                                                        : QColor(Qt::white);
        c.setAlphaF(float(schicht));
        p.fillPath(pfad, c);
    }
    if (m_randBreite > 0 && m_rand.gesetzt()) {
        p.setPen(QPen(m_rand.farbe(), m_randBreite));
        p.setBrush(Qt::NoBrush);
        const double h = m_randBreite / 2;
        p.drawRoundedRect(r.adjusted(h, h, -h, -h), std::max(0.0, m_radius - h), std::max(0.0, m_radius - h));
    }
    // The ring lies over the box's outline (or its fill): it stands out from that too.
    if (!m_nurFlaeche)
        Fokusring::malenWennSichtbar(p, r, m_radius, this, {},
                                     m_randBreite > 0 && m_rand.gesetzt() ? m_rand.farbe() : fuellung);
}

} // namespace norvana
