#include "PdfWerkzeugEndpunkte.h"
#include "StandinServer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QSvgRenderer>
#include <utility>

namespace norvana::standin {

namespace {

constexpr double kDpi = 110.0;

// A PDF whose pages are the pictures (JPEG), each at its size in points.
QByteArray bilderPdf(const QList<QImage>& bilder, const QList<QSizeF>& punkte)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> lage;
    auto objekt = [&](const QByteArray& inhalt) {
        lage << pdf.size();
        pdf += QByteArray::number(lage.size()) + " 0 obj\n" + inhalt + "\nendobj\n";
    };
    QByteArray kinder;
    for (int i = 0; i < bilder.size(); ++i)
        kinder += QByteArray::number(3 + 3 * i) + " 0 R ";
    objekt("<< /Type /Catalog /Pages 2 0 R >>");
    objekt("<< /Type /Pages /Kids [" + kinder + "] /Count " + QByteArray::number(bilder.size()) + " >>");
    for (int i = 0; i < bilder.size(); ++i) {
        const QByteArray w = QByteArray::number(punkte[i].width(), 'f', 2);
        const QByteArray h = QByteArray::number(punkte[i].height(), 'f', 2);
        objekt("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + w + " " + h + "] /Resources << /XObject << /Im"
               + QByteArray::number(i) + " " + QByteArray::number(5 + 3 * i) + " 0 R >> >> /Contents "
               + QByteArray::number(4 + 3 * i) + " 0 R >>");
        const QByteArray zeichnen = "q " + w + " 0 0 " + h + " 0 0 cm /Im" + QByteArray::number(i) + " Do Q";
        objekt("<< /Length " + QByteArray::number(zeichnen.size()) + " >>\nstream\n" + zeichnen + "\nendstream");
        QByteArray jpeg;
        QBuffer puffer(&jpeg);
        puffer.open(QIODevice::WriteOnly);
        bilder[i].convertToFormat(QImage::Format_RGB32).save(&puffer, "JPG", 85);
        objekt("<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(bilder[i].width()) + " /Height "
               + QByteArray::number(bilder[i].height())
               + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length "
               + QByteArray::number(jpeg.size()) + " >>\nstream\n" + jpeg + "\nendstream");
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(lage.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype l : lage)
        pdf += QByteArray::number(l).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(lage.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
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

QByteArray PdfWerkzeugEndpunkte::unterschreiben(const QByteArray& pdf, int seite, const QByteArray& svg, QRectF platz)
{
    QBuffer quelle;
    quelle.setData(pdf);
    quelle.open(QIODevice::ReadOnly);
    QPdfDocument dokument;
    dokument.load(&quelle);
    if (dokument.status() != QPdfDocument::Status::Ready || seite < 1 || seite > dokument.pageCount())
        return {};
    QList<QImage> bilder;
    QList<QSizeF> punkte;
    for (int i = 0; i < dokument.pageCount(); ++i) {
        const QSizeF pt = dokument.pagePointSize(i);
        QImage bild = dokument.render(i, (pt * kDpi / 72.0).toSize());
        if (bild.isNull())
            return {};
        if (i == seite - 1) {
            QImage weiss(bild.size(), QImage::Format_RGB32);
            weiss.fill(Qt::white);
            QPainter p(&weiss);
            p.drawImage(0, 0, bild);
            QSvgRenderer unterschrift(svg);
            unterschrift.render(&p, QRectF(platz.x() * bild.width(), platz.y() * bild.height(),
                                           platz.width() * bild.width(), platz.height() * bild.height()));
            p.end();
            bild = weiss;
        }
        bilder << bild;
        punkte << pt;
    }
    return bilderPdf(bilder, punkte);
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
    const QByteArray signiert = unterschreiben(auftrag.datei, seite, svg.toUtf8(), QRectF(*x, *y, *b, *h));
    if (signiert.isEmpty())
        return fehlerAntwort(422, QStringLiteral("Das PDF lie\u00df sich nicht lesen."));
    Antwort antwort;
    antwort.headers = {{"Content-Type", "application/pdf"}};
    antwort.body = signiert;
    return antwort;
}

} // namespace norvana::standin
