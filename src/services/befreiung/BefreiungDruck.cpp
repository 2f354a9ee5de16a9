// The printing, appointment and hand-in parts of the exemption screen's logic.
#include "services/befreiung/BefreiungSteuerung.h"

#include "l10n/AppLocalizations.h"
#include "services/api/ApiBefreiung.h"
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

BefreiungSteuerung::~BefreiungSteuerung() = default;

void BefreiungSteuerung::beenden()
{
    m_beendet = true;
    m_pdfOrdner.reset();
}

// ---- printing -------------------------------------------------------------------------------

QCoro::Task<bool> BefreiungSteuerung::drucken(QString wahl)
{
    ApiBefreiung* api = m_befr;
    const qint64 id = m_a.id;
    auto t = senden([api, id, wahl]() { return api->druck(id, wahl); });
    const Ergebnis e = co_await t;
    co_return e.ok;
}

QCoro::Task<bool> BefreiungSteuerung::terminNein()
{
    ApiBefreiung* api = m_befr;
    const qint64 id = m_a.id;
    auto t = senden([api, id]() { return api->terminNein(id); });
    const Ergebnis e = co_await t;
    co_return e.ok;
}

QCoro::Task<bool> BefreiungSteuerung::selbstGedruckt()
{
    ApiBefreiung* api = m_befr;
    const qint64 id = m_a.id;
    auto t = senden([api, id]() { return api->selbstGedruckt(id); });
    const Ergebnis e = co_await t;
    co_return e.ok;
}

void BefreiungSteuerung::terminOeffnen()
{
    m_terminWaehlen = true;
    m_fehlerAnzeige.reset();
    melden();
    if (!m_tage) {
        auto t = zeitenLaden();
        Q_UNUSED(t)
    }
}

QCoro::Task<> BefreiungSteuerung::pdfZeigen(QString fassung)
{
    QPointer<BefreiungSteuerung> self(this);
    auto holen = pdfHolen(std::move(fassung));
    const std::optional<PdfDatei> datei = co_await holen;
    if (self && datei && !m_beendet)
        emit pdfBereit(*datei);
}

QCoro::Task<BefreiungPdfDatei> BefreiungSteuerung::lesePdfVon(QPointer<BefreiungSteuerung> steuerung, QString fassung)
{
    if (!steuerung)
        co_return BefreiungPdfDatei{};
    auto t = steuerung->lesePdf(std::move(fassung));
    co_return co_await t;
}

QCoro::Task<BefreiungPdfDatei> BefreiungSteuerung::lesePdf(QString fassung)
{
    auto t = m_befr->pdfAbruf(m_a.id, std::move(fassung));
    co_return co_await t;
}

QString BefreiungSteuerung::pdfOrdner() const
{
    return m_pdfOrdner ? m_pdfOrdner->path() : QString();
}

QCoro::Task<std::optional<BefreiungSteuerung::PdfDatei>> BefreiungSteuerung::pdfHolen(QString fassung)
{
    QPointer<BefreiungSteuerung> self(this);
    if (m_pdfLaeuft.contains(fassung))
        co_return std::nullopt;
    m_pdfLaeuft.insert(fassung);
    m_fehlerAnzeige.reset();
    melden();
    auto t = m_befr->pdf(m_a.id, fassung);
    const std::optional<QByteArray> bytes = co_await t;
    if (!self || m_beendet)
        co_return std::nullopt;
    m_pdfLaeuft.remove(fassung);
    auto fehlschlag = [this] {
        m_fehlerAnzeige = texte().befrPdfFehler();
        melden();
    };
    if (!bytes) {
        fehlschlag();
        co_return std::nullopt;
    }
    PdfDatei datei;
    datei.name = QStringLiteral("Befreiung_") + jahr() + QLatin1Char('_') + fassung + QStringLiteral(".pdf");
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
    melden();
    co_return datei;
}

// ---- appointment ------------------------------------------------------------------------------

QStringList BefreiungSteuerung::zeitenDesTags() const
{
    if (!m_tag || !m_tage)
        return {};
    for (const BefreiungTerminTag& t : *m_tage)
        if (t.datum == *m_tag)
            return t.zeiten;
    return m_tage->isEmpty() ? QStringList() : m_tage->first().zeiten;
}

void BefreiungSteuerung::tagWaehlen(QDate tag)
{
    m_tag = tag;
    m_zeit.reset();
    m_fehlerAnzeige.reset();
    melden();
}

void BefreiungSteuerung::zeitWaehlen(QString zeit)
{
    m_zeit = std::move(zeit);
    m_fehlerAnzeige.reset();
    melden();
}

void BefreiungSteuerung::zeitenNochmal()
{
    m_tage.reset();
    m_tageFehler = false;
    m_fehlerAnzeige.reset();
    melden();
    auto t = zeitenLaden();
    Q_UNUSED(t)
}

QCoro::Task<> BefreiungSteuerung::zeitenLaden()
{
    if (m_tageLaden)
        co_return;
    m_tageLaden = true;
    QPointer<BefreiungSteuerung> self(this);
    auto t = m_befr->terminZeiten(m_a.id);
    const ApiErgebnis<BefreiungTerminTage> antwort = co_await t;
    if (!self || m_beendet)
        co_return;
    m_tageLaden = false;
    const std::optional<QList<BefreiungTerminTag>> gelesen =
        antwort ? std::optional<QList<BefreiungTerminTag>>(antwort->tage) : std::nullopt;
    // A failed load is no "no free times": it says so and offers another try.
    m_tageFehler = !gelesen;
    if (m_tageFehler)
        m_fehlerAnzeige = texte().aufgSendenFehler();
    m_tage = gelesen.value_or(QList<BefreiungTerminTag>{});
    const bool bleibt = m_tag && std::any_of(m_tage->cbegin(), m_tage->cend(), [this](const BefreiungTerminTag& t) {
                            return t.datum == *m_tag;
                        });
    if (!bleibt) {
        m_tag = m_tage->isEmpty() ? std::nullopt : std::optional<QDate>(m_tage->first().datum);
        m_zeit.reset();
    }
    melden();
}

QCoro::Task<bool> BefreiungSteuerung::terminBuchen()
{
    if (!m_tag || !m_zeit)
        co_return false;
    QPointer<BefreiungSteuerung> self(this);
    ApiBefreiung* api = m_befr;
    const qint64 id = m_a.id;
    const QString datum = befreiungIsoDatum(*m_tag);
    const QString zeit = *m_zeit;
    FehlerText text = [](const AppLocalizations& t, ApiFehlerArt, const QString& code) -> std::optional<QString> {
        if (code == QLatin1String("zeit_vergeben"))
            return t.befrD4Vergeben();
        return std::nullopt;
    };
    auto t = senden([api, id, datum, zeit]() { return api->termin(id, datum, zeit); }, std::move(text));
    const Ergebnis e = co_await t;
    if (!self || m_beendet)
        co_return e.ok;
    if (!e.ok && e.fehler == QLatin1String("zeit_vergeben")) {
        m_zeit.reset();
        m_tage.reset();
        melden();
        auto laden = zeitenLaden();
        co_await laden;
    }
    co_return e.ok;
}

} // namespace norvana
