#include "widgets/anliegen/AnliegenPunkt.h"

#include "toolkit/MaterialIcons.h"

#include <QPainter>
#include <cmath>

namespace norvana {

AnliegenPunkt::AnliegenPunkt(Aussehen aussehen, QWidget* parent)
    : QWidget(parent)
    , m_a(std::move(aussehen))
{
    setFixedSize(sizeHint());
}

QSize AnliegenPunkt::sizeHint() const
{
    const int d = int(std::ceil(m_a.durchmesser));
    return {d, d};
}

void AnliegenPunkt::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double b = m_a.rand.isValid() ? m_a.randBreite : 0;
    const QRectF r = QRectF(0, 0, m_a.durchmesser, m_a.durchmesser).adjusted(b / 2, b / 2, -b / 2, -b / 2);
    p.setPen(b > 0 ? QPen(m_a.rand, b) : Qt::NoPen);
    p.setBrush(m_a.fuellung.isValid() ? QBrush(m_a.fuellung) : Qt::NoBrush);
    p.drawEllipse(r);
    if (m_a.haken) {
        const double g = m_a.hakenGroesse;
        MaterialIcons::malen(p, QRectF((width() - g) / 2, (height() - g) / 2, g, g), QStringLiteral("check"),
                             Qt::white);
    } else if (!m_a.nummer.isEmpty()) {
        QFont f = font();
        f.setPointSizeF(12);
        f.setWeight(QFont::Bold);
        p.setFont(f);
        p.setPen(m_a.nummerFarbe);
        p.drawText(rect(), Qt::AlignCenter, m_a.nummer);
    }
}

} // namespace norvana
