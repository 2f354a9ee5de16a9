#include "ChatEndpunkte.h"
#include "LiveKanal.h"
#include "StandinServer.h"

#include "utils/Uhr.h"

#include <algorithm>

namespace norvana::standin {

ChatEndpunkte::ChatEndpunkte(StandinServer& server) : m_server(server)
{
    server.bediene(QStringLiteral("POST"), QLatin1String(StartPfad), [this](const Anfrage& a) { return start(a); });
    server.bediene(QStringLiteral("POST"), QLatin1String(NachrichtenPfad),
                   [this](const Anfrage& a) { return nachrichten(a); });
    server.bediene(QStringLiteral("POST"), QLatin1String(SendenPfad), [this](const Anfrage& a) { return senden(a); });
    server.bediene(QStringLiteral("POST"), QLatin1String(UploadPfad), [this](const Anfrage& a) { return hochladen(a); });
    server.bediene(QStringLiteral("POST"), QLatin1String(DownloadPfad),
                   [this](const Anfrage& a) { return herunterladen(a); });
    server.bediene(QStringLiteral("POST"), QLatin1String(LesenPfad), [this](const Anfrage& a) { return lesen(a); });
    server.bediene(QStringLiteral("POST"), QLatin1String(ReaktionPfad), [this](const Anfrage& a) { return reagieren(a); });
    server.bediene(QStringLiteral("POST"), QLatin1String(StatusPfad), [this](const Anfrage& a) { return status(a); });
}

namespace {

// A one-page PDF for the demo attachment: a short checklist a viewer shows as text.
QByteArray musterPdf()
{
    const QByteArray inhalt = QByteArrayLiteral(
        "BT /F1 20 Tf 72 760 Td (Checkliste Jobcenter) Tj ET\n"
        "BT /F1 13 Tf 72 720 Td (- Einladungsschreiben) Tj 0 -22 Td (- Personalausweis) Tj "
        "0 -22 Td (- Letzter Bescheid) Tj 0 -22 Td (- Kontoauszuege der letzten drei Monate) Tj ET\n");
    const QList<QByteArray> objekte{
        QByteArrayLiteral("<</Type/Catalog/Pages 2 0 R>>"),
        QByteArrayLiteral("<</Type/Pages/Kids[3 0 R]/Count 1>>"),
        QByteArrayLiteral("<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Resources<</Font<</F1 5 0 R>>>>"
                          "/Contents 4 0 R>>"),
        "<</Length " + QByteArray::number(inhalt.size()) + ">>\nstream\n" + inhalt + "endstream",
        QByteArrayLiteral("<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>"),
    };
    QByteArray pdf = QByteArrayLiteral("%PDF-1.4\n");
    QList<qsizetype> lagen;
    for (qsizetype i = 0; i < objekte.size(); ++i) {
        lagen << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objekte[i] + "\nendobj\n";
    }
    const qsizetype verzeichnis = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objekte.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype lage : lagen)
        pdf += QByteArray::number(lage).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<</Size " + QByteArray::number(objekte.size() + 1) + "/Root 1 0 R>>\nstartxref\n"
           + QByteArray::number(verzeichnis) + "\n%%EOF\n";
    return pdf;
}

QString endung(const QString& name)
{
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    return punkt < 0 ? QString() : name.mid(punkt + 1).toLower();
}

} // namespace

Json ChatEndpunkte::anhangAblegen(qint64 gespraech, const QString& dateiname, const QByteArray& daten)
{
    const qint64 id = m_naechsterAnhang++;
    m_anhaenge.insert(id, Anhang{gespraech, dateiname, daten});
    const QString e = endung(dateiname);
    const char* typ = e == QStringLiteral("pdf")                               ? "application/pdf"
                      : e == QStringLiteral("png")                             ? "image/png"
                      : (e == QStringLiteral("jpg") || e == QStringLiteral("jpeg")) ? "image/jpeg"
                                                                               : "text/plain";
    return Json{{"id", id},
                {"filename", json::s(dateiname)},
                {"extension", json::s(e)},
                {"size", daten.size()},
                {"mime_type", typ}};
}

