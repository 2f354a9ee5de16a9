#include "widgets/termine/CheckinQr.h"

#include <QPainter>
#include <cmath>

namespace norvana {

CheckinQr::CheckinQr(const QString& payload, int seite, QWidget* parent)
    : QWidget(parent), m_payload(payload), m_seite(seite), m_matrix(qrMatrix(payload.toUtf8()))
{
    setObjectName(QStringLiteral("checkin-qr"));
    setFixedSize(seite, seite);
}

void CheckinQr::setPayload(const QString& payload)
{
    if (payload == m_payload)
        return;
    m_payload = payload;
    m_matrix = qrMatrix(payload.toUtf8());
    update();
}

void CheckinQr::setSeite(int seite)
{
    if (seite == m_seite)
        return;
    m_seite = seite;
    setFixedSize(seite, seite);
    update();
}

void CheckinQr::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_matrix || m_matrix->breite <= 0)
        return;
    const int n = m_matrix->breite;
    // Whole pixels per module keep the edges sharp for a camera; what is
    // left over becomes an even white border.
    const double modul = m_seite >= n ? std::floor(double(m_seite) / n) : double(m_seite) / n;
    const double rand = (m_seite - modul * n) / 2;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (m_matrix->dunkel(x, y))
                p.fillRect(QRectF(rand + x * modul, rand + y * modul, modul, modul), Qt::black);
}

} // namespace norvana
