#include "PdfWerkzeugEndpunkte.h"
#include "PdfAuflegen.h"
#include "StandinServer.h"

#include "utils/Uhr.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <utility>

namespace norvana::standin {

namespace {

// One page of the target's size in points with the signature (as vectors) and, when asked, the
// date under it: the layer that is set over the original page.
QByteArray auflagePdf(QSizeF seitePt, const QByteArray& svg, QRectF platz, const QString& datum)
{
    QByteArray pdf;
    QBuffer ziel(&pdf);
    ziel.open(QIODevice::WriteOnly);
    QPdfWriter schreiber(&ziel);
    schreiber.setPageSize(QPageSize(seitePt, QPageSize::Point));
    schreiber.setPageMargins(QMarginsF(0, 0, 0, 0));
    schreiber.setResolution(72);
    schreiber.setCreator(QStringLiteral("NORVANA"));
    QPainter p(&schreiber);
    if (!p.isActive())
        return {};
    const QRectF rechteck(platz.x() * seitePt.width(), platz.y() * seitePt.height(), platz.width() * seitePt.width(),
                          platz.height() * seitePt.height());
    QSvgRenderer unterschrift(svg);
    unterschrift.render(&p, rechteck);
    if (!datum.isEmpty()) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(10);
        p.setFont(f);
        p.setPen(QColor(0x20, 0x20, 0x20));
        const QFontMetricsF masse(f);
        // Under the signature; above it when the page ends first.
        const double unten = rechteck.bottom() + 2 + masse.height() <= seitePt.height()
                                 ? rechteck.bottom() + 2 + masse.ascent()
                                 : rechteck.top() - 2 - masse.descent();
        p.drawText(QPointF(rechteck.left(), unten), datum);
    }
    p.end();
    return pdf;
}

std::optional<double> bruch(const QMap<QString, QString>& felder, const QString& name)
{
    bool ok = false;
    const double wert = felder.value(name).toDouble(&ok);
    return ok ? std::optional<double>(wert) : std::nullopt;
}

} // namespace

PdfWerkzeugEndpunkte::PdfWerkzeugEndpunkte(StandinServer& server) : m_server(server)
{
    server.bediene(QStringLiteral("POST"), QLatin1String(Pfad), [this](const Anfrage& a) { return bearbeiten(a); });
}

QByteArray PdfWerkzeugEndpunkte::unterschreiben(const QByteArray& pdf, int seite, const QByteArray& svg, QRectF platz,
                                                const QString& datum)
{
    QBuffer quelle;
    quelle.setData(pdf);
    quelle.open(QIODevice::ReadOnly);
    QPdfDocument dokument;
    dokument.load(&quelle);
    if (dokument.status() != QPdfDocument::Status::Ready || seite < 1 || seite > dokument.pageCount())
        return {};
    const QByteArray auflage = auflagePdf(dokument.pagePointSize(seite - 1), svg, platz, datum);
    if (auflage.isEmpty())
        return {};
    return auflegen(pdf, seite, auflage);
}

Antwort PdfWerkzeugEndpunkte::bearbeiten(const Anfrage& a)
{
    if (!m_server.angemeldet(a))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    ++m_anzahl;
    Auftrag auftrag;
    for (const test::TestServer::Teil& t : a.teile) {
        if (t.name == QLatin1String("datei")) {
            auftrag.dateiname = t.dateiname;
            auftrag.datei = t.daten;
        } else {
            auftrag.felder.insert(t.name, QString::fromUtf8(t.daten));
            auftrag.reihenfolge << t.name;
        }
    }
    m_letzter = auftrag;
    if (!m_ablehnen.isEmpty()) {
        const QString meldung = std::exchange(m_ablehnen, QString());
        return fehlerAntwort(422, meldung);
    }
    const std::optional<double> x = bruch(auftrag.felder, QStringLiteral("x"));
    const std::optional<double> y = bruch(auftrag.felder, QStringLiteral("y"));
    const std::optional<double> b = bruch(auftrag.felder, QStringLiteral("b"));
    const std::optional<double> h = bruch(auftrag.felder, QStringLiteral("h"));
    bool seiteOk = false;
    const int seite = auftrag.felder.value(QStringLiteral("seite")).toInt(&seiteOk);
    const QString svg = auftrag.felder.value(QStringLiteral("unterschrift_svg"));
    if (auftrag.datei.isEmpty() || !x || !y || !b || !h || !seiteOk || !svg.startsWith(QLatin1String("<svg")))
        return fehlerAntwort(400, QStringLiteral("Unvollst\u00e4ndige Angaben."));
    const QString datum = auftrag.felder.value(QStringLiteral("mit_datum")) == QLatin1String("1")
                              ? Uhr::jetzt().date().toString(QStringLiteral("dd.MM.yyyy"))
                              : QString();
    const QByteArray signiert = unterschreiben(auftrag.datei, seite, svg.toUtf8(), QRectF(*x, *y, *b, *h), datum);
    if (signiert.isEmpty())
        return fehlerAntwort(422, QStringLiteral("Das PDF lie\u00df sich nicht lesen."));
    Antwort antwort;
    antwort.headers = {{"Content-Type", "application/pdf"}};
    antwort.body = signiert;
    return antwort;
}

} // namespace norvana::standin
