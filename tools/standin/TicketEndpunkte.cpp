#include "TicketEndpunkte.h"
#include "StandinServer.h"

#include <QRegularExpression>

namespace norvana::standin {

namespace {

struct Kategorie
{
    qint64 id;
    const char* name;
    const char* icon;
    const char* farbe;
};

constexpr Kategorie kKrankenkasse{3, "Krankenkasse", "local_hospital", "#e53935"};
constexpr Kategorie kBehoerden{4, "Wohngeld & Behörden", "account_balance", "#1e88e5"};
constexpr Kategorie kTermine{5, "Termine & Begleitung", "event", "#43a047"};
constexpr Kategorie kAllgemein{7, "Allgemeine Frage", "help", "#757575"};

struct SchrittVorlage
{
    const char* schluessel;
    const char* titel;
    const char* wer;
    const char* farbe;
};

constexpr SchrittVorlage kSchritte[] = {
    {"eingang", "Anliegen eingegangen", "wir", "#1e88e5"},
    {"pruefung", "Wir prüfen Ihr Anliegen", "wir", "#1e88e5"},
    {"unterlagen", "Unterlagen von Ihnen", "mitglied", "#fb8c00"},
    {"stelle", "Antwort der Stelle", "stelle", "#8e24aa"},
    {"abschluss", "Erledigt", "fertig", "#43a047"},
};

QString isoText(const QDateTime& zeit)
{
    return zeit.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

Json dienstzeit()
{
    Json liste = Json::array();
    for (int tag = 1; tag <= 5; ++tag)
        liste.push_back(Json{{"wochentag", tag},
                             {"von", "09:00:00"},
                             {"bis", tag == 5 ? "13:00:00" : "16:00:00"},
                             {"nur_mit_begleitung", 0}});
    return liste;
}

// The next start of a window from now on.
QDateTime naechstesFenster()
{
    const QDateTime jetzt = QDateTime::currentDateTime();
    for (int tage = 0; tage < 8; ++tage) {
        const QDate tag = jetzt.date().addDays(tage);
        const int wt = tag.dayOfWeek();
        if (wt > 5)
            continue;
        const QDateTime beginn(tag, QTime(9, 0));
        const QDateTime ende(tag, QTime(wt == 5 ? 13 : 16, 0));
        if (jetzt < ende)
            return std::max(beginn, jetzt);
    }
    return jetzt;
}

Json ticketJson(qint64 id, const QString& mitglied, const char* betreff, const char* nachricht, const char* status,
                const char* prioritaet, const Kategorie& k, const char* bearbeiter, int tageAlt)
{
    const QDateTime angelegt = QDateTime::currentDateTime().addDays(-tageAlt).addSecs(-3600 * 3);
    Json t{{"id", id},
           {"mitgliedernummer", json::s(mitglied)},
           {"subject", betreff},
           {"message", nachricht},
           {"status", status},
           {"priority", prioritaet},
           {"category_id", k.id},
           {"category_name", k.name},
           {"category_icon", k.icon},
           {"category_color", k.farbe},
           {"admin_name", bearbeiter ? Json(bearbeiter) : Json()},
           {"created_at", json::s(zeitText(angelegt))},
           {"updated_at", json::s(zeitText(angelegt.addDays(tageAlt > 0 ? tageAlt - 1 : 0)))},
           {"closed_at", std::string(status) == "done" ? Json(json::s(zeitText(angelegt.addDays(tageAlt - 1)))) : Json()},
           {"original_subject", nullptr},
           {"subject_is_translated", false}};
    return t;
}

Json kommentar(qint64 id, qint64 ticket, const char* name, const char* rolle, const char* nummer, const char* text,
               int tageAlt, bool intern = false)
{
    return Json{{"id", id},
                {"ticket_id", ticket},
                {"user_name", name},
                {"user_role", rolle},
                {"user_nummer", nummer},
                {"comment", text},
                {"created_at", json::s(zeitText(QDateTime::currentDateTime().addDays(-tageAlt)))},
                {"original_comment", nullptr},
                {"is_translated", false},
                {"is_internal", intern ? 1 : 0}};
}

// A small, valid one-page PDF with one line of text.
QByteArray demoPdf(const QByteArray& zeile)
{
    const QByteArray strom = "BT /F1 14 Tf 72 760 Td (" + zeile + ") Tj ET";
    const QList<QByteArray> objekte{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(strom.size()) + " >>\nstream\n" + strom + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> lagen;
    for (int i = 0; i < objekte.size(); ++i) {
        lagen << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objekte.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objekte.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype lage : lagen)
        pdf += QByteArray::number(lage).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objekte.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

bool istUhrzeit(const QString& t)
{
    static const QRegularExpression form(QStringLiteral(R"(^([01]\d|2[0-3]):[0-5]\d$)"));
    return form.match(t).hasMatch();
}

Antwort ungueltig(const char* feld, const QString& text)
{
    Json j{{"success", false}, {"message", json::s(text)}, {"feld", feld}};
    return jsonAntwort(j, 400);
}

} // namespace

TicketEndpunkte::TicketEndpunkte(StandinServer& server) : m_server(server)
{
    const auto dienst = [this](Antwort (TicketEndpunkte::*f)(const Anfrage&)) {
        return [this, f](const Anfrage& a) { return (this->*f)(a); };
    };
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/tickets/list.php"), dienst(&TicketEndpunkte::liste));
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/tickets/comments/list.php"),
                     dienst(&TicketEndpunkte::kommentare));
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/tickets/comments/add.php"),
                     dienst(&TicketEndpunkte::kommentieren));
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/tickets/attachments/upload.php"),
                     dienst(&TicketEndpunkte::hochladen));
    m_server.bediene(QStringLiteral("GET"), QStringLiteral("/api/tickets/attachments/download.php"),
                     dienst(&TicketEndpunkte::herunterladen));
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/anliegen/schritte.php"),
                     dienst(&TicketEndpunkte::schritte));
    m_server.bediene(QStringLiteral("GET"), QStringLiteral("/api/anliegen/frage.php"),
                     dienst(&TicketEndpunkte::frageLesen));
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/anliegen/frage.php"),
                     dienst(&TicketEndpunkte::frageAntworten));
}

