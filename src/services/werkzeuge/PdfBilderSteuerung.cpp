#include "services/werkzeuge/PdfBilderSteuerung.h"

#include "basis/LoggerService.h"
#include "services/DateiAblegen.h"
#include "services/Dienste.h"
#include "services/platform/PlattformFehler.h"
#include "utils/Fehler.h"
#include "utils/FehlerTyp.h"
#include "utils/OrdnerAblage.h"

namespace norvana {

namespace {

const QString kPdfBildTag = QStringLiteral("PDFBILD");

// The folder refused the pictures: the file system's error, or the platform's with the code "schreiben".
bool ordnerFehler(std::exception_ptr fehler)
{
    try {
        std::rethrow_exception(fehler);
    } catch (const PlattformFehler& p) {
        return p.code() == QLatin1String("schreiben");
    } catch (const Fehler& f) {
        return f.text().startsWith(QLatin1String("FileSystemException"));
    } catch (...) {
        return false;
    }
}

} // namespace

PdfBilderSteuerung::PdfBilderSteuerung(std::shared_ptr<PdfOeffner> oeffner) : m_oeffner(std::move(oeffner)) {}

PdfBilderSteuerung::~PdfBilderSteuerung() = default;

void PdfBilderSteuerung::melden()
{
    if (m_gezeigt)
        emit geaendert();
}

bool PdfBilderSteuerung::oeffnen(QString pfad)
{
    m_oeffnet = true;
    melden();
    QString grund;
    std::unique_ptr<PdfSeiten> neu = m_oeffner ? m_oeffner->oeffnen(pfad, grund) : nullptr;
    if (!neu) {
        Dienste::hole<LoggerService>().error(kPdfBildTag, QStringLiteral("PDF \u00f6ffnen: ") + grund);
        m_oeffnet = false;
        melden();
        return false;
    }
    std::unique_ptr<PdfSeiten> alt = std::exchange(m_dokument, std::move(neu));
    m_pfad = std::move(pfad);
    m_oeffnet = false;
    melden();
    alt.reset();
    return true;
}

void PdfBilderSteuerung::formatWaehlen(BildFormat format)
{
    if (m_inArbeit > 0 || format == m_format)
        return;
    m_format = format;
    melden();
}

void PdfBilderSteuerung::anhaltenBitten()
{
    if (m_anhalten)
        return;
    m_anhalten = true;
    melden();
}

SeitenBild PdfBilderSteuerung::rendern(int index)
{
    const QSizeF g = m_dokument->groesse(index);
    const QSize pixel = seitenPixel(g.width(), g.height());
    // Only this page's pixels are held: the renderer's picture goes with this scope.
    const QImage bild = m_dokument->rendern(index, pixel);
    if (bild.isNull())
        throw Fehler(QStringLiteral("Seite %1 lie\u00df sich nicht rendern").arg(index + 1));
    return aufWeissKopieren(bild);
}

QCoro::Task<SeitenBild> PdfBilderSteuerung::seiteAlsAufgabe(int index)
{
    co_return rendern(index);
}

QCoro::Task<std::optional<PdfBilderSteuerung::Meldung>> PdfBilderSteuerung::starten(QString ordnerTitel)
{
    if (!m_dokument || !m_pfad || m_inArbeit != 0 || m_ordnerWahl)
        co_return std::nullopt;
    LoggerService& log = Dienste::hole<LoggerService>();
    m_ordnerWahl = true;
    melden();
    std::unique_ptr<ZielOrdner> ordner;
    try {
        auto wahl = ordnerWaehlen(std::move(ordnerTitel), Startordner::bilder);
        ordner = co_await wahl;
    } catch (...) {
        log.warning(kPdfBildTag, QStringLiteral("Ordnerauswahl: ") + fehlerTypName(std::current_exception()));
        m_ordnerWahl = false;
        melden();
        const bool gezeigt = m_gezeigt;
        aufraeumenWennVerlassen();
        if (!gezeigt)
            co_return std::nullopt;
        co_return Meldung{Ausgang::fehlerAllgemein, 0, {}};
    }
    m_ordnerWahl = false;
    melden();
    if (!ordner || !m_gezeigt) {
        if (ordner) {
            auto schliessen = ordner->schliessen();
            co_await schliessen;
        }
        aufraeumenWennVerlassen();
        co_return std::nullopt;
    }

    const BildFormat format = m_format;
    const int anzahl = m_dokument->anzahl();
    m_anhalten = false;
    m_inArbeit = 1;
    melden();
    std::optional<AblageErgebnis> ergebnis;
    std::exception_ptr fehler;
    try {
        auto lauf = seitenAblegen(
            anzahl, bildBasis(*m_pfad), format, *ordner, [this] { return m_anhalten; },
            [this](int n) {
                m_inArbeit = n;
                melden();
            },
            [this](int i) { return seiteAlsAufgabe(i); });
        ergebnis = co_await lauf;
    } catch (...) {
        fehler = std::current_exception();
    }
    auto schliessen = ordner->schliessen();
    co_await schliessen;
    m_inArbeit = 0;
    melden();

    if (ergebnis)
        log.info(kPdfBildTag,
                 QStringLiteral("PDF in Bilder: %1 von %2 Seiten (%3%4)")
                     .arg(ergebnis->geschrieben)
                     .arg(anzahl)
                     .arg(formatName(format), ergebnis->angehalten ? QStringLiteral(", angehalten") : QString()));
    else
        log.warning(kPdfBildTag,
                    QStringLiteral("PDF in Bilder: abgebrochen (") + fehlerTypName(fehler) + QLatin1Char(')'));

    if (!m_gezeigt) {
        aufraeumenWennVerlassen();
        co_return std::nullopt;
    }
    QString name = ordner->name();
    if (name.isEmpty())
        name = QStringLiteral("\u2026");
    if (!ergebnis)
        co_return Meldung{ordnerFehler(fehler) ? Ausgang::fehlerOrdner : Ausgang::fehlerAllgemein, 0, name};
    if (!ergebnis->angehalten)
        co_return Meldung{Ausgang::fertig, ergebnis->geschrieben, name};
    co_return Meldung{ergebnis->geschrieben > 0 ? Ausgang::angehalten : Ausgang::angehaltenLeer, ergebnis->geschrieben,
                      name};
}

void PdfBilderSteuerung::verlassen()
{
    m_gezeigt = false;
    m_anhalten = true;
    aufraeumenWennVerlassen();
}

void PdfBilderSteuerung::aufraeumenWennVerlassen()
{
    if (m_gezeigt || m_ordnerWahl || m_inArbeit > 0)
        return;
    m_dokument.reset();
    deleteLater();
}

} // namespace norvana
