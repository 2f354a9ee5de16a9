#include "services/befreiung/BefreiungAbgabe.h"

#include "models/aufgaben/AufgabeWerte.h"
#include "services/Dienste.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiBefreiung.h"
#include "services/befreiung/BefreiungVorgang.h"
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

BefreiungAbgabe::BefreiungAbgabe(BefreiungVorgang& vorgang, QObject* parent) : QObject(parent), m_v(vorgang) {}

bool BefreiungAbgabe::startNeuLadenNoetig() const
{
    if (!aufgabeCodeIn(m_v.aufgabe().schritt, {"e1_weg", "pe6_angekommen", "pe7_eingeworfen"}))
        return false;
    const BefreiungAntrag* antrag = m_v.b();
    return !antrag || !antrag->kasse || !antrag->kasse->geschaeftsstelle;
}

QCoro::Task<> BefreiungAbgabe::startNeuLaden()
{
    QPointer<BefreiungAbgabe> self(this);
    const QString vorher = m_v.aufgabe().schritt;
    auto t = m_v.befreiungApi().laden(m_v.aufgabe().id);
    const ApiBefreiung::Antwort antwort = co_await t;
    if (!self)
        co_return;
    std::optional<MitgliedAufgabe> neu = antwort ? antwort->aufgabe : std::nullopt;
    // A post under way or a step moved on meanwhile is newer than this.
    if (!neu || m_v.sendet() || m_v.aufgabe().schritt != vorher)
        co_return;
    m_v.aufgabeSetzen(std::move(*neu));
}

// ---- hand-in -------------------------------------------------------------------------------

void BefreiungAbgabe::wegWaehlen(QString weg)
{
    m_weg = std::move(weg);
    m_v.fehlerLoeschen();
    m_v.melden();
}

QCoro::Task<bool> BefreiungAbgabe::wegSenden()
{
    if (!m_weg)
        co_return false;
    ApiBefreiung* api = &m_v.befreiungApi();
    const qint64 id = m_v.aufgabe().id;
    const QString weg = *m_weg;
    auto t = m_v.senden([api, id, weg]() { return api->weg(id, weg); });
    const BefreiungVorgang::Ergebnis e = co_await t;
    co_return e.ok;
}

QCoro::Task<bool> BefreiungAbgabe::wegSchritt(Json felder, std::optional<int> distanzM, std::optional<QString> schritt)
{
    ApiBefreiung* api = &m_v.befreiungApi();
    const qint64 id = m_v.aufgabe().id;
    const QString code = schritt.value_or(m_v.aufgabe().schritt);
    auto t = m_v.senden([api, id, code, felder, distanzM]() { return api->wegSchritt(id, code, felder, distanzM); });
    const BefreiungVorgang::Ergebnis e = co_await t;
    co_return e.ok;
}

QCoro::Task<bool> BefreiungAbgabe::schrittAntwort(QString feld, QString wert)
{
    Json felder = Json::object();
    if (!feld.isEmpty())
        felder[feld.toStdString()] = json::s(wert);
    auto t = wegSchritt(std::move(felder));
    const bool ok = co_await t;
    co_return ok;
}

std::optional<BefreiungStelle> BefreiungAbgabe::abgabeStelle() const
{
    const BefreiungAntrag* antrag = m_v.b();
    if (!antrag || !antrag->kasse)
        return std::nullopt;
    return antrag->kasse->geschaeftsstelle ? *antrag->kasse->geschaeftsstelle : antrag->kasse->stelle;
}

QCoro::Task<std::optional<int>> BefreiungAbgabe::distanzZu(std::optional<AufgabePunkt> ort)
{
    if (!ort)
        co_return std::nullopt;
    auto frage = Dienste::hole<Standort>().hier();
    const std::optional<GeoPunkt> hier = co_await frage;
    if (!hier)
        co_return std::nullopt;
    co_return ganzeMeter(*hier, befrGeo(*ort));
}

