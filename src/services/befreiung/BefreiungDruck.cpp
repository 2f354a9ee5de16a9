#include "services/befreiung/BefreiungDruck.h"

#include "l10n/AppLocalizations.h"
#include "services/api/ApiBefreiung.h"
#include "services/befreiung/BefreiungVorgang.h"
#include "utils/Festschreiben.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace norvana {

namespace {

// Writes the bytes under the name in the folder: a new owner-only file first,
// flushed to disk, then renamed over the name. The rename replaces an entry
// of that name itself and never writes through a link.
bool befrPdfSchreiben(const QString& ordner, const QString& name, const QByteArray& bytes)
{
    QTemporaryFile teil(ordner + QStringLiteral("/.teil-XXXXXX"));
    if (!teil.open())
        return false;
    teil.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (teil.write(bytes) != bytes.size() || !festschreiben(teil))
        return false;
    std::error_code fehler;
    std::filesystem::rename(teil.fileName().toStdString(), (ordner + QLatin1Char('/') + name).toStdString(), fehler);
    if (fehler)
        return false;
    teil.setAutoRemove(false);
    return true;
}

} // namespace

BefreiungDruck::BefreiungDruck(BefreiungVorgang& vorgang, QObject* parent) : QObject(parent), m_v(vorgang)
{
    connect(&m_v, &BefreiungVorgang::aufgabeGenommen, this, [this] { m_terminWaehlen = false; });
    // Health data, the account and the signature: the files go with the screen.
    connect(&m_v, &BefreiungVorgang::geschlossen, this, [this] { m_pdfOrdner.reset(); });
}

BefreiungDruck::~BefreiungDruck() = default;

void BefreiungDruck::setTerminWaehlen(bool an)
{
    m_terminWaehlen = an;
    m_v.melden();
}

// ---- printing -------------------------------------------------------------------------------

QCoro::Task<bool> BefreiungDruck::drucken(QString wahl)
{
    ApiBefreiung* api = &m_v.befreiungApi();
    const qint64 id = m_v.aufgabe().id;
    auto t = m_v.senden([api, id, wahl]() { return api->druck(id, wahl); });
    const BefreiungVorgang::Ergebnis e = co_await t;
    co_return e.ok;
}

QCoro::Task<bool> BefreiungDruck::terminNein()
{
    ApiBefreiung* api = &m_v.befreiungApi();
    const qint64 id = m_v.aufgabe().id;
    auto t = m_v.senden([api, id]() { return api->terminNein(id); });
    const BefreiungVorgang::Ergebnis e = co_await t;
    co_return e.ok;
}

QCoro::Task<bool> BefreiungDruck::selbstGedruckt()
{
    ApiBefreiung* api = &m_v.befreiungApi();
    const qint64 id = m_v.aufgabe().id;
    auto t = m_v.senden([api, id]() { return api->selbstGedruckt(id); });
    const BefreiungVorgang::Ergebnis e = co_await t;
    co_return e.ok;
}

void BefreiungDruck::terminOeffnen()
{
    m_terminWaehlen = true;
    m_v.fehlerLoeschen();
    m_v.melden();
    if (!m_tage) {
        auto t = zeitenLaden();
        Q_UNUSED(t)
    }
}

QCoro::Task<> BefreiungDruck::pdfZeigen(QString fassung)
{
    QPointer<BefreiungDruck> self(this);
    auto holen = pdfHolen(std::move(fassung));
    const std::optional<PdfDatei> datei = co_await holen;
    if (self && datei && !m_v.beendet())
        emit pdfBereit(*datei);
}

QCoro::Task<BefreiungPdfDatei> BefreiungDruck::lesePdfVon(QPointer<BefreiungDruck> druck, QString fassung)
{
    if (!druck)
        co_return BefreiungPdfDatei{};
    auto t = druck->lesePdf(std::move(fassung));
    co_return co_await t;
}

QCoro::Task<BefreiungPdfDatei> BefreiungDruck::lesePdf(QString fassung)
{
    auto t = m_v.befreiungApi().pdfAbruf(m_v.aufgabe().id, std::move(fassung));
    co_return co_await t;
}

QString BefreiungDruck::pdfOrdner() const
{
    return m_pdfOrdner ? m_pdfOrdner->path() : QString();
}