Json ChatEndpunkte::zeile(const QString& text, const QString& name, const QString& rolle, bool eigen,
                          const QDateTime& zeit)
{
    Json z = Json::object();
    z["id"] = m_naechsteNachricht++;
    z["message"] = json::s(text);
    z["original_message"] = json::s(text);
    z["sender_id"] = eigen ? 0 : 3;
    z["sender_name"] = json::s(name);
    z["sender_role"] = json::s(rolle);
    z["is_own"] = eigen;
    z["status"] = eigen ? "read" : "sent";
    z["is_read"] = true;
    z["created_at"] = json::s(zeit.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    z["attachments"] = Json::array();
    return z;
}

Antwort ChatEndpunkte::start(const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const std::optional<QString> nummer = koerper ? json::text(*koerper, "mitgliedernummer") : std::nullopt;
    if (!nummer || nummer->compare(sitzung->mitglied, Qt::CaseInsensitive) != 0)
        return fehlerAntwort(403, QStringLiteral("Keine Berechtigung."));
    const QString mitglied = sitzung->mitglied.toLower();
    if (!m_gespraeche.contains(mitglied)) {
        Gespraech g;
        g.id = m_naechstesGespraech++;
        g.mitglied = mitglied;
        const QDateTime jetzt = Uhr::jetzt();
        g.nachrichten << zeile(QStringLiteral("Guten Tag! Hier ist das Team von NORVANA. Wie können wir helfen?"),
                               QStringLiteral("Sabine Krüger"), QStringLiteral("schriftfuehrer"), false,
                               jetzt.addDays(-1).addSecs(-3600));
        g.nachrichten << zeile(QStringLiteral("Ich brauche Begleitung zum Termin beim Jobcenter."),
                               QStringLiteral("Mitglied"), QStringLiteral("mitglied"), true,
                               jetzt.addDays(-1).addSecs(-3000));
        g.nachrichten << zeile(QStringLiteral("Gern. Schicken Sie uns bitte das Einladungsschreiben, dann planen wir das."),
                               QStringLiteral("Sabine Krüger"), QStringLiteral("schriftfuehrer"), false,
                               jetzt.addSecs(-600));
        g.nachrichten.last()["attachments"].push_back(
            anhangAblegen(g.id, QStringLiteral("Checkliste-Jobcenter.pdf"), musterPdf()));
        m_gespraeche.insert(mitglied, g);
        m_server.melde(QStringLiteral("Chat %1 für %2 eröffnet").arg(g.id).arg(sitzung->mitglied));
    }
    Json j = Json::object();
    j["success"] = true;
    j["conversation_id"] = m_gespraeche[mitglied].id;
    j["message"] = "Chat gestartet";
    return jsonAntwort(j);
}

std::variant<ChatEndpunkte::Gespraech*, Antwort> ChatEndpunkte::eigenesGespraech(const Anfrage& anfrage,
                                                                                  Json& koerper)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> k = jsonKoerper(anfrage);
    if (!k)
        return fehlerAntwort(400, QStringLiteral("Ungültige Anfrage."));
    koerper = *k;
    const std::optional<qint64> id = json::ganzzahlOderText(koerper, "conversation_id");
    auto it = m_gespraeche.find(sitzung->mitglied.toLower());
    // Another member's conversation is as unknown as one that does not exist.
    if (!id || it == m_gespraeche.end() || it->id != *id)
        return fehlerAntwort(404, QStringLiteral("Unterhaltung nicht gefunden."));
    return &*it;
}

Antwort ChatEndpunkte::nachrichten(const Anfrage& anfrage)
{
    Json koerper;
    auto ergebnis = eigenesGespraech(anfrage, koerper);
    if (auto* fehler = std::get_if<Antwort>(&ergebnis))
        return *fehler;
    const Gespraech* g = std::get<Gespraech*>(ergebnis);
    Json liste = Json::array();
    for (const Json& z : g->nachrichten)
        liste.push_back(z);
    Json j = Json::object();
    j["success"] = true;
    j["messages"] = liste;
    return jsonAntwort(j);
}

