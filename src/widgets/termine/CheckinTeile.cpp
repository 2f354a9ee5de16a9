#include "widgets/termine/CheckinTeile.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace norvana {

EinpassLabel::EinpassLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QFont EinpassLabel::schriftMit(double pixel) const
{
    QFont f = font();
    f.setPixelSize(std::max(1, int(pixel)));
    if (m_sperrung > 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, pixel * m_sperrung);
    return f;
}

double EinpassLabel::passendeGroesse() const
{
    const double voll = font().pixelSize() > 0 ? font().pixelSize() : QFontInfo(font()).pixelSize();
    const int breite = contentsRect().width();
    const int noetig = QFontMetrics(schriftMit(voll)).horizontalAdvance(text());
    if (noetig <= breite || noetig <= 0)
        return voll;
    return std::max(6.0, voll * breite / noetig);
}

QSize EinpassLabel::sizeHint() const
{
    const double voll = font().pixelSize() > 0 ? font().pixelSize() : QFontInfo(font()).pixelSize();
    const QFontMetrics m(schriftMit(voll));
    return {m.horizontalAdvance(text()), m.height()};
}

QSize EinpassLabel::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void EinpassLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(schriftMit(passendeGroesse()));
    p.setPen(m_farbe);
    p.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, text());
}

CheckinPille::CheckinPille(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setContentsMargins(26, 6, 12, 6);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::Bold);
    setFont(f);
}

QSize CheckinPille::sizeHint() const
{
    const QFontMetrics m(font());
    const QMargins r = contentsMargins();
    return {m.horizontalAdvance(text()) + r.left() + r.right(), m.height() + r.top() + r.bottom()};
}

void CheckinPille::paintEvent(QPaintEvent* e)
{
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(QColor(255, 255, 255, 70), 1));
        p.setBrush(QColor(255, 255, 255, 46));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        const QPointF mitte(14, height() / 2.0);
        QRadialGradient schein(mitte, 8);
        schein.setColorAt(0, QColor(0x69, 0xF0, 0xAE, 160));
        schein.setColorAt(1, QColor(0x69, 0xF0, 0xAE, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(schein);
        p.drawEllipse(mitte, 8, 8);
        p.setBrush(QColor(0x69, 0xF0, 0xAE));
        p.drawEllipse(mitte, 4, 4);
    }
    QLabel::paintEvent(e);
}

CheckinBox::CheckinBox(QWidget* parent, double radius) : QWidget(parent), m_radius(radius) {}

void CheckinBox::setFarben(const QColor& fuellung, const QColor& rand)
{
    m_fuellung = fuellung;
    m_rand = rand;
    update();
}

void CheckinBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(m_rand.isValid() && m_rand.alpha() > 0 ? QPen(m_rand, 1) : QPen(Qt::NoPen));
    p.setBrush(m_fuellung);
    p.drawRoundedRect(r, m_radius, m_radius);
}

CheckinPunkt::CheckinPunkt(int durchmesser, QWidget* parent) : QWidget(parent)
{
    setFixedSize(durchmesser, durchmesser);
}

void CheckinPunkt::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_farbe);
    p.drawEllipse(QRectF(rect()));
}

} // namespace norvana