TicketEndpunkte::~TicketEndpunkte() = default;

TicketEndpunkte::Akte TicketEndpunkte::demoAkte(const QString& mitglied)
{
    Akte akte;
    const QDateTime jetzt = QDateTime::currentDateTime();

    Vorgang kasse;
    kasse.ticket = ticketJson(kBeantwortet, mitglied, "Widerspruch gegen den Bescheid der Krankenkasse",
                              "Meine Krankenkasse hat die Kostenübernahme für die Reha abgelehnt. "
                              "Ich möchte Widerspruch einlegen und brauche Hilfe beim Schreiben.",
                              "waiting_member", "high", kKrankenkasse, "Sabine Keller", 9);
    kasse.kommentare << kommentar(1, kBeantwortet, "Sabine Keller", "vorsitzer", "V0001",
                                  "Guten Tag, wir haben Ihr Anliegen erhalten und sehen uns den Bescheid an.", 8)
                     << kommentar(2, kBeantwortet, "Sabine Keller", "vorsitzer", "V0001",
                                  "Frist 4 Wochen, Widerspruch bis Monatsende vorbereiten.", 7, true)
                     << kommentar(3, kBeantwortet, "Sabine Keller", "vorsitzer", "V0001",
                                  "Für den Widerspruch brauchen wir noch den ärztlichen Befundbericht. "
                                  "Können Sie ihn hier hochladen?", 1);
    kasse.anhaenge << Anhang{1, QStringLiteral("Bescheid_Krankenkasse.pdf"),
                             demoPdf("Bescheid der Krankenkasse - Ablehnung der Rehabilitation"), jetzt.addDays(-9)};
    kasse.frage = Json{{"hat_frage", false}};
    akte.vorgaenge << kasse;

    Vorgang wohngeld;
    wohngeld.ticket = ticketJson(1038, mitglied, "Antrag auf Wohngeld",
                                 "Ich möchte Wohngeld beantragen und weiß nicht, welche Unterlagen ich brauche.",
                                 "in_progress", "medium", kBehoerden, "Thomas Brandt", 4);
    wohngeld.kommentare << kommentar(4, 1038, "Thomas Brandt", "schatzmeister", "V0002",
                                     "Wir stellen die Unterlagenliste zusammen. Möchten Sie zur Wohngeldstelle "
                                     "begleitet werden? Bitte beantworten Sie die Frage im Verlauf.",
                                     2);
    wohngeld.frage = Json{{"hat_frage", true},
                          {"offen", true},
                          {"darf_antworten", true},
                          {"gefragt_am", json::s(isoText(jetzt.addDays(-2)))},
                          {"erinnert_am", nullptr},
                          {"zeit_arten",
                           {{"allein", {"sofort", "egal", "vormittag", "nachmittag", "fenster"}},
                            {"mit_uns", {"sofort", "egal", "fenster"}}}},
                          {"fenster_von", "14:00:00"},
                          {"fenster_bis", "17:00:00"}};
    akte.vorgaenge << wohngeld;

    Vorgang termin;
    termin.ticket = ticketJson(1017, mitglied, "Begleitung zum Termin im Jobcenter",
                               "Ich habe am Dienstag einen Termin im Jobcenter und hätte gern jemanden dabei.",
                               "done", "low", kTermine, "Thomas Brandt", 21);
    termin.kommentare << kommentar(5, 1017, "Thomas Brandt", "schatzmeister", "V0002",
                                   "Herr Brandt begleitet Sie. Treffpunkt 8:45 Uhr vor dem Eingang.", 19)
                      << kommentar(6, 1017, "Mitglied", "member", "", "Vielen Dank, das hat sehr geholfen!", 15);
    termin.frage = Json{{"hat_frage", false}};
    akte.vorgaenge << termin;

    Vorgang frage;
    frage.ticket = ticketJson(1051, mitglied, "Frage zum Mitgliedsbeitrag",
                              "Kann ich den Beitrag auch vierteljährlich zahlen?", "open", "low", kAllgemein, nullptr, 0);
    frage.frage = Json{{"hat_frage", false}};
    akte.vorgaenge << frage;

    // Many more, for trying long lists: all in progress, every fourth one the member's turn.
    static const char* const status[] = {"in_progress", "waiting_staff", "waiting_member", "waiting_authority"};
    static const char* const prioritaet[] = {"low", "medium", "high", "urgent"};
    const Kategorie* const kategorien[] = {&kKrankenkasse, &kBehoerden, &kTermine, &kAllgemein};
    for (int i = 0; i < m_server.optionen().zusatzAnliegen; ++i) {
        Vorgang v;
        const QByteArray betreff = QStringLiteral("Anliegen %1: Antrag auf Übernahme der Kosten").arg(i + 1).toUtf8();
        const QByteArray nachricht = QStringLiteral("Ich brauche Hilfe mit dem Schreiben vom %1. Können Sie sich "
                                                    "das bitte ansehen und mir sagen, was ich tun muss?")
                                         .arg(i % 28 + 1)
                                         .toUtf8();
        v.ticket = ticketJson(100000 + i, mitglied, betreff.constData(), nachricht.constData(), status[i % 4],
                              prioritaet[i % 4], *kategorien[i % 4], i % 3 ? "Sabine Keller" : nullptr, i % 30);
        v.frage = Json{{"hat_frage", false}};
        akte.vorgaenge << v;
    }
    return akte;
}

