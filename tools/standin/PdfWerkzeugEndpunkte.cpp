#include "PdfWerkzeugEndpunkte.h"
#include "StandinServer.h"

#include "utils/Uhr.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <utility>

// qpdf 11: its pointers as std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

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

// The signature layer set into page seite of the original: every page, its text and its other
// content stay as they are.
QByteArray auflegen(const QByteArray& original, int seite, const QByteArray& auflage)
{
    try {
        QPDF dok;
        dok.setSuppressWarnings(true);
        dok.processMemoryFile("dokument.pdf", original.constData(), static_cast<size_t>(original.size()));
        QPDF oben;
        oben.setSuppressWarnings(true);
        oben.processMemoryFile("unterschrift.pdf", auflage.constData(), static_cast<size_t>(auflage.size()));
        QPDFPageDocumentHelper seiten(dok);
        seiten.pushInheritedAttributesToPage();
        std::vector<QPDFPageObjectHelper> alle = seiten.getAllPages();
        std::vector<QPDFPageObjectHelper> auflageSeiten = QPDFPageDocumentHelper(oben).getAllPages();
        if (seite < 1 || static_cast<size_t>(seite) > alle.size() || auflageSeiten.empty())
            return {};
        QPDFPageObjectHelper ziel = alle[static_cast<size_t>(seite - 1)];
        QPDFObjectHandle form = dok.copyForeignObject(auflageSeiten.front().getFormXObjectForPage());
        QPDFObjectHandle mittel = ziel.getAttribute("/Resources", true);
        if (!mittel.isDictionary()) {
            mittel = QPDFObjectHandle::newDictionary();
            ziel.getObjectHandle().replaceKey("/Resources", mittel);
        }
        if (!mittel.getKey("/XObject").isDictionary())
            mittel.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
        int ab = 0;
        const std::string name = mittel.getUniqueResourceName("/Unterschrift", ab);
        mittel.getKey("/XObject").replaceKey(name, form);
        const std::string zeichnen =
            ziel.placeFormXObject(form, name, ziel.getTrimBox().getArrayAsRectangle(), true, true, true);
        // The original's drawing state ends before the signature starts.
        ziel.addPageContents(QPDFObjectHandle::newStream(&dok, "q\n"), true);
        ziel.addPageContents(QPDFObjectHandle::newStream(&dok, "\nQ\n" + zeichnen), false);
        QPDFWriter schreiber(dok);
        schreiber.setOutputMemory();
        schreiber.write();
        const std::shared_ptr<Buffer> puffer = schreiber.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(puffer->getBuffer()),
                          static_cast<qsizetype>(puffer->getSize()));
    } catch (const std::exception&) {
        return {};
    }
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
