#include "KontoEndpunkte.h"
#include "StandinServer.h"

#include "utils/Uhr.h"

namespace norvana::standin {

KontoEndpunkte::KontoEndpunkte(StandinServer& server) : m_server(server)
{
    const QString post = QStringLiteral("POST");
    const QString get = QStringLiteral("GET");
    auto mit = [this](Antwort (KontoEndpunkte::*methode)(const Anfrage&)) {
        return [this, methode](const Anfrage& a) { return (this->*methode)(a); };
    };
    m_server.bediene(post, QStringLiteral("/api/auth/account_status.php"), mit(&KontoEndpunkte::kontoStand));
    m_server.bediene(post, QStringLiteral("/api/auth/get_profile.php"), mit(&KontoEndpunkte::profil));
    m_server.bediene(get, QStringLiteral("/api/auth/my_devices.php"), mit(&KontoEndpunkte::geraete));
    m_server.bediene(get, QStringLiteral("/api/auth/my_sessions.php"), mit(&KontoEndpunkte::sitzungen));
    m_server.bediene(post, QStringLiteral("/api/auth/revoke_my_session.php"), mit(&KontoEndpunkte::sitzungBeenden));
    m_server.bediene(get, QStringLiteral("/api/auth/my_dokumente.php"), mit(&KontoEndpunkte::dokumente));
    m_server.bediene(get, QStringLiteral("/api/auth/my_verwarnungen.php"), mit(&KontoEndpunkte::verwarnungen));
    m_server.bediene(post, QStringLiteral("/api/auth/heartbeat.php"), mit(&KontoEndpunkte::herzschlag));
    m_server.bediene(post, QStringLiteral("/api/auth/update_profile.php"), mit(&KontoEndpunkte::profilAendern));
    m_server.bediene(post, QStringLiteral("/api/auth/change_email.php"), mit(&KontoEndpunkte::emailAendern));
    m_server.bediene(post, QStringLiteral("/api/auth/my_dokumente_download.php"),
                     mit(&KontoEndpunkte::dokumentLaden));
    m_server.bediene(post, QStringLiteral("/api/auth/accept_document.php"), mit(&KontoEndpunkte::dokumentAnnehmen));
}

KontoEndpunkte::Zugriff KontoEndpunkte::pruefe(const Anfrage& anfrage, bool mitKoerper)
{
    Zugriff z;
    z.sitzung = m_server.angemeldet(anfrage);
    z.mitglied = z.sitzung ? m_server.daten().mitglied(z.sitzung->mitglied) : nullptr;
    if (!z.mitglied) {
        z.abgelehnt = fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
        return z;
    }
    if (!mitKoerper)
        return z;
    const auto koerper = jsonKoerper(anfrage);
    if (!koerper) {
        z.abgelehnt = fehlerAntwort(400, QStringLiteral("Ungültige Anfrage."));
        return z;
    }
    z.koerper = *koerper;
    // A member number in the body must be the signed-in member's own.
    const auto nummer = json::text(z.koerper, "mitgliedernummer");
    if (json::feld(z.koerper, "mitgliedernummer") && nummer.value_or(QString()) != z.mitglied->nummer)
        z.abgelehnt = fehlerAntwort(403, QStringLiteral("Keine Berechtigung."));
    return z;
}

Antwort KontoEndpunkte::kontoStand(const Anfrage& anfrage)
{
    const Zugriff z = pruefe(anfrage, true);
    if (z.abgelehnt)
        return *z.abgelehnt;
    Json j = Json::object();
    j["success"] = true;
    j["status"] = json::s(z.mitglied->status);
    // Every new account counts down its trial, whichever stage its verification stands at.
    if (z.mitglied->status == QLatin1String("neu")) {
        j["days_remaining"] = StandinDaten::ProbeTage;
        j["trial_ends_at"] = json::s(Uhr::jetzt().addDays(StandinDaten::ProbeTage).toString(Qt::ISODate));
    } else {
        j["days_remaining"] = 0;
        j["trial_ends_at"] = nullptr;
    }
    return jsonAntwort(j);
}

Antwort KontoEndpunkte::profil(const Anfrage& anfrage)
{
    const Zugriff z = pruefe(anfrage, true);
    if (z.abgelehnt)
        return *z.abgelehnt;
    const StandinDaten::Mitglied& m = *z.mitglied;
    const QDateTime jetzt = Uhr::jetzt();
    // The account a few days before joining: revoking is still possible.
    const QString seit = zeitText(jetzt.addDays(-20));

    Json daten = Json::object();
    daten["mitgliedernummer"] = json::s(m.nummer);
    daten["name"] = json::s(m.name());
    daten["email"] = json::s(m.email);
    daten["status"] = json::s(m.status);
    daten["role"] = "mitglied";
    daten["created_at"] = json::s(seit);
    daten["last_login"] = json::s(zeitText(z.sitzung->angelegt));
    daten["deactivated_at"] = nullptr;
    daten["deactivation_reason"] = nullptr;

    Json j = Json::object();
    j["success"] = true;
    j["data"] = daten;
    j["mitgliedernummer"] = json::s(m.nummer);
    j["status"] = json::s(m.status);
    j["role"] = "mitglied";
    j["vorname"] = json::s(m.vorname);
    j["vorname2"] = "";
    j["nachname"] = json::s(m.nachname);
    j["name"] = json::s(m.name());
    j["email"] = json::s(m.email);
    for (const auto& [feld, wert] : m.anschrift.items())
        j[feld] = wert;
    j["muttersprache"] = "de";
    j["anredeform"] = "du";
    j["languages"] = Json::array({"de", "en"});
    j["zahlungstag"] = "15";
    j["zahlungsmethode"] = "ueberweisung";
    j["beitrag_bezahlt"] = m.profil != QLatin1String("fee");
    j["beitrag_jahr"] = jetzt.date().year();
    j["created_at"] = json::s(seit);
    j["mitgliedschaft_datum"] = json::s(jetzt.date().addDays(-10).toString(Qt::ISODate));
    j["mitgliedsart"] = "ordentlich";
    j["ist_gruender"] = false;
    return jsonAntwort(j);
}

Antwort KontoEndpunkte::geraete(const Anfrage& anfrage)
{
    const Zugriff z = pruefe(anfrage, false);
    if (z.abgelehnt)
        return *z.abgelehnt;
    Json liste = Json::array();
    for (const StandinDaten::Geraet* g : m_server.daten().geraeteVon(z.mitglied->nummer)) {
        Json d = g->angaben;
        d["id"] = g->id;
        d["created_at"] = json::s(zeitText(g->angelegt));
        d["last_validated"] = json::s(zeitText(g->zuletztGeprueft));
        liste.push_back(d);
    }
    Json j = Json::object();
    j["success"] = true;
    j["devices"] = liste;
    return jsonAntwort(j);
}

Antwort KontoEndpunkte::sitzungen(const Anfrage& anfrage)
{
    const Zugriff z = pruefe(anfrage, false);
    if (z.abgelehnt)
        return *z.abgelehnt;
    StandinDaten& daten = m_server.daten();
    Json liste = Json::array();
    for (const StandinDaten::Sitzung* s : daten.sitzungenVon(z.mitglied->nummer)) {
        const StandinDaten::Geraet* g = daten.geraetMitSchluessel(s->geraetSchluessel);
        Json d = Json::object();
        d["id"] = s->id;
        d["device_info"] = json::s(g ? json::text(g->angaben, "device_name").value_or(QStringLiteral("Unbekannt"))
                                       : QStringLiteral("Unbekannt"));
        d["ip_address"] = "127.0.0.1"; // the stand-in listens on loopback only
        d["created_at"] = json::s(zeitText(s->angelegt));
        d["expires_at"] = json::s(zeitText(s->erneuerungBis));
        liste.push_back(d);
    }
    Json j = Json::object();
    j["success"] = true;
    j["total_sessions"] = liste.size();
    j["sessions"] = liste;
    return jsonAntwort(j);
}

Antwort KontoEndpunkte::sitzungBeenden(const Anfrage& anfrage)
{
    const Zugriff z = pruefe(anfrage, true);
    if (z.abgelehnt)
        return *z.abgelehnt;
    const auto id = json::ganzzahl(z.koerper, "session_id");
    if (!id)
        return fehlerAntwort(400, QStringLiteral("session_id fehlt."));
    if (!m_server.daten().beende(z.mitglied->nummer, int(*id)))
        return fehlerAntwort(404, QStringLiteral("Sitzung nicht gefunden."));
    m_server.melde(QStringLiteral("%1 ended session %2").arg(z.mitglied->nummer).arg(*id));
    Json j = Json::object();
    j["success"] = true;
    j["message"] = "Sitzung beendet.";
    return jsonAntwort(j);
}

namespace {

// A one-page PDF with a line of text, its cross-reference table computed.
QByteArray satzungPdf(const QString& zeile)
{
    const QByteArray text = zeile.toLatin1();
    const QByteArray inhalt = "BT /F1 18 Tf 72 760 Td (" + text + ") Tj ET";
    const QList<QByteArray> objekte = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(inhalt.size()) + " >>\nstream\n" + inhalt + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> lagen;
    for (int i = 0; i < objekte.size(); ++i) {
        lagen.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objekte[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objekte.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype lage : lagen)
        pdf += QByteArray::number(lage).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objekte.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace

// One admonition from last spring, for every demo member.
Antwort KontoEndpunkte::verwarnungen(const Anfrage& anfrage)
{
    const Zugriff z = pruefe(anfrage, false);
    if (z.abgelehnt)
        return *z.abgelehnt;
    const Json liste = Json::array({Json{{"id", 1},
                                         {"typ", "ermahnung"},
                                         {"datum", json::s(Uhr::jetzt().date().addDays(-5).toString(Qt::ISODate))},
                                         {"grund", "Termin ohne Absage versäumt"},
                                         {"beschreibung", "Bitte sage Termine ab, die du nicht wahrnehmen kannst."},
                                         {"created_by_name", "Vorstand"}}});
    const Json stats{{"total", 1}, {"ermahnung", 1}, {"abmahnung", 0}, {"letzte_abmahnung", 0}};
    return jsonAntwort(Json{{"success", true}, {"data", {{"warnings", liste}, {"stats", stats}}}});
}

// The statutes as a small PDF.
Antwort KontoEndpunkte::dokumente(const Anfrage& anfrage)
{
    const Zugriff z = pruefe(anfrage, false);
    if (z.abgelehnt)
        return *z.abgelehnt;
    const QByteArray pdf = satzungPdf(QStringLiteral("Satzung des NORVANA e.V."));
    const Json liste = Json::array({Json{{"id", 7},
                                         {"dokument_name", "Satzung"},
                                         {"original_filename", "satzung.pdf"},
                                         {"beschreibung", "Die aktuelle Satzung des Vereins."},
                                         {"uploaded_by_name", "Vorstand"},
                                         {"filesize", pdf.size()},
                                         {"created_at", json::s(zeitText(Uhr::jetzt().addDays(-3)))}}});
    return jsonAntwort(Json{{"success", true}, {"data", {{"dokumente", liste}, {"stats", {{"total", 1}}}}}});
}

Antwort KontoEndpunkte::herzschlag(const Anfrage& anfrage)
{
    const Zugriff z = pruefe(anfrage, true);
    if (z.abgelehnt)
        return *z.abgelehnt;
    Json j = Json::object();
    j["success"] = true;
    j["message"] = "OK";
    return jsonAntwort(j);
}

Antwort KontoEndpunkte::profilAendern(const Anfrage& anfrage)
{
    const Zugriff z = pruefe(anfrage, true);
    if (z.abgelehnt)
        return *z.abgelehnt;
    const QString vorname = json::text(z.koerper, "vorname").value_or(QString()).trimmed();
    const QString nachname = json::text(z.koerper, "nachname").value_or(QString()).trimmed();
    if (vorname.isEmpty() || nachname.isEmpty())
        return fehlerAntwort(400, QStringLiteral("Vorname und Nachname sind Pflichtfelder."));
    StandinDaten::Mitglied& m = *m_server.daten().mitglied(z.mitglied->nummer);
    m.vorname = vorname;
    m.nachname = nachname;
    for (const char* feld : {"strasse", "hausnummer", "plz", "ort", "telefon_mobil", "telefon_fix"})
        if (const auto wert = json::text(z.koerper, feld))
            m.anschrift[feld] = json::s(wert->trimmed());
    m_server.melde(QStringLiteral("%1 changed the profile").arg(m.nummer));
    Json j = Json::object();
    j["success"] = true;
    j["message"] = "Profil gespeichert.";
    return jsonAntwort(j);
}

// The stand-in keeps no passwords: any non-empty one is taken.
Antwort KontoEndpunkte::emailAendern(const Anfrage& anfrage)
{
    const Zugriff z = pruefe(anfrage, true);
    if (z.abgelehnt)
        return *z.abgelehnt;
    const QString neu = json::text(z.koerper, "new_email").value_or(QString()).trimmed();
    if (json::text(z.koerper, "password").value_or(QString()).isEmpty())
        return fehlerAntwort(400, QStringLiteral("Passwort fehlt."));
    if (!neu.contains(QLatin1Char('@')) || neu.startsWith(QLatin1Char('@')) || neu.endsWith(QLatin1Char('@')))
        return fehlerAntwort(400, QStringLiteral("Ungültige E-Mail-Adresse."));
    m_server.daten().mitglied(z.mitglied->nummer)->email = neu;
    m_server.melde(QStringLiteral("%1 changed the e-mail address").arg(z.mitglied->nummer));
    Json j = Json::object();
    j["success"] = true;
    j["message"] = "E-Mail-Adresse geändert.";
    return jsonAntwort(j);
}

Antwort KontoEndpunkte::dokumentLaden(const Anfrage& anfrage)
{
    const Zugriff z = pruefe(anfrage, true);
    if (z.abgelehnt)
        return *z.abgelehnt;
    const auto id = json::ganzzahl(z.koerper, "id");
    if (!id)
        return fehlerAntwort(400, QStringLiteral("id fehlt."));
    if (*id != 7)
        return fehlerAntwort(404, QStringLiteral("Dokument nicht gefunden."));
    const QByteArray pdf = satzungPdf(QStringLiteral("Satzung des NORVANA e.V."));
    m_server.melde(QStringLiteral("%1 downloaded document %2").arg(z.mitglied->nummer).arg(*id));
    return jsonAntwort(
        Json{{"success", true}, {"data", {{"filename", "satzung.pdf"}, {"data", pdf.toBase64().toStdString()}}}});
}

Antwort KontoEndpunkte::dokumentAnnehmen(const Anfrage& anfrage)
{
    const Zugriff z = pruefe(anfrage, true);
    if (z.abgelehnt)
        return *z.abgelehnt;
    const auto stufe = json::ganzzahl(z.koerper, "stufe");
    if (!stufe)
        return fehlerAntwort(400, QStringLiteral("stufe fehlt."));
    m_server.melde(QStringLiteral("%1 accepted the document of stage %2").arg(z.mitglied->nummer).arg(*stufe));
    Json j = Json::object();
    j["success"] = true;
    j["message"] = "Dokument bestätigt.";
    return jsonAntwort(j);
}

} // namespace norvana::standin