Antwort ChatEndpunkte::senden(const Anfrage& anfrage)
{
    Json koerper;
    auto ergebnis = eigenesGespraech(anfrage, koerper);
    if (auto* fehler = std::get_if<Antwort>(&ergebnis))
        return *fehler;
    Gespraech* g = std::get<Gespraech*>(ergebnis);
    const std::optional<QString> text = json::text(koerper, "message");
    if (!text || text->trimmed().isEmpty())
        return fehlerAntwort(400, QStringLiteral("Nachricht fehlt."));
    const QDateTime jetzt = Uhr::jetzt();
    Json z = zeile(text->trimmed(), QStringLiteral("Mitglied"), QStringLiteral("mitglied"), true, jetzt);
    z["status"] = "sent";
    z["is_read"] = false;
    g->nachrichten.append(z);
    // Only the length: the console is no place for what someone wrote.
    m_server.melde(QStringLiteral("Chat %1: Nachricht erhalten (%2 Zeichen)").arg(g->id).arg(text->trimmed().size()));
    // The staff member answers on the live channel; the history keeps the answer.
    const QString mitglied = g->mitglied;
    const int eigene = int(std::count_if(g->nachrichten.begin(), g->nachrichten.end(),
                                         [](const Json& n) { return n.value("is_own", false); }));
    m_server.live().mitarbeiterAntwortet(mitglied, g->id, eigene - 1, [this, mitglied](const Json& frame) {
        auto it = m_gespraeche.find(mitglied.toLower());
        if (it == m_gespraeche.end())
            return;
        Json z = zeile(json::text(frame, "message").value_or(QString()), QStringLiteral("Sabine Krüger"),
                       QStringLiteral("beisitzer"), false, Uhr::jetzt());
        it->nachrichten.append(z);
    });
    Json j = Json::object();
    j["success"] = true;
    j["message"] = "Nachricht gesendet";
    j["message_id"] = z["id"];
    j["created_at"] = z["created_at"];
    return jsonAntwort(j);
}

Antwort ChatEndpunkte::hochladen(const Anfrage& anfrage)
{
    // The upload carries no token: the member number and the conversation must belong together.
    QString nummer;
    QString gespraechText;
    QString text;
    QList<const test::TestServer::Teil*> dateien;
    for (const auto& teil : anfrage.teile) {
        if (teil.name == QStringLiteral("files[]"))
            dateien << &teil;
        else if (teil.name == QStringLiteral("mitgliedernummer"))
            nummer = QString::fromUtf8(teil.daten);
        else if (teil.name == QStringLiteral("conversation_id"))
            gespraechText = QString::fromUtf8(teil.daten);
        else if (teil.name == QStringLiteral("message"))
            text = QString::fromUtf8(teil.daten).trimmed();
    }
    auto it = m_gespraeche.find(nummer.toLower());
    bool ok = false;
    const qint64 gespraech = gespraechText.toLongLong(&ok);
    if (nummer.isEmpty() || it == m_gespraeche.end() || !ok || it->id != gespraech)
        return fehlerAntwort(404, QStringLiteral("Unterhaltung nicht gefunden."));
    if (dateien.isEmpty())
        return fehlerAntwort(400, QStringLiteral("Keine Dateien."));
    if (dateien.size() > maxDateien)
        return fehlerAntwort(400, QStringLiteral("Maximal 10 Dateien"));
    qint64 summe = 0;
    for (const auto* teil : std::as_const(dateien)) {
        summe += teil->daten.size();
        static const QStringList erlaubt{QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"),
                                         QStringLiteral("jpeg"), QStringLiteral("txt")};
        if (!erlaubt.contains(endung(teil->dateiname)))
            return fehlerAntwort(415, QStringLiteral("Upload error for file: ") + teil->dateiname);
    }
    if (summe > maxBytes)
        return fehlerAntwort(413, QStringLiteral("Maximale Gesamtgröße: 50 MB"));
    Json anhaenge = Json::array();
    for (const auto* teil : std::as_const(dateien))
        anhaenge.push_back(anhangAblegen(gespraech, teil->dateiname, teil->daten));
    Json z = zeile(text, QStringLiteral("Mitglied"), QStringLiteral("mitglied"), true, Uhr::jetzt());
    z["status"] = "sent";
    z["is_read"] = false;
    z["attachments"] = anhaenge;
    it->nachrichten.append(z);
    // Count and size only: names say too much for a console.
    m_server.melde(QStringLiteral("Chat %1: %2 Datei(en) erhalten (%3 Bytes)").arg(gespraech).arg(dateien.size()).arg(summe));
    Json daten{{"message_id", z["id"]}, {"created_at", z["created_at"]}, {"attachments", anhaenge}};
    if (!text.isEmpty())
        daten["message"] = json::s(text);
    return jsonAntwort(Json{{"success", true}, {"data", daten}});
}

