#include "AnmeldeEndpunkte.h"
#include "StandinServer.h"

#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

namespace norvana::standin {

AnmeldeEndpunkte::AnmeldeEndpunkte(StandinServer& server) : m_server(server)
{
    const QString post = QStringLiteral("POST");
    m_server.bediene(post, QLatin1String(AnfragePfad), [this](const Anfrage& a) { return anmeldung(a); });
    m_server.bediene(post, QLatin1String(FreigabePfad), [this](const Anfrage& a) { return freigabeStand(a); });
    m_server.bediene(post, QLatin1String(ErneuerungPfad), [this](const Anfrage& a) { return erneuerung(a); });
}

Json AnmeldeEndpunkte::angemeldetDaten(const StandinDaten::Mitglied& mitglied,
                                       const StandinDaten::Sitzung& sitzung) const
{
    Json d = Json::object();
    d["user"] = mitglied.alsUser();
    d["token"] = json::s(sitzung.zugang);
    d["refresh_token"] = json::s(sitzung.erneuerung);
    return d;
}

Antwort AnmeldeEndpunkte::anmeldung(const Anfrage& anfrage)
{
    if (m_server.optionen().anmeldungFehlschlagen) {
        m_server.melde(QStringLiteral("sign-in request answered with HTTP 500, as asked"));
        return fehlerAntwort(500, QString::fromUtf8(FehlerText));
    }
    const auto koerper = jsonKoerper(anfrage);
    if (!koerper)
        return fehlerAntwort(400, QStringLiteral("Ungültige Anfrage."));
    const QString nummer = json::text(*koerper, "mitgliedernummer").value_or(QString()).trimmed();
    if (nummer.isEmpty())
        return fehlerAntwort(400, QStringLiteral("Mitgliedernummer fehlt."));
    StandinDaten& daten = m_server.daten();
    const StandinDaten::Mitglied* mitglied = daten.mitglied(nummer);
    if (!mitglied) {
        m_server.melde(QStringLiteral("sign-in refused: unknown member number %1").arg(nummer));
        return fehlerAntwort(404, QStringLiteral("Mitgliedernummer nicht gefunden."));
    }

    const QString deviceId = json::text(*koerper, "device_id").value_or(QString());
    // Only a key the stand-in issued ties the device to the member.
    QString geraetSchluessel = QString::fromLatin1(anfrage.header("X-Device-Key"));
    if (!daten.geraetMitSchluessel(geraetSchluessel))
        geraetSchluessel.clear();

    Json j = Json::object();
    j["success"] = true;
    if (mitglied->sofortFreigabe || daten.vertraut(nummer, deviceId)) {
        const StandinDaten::Sitzung& sitzung = daten.neueSitzung(nummer, geraetSchluessel);
        Json d = angemeldetDaten(*mitglied, sitzung);
        d["auto_approved"] = true;
        d["member_name"] = json::s(mitglied->name());
        j["message"] = "Angemeldet.";
        j["data"] = d;
        m_server.melde(QStringLiteral("%1 signed in at once").arg(nummer));
        return jsonAntwort(j);
    }

    const StandinDaten::Freigabe& freigabe = daten.neueFreigabe(nummer, deviceId, geraetSchluessel);
    const QString token = freigabe.token;
    Zeitgeber::einmal(&m_server, m_server.optionen().freigabeNachMs, [this, token] { erteile(token); });
    Json d = Json::object();
    d["auto_approved"] = false;
    d["request_token"] = json::s(token);
    d["expires_at"] = json::s(zeitText(freigabe.bis));
    d["member_name"] = json::s(mitglied->name());
    j["message"] = "Freigabe durch den Verein angefragt.";
    j["data"] = d;
    m_server.melde(QStringLiteral("%1 waits for staff approval; staff approve in %2 s")
                       .arg(nummer)
                       .arg(m_server.optionen().freigabeNachMs / 1000.0));
    return jsonAntwort(j);
}

void AnmeldeEndpunkte::erteile(const QString& token)
{
    StandinDaten& daten = m_server.daten();
    StandinDaten::Freigabe* freigabe = daten.freigabe(token);
    if (!freigabe || freigabe->erteilt || Uhr::jetzt() >= freigabe->bis)
        return;
    freigabe->erteilt = true;
    freigabe->freigabeToken = zufallsToken();
    freigabe->sitzung = daten.neueSitzung(freigabe->mitglied, freigabe->geraetSchluessel).id;
    daten.vertraue(freigabe->mitglied, freigabe->deviceId);
    m_server.melde(QStringLiteral("%1: staff approved the sign-in").arg(freigabe->mitglied));
}

Antwort AnmeldeEndpunkte::freigabeStand(const Anfrage& anfrage)
{
    const auto koerper = jsonKoerper(anfrage);
    if (!koerper)
        return fehlerAntwort(400, QStringLiteral("Ungültige Anfrage."));
    const QString token = json::text(*koerper, "request_token").value_or(QString());
    if (token.isEmpty())
        return fehlerAntwort(400, QStringLiteral("request_token fehlt."));
    StandinDaten& daten = m_server.daten();
    const StandinDaten::Freigabe* freigabe = daten.freigabe(token);
    if (!freigabe)
        return fehlerAntwort(404, QStringLiteral("Anfrage nicht gefunden."));

    Json j = Json::object();
    j["success"] = true;
    const StandinDaten::Sitzung* sitzung = freigabe->erteilt ? daten.sitzung(freigabe->sitzung) : nullptr;
    const StandinDaten::Mitglied* mitglied = daten.mitglied(freigabe->mitglied);
    if (sitzung && mitglied) {
        Json d = angemeldetDaten(*mitglied, *sitzung);
        d["status"] = "approved";
        d["approval_token"] = json::s(freigabe->freigabeToken);
        j["status"] = "approved";
        j["message"] = "Anmeldung freigegeben.";
        j["data"] = d;
    } else if (freigabe->erteilt || Uhr::jetzt() >= freigabe->bis) {
        // An approved request whose session has since been ended cannot hand out tokens any more.
        j["status"] = "expired";
        j["message"] = "Anfrage abgelaufen.";
    } else {
        j["status"] = "pending";
        j["message"] = "Warte auf Freigabe.";
    }
    return jsonAntwort(j);
}

Antwort AnmeldeEndpunkte::erneuerung(const Anfrage& anfrage)
{
    const auto koerper = jsonKoerper(anfrage);
    if (!koerper)
        return fehlerAntwort(400, QStringLiteral("Ungültige Anfrage."));
    StandinDaten::Sitzung* sitzung =
        m_server.daten().sitzungMitErneuerung(json::text(*koerper, "refresh_token").value_or(QString()));
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Sitzung abgelaufen. Bitte erneut anmelden."));

    m_server.daten().erneuere(*sitzung);
    Json j = Json::object();
    j["success"] = true;
    j["token"] = json::s(sitzung->zugang);
    j["refresh_token"] = json::s(sitzung->erneuerung);
    return jsonAntwort(j);
}

} // namespace norvana::standin
