// The hand-in and posting parts of the exemption screen's logic.
#include "services/befreiung/BefreiungSteuerung.h"

#include "services/Dienste.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiBefreiung.h"
#include "services/standort/Standort.h"
#include "utils/Geodaesie.h"

#include <QPointer>

#include <algorithm>

namespace norvana {

namespace {

GeoPunkt befrGeo(const AufgabePunkt& p)
{
    return GeoPunkt{p.lat, p.lon};
}

} // namespace

// ---- hand-in -------------------------------------------------------------------------------

void BefreiungSteuerung::wegWaehlen(QString weg)
{
    m_weg = std::move(weg);
    m_fehlerAnzeige.reset();
    melden();
}

QCoro::Task<bool> BefreiungSteuerung::wegSenden()
{
    if (!m_weg)
        co_return false;
    ApiBefreiung* api = m_befr;
    const qint64 id = m_a.id;
    const QString weg = *m_weg;
    auto t = senden([api, id, weg]() { return api->weg(id, weg); });
    const Ergebnis e = co_await t;
    co_return e.ok;
}

QCoro::Task<bool> BefreiungSteuerung::wegSchritt(Json felder, std::optional<int> distanzM,
                                                 std::optional<QString> schritt)
{
    ApiBefreiung* api = m_befr;
    const qint64 id = m_a.id;
    const QString code = schritt.value_or(m_a.schritt);
    auto t = senden([api, id, code, felder, distanzM]() { return api->wegSchritt(id, code, felder, distanzM); });
    const Ergebnis e = co_await t;
    co_return e.ok;
}

QCoro::Task<bool> BefreiungSteuerung::schrittAntwort(QString feld, QString wert)
{
    Json felder = Json::object();
    if (!feld.isEmpty())
        felder[feld.toStdString()] = json::s(wert);
    auto t = wegSchritt(std::move(felder));
    const bool ok = co_await t;
    co_return ok;
}

std::optional<BefreiungStelle> BefreiungSteuerung::abgabeStelle() const
{
    const BefreiungAntrag* antrag = b();
    if (!antrag || !antrag->kasse)
        return std::nullopt;
    return antrag->kasse->geschaeftsstelle ? *antrag->kasse->geschaeftsstelle : antrag->kasse->stelle;
}

QCoro::Task<std::optional<int>> BefreiungSteuerung::distanzZu(std::optional<AufgabePunkt> ort)
{
    if (!ort)
        co_return std::nullopt;
    auto frage = Dienste::hole<Standort>().hier();
    const std::optional<GeoPunkt> hier = co_await frage;
    if (!hier)
        co_return std::nullopt;
    co_return ganzeMeter(*hier, befrGeo(*ort));
}

QCoro::Task<> BefreiungSteuerung::e2Abgegeben()
{
    QPointer<BefreiungSteuerung> self(this);
    if (m_a.schritt == QLatin1String("pe6_angekommen")) {
        m_sendet = true;
        melden();
        const std::optional<BefreiungStelle> stelle = abgabeStelle();
        auto messen = distanzZu(stelle ? stelle->position : std::nullopt);
        const std::optional<int> distanz = co_await messen;
        if (!self || m_beendet)
            co_return;
        auto an = wegSchritt(Json::object(), distanz, QStringLiteral("pe6_angekommen"));
        const bool ok = co_await an;
        if (!ok || !self || m_beendet || m_a.schritt != QLatin1String("pe7_eingeworfen"))
            co_return;
    }
    auto ab = wegSchritt(Json{{"einwurf", "direkt"}}, std::nullopt, QStringLiteral("pe7_eingeworfen"));
    co_await ab;
}

// ---- posting -------------------------------------------------------------------------------

void BefreiungSteuerung::filialeWaehlen(PostFiliale filiale)
{
    m_filiale = std::move(filiale);
    melden();
}

QCoro::Task<> BefreiungSteuerung::filialenLaden()
{
    if (m_filialenGeladen)
        co_return;
    m_filialenGeladen = true;
    QPointer<BefreiungSteuerung> self(this);
    auto t = m_api->filialen();
    const ApiErgebnis<PostFilialen> filialen = co_await t;
    if (!self || m_beendet)
        co_return;
    // A failed request shows as no branches near the member.
    m_filialen = filialen ? filialen->filialen : QList<PostFiliale>{};
    melden();
}

QList<FilialeMitAbstand> BefreiungSteuerung::filialenSortiert() const
{
    return m_filialen ? nachAbstand(*m_filialen, m_standort) : QList<FilialeMitAbstand>{};
}

QCoro::Task<> BefreiungSteuerung::woBinIch()
{
    QPointer<BefreiungSteuerung> self(this);
    m_sendet = true;
    melden();
    auto frage = Dienste::hole<Standort>().hier();
    const std::optional<GeoPunkt> hier = co_await frage;
    if (!self || m_beendet)
        co_return;
    m_sendet = false;
    m_standortGefragt = true;
    m_standort = hier ? std::optional<AufgabePunkt>(AufgabePunkt{hier->lat, hier->lon}) : std::nullopt;
    // The order changes with the position, so the tapped branch goes.
    m_filiale.reset();
    melden();
}

QCoro::Task<> BefreiungSteuerung::inFiliale()
{
    std::optional<PostFiliale> ziel = m_filiale;
    if (!ziel) {
        const auto sortiert = filialenSortiert();
        if (!sortiert.isEmpty() && sortiert.first().second)
            ziel = sortiert.first().first;
    }
    QPointer<BefreiungSteuerung> self(this);
    m_sendet = true;
    melden();
    auto frage = Dienste::hole<Standort>().hier();
    const std::optional<GeoPunkt> hier = co_await frage;
    if (!self || m_beendet)
        co_return;
    std::optional<int> distanz;
    if (hier) {
        if (!ziel && m_filialen) {
            std::optional<int> naechste;
            for (const PostFiliale& f : *m_filialen) {
                if (!f.position)
                    continue;
                const int m = ganzeMeter(*hier, befrGeo(*f.position));
                if (!naechste || m < *naechste) {
                    naechste = m;
                    ziel = f;
                }
            }
        }
        if (ziel && ziel->position)
            distanz = ganzeMeter(*hier, befrGeo(*ziel->position));
    }
    Json felder = Json::object();
    if (ziel)
        felder["filiale_id"] = ziel->id;
    auto t = wegSchritt(std::move(felder), distanz);
    co_await t;
}

QCoro::Task<> BefreiungSteuerung::e3Weiter()
{
    QPointer<BefreiungSteuerung> self(this);
    if (m_a.schritt == QLatin1String("po7_vorne")) {
        auto vorne = wegSchritt(Json::object(), std::nullopt, QStringLiteral("po7_vorne"));
        const bool ok = co_await vorne;
        if (!ok || !self || m_beendet || m_a.schritt != QLatin1String("po8_hinten"))
            co_return;
    }
    auto hinten = wegSchritt(Json::object(), std::nullopt, QStringLiteral("po8_hinten"));
    co_await hinten;
}

QCoro::Task<bool> BefreiungSteuerung::po13Senden(QString sendungsnummer)
{
    Json felder = Json::object();
    const QString nummer = sendungsnummer.trimmed();
    if (m_a.versandart == QStringLiteral("einschreiben") && !nummer.isEmpty())
        felder["sendungsnummer"] = json::s(nummer);
    auto t = wegSchritt(std::move(felder));
    const bool ok = co_await t;
    co_return ok;
}

} // namespace norvana
