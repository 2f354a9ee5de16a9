#include "widgets/KelmoAvatar.h"
#include "toolkit/Thema.h"
#include "utils/AppColorsX.h"
#include "utils/Schatten.h"
#include "widgets/KelmoNachLinks.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace norvana {

namespace {

const QList<Schatten>& schatten()
{
    static const QList<Schatten> s = {{QColor::fromRgba(qRgba(0x15, 0x65, 0xC0, 77)), QPointF(0, 6), 18, 0}};
    return s;
}

// Room for the shadow, the same above and below so that the circle is centred.
QMargins raum()
{
    const QMarginsF m = Schatten::reichweite(schatten());
    const int seite = int(std::ceil(std::max(m.left(), m.right())));
    const int hoch = int(std::ceil(std::max(m.top(), m.bottom())));
    return {seite, hoch, seite, hoch};
}

} // namespace

KelmoAvatar::KelmoAvatar(int durchmesser, std::optional<QColor> rand, QWidget* parent)
    : QWidget(parent), m_durchmesser(durchmesser), m_rand(rand),
      m_figur(new KelmoNachLinks(KelmoNachLinks::figur, 0.56 * durchmesser, QColor(Qt::white),
                                 QStringLiteral("Kelmo"), this))
{
    setObjectName(QStringLiteral("kelmo-gesicht"));
    setAccessibleName(QStringLiteral("Kelmo"));
    setFixedSize(sizeHint());
    connect(&Thema::instanz(), &Thema::geaendert, this, qOverload<>(&QWidget::update));
}

QSize KelmoAvatar::sizeHint() const
{
    const QMargins m = raum();
    return {m_durchmesser + m.left() + m.right(), m_durchmesser + m.top() + m.bottom()};
}

QRectF KelmoAvatar::kreis() const
{
    const QMargins m = raum();
    return QRectF(m.left(), m.top(), m_durchmesser, m_durchmesser);
}

void KelmoAvatar::setRand(std::optional<QColor> rand)
{
    m_rand = rand;
    update();
}

QPair<QColor, QColor> KelmoAvatar::verlauf()
{
    if (AppColorsX::isDark())
        return {QColor::fromRgb(0x4D7CFF), QColor::fromRgb(0x22D3EE)};
    return {QColor::fromRgb(0x1E88E5), QColor::fromRgb(0x26C6DA)};
}

void KelmoAvatar::resizeEvent(QResizeEvent*)
{
    m_figur->setGeometry(kreis().toAlignedRect());
}

void KelmoAvatar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF k = kreis();
    const double r = k.width() / 2;
    Schatten::malen(p, k, r, schatten());
    const auto [von, bis] = verlauf();
    QLinearGradient g(k.topLeft(), k.bottomRight());
    g.setColorAt(0, von);
    g.setColorAt(1, bis);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(k);
    if (m_rand) {
        // A ring of 4 inside the circle's edge.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(*m_rand, 4));
        p.drawEllipse(k.adjusted(2, 2, -2, -2));
    }
}

} // namespace norvana
