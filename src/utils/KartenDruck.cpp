#include "utils/KartenDruck.h"

#include "utils/Fehler.h"

#include <QCoroFuture>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPromise>
#include <QTextLayout>
// qpdf 11: its pointers as std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <thread>

// The bundle lives in a static library: its resources are pulled in by hand.
static void kartenRessourcen()
{
    Q_INIT_RESOURCE(flags);
    Q_INIT_RESOURCE(ikonen);
    Q_INIT_RESOURCE(schriften);
}

namespace norvana {

QByteArray kartenAsset(const QString& pfad)
{
    static const bool geladen = (kartenRessourcen(), true);
    Q_UNUSED(geladen)
    QFile f(QStringLiteral(":/") + pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw Fehler(QStringLiteral("Unable to load asset: \"%1\".").arg(pfad));
    return f.readAll();
}

QFont KartenSchrift::normal(double pt) const
{
    QFont f(familie);
    f.setPointSizeF(pt);
    f.setWeight(QFont::Normal);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QFont KartenSchrift::fett(double pt) const
{
    QFont f = normal(pt);
    f.setWeight(QFont::Bold);
    return f;
}

KartenSchrift kartenSchriftLaden()
{
    // Read anew for every document; registered once per content.
    static QString familie;
    const QByteArray normal = kartenAsset(QStringLiteral("assets/fonts/DejaVuSans.ttf"));
    const QByteArray fett = kartenAsset(QStringLiteral("assets/fonts/DejaVuSans-Bold.ttf"));
    if (familie.isEmpty()) {
        const int a = QFontDatabase::addApplicationFontFromData(normal);
        const int b = QFontDatabase::addApplicationFontFromData(fett);
        if (a < 0 || b < 0)
            throw Fehler(QStringLiteral("Unable to load font: DejaVu Sans"));
        familie = QFontDatabase::applicationFontFamilies(a).value(0);
    }
    return KartenSchrift{familie};
}

namespace {

void anlegen(QTextLayout& layout, const TextLauf& lauf)
{
    QTextOption o;
    o.setTextDirection(lauf.rtl ? Qt::RightToLeft : Qt::LeftToRight);
    o.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    o.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(o);
    layout.beginLayout();
    QTextLine zeile = layout.createLine();
    zeile.setLineWidth(1e6);
    zeile.setLineWidth(zeile.naturalTextWidth());
    zeile.setPosition(QPointF(0, 0));
    layout.endLayout();
}

} // namespace

double laufBreite(const TextLauf& lauf, QPaintDevice* geraet)
{
    if (lauf.text.isEmpty())
        return 0;
    QTextLayout layout(lauf.text, lauf.schrift, geraet);
    anlegen(layout, lauf);
    return layout.lineAt(0).naturalTextWidth();
}

double laufHoehe(const TextLauf& lauf, QPaintDevice* geraet)
{
    const QFontMetricsF m(lauf.schrift, geraet);
    return m.ascent() + m.descent();
}

void laufZeichnen(QPainter& p, const TextLauf& lauf, QPointF obenLinks)
{
    if (lauf.text.isEmpty())
        return;
    QTextLayout layout(lauf.text, lauf.schrift, p.device());
    anlegen(layout, lauf);
    p.save();
    p.setPen(lauf.farbe);
    layout.draw(&p, obenLinks);
    p.restore();
}

QCoro::Task<QByteArray> imHintergrund(std::function<QByteArray()> arbeit)
{
    QPromise<QByteArray> versprechen;
    QFuture<QByteArray> ergebnis = versprechen.future();
    versprechen.start();
    std::thread([v = std::move(versprechen), a = std::move(arbeit)]() mutable {
        try {
            v.addResult(a());
        } catch (...) {
            v.setException(std::current_exception());
        }
        v.finish();
    }).detach();
    co_return co_await ergebnis;
}

QString pdfDatum(const QDateTime& zeit)
{
    return QStringLiteral("D:") + zeit.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('Z');
}

QByteArray pdfInfoSetzen(const QByteArray& pdf, const QString& autor, const QDateTime& erstellt)
{
    try {
        QPDF dok;
        dok.setSuppressWarnings(true);
        dok.processMemoryFile("dokument.pdf", pdf.constData(), static_cast<size_t>(pdf.size()));
        QPDFObjectHandle trailer = dok.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        if (!info.isDictionary()) {
            info = dok.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(autor.toStdString()));
        info.replaceKey("/CreationDate", QPDFObjectHandle::newString(pdfDatum(erstellt).toStdString()));
        QPDFObjectHandle box = QPDFObjectHandle::newArray();
        for (const double v : {0.0, 0.0, kA4Breite, kA4Hoehe})
            box.appendItem(QPDFObjectHandle::newReal(v, 4));
        for (QPDFPageObjectHelper seite : QPDFPageDocumentHelper(dok).getAllPages()) {
            seite.getObjectHandle().replaceKey("/MediaBox", box);
            seite.getObjectHandle().removeKey("/CropBox");
        }
        QPDFWriter schreiber(dok);
        schreiber.setOutputMemory();
        schreiber.write();
        const std::shared_ptr<Buffer> puffer = schreiber.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(puffer->getBuffer()),
                          static_cast<qsizetype>(puffer->getSize()));
    } catch (const std::exception& e) {
        throw Fehler(QStringLiteral("PDF: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace norvana