TicketEndpunkte::Akte& TicketEndpunkte::akte(const QString& mitglied)
{
    auto it = m_akten.find(mitglied);
    if (it == m_akten.end())
        it = m_akten.insert(mitglied, demoAkte(mitglied));
    return *it;
}

TicketEndpunkte::Vorgang* TicketEndpunkte::vorgang(const QString& mitglied, qint64 ticketId)
{
    for (Vorgang& v : akte(mitglied).vorgaenge)
        if (v.ticket.value("id", qint64(0)) == ticketId)
            return &v;
    return nullptr;
}

Json TicketEndpunkte::anhangJson(qint64 ticketId, const Anhang& a) const
{
    return Json{{"id", a.id},
                {"ticket_id", ticketId},
                {"original_filename", json::s(a.name)},
                {"stored_filename", json::s(QStringLiteral("att_%1.bin").arg(a.id))},
                {"filesize", a.daten.size()},
                {"uploaded_at", json::s(zeitText(a.hochgeladen))}};
}

Antwort TicketEndpunkte::liste(const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    Json tickets = Json::array();
    for (const Vorgang& v : akte(sitzung->mitglied).vorgaenge)
        tickets.push_back(v.ticket);
    m_server.melde(QStringLiteral("%1 Anliegen für %2").arg(tickets.size()).arg(sitzung->mitglied));
    return jsonAntwort(Json{{"success", true}, {"tickets", tickets}, {"total", tickets.size()}});
}