QCoro::Task<> BefreiungAbgabe::e2Abgegeben()
{
    QPointer<BefreiungAbgabe> self(this);
    if (m_v.aufgabe().schritt == QLatin1String("pe6_angekommen")) {
        m_v.setSendet(true);
        const std::optional<BefreiungStelle> stelle = abgabeStelle();
        auto messen = distanzZu(stelle ? stelle->position : std::nullopt);
        const std::optional<int> distanz = co_await messen;
        if (!self || m_v.beendet())
            co_return;
        auto an = wegSchritt(Json::object(), distanz, QStringLiteral("pe6_angekommen"));
        const bool ok = co_await an;
        if (!ok || !self || m_v.beendet() || m_v.aufgabe().schritt != QLatin1String("pe7_eingeworfen"))
            co_return;
    }
    auto ab = wegSchritt(Json{{"einwurf", "direkt"}}, std::nullopt, QStringLiteral("pe7_eingeworfen"));
    co_await ab;
}

// ---- posting -------------------------------------------------------------------------------

void BefreiungAbgabe::filialeWaehlen(PostFiliale filiale)
{
    m_filiale = std::move(filiale);
    m_v.melden();
}

QCoro::Task<> BefreiungAbgabe::filialenLaden()
{
    if (m_filialenGeladen)
        co_return;
    m_filialenGeladen = true;
    QPointer<BefreiungAbgabe> self(this);
    auto t = m_v.aufgabenApi().filialen();
    const ApiErgebnis<PostFilialen> filialen = co_await t;
    if (!self || m_v.beendet())
        co_return;
    // A failed request shows as no branches near the member.
    m_filialen = filialen ? filialen->filialen : QList<PostFiliale>{};
    m_v.melden();
}

QList<FilialeMitAbstand> BefreiungAbgabe::filialenSortiert() const
{
    return m_filialen ? nachAbstand(*m_filialen, m_standort) : QList<FilialeMitAbstand>{};
}

QCoro::Task<> BefreiungAbgabe::woBinIch()
{
    QPointer<BefreiungAbgabe> self(this);
    m_v.setSendet(true);
    auto frage = Dienste::hole<Standort>().hier();
    const std::optional<GeoPunkt> hier = co_await frage;
    if (!self || m_v.beendet())
        co_return;
    m_standortGefragt = true;
    m_standort = hier ? std::optional<AufgabePunkt>(AufgabePunkt{hier->lat, hier->lon}) : std::nullopt;
    // The order changes with the position, so the tapped branch goes.
    m_filiale.reset();
    m_v.setSendet(false);
}

QCoro::Task<> BefreiungAbgabe::inFiliale()
{
    std::optional<PostFiliale> ziel = m_filiale;
    if (!ziel) {
        const auto sortiert = filialenSortiert();
        if (!sortiert.isEmpty() && sortiert.first().second)
            ziel = sortiert.first().first;
    }
    QPointer<BefreiungAbgabe> self(this);
    m_v.setSendet(true);
    auto frage = Dienste::hole<Standort>().hier();
    const std::optional<GeoPunkt> hier = co_await frage;
    if (!self || m_v.beendet())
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

QCoro::Task<> BefreiungAbgabe::e3Weiter()
{
    QPointer<BefreiungAbgabe> self(this);
    if (m_v.aufgabe().schritt == QLatin1String("po7_vorne")) {
        auto vorne = wegSchritt(Json::object(), std::nullopt, QStringLiteral("po7_vorne"));
        const bool ok = co_await vorne;
        if (!ok || !self || m_v.beendet() || m_v.aufgabe().schritt != QLatin1String("po8_hinten"))
            co_return;
    }
    auto hinten = wegSchritt(Json::object(), std::nullopt, QStringLiteral("po8_hinten"));
    co_await hinten;
}

QCoro::Task<bool> BefreiungAbgabe::po13Senden(QString sendungsnummer)
{
    Json felder = Json::object();
    const QString nummer = sendungsnummer.trimmed();
    if (m_v.aufgabe().versandart == QStringLiteral("einschreiben") && !nummer.isEmpty())
        felder["sendungsnummer"] = json::s(nummer);
    auto t = wegSchritt(std::move(felder));
    const bool ok = co_await t;
    co_return ok;
}

} // namespace norvana
