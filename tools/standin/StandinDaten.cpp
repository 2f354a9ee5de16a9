#include "StandinDaten.h"
#include "StandinHilfen.h"

#include "utils/Uhr.h"

#include <array>
#include <utility>

namespace norvana::standin {

namespace {

// Only what the device view shows is kept of a device's report.
constexpr std::array GeraeteFelder = {
    "device_name", "platform", "app_version", "device_type", "os_version",
    "battery_level", "battery_state", "connection_type", "is_vpn",
    "screen_width_dp", "screen_height_dp", "device_pixel_ratio", "text_scale",
};

void uebernimm(Json& ziel, const Json& koerper)
{
    for (const char* feld : GeraeteFelder) {
        auto it = koerper.find(feld);
        if (it != koerper.end() && (it->is_primitive() && !it->is_null()))
            ziel[feld] = *it;
    }
}

QString vertrauensSchluessel(const QString& mitglied, const QString& deviceId)
{
    return mitglied + QLatin1Char('|') + deviceId;
}

} // namespace

Json StandinDaten::Mitglied::alsUser() const
{
    Json j = Json::object();
    j["name"] = json::s(name());
    j["mitgliedernummer"] = json::s(nummer);
    j["email"] = json::s(email);
    j["status"] = json::s(status);
    return j;
}

StandinDaten::StandinDaten() : m_mitglieder(demoMitglieder()) {}

QString StandinDaten::statusFuer(const QString& profil)
{
    // Active only once the verification is through; a trial member is a new one until the trial ends.
    const bool neu = profil == QLatin1String("trial") || profil == QLatin1String("verification")
                     || profil == QLatin1String("unverified");
    return neu ? QStringLiteral("neu") : QStringLiteral("active");
}

bool StandinDaten::profilSetzen(const QString& nummer, const QString& profil)
{
    static const QStringList profile{QStringLiteral("active"), QStringLiteral("trial"), QStringLiteral("fee"),
                                     QStringLiteral("verification"), QStringLiteral("unverified")};
    Mitglied* m = mitglied(nummer);
    if (!m || !profile.contains(profil))
        return false;
    m->profil = profil;
    m->stufen.clear();
    m->status = statusFuer(profil);
    return true;
}

QList<StandinDaten::Mitglied> StandinDaten::demoMitglieder()
{
    QList<Mitglied> liste{
        {QStringLiteral("M10001"), QStringLiteral("Anna"), QStringLiteral("Beispiel"),
         QStringLiteral("anna.beispiel@example.org"), QStringLiteral("active"), true},
        {QStringLiteral("M10002"), QStringLiteral("Jonas"), QStringLiteral("Muster"),
         QStringLiteral("jonas.muster@example.org"), QStringLiteral("active"), false},
    };
    // A number to look for: it must never reach a log or report.
    liste[0].anschrift["telefon_mobil"] = "0170 5550101";
    // One person on every screen: the forms the staff fill in for her take these.
    liste[0].anschrift["geburtsdatum"] = "1968-04-12";
    // The membership as the verified member's record holds it.
    liste[0].anschrift.update(Json{{"mitgliedsart", "ordentlich"},
                                   {"finanzielle_situation", "nein"},
                                   {"zahlungsmethode", "ueberweisung"},
                                   {"zahlungstag", 1},
                                   {"mitgliedschaftsbeginn_option", "ab_verifizierung"}});
    // A member who has not been through the verification yet: the first stage holds what the
    // registration stored, the rest is still to be filled in.
    Mitglied& neu = liste[1];
    neu.profil = QStringLiteral("unverified");
    neu.status = statusFuer(neu.profil);
    neu.anschrift.update(Json{{"geburtsdatum", "1991-06-03"},
                              {"geburtsort", "Izmir"},
                              {"geschlecht", "m"},
                              {"familienstand", "ledig"},
                              {"staatsangehoerigkeit", "türkisch"},
                              {"muttersprache", "Türkisch"},
                              {"aufenthaltsstatus", "Niederlassungserlaubnis (§ 9 AufenthG)"},
                              // Registration asked the type and the finances; payment and start come now.
                              {"mitgliedsart", "ordentlich"},
                              {"finanzielle_situation", "nein"}});
    return liste;
}

StandinDaten::Mitglied StandinDaten::demoMitglied()
{
    return demoMitglieder().constFirst();
}

const StandinDaten::Mitglied* StandinDaten::mitglied(const QString& nummer) const
{
    for (const Mitglied& m : m_mitglieder)
        if (m.nummer == nummer)
            return &m;
    return nullptr;
}

StandinDaten::Mitglied* StandinDaten::mitglied(const QString& nummer)
{
    return const_cast<Mitglied*>(std::as_const(*this).mitglied(nummer));
}

StandinDaten::Geraet& StandinDaten::registriere(const QString& deviceId, const Json& koerper)
{
    Geraet* geraet = nullptr;
    for (auto& [id, g] : m_geraete)
        if (g.deviceId == deviceId)
            geraet = &g;
    if (!geraet) {
        const int id = m_naechstesGeraet++;
        geraet = &m_geraete[id];
        geraet->id = id;
        geraet->deviceId = deviceId;
        geraet->angelegt = Uhr::jetzt();
    }
    geraet->schluessel = zufallsToken();
    aktualisiere(*geraet, koerper);
    return *geraet;
}

StandinDaten::Geraet* StandinDaten::geraetMitSchluessel(const QString& schluessel)
{
    if (schluessel.isEmpty())
        return nullptr;
    for (auto& [id, g] : m_geraete)
        if (g.schluessel == schluessel)
            return &g;
    return nullptr;
}

void StandinDaten::aktualisiere(Geraet& geraet, const Json& koerper)
{
    uebernimm(geraet.angaben, koerper);
    geraet.zuletztGeprueft = Uhr::jetzt();
}

QList<const StandinDaten::Geraet*> StandinDaten::geraeteVon(const QString& mitglied) const
{
    QList<const Geraet*> liste;
    for (const auto& [id, g] : m_geraete)
        if (g.mitglieder.contains(mitglied))
            liste.append(&g);
    return liste;
}

StandinDaten::Sitzung& StandinDaten::neueSitzung(const QString& mitglied, const QString& geraetSchluessel)
{
    const int id = m_naechsteSitzung++;
    Sitzung& s = m_sitzungen[id];
    s.id = id;
    s.mitglied = mitglied;
    s.geraetSchluessel = geraetSchluessel;
    s.angelegt = Uhr::jetzt();
    erneuere(s);
    if (Geraet* g = geraetMitSchluessel(geraetSchluessel))
        g->mitglieder.insert(mitglied);
    return s;
}

StandinDaten::Sitzung* StandinDaten::sitzungMitZugang(const QString& zugang)
{
    if (zugang.isEmpty())
        return nullptr;
    const QDateTime jetzt = Uhr::jetzt();
    for (auto& [id, s] : m_sitzungen)
        if (s.zugang == zugang)
            return jetzt < s.zugangBis ? &s : nullptr;
    return nullptr;
}

StandinDaten::Sitzung* StandinDaten::sitzungMitErneuerung(const QString& erneuerung)
{
    if (erneuerung.isEmpty())
        return nullptr;
    const QDateTime jetzt = Uhr::jetzt();
    for (auto& [id, s] : m_sitzungen)
        if (s.erneuerung == erneuerung)
            return jetzt < s.erneuerungBis ? &s : nullptr;
    return nullptr;
}

void StandinDaten::erneuere(Sitzung& sitzung)
{
    const QDateTime jetzt = Uhr::jetzt();
    sitzung.zugang = zufallsToken();
    sitzung.zugangBis = jetzt.addSecs(ZugangSekunden);
    sitzung.erneuerung = zufallsToken();
    sitzung.erneuerungBis = jetzt.addDays(ErneuerungTage);
}

const StandinDaten::Sitzung* StandinDaten::sitzung(int id) const
{
    auto it = m_sitzungen.find(id);
    return it == m_sitzungen.end() ? nullptr : &it->second;
}

bool StandinDaten::beende(const QString& mitglied, int id)
{
    auto it = m_sitzungen.find(id);
    if (it == m_sitzungen.end() || it->second.mitglied != mitglied)
        return false;
    m_sitzungen.erase(it);
    return true;
}

QList<const StandinDaten::Sitzung*> StandinDaten::sitzungenVon(const QString& mitglied) const
{
    QList<const Sitzung*> liste;
    for (const auto& [id, s] : m_sitzungen)
        if (s.mitglied == mitglied)
            liste.append(&s);
    return liste;
}

StandinDaten::Freigabe& StandinDaten::neueFreigabe(const QString& mitglied, const QString& deviceId,
                                                   const QString& geraetSchluessel)
{
    const QString token = zufallsToken();
    Freigabe& f = m_freigaben[token];
    f.token = token;
    f.mitglied = mitglied;
    f.deviceId = deviceId;
    f.geraetSchluessel = geraetSchluessel;
    f.bis = Uhr::jetzt().addSecs(FreigabeSekunden);
    return f;
}

StandinDaten::Freigabe* StandinDaten::freigabe(const QString& token)
{
    auto it = m_freigaben.find(token);
    return it == m_freigaben.end() ? nullptr : &it->second;
}

bool StandinDaten::vertraut(const QString& mitglied, const QString& deviceId) const
{
    return m_vertraut.contains(vertrauensSchluessel(mitglied, deviceId));
}

void StandinDaten::vertraue(const QString& mitglied, const QString& deviceId)
{
    m_vertraut.insert(vertrauensSchluessel(mitglied, deviceId));
}

} // namespace norvana::standin