Antwort TicketEndpunkte::kommentare(const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> body = jsonKoerper(anfrage);
    const Vorgang* v = body ? vorgang(sitzung->mitglied, json::ganzzahl(*body, "ticket_id").value_or(0)) : nullptr;
    if (!v)
        return fehlerAntwort(404, QStringLiteral("Anliegen nicht gefunden."));
    Json liste = Json::array();
    for (const Json& k : v->kommentare)
        liste.push_back(k);
    Json anhaenge = Json::array();
    for (const Anhang& a : v->anhaenge)
        anhaenge.push_back(anhangJson(v->ticket["id"].get<qint64>(), a));
    return jsonAntwort(Json{{"success", true},
                            {"comments", liste},
                            {"attachments", anhaenge},
                            {"ticket_translation", nullptr},
                            {"user_language", "de"}});
}

Antwort TicketEndpunkte::kommentieren(const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> body = jsonKoerper(anfrage);
    Vorgang* v = body ? vorgang(sitzung->mitglied, json::ganzzahl(*body, "ticket_id").value_or(0)) : nullptr;
    if (!v)
        return fehlerAntwort(404, QStringLiteral("Anliegen nicht gefunden."));
    const QString text = json::text(*body, "comment").value_or(QString()).trimmed();
    if (text.isEmpty())
        return fehlerAntwort(400, QStringLiteral("Der Kommentar ist leer."));
    const StandinDaten::Mitglied* m = m_server.daten().mitglied(sitzung->mitglied);
    Json k = kommentar(++m_naechsteId, v->ticket["id"].get<qint64>(),
                       m ? m->name().toUtf8().constData() : "Mitglied", "member",
                       sitzung->mitglied.toUtf8().constData(), "", 0);
    k["comment"] = json::s(text);
    k["created_at"] = json::s(zeitText(QDateTime::currentDateTime()));
    v->kommentare << k;
    v->ticket["status"] = "waiting_staff";
    v->ticket["updated_at"] = json::s(zeitText(QDateTime::currentDateTime()));
    m_server.melde(QStringLiteral("Kommentar zu Anliegen %1").arg(v->ticket["id"].get<qint64>()));
    return jsonAntwort(Json{{"success", true}, {"comment", k}}, 201);
}