Antwort ChatEndpunkte::herunterladen(const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const std::optional<qint64> id = koerper ? json::ganzzahlOderText(*koerper, "attachment_id") : std::nullopt;
    auto g = m_gespraeche.find(sitzung->mitglied.toLower());
    auto it = id ? m_anhaenge.find(*id) : m_anhaenge.end();
    // Another member's attachment is as unknown as one that does not exist.
    if (it == m_anhaenge.end() || g == m_gespraeche.end() || it->gespraech != g->id)
        return fehlerAntwort(404, QStringLiteral("Anhang nicht gefunden."));
    return jsonAntwort(Json{{"success", true},
                            {"data", Json{{"filename", json::s(it->dateiname)},
                                          {"file_data", it->daten.toBase64().toStdString()}}}});
}

Antwort ChatEndpunkte::lesen(const Anfrage& anfrage)
{
    Json koerper;
    auto ergebnis = eigenesGespraech(anfrage, koerper);
    if (auto* fehler = std::get_if<Antwort>(&ergebnis))
        return *fehler;
    Gespraech* g = std::get<Gespraech*>(ergebnis);
    QList<qint64> ids;
    if (const Json* liste = json::feld(koerper, "message_ids"); liste && liste->is_array())
        for (const Json& id : *liste)
            if (const auto zahl = json::ganzzahlOderText(id))
                ids << *zahl;
    const QDateTime jetzt = Uhr::jetzt();
    Json gelesen = Json::array();
    for (Json& z : g->nachrichten) {
        const auto id = json::ganzzahl(z, "id");
        if (!id || !ids.contains(*id) || json::wahrheit(z, "is_own") == true)
            continue;
        z["status"] = "read";
        z["is_read"] = true;
        z["read_at"] = json::s(zeitText(jetzt));
        // Read messages disappear a day later.
        z["expires_at"] = json::s(jetzt.addDays(1).toString(Qt::ISODate));
        gelesen.push_back(Json{{"id", *id}, {"expires_at", z["expires_at"]}});
    }
    m_server.melde(QStringLiteral("Chat %1: %2 Nachricht(en) gelesen").arg(g->id).arg(gelesen.size()));
    return jsonAntwort(Json{{"success", true}, {"messages", gelesen}});
}

Antwort ChatEndpunkte::reagieren(const Anfrage& anfrage)
{
    Json koerper;
    auto ergebnis = eigenesGespraech(anfrage, koerper);
    if (auto* fehler = std::get_if<Antwort>(&ergebnis))
        return *fehler;
    Gespraech* g = std::get<Gespraech*>(ergebnis);
    const auto id = json::ganzzahlOderText(koerper, "message_id");
    const QString reaktion = json::text(koerper, "reaction").value_or(QString());
    for (Json& z : g->nachrichten) {
        if (!id || json::ganzzahl(z, "id") != id)
            continue;
        if (reaktion.isEmpty())
            z.erase("reaction");
        else
            z["reaction"] = json::s(reaktion);
        return jsonAntwort(Json{{"success", true}});
    }
    return fehlerAntwort(404, QStringLiteral("Nachricht nicht gefunden."));
}

Antwort ChatEndpunkte::status(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const Json admin{{"name", "Sabine Krüger"}, {"role", "schriftfuehrer"}, {"seconds_since_active", 0}};
    return jsonAntwort(Json{{"success", true},
                            {"any_online", true},
                            {"online_admins", Json::array({admin})},
                            {"most_recent_admin", admin},
                            {"im_termin", false}});
}

qint64 ChatEndpunkte::letzteMitgliedNachricht(const QString& mitglied) const
{
    const auto it = m_gespraeche.constFind(mitglied.toLower());
    if (it == m_gespraeche.cend())
        return 0;
    for (auto n = it->nachrichten.crbegin(); n != it->nachrichten.crend(); ++n)
        if (n->value("is_own", false))
            return json::ganzzahl(*n, "id").value_or(0);
    return 0;
}

} // namespace norvana::standin
