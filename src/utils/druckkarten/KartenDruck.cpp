#include "utils/druckkarten/KartenDruck.h"

#include "utils/Zusatzmodul.h"
#include "utils/Fehler.h"

#include <QCoroFuture>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPromise>
#include <QTextLayout>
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
#ifdef NORVANA_MODULE_DIREKT
    return pdfInfoMitQpdf(pdf, autor, erstellt);
#else
    using Setzen = QByteArray (*)(const QByteArray&, const QString&, const QDateTime&);
    using Holen = Setzen (*)();
    QString grund;
    auto holen = reinterpret_cast<Holen>(
        Zusatzmodul::funktion(QStringLiteral("norvana_qpdf"), "norvana_qpdf_info_setzen", &grund));
    if (!holen)
        throw Fehler(QStringLiteral("PDF: ") + grund);
    return holen()(pdf, autor, erstellt);
#endif
}

} // namespace norvana
