#include "services/werkzeuge/PdfWerkzeugSteuerung.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/api/ApiService.h"
#include "services/api/ApiWerkzeuge.h"
#include "services/platform/BekannteOrdner.h"
#include "services/platform/Plattform.h"
#include "utils/DateiAblage.h"
#include "utils/Fehler.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

namespace norvana {

namespace {
const QString kPdfWerkTag = QStringLiteral("PDFWERK");
} // namespace

PdfWerkzeugSteuerung::PdfWerkzeugSteuerung(ApiService* api, QObject* parent) : QObject(parent), m_api(api) {}

PdfWerkzeugSteuerung::~PdfWerkzeugSteuerung() = default;

double PdfWerkzeugSteuerung::hoeheAnteil() const
{
    if (m_seitenGroesse.width() <= 0 || m_seitenGroesse.height() <= 0)
        return 0.1;
    return std::clamp(m_breite * m_seitenGroesse.width() / m_verhaeltnis / m_seitenGroesse.height(), 0.01, 1.0);
}

bool PdfWerkzeugSteuerung::oeffnen(const QString& pfad)
{
    m_oeffnet = true;
    m_strich.reset();
    m_seite = 1;
    emit geaendert();
    QString grund;
    std::unique_ptr<PdfSeiten> neu = m_oeffner ? m_oeffner->oeffnen(pfad, grund) : nullptr;
    if (!neu || neu->anzahl() < 1) {
        Dienste::hole<LoggerService>().error(kPdfWerkTag, QStringLiteral("PDF \u00f6ffnen: ")
                                                              + (neu ? QStringLiteral("keine Seiten") : grund));
        m_oeffnet = false;
        emit geaendert();
        return false;
    }
    std::unique_ptr<PdfSeiten> alt = std::exchange(m_dokument, std::move(neu));
    m_pfad = pfad;
    m_seitenzahl = m_dokument->anzahl();
    m_oeffnet = false;
    emit geaendert();
    return true;
}

void PdfWerkzeugSteuerung::seiteSetzen(int seite)
{
    const int neu = std::clamp(seite, 1, std::max(1, m_seitenzahl));
    if (neu == m_seite)
        return;
    m_seite = neu;
    emit geaendert();
}

void PdfWerkzeugSteuerung::mitDatumSetzen(bool ja)
{
    m_mitDatum = ja;
    emit geaendert();
}

void PdfWerkzeugSteuerung::strichSetzen(PdfStrich strich)
{
    m_verhaeltnis = strich.verhaeltnis;
    m_strich = std::move(strich);
    m_breite = 0.35;
    m_x = 0.1;
    m_y = 0.75;
    emit geaendert();
}

void PdfWerkzeugSteuerung::seitenGroesseSetzen(QSizeF groesse)
{
    if (groesse == m_seitenGroesse)
        return;
    m_seitenGroesse = groesse;
    emit geaendert();
}

void PdfWerkzeugSteuerung::verschieben(double dx, double dy, QSizeF box)
{
    if (box.width() <= 0 || box.height() <= 0)
        return;
    m_x = std::clamp(m_x + dx / box.width(), 0.0, std::clamp(1.0 - m_breite, 0.0, 1.0));
    m_y = std::clamp(m_y + dy / box.height(), 0.0, std::clamp(1.0 - hoeheAnteil(), 0.0, 1.0));
    emit geaendert();
}

void PdfWerkzeugSteuerung::breiteAendern(double dx, QSizeF box)
{
    if (box.width() <= 0)
        return;
    m_breite = std::clamp(m_breite + dx / box.width(), kleinsteBreite, std::clamp(1.0 - m_x, kleinsteBreite, 1.0));
    emit geaendert();
}

QCoro::Task<std::optional<PdfWerkzeugSteuerung::Ergebnis>> PdfWerkzeugSteuerung::einsetzen()
{
    if (!m_pfad || !m_strich || m_laeuft)
        co_return std::nullopt;
    QPointer<PdfWerkzeugSteuerung> self(this);
    m_laeuft = true;
    emit geaendert();
    // Taken now: turning the page meanwhile does not change this call.
    auto t = m_api->werkzeuge().pdfWerkzeugUnterschreiben(m_mitDatum, *m_pfad, m_seite, m_strich->svg,
                                                          std::clamp(m_breite, 0.0, 1.0), hoeheAnteil(),
                                                          std::clamp(m_x, 0.0, 1.0), std::clamp(m_y, 0.0, 1.0));
    ApiWerkzeuge::PdfWerkzeugErgebnis antwort = co_await t;
    if (!self)
        co_return std::nullopt;
    m_laeuft = false;
    emit geaendert();
    co_return Ergebnis{std::move(antwort.pdf), std::move(antwort.fehler)};
}

QString PdfWerkzeugSteuerung::ansichtOrdner() const
{
    return m_ansicht ? m_ansicht->path() : QString();
}

QString PdfWerkzeugSteuerung::ansichtSchreiben(const QByteArray& bytes, const QString& name)
{
    if (!m_ansicht) {
        // A folder of this screen's own (mkdtemp: new, owner only), never a shared fixed name.
        QString basis = Plattform::hole<BekannteOrdner>().temporaer();
        if (basis.isEmpty())
            basis = QDir::tempPath();
        auto neu = std::make_unique<QTemporaryDir>(QDir(basis).filePath(QStringLiteral("norvana-pdf-ansicht-XXXXXX")));
        if (!neu->isValid())
            throw Fehler(QStringLiteral("FileSystemException: ") + neu->errorString());
        m_ansicht = std::move(neu);
    }
    // The safe form again: nothing of the name leaves the folder.
    const QString pfad = QDir(m_ansicht->path()).filePath(sichererDateiname(name));
    // NewOnly never writes through a link; an earlier copy of ours goes first.
    QFile::remove(pfad);
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(bytes) != bytes.size() || !f.flush()) {
        const QString fehler = f.errorString();
        f.close();
        QFile::remove(pfad);
        throw Fehler(QStringLiteral("FileSystemException: ") + fehler);
    }
    return pfad;
}

QString PdfWerkzeugSteuerung::unterschriebenName(const QString& pfad)
{
    static const QRegularExpression trenner(QStringLiteral("[/\\\\]"));
    QString name = pfad.split(trenner).last();
    if (name.toLower().endsWith(QLatin1String(".pdf")))
        name.chop(4);
    return name + QStringLiteral("_unterschrieben.pdf");
}

} // namespace norvana
