#include "utils/signatur/Unterschrift.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace norvana {

namespace {

// Fixed point with two decimals; the texts of the two non-numbers as the server knows them.
QString unterschriftZahl(double wert)
{
    if (std::isnan(wert))
        return QStringLiteral("NaN");
    if (std::isinf(wert))
        return wert > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return QString::number(wert, 'f', 2);
}

QString unterschriftAttribut(const char* name, const QString& wert)
{
    return QString::fromLatin1(name) + QStringLiteral("=\"") + wert + QLatin1Char('"');
}

} // namespace

bool UnterschriftZeichnung::aufnehmen(QPointF ort, bool start, QSizeF flaeche)
{
    const bool innen = ort.x() > 0 && ort.x() < flaeche.width() && ort.y() > 0 && ort.y() < flaeche.height();
    if (!innen) {
        m_draussen = true;
        return false;
    }
    m_punkte.append({ort, start || m_draussen});
    m_draussen = false;
    return true;
}

void UnterschriftZeichnung::druecken(int zeiger, QPointF ort, QSizeF flaeche)
{
    if (m_zeiger && *m_zeiger != zeiger)
        return;
    m_zeiger = zeiger;
    aufnehmen(ort, true, flaeche);
}

void UnterschriftZeichnung::bewegen(int zeiger, QPointF ort, QSizeF flaeche)
{
    if (m_zeiger != zeiger)
        return;
    aufnehmen(ort, false, flaeche);
}

void UnterschriftZeichnung::loslassen(int zeiger, QPointF ort, QSizeF flaeche)
{
    if (m_zeiger != zeiger)
        return;
    aufnehmen(ort, true, flaeche);
    m_staende.append(m_punkte);
    m_zeiger.reset();
}

void UnterschriftZeichnung::leeren()
{
    m_punkte.clear();
    m_staende.clear();
    m_draussen = false;
}

std::optional<UnterschriftRahmen> UnterschriftZeichnung::rahmen(const QList<UnterschriftPunkt>& punkte)
{
    if (punkte.isEmpty())
        return std::nullopt;
    double minX = punkte.first().ort.x();
    double maxX = minX;
    double minY = punkte.first().ort.y();
    double maxY = minY;
    for (const UnterschriftPunkt& p : punkte) {
        minX = std::min(minX, p.ort.x());
        maxX = std::max(maxX, p.ort.x());
        minY = std::min(minY, p.ort.y());
        maxY = std::max(maxY, p.ort.y());
    }
    UnterschriftRahmen r;
    r.breite = qint64(maxX - minX + 6.0);
    r.hoehe = qint64(maxY - minY + 6.0);

    // Thinned against the last kept point, across strokes too.
    QList<UnterschriftPunkt> behalten{punkte.first()};
    for (qsizetype i = 1; i < punkte.size(); ++i) {
        const QPointF d = punkte.at(i).ort - behalten.last().ort;
        if (d.x() * d.x() + d.y() * d.y() >= 9.0)
            behalten.append(punkte.at(i));
    }
    for (const UnterschriftPunkt& p : std::as_const(behalten)) {
        if (p.start || r.striche.isEmpty()) {
            if (r.striche.isEmpty() || !r.striche.last().isEmpty())
                r.striche.append(QList<QPointF>());
        }
        r.striche.last().append(p.ort + QPointF(3.0 - minX, 3.0 - minY));
    }
    return r;
}

std::optional<QSize> UnterschriftZeichnung::groesse() const
{
    const std::optional<UnterschriftRahmen> r = rahmen(m_punkte);
    if (!r)
        return std::nullopt;
    return QSize(int(r->breite), int(r->hoehe));
}

std::optional<QByteArray> UnterschriftZeichnung::png(const QList<UnterschriftPunkt>& punkte)
{
    const std::optional<UnterschriftRahmen> r = rahmen(punkte);
    if (!r)
        return std::nullopt;
    QImage bild(int(r->breite), int(r->hoehe), QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    {
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        const double halb = stiftBreite / 2;
        const QPen stift(Qt::black, stiftBreite, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        for (const QList<QPointF>& strich : r->striche) {
            if (strich.size() == 1) {
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::black);
                p.drawEllipse(strich.first(), halb, halb);
                continue;
            }
            for (qsizetype i = 1; i < strich.size(); ++i) {
                p.setPen(stift);
                p.drawLine(strich.at(i - 1), strich.at(i));
                // Wider than 2: round joints, as the pad paints them.
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::black);
                p.drawEllipse(strich.at(i - 1), halb, halb);
            }
        }
    }
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, "PNG"))
        return std::nullopt;
    return bytes;
}

std::optional<QString> UnterschriftZeichnung::svg(const QList<UnterschriftPunkt>& punkte)
{
    const std::optional<UnterschriftRahmen> r = rahmen(punkte);
    if (!r)
        return std::nullopt;
    const qint64 breite = r->breite;
    const qint64 hoehe = r->hoehe;
    const QList<QList<QPointF>>& striche = r->striche;

    const QString farbe = QStringLiteral("#000000");
    QString text = QStringLiteral("<svg viewBox=\"0 0 %1 %2\" xmlns=\"http://www.w3.org/2000/svg\">")
                       .arg(QString::number(breite), QString::number(hoehe));
    for (const QList<QPointF>& strich : std::as_const(striche)) {
        QStringList attribute;
        if (strich.size() == 1) {
            attribute << unterschriftAttribut("cx", unterschriftZahl(strich.first().x()))
                      << unterschriftAttribut("cy", unterschriftZahl(strich.first().y()))
                      << unterschriftAttribut("r", QString::number(stiftBreite / 2, 'f', 2))
                      << unterschriftAttribut("fill", farbe);
            text += QStringLiteral("<circle ") + attribute.join(QLatin1Char(' ')) + QStringLiteral(" />\n");
            continue;
        }
        QStringList orte;
        for (const QPointF& p : strich)
            orte << unterschriftZahl(p.x()) + QLatin1Char(',') + unterschriftZahl(p.y());
        attribute << unterschriftAttribut("fill", QStringLiteral("none")) << unterschriftAttribut("stroke", farbe)
                  << unterschriftAttribut("stroke-opacity", QString::number(1.0, 'f', 1))
                  << unterschriftAttribut("points", orte.join(QLatin1Char(' ')))
                  << unterschriftAttribut("stroke-linecap", QStringLiteral("butt"))
                  << unterschriftAttribut("stroke-linejoin", QStringLiteral("miter"))
                  << unterschriftAttribut("stroke-width", QString::number(stiftBreite, 'f', 1));
        text += QStringLiteral("<polyline ") + attribute.join(QLatin1Char(' ')) + QStringLiteral(" />\n");
    }
    text += QStringLiteral("</svg>\n");
    return text;
}

} // namespace norvana