Antwort TicketEndpunkte::hochladen(const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    qint64 ticketId = 0;
    const test::TestServer::Teil* datei = nullptr;
    for (const test::TestServer::Teil& t : anfrage.teile) {
        if (t.name == QLatin1String("ticket_id"))
            ticketId = QString::fromUtf8(t.daten).toLongLong();
        else if (t.name == QLatin1String("file"))
            datei = &t;
    }
    Vorgang* v = vorgang(sitzung->mitglied, ticketId);
    if (!v)
        return fehlerAntwort(404, QStringLiteral("Anliegen nicht gefunden."));
    if (!datei || datei->daten.isEmpty())
        return fehlerAntwort(400, QStringLiteral("Keine Datei erhalten."));
    Anhang a{++m_naechsteId, datei->dateiname, datei->daten, QDateTime::currentDateTime()};
    v->anhaenge << a;
    m_server.melde(QStringLiteral("Anhang \"%1\" (%2 Bytes) zu Anliegen %3").arg(a.name).arg(a.daten.size()).arg(ticketId));
    return jsonAntwort(Json{{"success", true}, {"attachment", anhangJson(ticketId, a)}}, 201);
}

Antwort TicketEndpunkte::herunterladen(const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const qint64 id = anfrage.query.queryItemValue(QStringLiteral("attachment_id")).toLongLong();
    for (const Vorgang& v : akte(sitzung->mitglied).vorgaenge)
        for (const Anhang& a : v.anhaenge)
            if (a.id == id)
                return Antwort::mitTyp(200, a.name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                                ? "application/pdf"
                                                : "application/octet-stream",
                                       a.daten);
    return fehlerAntwort(404, QStringLiteral("Anhang nicht gefunden."));
}