QCoro::Task<std::optional<BefreiungDruck::PdfDatei>> BefreiungDruck::pdfHolen(QString fassung)
{
    QPointer<BefreiungDruck> self(this);
    if (m_pdfLaeuft.contains(fassung))
        co_return std::nullopt;
    m_pdfLaeuft.insert(fassung);
    m_v.fehlerLoeschen();
    m_v.melden();
    auto t = m_v.befreiungApi().pdf(m_v.aufgabe().id, fassung);
    const std::optional<QByteArray> bytes = co_await t;
    if (!self || m_v.beendet())
        co_return std::nullopt;
    m_pdfLaeuft.remove(fassung);
    auto fehlschlag = [this] { m_v.setFehlerAnzeige(m_v.texte().befrPdfFehler()); };
    if (!bytes) {
        fehlschlag();
        co_return std::nullopt;
    }
    PdfDatei datei;
    datei.name = QStringLiteral("Befreiung_") + m_v.jahr() + QLatin1Char('_') + fassung + QStringLiteral(".pdf");
    // Health data, the account and the signature: a folder only the member can enter, gone with the screen.
    if (!m_pdfOrdner) {
        auto ordner = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/norvana-befreiung-XXXXXX"));
        if (ordner->isValid()
            && QFile::setPermissions(ordner->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            m_pdfOrdner = std::move(ordner);
    }
    if (!m_pdfOrdner || !befrPdfSchreiben(m_pdfOrdner->path(), datei.name, *bytes)) {
        fehlschlag();
        co_return std::nullopt;
    }
    datei.pfad = m_pdfOrdner->path() + QLatin1Char('/') + datei.name;
    m_v.melden();
    co_return datei;
}

// ---- appointment ------------------------------------------------------------------------------

QStringList BefreiungDruck::zeitenDesTags() const
{
    if (!m_tag || !m_tage)
        return {};
    for (const BefreiungTerminTag& t : *m_tage)
        if (t.datum == *m_tag)
            return t.zeiten;
    return m_tage->isEmpty() ? QStringList() : m_tage->first().zeiten;
}

void BefreiungDruck::tagWaehlen(QDate tag)
{
    m_tag = tag;
    m_zeit.reset();
    m_v.fehlerLoeschen();
    m_v.melden();
}

void BefreiungDruck::zeitWaehlen(QString zeit)
{
    m_zeit = std::move(zeit);
    m_v.fehlerLoeschen();
    m_v.melden();
}

void BefreiungDruck::zeitenNochmal()
{
    m_tage.reset();
    m_tageFehler = false;
    m_v.fehlerLoeschen();
    m_v.melden();
    auto t = zeitenLaden();
    Q_UNUSED(t)
}

QCoro::Task<> BefreiungDruck::zeitenLaden()
{
    if (m_tageLaden)
        co_return;
    m_tageLaden = true;
    QPointer<BefreiungDruck> self(this);
    auto t = m_v.befreiungApi().terminZeiten(m_v.aufgabe().id);
    const ApiErgebnis<BefreiungTerminTage> antwort = co_await t;
    if (!self || m_v.beendet())
        co_return;
    m_tageLaden = false;
    const std::optional<QList<BefreiungTerminTag>> gelesen =
        antwort ? std::optional<QList<BefreiungTerminTag>>(antwort->tage) : std::nullopt;
    // A failed load is no "no free times": it says so and offers another try.
    m_tageFehler = !gelesen;
    m_tage = gelesen.value_or(QList<BefreiungTerminTag>{});
    const bool bleibt = m_tag && std::any_of(m_tage->cbegin(), m_tage->cend(), [this](const BefreiungTerminTag& t) {
                            return t.datum == *m_tag;
                        });
    if (!bleibt) {
        m_tag = m_tage->isEmpty() ? std::nullopt : std::optional<QDate>(m_tage->first().datum);
        m_zeit.reset();
    }
    if (m_tageFehler)
        m_v.setFehlerAnzeige(m_v.texte().aufgSendenFehler());
    else
        m_v.melden();
}

QCoro::Task<bool> BefreiungDruck::terminBuchen()
{
    if (!m_tag || !m_zeit)
        co_return false;
    QPointer<BefreiungDruck> self(this);
    ApiBefreiung* api = &m_v.befreiungApi();
    const qint64 id = m_v.aufgabe().id;
    const QString datum = befreiungIsoDatum(*m_tag);
    const QString zeit = *m_zeit;
    BefreiungVorgang::FehlerText text = [](const AppLocalizations& t, ApiFehlerArt,
                                           const QString& code) -> std::optional<QString> {
        if (code == QLatin1String("zeit_vergeben"))
            return t.befrD4Vergeben();
        return std::nullopt;
    };
    auto t = m_v.senden([api, id, datum, zeit]() { return api->termin(id, datum, zeit); }, std::move(text));
    const BefreiungVorgang::Ergebnis e = co_await t;
    if (!self || m_v.beendet())
        co_return e.ok;
    if (!e.ok && e.fehler == QLatin1String("zeit_vergeben")) {
        m_zeit.reset();
        m_tage.reset();
        m_v.melden();
        auto laden = zeitenLaden();
        co_await laden;
    }
    co_return e.ok;
}

} // namespace norvana
