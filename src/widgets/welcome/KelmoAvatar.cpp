#include "widgets/welcome/KelmoAvatar.h"
#include "toolkit/MaterialIcons.h"
#include "utils/AppColorsX.h"
#include "utils/Schatten.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QPainterPath>

namespace norvana {

namespace {

const QList<Schatten>& avatarSchatten()
{
    static const QList<Schatten> s{{QColor::fromRgba(0x4D1565C0), QPointF(0, 6), 18, 0}};
    return s;
}

} // namespace

// Draws the round shadow under the avatar (outside its square, where a plain
// paintEvent could not reach) and the appearance's opacity and scale.
class Schattenwurf : public QGraphicsEffect
{
public:
    using QGraphicsEffect::QGraphicsEffect;

    void setAuftritt(double deckkraft, double skalierung)
    {
        m_deckkraft = deckkraft;
        m_skalierung = skalierung;
        update();
    }

    QRectF boundingRectFor(const QRectF& r) const override { return r.marginsAdded(Schatten::reichweite(avatarSchatten())); }

protected:
    void draw(QPainter* p) override
    {
        if (m_deckkraft <= 0.001)
            return;
        QPoint ursprung;
        const QPixmap bild = sourcePixmap(Qt::LogicalCoordinates, &ursprung, QGraphicsEffect::NoPad);
        if (bild.isNull())
            return;
        const QRectF kreis = sourceBoundingRect(Qt::LogicalCoordinates);
        p->save();
        p->setOpacity(m_deckkraft);
        if (m_skalierung != 1.0) {
            p->translate(kreis.center());
            p->scale(m_skalierung, m_skalierung);
            p->translate(-kreis.center());
            p->setRenderHint(QPainter::SmoothPixmapTransform);
        }
        Schatten::malen(*p, kreis, kreis.width() / 2, avatarSchatten());
        p->drawPixmap(ursprung, bild);
        p->restore();
    }

private:
    double m_deckkraft = 1;
    double m_skalierung = 1;
};

KelmoAvatar::KelmoAvatar(int durchmesser, std::optional<QColor> rand, QWidget* parent)
    : QWidget(parent), m_durchmesser(std::max(1, durchmesser)), m_rand(std::move(rand)), m_wurf(new Schattenwurf(this))
{
    setObjectName(QStringLiteral("kelmo-gesicht"));
    setAccessibleName(QStringLiteral("Kelmo"));
    setFixedSize(m_durchmesser, m_durchmesser);
    setGraphicsEffect(m_wurf);
}

void KelmoAvatar::setAuftritt(double deckkraft, double skalierung)
{
    m_wurf->setAuftritt(deckkraft, skalierung);
}

void KelmoAvatar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    const bool dunkel = AppColorsX::isDark(this);
    QLinearGradient verlauf(r.topLeft(), r.bottomRight());
    verlauf.setColorAt(0, QColor::fromRgba(dunkel ? 0xFF4D7CFF : 0xFF1E88E5));
    verlauf.setColorAt(1, QColor::fromRgba(dunkel ? 0xFF22D3EE : 0xFF26C6DA));
    p.setPen(Qt::NoPen);
    p.setBrush(verlauf);
    p.drawEllipse(r);
    if (m_rand) {
        // The border lies inside the circle, as wide as given.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(*m_rand, 4));
        p.drawEllipse(r.adjusted(2, 2, -2, -2));
    }

    // The mascot looks to the left: the forward icon turned about its vertical axis.
    const double g = m_durchmesser * 0.56;
    p.translate(r.center());
    p.scale(-1, 1);
    MaterialIcons::malen(p, QRectF(-g / 2, -g / 2, g, g), QStringLiteral("accessible_forward"), Qt::white);
}

} // namespace norvana