Antwort TicketEndpunkte::schritte(const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> body = jsonKoerper(anfrage);
    const Vorgang* v = body ? vorgang(sitzung->mitglied, json::ganzzahl(*body, "ticket_id").value_or(0)) : nullptr;
    if (!v)
        return fehlerAntwort(404, QStringLiteral("Anliegen nicht gefunden."));
    const Json& t = v->ticket;
    const qint64 kategorie = t["category_id"].get<qint64>();
    const std::string status = t["status"].get<std::string>();
    // How far each demo concern has come; general questions have no chain.
    int erreicht = 0;
    if (kategorie != kAllgemein.id)
        erreicht = status == "done" ? 5 : status == "waiting_member" || status == "waiting_staff" ? 2 : 1;
    const int jetzt = erreicht >= 5 || erreicht == 0 ? 0 : erreicht + 1;
    const QDateTime angelegt = QDateTime::fromString(json::q(t["created_at"].get<std::string>()),
                                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    Json liste = Json::array();
    if (erreicht > 0) {
        for (int i = 0; i < 5; ++i) {
            const SchrittVorlage& s = kSchritte[i];
            const bool ja = i < erreicht;
            liste.push_back(Json{{"nr", i + 1},
                                 {"schluessel", s.schluessel},
                                 {"titel", s.titel},
                                 {"wer", s.wer},
                                 {"farbe", s.farbe},
                                 {"erreicht", ja},
                                 {"erreicht_am", ja ? Json(json::s(isoText(angelegt.addDays(i)))) : Json()},
                                 {"zeit_bekannt", ja},
                                 {"quelle", ja ? "system" : ""}});
        }
    }
    const char* werJetzt = jetzt == 0 ? "fertig" : kSchritte[jetzt - 1].wer;
    return jsonAntwort(Json{{"success", true},
                            {"ticket_id", t["id"]},
                            {"category_id", kategorie},
                            {"status", status},
                            {"status_text", status},
                            {"jetzt", jetzt},
                            {"wer_jetzt", erreicht == 0 ? "" : werJetzt},
                            {"naechstes_fenster", json::s(isoText(naechstesFenster()))},
                            {"schritte", liste},
                            {"dienstzeit", dienstzeit()}});
}

Json TicketEndpunkte::frageAntwort(const Vorgang& v) const
{
    Json j = v.frage;
    j["success"] = true;
    j["ticket_id"] = v.ticket["id"];
    j["category_id"] = v.ticket["category_id"];
    j["jetzt"] = json::s(isoText(QDateTime::currentDateTime()));
    if (j.value("hat_frage", false)) {
        j["wunsch"] = v.wunsch;
        j["dienstzeit"] = dienstzeit();
    }
    return j;
}

Antwort TicketEndpunkte::frageLesen(const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const qint64 id = anfrage.query.queryItemValue(QStringLiteral("ticket_id")).toLongLong();
    const Vorgang* v = vorgang(sitzung->mitglied, id);
    if (!v)
        return fehlerAntwort(404, QStringLiteral("Anliegen nicht gefunden."));
    return jsonAntwort(frageAntwort(*v));
}

Antwort TicketEndpunkte::frageAntworten(const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> body = jsonKoerper(anfrage);
    Vorgang* v = body ? vorgang(sitzung->mitglied, json::ganzzahl(*body, "ticket_id").value_or(0)) : nullptr;
    if (!v || !v->frage.value("hat_frage", false))
        return fehlerAntwort(404, QStringLiteral("Keine Frage zu diesem Anliegen."));
    if (v->ticket["status"] == "done" || !v->frage.value("darf_antworten", false))
        return fehlerAntwort(409, QStringLiteral("Die Stelle wurde schon angefragt."));
    const QString begleitung = json::text(*body, "begleitung").value_or(QString());
    if (begleitung != QLatin1String("allein") && begleitung != QLatin1String("mit_uns"))
        return ungueltig("begleitung", QStringLiteral("Bitte wählen Sie, ob Sie allein gehen."));
    const std::string art = json::s(json::text(*body, "zeit_art").value_or(QString()));
    const Json& erlaubt = v->frage["zeit_arten"][json::s(begleitung)];
    if (std::find(erlaubt.begin(), erlaubt.end(), Json(art)) == erlaubt.end())
        return ungueltig("zeit_art", QStringLiteral("Diese Zeit ist hier nicht möglich."));
    Json wunsch{{"begleitung", json::s(begleitung)},
                {"uebersetzung", json::wahrheit(*body, "uebersetzung").value_or(false)},
                {"begleiter", json::wahrheit(*body, "begleiter").value_or(false)},
                {"zeit_art", art},
                {"zeit_von", nullptr},
                {"zeit_bis", nullptr},
                {"beantwortet_am", json::s(isoText(QDateTime::currentDateTime()))},
                {"aenderungen", v->wunsch.is_object() ? v->wunsch.value("aenderungen", 0) + 1 : 0},
                {"weg", "app"}};
    if (art == "fenster") {
        const QString von = json::text(*body, "zeit_von").value_or(QString());
        const QString bis = json::text(*body, "zeit_bis").value_or(QString());
        const QString grenzeVon = json::q(v->frage.value("fenster_von", std::string("14:00"))).left(5);
        const QString grenzeBis = json::q(v->frage.value("fenster_bis", std::string("17:00"))).left(5);
        const bool begleitet = begleitung == QLatin1String("mit_uns");
        if (!istUhrzeit(von) || (begleitet && von < grenzeVon))
            return ungueltig("zeit_von", QStringLiteral("Bitte wählen Sie einen Beginn."));
        if (!istUhrzeit(bis) || bis <= von || (begleitet && bis > grenzeBis))
            return ungueltig("zeit_bis", QStringLiteral("Bitte wählen Sie ein Ende nach dem Beginn."));
        wunsch["zeit_von"] = json::s(von + QStringLiteral(":00"));
        wunsch["zeit_bis"] = json::s(bis + QStringLiteral(":00"));
    }
    v->wunsch = wunsch;
    v->frage["offen"] = false;
    m_server.melde(QStringLiteral("Antwort auf die Frage zu Anliegen %1: %2, %3")
                       .arg(v->ticket["id"].get<qint64>())
                       .arg(begleitung, json::q(art)));
    return jsonAntwort(frageAntwort(*v));
}

} // namespace norvana::standin
