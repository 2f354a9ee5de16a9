// Membership record and verification endpoints of the REST client.

#include "services/api/ApiMitglied.h"

#include "models/account/AustrittAntwort.h"
#include "models/account/MitgliedschaftFortschritt.h"
#include "models/wizard/StaatsangehoerigkeitEintrag.h"
#include "services/api/ApiKern.h"

#include "services/api/ApiServiceIntern.h"
#include "services/network/HttpClient.h"
#include "services/network/ResilientHttpClient.h"
#include "utils/FormatFehler.h"

namespace norvana {

ApiMitglied::ApiMitglied(ApiKern& kern) : m_kern(kern) {}

using namespace apiintern;

namespace {

const QString personalDataPfad = QStringLiteral("/api/member/update_personal_data.php");
const QString kontaktPfad = QStringLiteral("/api/member/kontakt_bestaetigen.php");
const QString beitragPfad = QStringLiteral("/api/member/beitrag.php");
constexpr std::chrono::seconds dreissig{30};

void wennNichtLeer(Json& body, const char* key, const QString& wert)
{
    if (!wert.isEmpty())
        body[key] = json::s(wert);
}

void wennNichtLeer(Json& body, const char* key, const std::optional<QString>& wert)
{
    if (wert)
        wennNichtLeer(body, key, *wert);
}

} // namespace

Json ApiMitglied::personalDataBody(const PersoenlicheDaten& d)
{
    Json body{{"vorname", json::s(d.vorname)},
              {"nachname", json::s(d.nachname)},
              {"strasse", json::s(d.strasse)},
              {"hausnummer", json::s(d.hausnummer)},
              {"plz", json::s(d.plz)},
              {"ort", json::s(d.ort)},
              {"vorname2", json::s(d.vorname2)},
              {"vorname3", json::s(d.vorname3)},
              {"land", json::s(d.land)},
              {"telefon_mobil", json::s(d.telefonMobil)},
              {"telefon_fix", json::s(d.telefonFix)}};
    wennNichtLeer(body, "geburtsname", d.geburtsname);
    wennNichtLeer(body, "email", d.email);
    wennNichtLeer(body, "geburtsdatum", d.geburtsdatum);
    wennNichtLeer(body, "geburtsort", d.geburtsort);
    wennNichtLeer(body, "geschlecht", d.geschlecht);
    wennNichtLeer(body, "familienstand", d.familienstand);
    wennNichtLeer(body, "staatsangehoerigkeit", d.staatsangehoerigkeit);
    wennNichtLeer(body, "aufenthaltsstatus", d.aufenthaltsstatus);
    wennNichtLeer(body, "muttersprache", d.muttersprache);
    return body;
}

Json ApiMitglied::mitgliedsartBody(const QString& mitgliedsart)
{
    return Json{{"mitgliedsart", json::s(mitgliedsart)}};
}

QCoro::Task<Json> ApiMitglied::getMyVerifizierung()
{
    auto t = m_kern._getJson(QStringLiteral("/api/member/verifizierung_list.php"));
    co_return co_await t;
}

QCoro::Task<Json> ApiMitglied::updatePersonalData(PersoenlicheDaten daten)
{
    const Json body = personalDataBody(daten);
    auto t = m_kern._postJson(personalDataPfad, body);
    co_return co_await t;
}

QCoro::Task<Json> ApiMitglied::updateMitgliedsart(QString mitgliedsart)
{
    const Json body = mitgliedsartBody(mitgliedsart);
    auto t = m_kern._postJson(personalDataPfad, body);
    co_return co_await t;
}

QCoro::Task<Json> ApiMitglied::updateFinanzielleSituation(QString situation)
{
    const Json body{{"finanzielle_situation", json::s(situation)}};
    auto t = m_kern._postJson(QStringLiteral("/api/member/update_finanzielle_situation.php"), body);
    co_return co_await t;
}

QCoro::Task<Json> ApiMitglied::updateZahlungsdaten(QString zahlungsmethode, std::optional<int> zahlungstag)
{
    Json body{{"zahlungsmethode", json::s(zahlungsmethode)}};
    if (zahlungstag)
        body["zahlungstag"] = *zahlungstag;
    auto t = m_kern._postJson(QStringLiteral("/api/member/update_zahlungsdaten.php"), body);
    co_return co_await t;
}

QCoro::Task<Json> ApiMitglied::updateMitgliedschaftsbeginn(std::optional<QString> datum, QString option)
{
    Json body{{"mitgliedschaftsbeginn_option", json::s(option)}};
    if (datum)
        body["mitgliedschaftsbeginn_datum"] = json::s(*datum);
    auto t = m_kern._postJson(QStringLiteral("/api/member/update_mitgliedschaftsbeginn.php"), body);
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<KontaktStatus>> ApiMitglied::kontaktStatus()
{
    const Json body{{"aktion", "status"}};
    auto t = m_kern._postJson(kontaktPfad, body);
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<KontaktStatus>(antwort);
}

QCoro::Task<ApiErgebnis<KontaktCodeAntwort>> ApiMitglied::kontaktCodeAnfordern(QString kanal,
                                                                               std::optional<QString> neu)
{
    Json body{{"aktion", "code_anfordern"}, {"kanal", json::s(kanal)}};
    if (neu)
        wennNichtLeer(body, "neu", neu->trimmed());
    auto t = m_kern._postJson(kontaktPfad, body);
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<KontaktCodeAntwort>(antwort);
}

QCoro::Task<ApiErgebnis<KontaktCodeAntwort>> ApiMitglied::kontaktCodePruefen(QString code, QString kanal)
{
    const Json body{{"aktion", "code_pruefen"}, {"kanal", json::s(kanal)}, {"code", json::s(code)}};
    auto t = m_kern._postJson(kontaktPfad, body);
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<KontaktCodeAntwort>(antwort);
}

namespace {

// The raw list behind the records.
QCoro::Task<QList<Json>> staatsangehoerigkeitenRoh(ApiKern& kern)
{
    QList<Json> liste;
    try {
        auto t = kern._getJson(QStringLiteral("/api/member/staatsangehoerigkeiten_list.php"));
        const Json antwort = co_await t;
        const Json* daten = json::feld(antwort, "data");
        if (json::wahrheit(antwort, "success") != true || !daten || !daten->is_array())
            co_return QList<Json>{};
        for (const Json& eintrag : *daten) {
            if (!eintrag.is_object())
                co_return QList<Json>{};
            liste.append(eintrag);
        }
    } catch (...) {
        // The choice simply stays empty.
        co_return QList<Json>{};
    }
    co_return liste;
}

} // namespace

QCoro::Task<QList<StaatsangehoerigkeitEintrag>> ApiMitglied::staatsangehoerigkeitenListe()
{
    auto t = staatsangehoerigkeitenRoh(m_kern);
    const QList<Json> liste = co_await t;
    QList<StaatsangehoerigkeitEintrag> eintraege;
    eintraege.reserve(liste.size());
    for (const Json& e : liste)
        eintraege.append(StaatsangehoerigkeitEintrag::ausJson(e));
    co_return eintraege;
}

QCoro::Task<Json> ApiMitglied::getMitgliedschaftStand()
{
    const QString pfad = QStringLiteral("/api/mitgliedschaft/stand.php");
    try {
        auto t = m_kern._get(pfad, dreissig);
        const HttpAntwort antwort = co_await t;
        if (antwort.status != 200)
            co_return Json{{"success", false}};
        // UTF-8 whatever the header says.
        std::optional<Json> j = json::parsen(antwort.body);
        if (!j)
            throw FormatFehler(QStringLiteral("reply is not JSON (HTTP 200)"));
        if (!j->is_object())
            co_return Json{{"success", false}};
        co_return std::move(*j);
    } catch (...) {
        fehlerLoggen(QStringLiteral("Mitgliedschaft stand failed"), pfad, std::current_exception());
    }
    co_return fehlschlag(QStringLiteral("Mitgliedschaft stand failed"));
}

Json ApiMitglied::_austrittAntwort(const HttpAntwort& antwort)
{
    std::optional<Json> objekt;
    try {
        objekt = ApiKern::_jsonObjekt(ApiKern::_antwortText(antwort));
    } catch (...) {
        // A body in no readable character set is no JSON either.
    }
    if (!objekt)
        return Json{{"success", false}, {"http_status", antwort.status}};
    (*objekt)["http_status"] = antwort.status;
    return std::move(*objekt);
}

QCoro::Task<Json> ApiMitglied::getAustrittStatus()
{
    const QString pfad = QStringLiteral("/api/austritt/status.php");
    try {
        auto t = m_kern._get(pfad, dreissig);
        const HttpAntwort antwort = co_await t;
        co_return _austrittAntwort(antwort);
    } catch (...) {
        fehlerLoggen(QStringLiteral("Austritt status failed"), pfad, std::current_exception());
    }
    co_return fehlschlag(QStringLiteral("Austritt status failed"));
}

QCoro::Task<Json> ApiMitglied::_postAustritt(QString datei, Json body)
{
    const QString pfad = basisPfad() + QStringLiteral("/austritt/") + datei;
    try {
        auto t = m_kern._post(pfad, std::move(body), dreissig);
        const HttpAntwort antwort = co_await t;
        co_return _austrittAntwort(antwort);
    } catch (...) {
        fehlerLoggen(QStringLiteral("Austritt failed"), pfad, std::current_exception());
    }
    co_return fehlschlag(QStringLiteral("Austritt failed"));
}

QCoro::Task<Json> ApiMitglied::austrittErklaeren(QString art)
{
    auto t = _postAustritt(QStringLiteral("erklaeren.php"), Json{{"art", json::s(art)}});
    co_return co_await t;
}

QCoro::Task<Json> ApiMitglied::austrittZuruecknehmen()
{
    auto t = _postAustritt(QStringLiteral("zuruecknehmen.php"), Json::object());
    co_return co_await t;
}

QCoro::Task<MitgliedschaftFortschritt> ApiMitglied::mitgliedschaftFortschritt()
{
    auto t = getMitgliedschaftStand();
    const Json antwort = co_await t;
    co_return MitgliedschaftFortschritt::ausJson(antwort);
}

QCoro::Task<std::optional<AustrittStand>> ApiMitglied::austrittStand()
{
    auto t = getAustrittStatus();
    const Json antwort = co_await t;
    const Json* stand = json::feld(antwort, "austritt");
    if (json::wahrheit(antwort, "success") != true || !stand)
        co_return std::nullopt;
    co_return AustrittStand::ausJson(*stand);
}

QCoro::Task<AustrittAntwort> ApiMitglied::austrittErklaerenAntwort(QString art)
{
    auto t = austrittErklaeren(std::move(art));
    const Json antwort = co_await t;
    co_return AustrittAntwort::ausJson(antwort);
}

QCoro::Task<AustrittAntwort> ApiMitglied::austrittZuruecknehmenAntwort()
{
    auto t = austrittZuruecknehmen();
    const Json antwort = co_await t;
    co_return AustrittAntwort::ausJson(antwort);
}

QCoro::Task<Json> ApiMitglied::_postBeitrag(Json body)
{
    auto t = m_kern._postJsonGewickelt(beitragPfad, std::move(body), QStringLiteral("Beitrag failed"), dreissig);
    co_return co_await t;
}

QCoro::Task<Json> ApiMitglied::getBeitrag()
{
    auto t = _postBeitrag(Json{{"action", "get"}});
    co_return co_await t;
}

QCoro::Task<Json> ApiMitglied::setZahlungstag(int tag)
{
    auto t = _postBeitrag(Json{{"action", "zahlungstag"}, {"tag", tag}});
    co_return co_await t;
}

} // namespace norvana
