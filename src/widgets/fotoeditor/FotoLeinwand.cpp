#include "widgets/fotoeditor/FotoLeinwand.h"

#include "toolkit/Typo.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace norvana {

namespace {
constexpr double kRand = 16;
constexpr double kGriffRadius = 22;
// The smallest frame, as a fraction of either side.
constexpr double kKleinsterRahmen = 0.05;
} // namespace

FotoLeinwand::FotoLeinwand(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFont(Typo::schrift(TextStil{14}));
}

void FotoLeinwand::setBild(const QImage& bild)
{
    m_bild = bild;
    update();
}

void FotoLeinwand::setHinweis(const QString& text)
{
    m_hinweis = text;
    update();
}

void FotoLeinwand::setZuschnitt(bool an, QRectF rahmen, double verhaeltnis)
{
    m_zuschneiden = an;
    m_rahmen = rahmen;
    m_verhaeltnis = verhaeltnis;
    if (!an)
        m_griff = -1;
    update();
}

QRectF FotoLeinwand::bildFlaeche() const
{
    if (m_bild.isNull())
        return {};
    const QRectF frei = QRectF(rect()).adjusted(kRand, kRand, -kRand, -kRand);
    QSizeF s = QSizeF(m_bild.size()).scaled(frei.size(), Qt::KeepAspectRatio);
    return {frei.center().x() - s.width() / 2, frei.center().y() - s.height() / 2, s.width(), s.height()};
}

QRectF FotoLeinwand::rahmenAufSchirm() const
{
    const QRectF b = bildFlaeche();
    return {b.x() + m_rahmen.x() * b.width(), b.y() + m_rahmen.y() * b.height(), m_rahmen.width() * b.width(),
            m_rahmen.height() * b.height()};
}

void FotoLeinwand::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (m_bild.isNull()) {
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_hinweis);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF b = bildFlaeche();
    p.drawImage(b, m_bild);
    if (!m_zuschneiden)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rahmenAufSchirm();
    QPainterPath aussen;
    aussen.addRect(b);
    QPainterPath innen;
    innen.addRect(r);
    p.fillPath(aussen.subtracted(innen), QColor(0, 0, 0, 150));
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    for (int i = 1; i < 3; ++i) {
        p.drawLine(QPointF(r.left() + r.width() * i / 3, r.top()), QPointF(r.left() + r.width() * i / 3, r.bottom()));
        p.drawLine(QPointF(r.left(), r.top() + r.height() * i / 3), QPointF(r.right(), r.top() + r.height() * i / 3));
    }
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::SquareCap));
    const double l = std::min({18.0, r.width() / 2, r.height() / 2});
    const QPointF ecken[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    for (int i = 0; i < 4; ++i) {
        const QPointF e = ecken[i];
        const double dx = (i == 0 || i == 3) ? l : -l;
        const double dy = (i < 2) ? l : -l;
        p.drawLine(e, e + QPointF(dx, 0));
        p.drawLine(e, e + QPointF(0, dy));
    }
}

void FotoLeinwand::mousePressEvent(QMouseEvent* e)
{
    if (!m_zuschneiden || m_bild.isNull() || e->button() != Qt::LeftButton)
        return;
    const QRectF r = rahmenAufSchirm();
    const QPointF ecken[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    m_griff = -1;
    for (int i = 0; i < 4; ++i) {
        if (QLineF(ecken[i], e->position()).length() <= kGriffRadius) {
            m_griff = i;
            break;
        }
    }
    if (m_griff < 0 && r.contains(e->position()))
        m_griff = 4;
    m_start = e->position();
    m_startRahmen = m_rahmen;
}

void FotoLeinwand::mouseMoveEvent(QMouseEvent* e)
{
    if (m_griff < 0)
        return;
    const QRectF b = bildFlaeche();
    if (b.width() <= 0 || b.height() <= 0)
        return;
    const double dx = (e->position().x() - m_start.x()) / b.width();
    const double dy = (e->position().y() - m_start.y()) / b.height();
    QRectF r = m_startRahmen;
    if (m_griff == 4) {
        r.moveLeft(std::clamp(r.left() + dx, 0.0, 1.0 - r.width()));
        r.moveTop(std::clamp(r.top() + dy, 0.0, 1.0 - r.height()));
    } else {
        const bool links = m_griff == 0 || m_griff == 3;
        const bool oben = m_griff < 2;
        double l = r.left(), o = r.top(), re = r.right(), u = r.bottom();
        if (links)
            l = std::clamp(l + dx, 0.0, re - kKleinsterRahmen);
        else
            re = std::clamp(re + dx, l + kKleinsterRahmen, 1.0);
        if (m_verhaeltnis > 0) {
            // The height follows the width; a frame that would leave the picture stays at its edge.
            const double bildVerhaeltnis = double(m_bild.width()) / m_bild.height();
            double hoehe = (re - l) * bildVerhaeltnis / m_verhaeltnis;
            const double frei = oben ? u : 1.0 - o;
            if (hoehe > frei) {
                hoehe = frei;
                const double breite = hoehe * m_verhaeltnis / bildVerhaeltnis;
                if (links)
                    l = re - breite;
                else
                    re = l + breite;
            }
            if (oben)
                o = u - hoehe;
            else
                u = o + hoehe;
        } else if (oben) {
            o = std::clamp(o + dy, 0.0, u - kKleinsterRahmen);
        } else {
            u = std::clamp(u + dy, o + kKleinsterRahmen, 1.0);
        }
        r = QRectF(QPointF(l, o), QPointF(re, u));
    }
    m_rahmen = r;
    update();
}

void FotoLeinwand::mouseReleaseEvent(QMouseEvent*)
{
    if (m_griff < 0)
        return;
    m_griff = -1;
    if (m_rahmen != m_startRahmen)
        emit zuschnittGezogen(m_rahmen);
}

} // namespace norvana
