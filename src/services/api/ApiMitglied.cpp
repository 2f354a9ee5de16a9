// Membership record and verification endpoints of the REST client.

#include "services/api/ApiMitglied.h"

#include "models/account/AustrittAntwort.h"
#include "models/account/AustrittStand.h"
#include "models/account/BeitragAntwort.h"
#include "models/account/MitgliedschaftFortschritt.h"
#include "models/account/SpeicherAntwort.h"
#include "models/account/VerifizierungListe.h"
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

QCoro::Task<ApiErgebnis<VerifizierungListe>> ApiMitglied::getMyVerifizierung()
{
    auto t = m_kern._getJson(QStringLiteral("/api/member/verifizierung_list.php"));
    const Json antwort = co_await t;
    co_return ApiKern::_lesen<VerifizierungListe>(antwort, nullptr);
}

QCoro::Task<ApiErgebnis<SpeicherAntwort>> ApiMitglied::_speichern(QString pfad, Json body)
{
    auto t = m_kern._postJson(std::move(pfad), std::move(body));
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<SpeicherAntwort>(antwort);
}

QCoro::Task<ApiErgebnis<SpeicherAntwort>> ApiMitglied::updatePersonalData(PersoenlicheDaten daten)
{
    auto t = _speichern(personalDataPfad, personalDataBody(daten));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<SpeicherAntwort>> ApiMitglied::updateMitgliedsart(QString mitgliedsart)
{
    auto t = _speichern(personalDataPfad, mitgliedsartBody(mitgliedsart));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<SpeicherAntwort>> ApiMitglied::updateFinanzielleSituation(QString situation)
{
    const Json body{{"finanzielle_situation", json::s(situation)}};
    auto t = _speichern(QStringLiteral("/api/member/update_finanzielle_situation.php"), body);
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<SpeicherAntwort>> ApiMitglied::updateZahlungsdaten(QString zahlungsmethode,
                                                                           std::optional<int> zahlungstag)
{
    Json body{{"zahlungsmethode", json::s(zahlungsmethode)}};
    if (zahlungstag)
        body["zahlungstag"] = *zahlungstag;
    auto t = _speichern(QStringLiteral("/api/member/update_zahlungsdaten.php"), body);
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<SpeicherAntwort>> ApiMitglied::updateMitgliedschaftsbeginn(std::optional<QString> datum,
                                                                                   QString option)
{
    Json body{{"mitgliedschaftsbeginn_option", json::s(option)}};
    if (datum)
        body["mitgliedschaftsbeginn_datum"] = json::s(*datum);
    auto t = _speichern(QStringLiteral("/api/member/update_mitgliedschaftsbeginn.php"), body);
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

QCoro::Task<ApiErgebnis<MitgliedschaftFortschritt>> ApiMitglied::getMitgliedschaftStand()
{
    using Ergebnis = ApiErgebnis<MitgliedschaftFortschritt>;
    const QString pfad = QStringLiteral("/api/mitgliedschaft/stand.php");
    const QString meldung = QStringLiteral("Mitgliedschaft stand failed");
    try {
        auto t = m_kern._get(pfad, dreissig);
        const HttpAntwort antwort = co_await t;
        if (antwort.status != 200)
            co_return Ergebnis::fehlschlag(ApiFehlerArt::abgelehnt).mitHttpStatus(antwort.status);
        // UTF-8 whatever the header says.
        std::optional<Json> j = json::parsen(antwort.body);
        if (!j)
            throw FormatFehler(QStringLiteral("reply is not JSON (HTTP 200)"));
        co_return ApiKern::_lesenGanz<MitgliedschaftFortschritt>(*j).mitHttpStatus(antwort.status);
    } catch (...) {
        fehlerLoggen(meldung, pfad, std::current_exception());
    }
    co_return Ergebnis::fehlschlag(ApiFehlerArt::abgelehnt, meldung);
}

std::optional<Json> ApiMitglied::_austrittObjekt(const HttpAntwort& antwort)
{
    try {
        return ApiKern::_jsonObjekt(ApiKern::_antwortText(antwort));
    } catch (...) {
        // A body in no readable character set is no JSON either.
    }
    return std::nullopt;
}

QCoro::Task<ApiErgebnis<AustrittStand>> ApiMitglied::getAustrittStatus()
{
    using Ergebnis = ApiErgebnis<AustrittStand>;
    const QString pfad = QStringLiteral("/api/austritt/status.php");
    const QString meldung = QStringLiteral("Austritt status failed");
    try {
        auto t = m_kern._get(pfad, dreissig);
        const HttpAntwort antwort = co_await t;
        const std::optional<Json> objekt = _austrittObjekt(antwort);
        if (!objekt)
            co_return Ergebnis::fehlschlag(ApiFehlerArt::falscherTyp).mitHttpStatus(antwort.status);
        co_return ApiKern::_lesen<AustrittStand>(*objekt, "austritt").mitHttpStatus(antwort.status);
    } catch (...) {
        fehlerLoggen(meldung, pfad, std::current_exception());
    }
    co_return Ergebnis::fehlschlag(ApiFehlerArt::abgelehnt, meldung);
}

QCoro::Task<ApiErgebnis<AustrittAntwort>> ApiMitglied::_postAustritt(QString datei, Json body)
{
    using Ergebnis = ApiErgebnis<AustrittAntwort>;
    const QString pfad = basisPfad() + QStringLiteral("/austritt/") + datei;
    const QString meldung = QStringLiteral("Austritt failed");
    try {
        auto t = m_kern._post(pfad, std::move(body), dreissig);
        const HttpAntwort antwort = co_await t;
        const std::optional<Json> objekt = _austrittObjekt(antwort);
        if (!objekt)
            co_return Ergebnis::fehlschlag(ApiFehlerArt::falscherTyp).mitHttpStatus(antwort.status);
        co_return ApiKern::_lesenGanz<AustrittAntwort>(*objekt).mitHttpStatus(antwort.status);
    } catch (...) {
        fehlerLoggen(meldung, pfad, std::current_exception());
    }
    co_return Ergebnis::fehlschlag(ApiFehlerArt::abgelehnt, meldung);
}

QCoro::Task<ApiErgebnis<AustrittAntwort>> ApiMitglied::austrittErklaeren(QString art)
{
    auto t = _postAustritt(QStringLiteral("erklaeren.php"), Json{{"art", json::s(art)}});
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<AustrittAntwort>> ApiMitglied::austrittZuruecknehmen()
{
    auto t = _postAustritt(QStringLiteral("zuruecknehmen.php"), Json::object());
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<BeitragAntwort>> ApiMitglied::_postBeitrag(Json body)
{
    auto t = m_kern._postJsonGewickelt(beitragPfad, std::move(body), QStringLiteral("Beitrag failed"), dreissig);
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<BeitragAntwort>(antwort);
}

QCoro::Task<ApiErgebnis<BeitragAntwort>> ApiMitglied::getBeitrag()
{
    auto t = _postBeitrag(Json{{"action", "get"}});
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<BeitragAntwort>> ApiMitglied::setZahlungstag(int tag)
{
    auto t = _postBeitrag(Json{{"action", "zahlungstag"}, {"tag", tag}});
    co_return co_await t;
}

} // namespace norvana
