#include "AnmeldungKontaktEndpunkte.h"
#include "StandinServer.h"
#include "WizardEndpunkte.h"

#include "utils/Uhr.h"

#include <QRandomGenerator>
#include <QUrlQuery>
#include <norvana/BuildSettings.h>

namespace norvana::standin {

namespace {

QString _zufall(int laenge, const char* zeichen)
{
    const int n = int(qstrlen(zeichen));
    QString t;
    for (int i = 0; i < laenge; ++i)
        t += QLatin1Char(zeichen[QRandomGenerator::global()->bounded(n)]);
    return t;
}

// No own address, or the member mailbox that opens only once the board has
// confirmed: nothing to confirm by mail.
bool _ohneMail(const Json& daten)
{
    const QString mail = json::text(daten, "email").value_or(QString()).trimmed().toLower();
    return mail.isEmpty() || mail.endsWith(QLatin1Char('@') + QString::fromUtf8(build::mailDomain).toLower());
}

} // namespace

AnmeldungKontaktEndpunkte::AnmeldungKontaktEndpunkte(StandinServer& server, WizardEndpunkte& wizard)
    : m_server(server), m_wizard(wizard)
{
    server.bediene(QStringLiteral("POST"), QLatin1String(AssistentPfad),
                   [this](const Anfrage& a) { return assistent(a); });
    server.bediene(QStringLiteral("GET"), QLatin1String(LinkPfad), [this](const Anfrage& a) { return link(a); });
}

QString AnmeldungKontaktEndpunkte::letzterCode(const QString& id, const QString& name) const
{
    Stand s = m_staende.value(id);
    const Kanal* k = const_cast<AnmeldungKontaktEndpunkte*>(this)->kanal(s, name);
    return k ? k->code : QString();
}

QString AnmeldungKontaktEndpunkte::letztesToken(const QString& id, const QString& name) const
{
    Stand s = m_staende.value(id);
    const Kanal* k = const_cast<AnmeldungKontaktEndpunkte*>(this)->kanal(s, name);
    return k ? k->token : QString();
}

QStringList AnmeldungKontaktEndpunkte::unbestaetigt(const QString& id) const
{
    const Stand s = m_staende.value(id);
    QStringList offen;
    if (!s.telefon.bestaetigt)
        offen.append(QStringLiteral("telefon"));
    if (!s.email.bestaetigt && !_ohneMail(m_wizard.daten(id)))
        offen.append(QStringLiteral("email"));
    return offen;
}

AnmeldungKontaktEndpunkte::Kanal* AnmeldungKontaktEndpunkte::kanal(Stand& s, const QString& name)
{
    if (name == QLatin1String("email"))
        return &s.email;
    if (name == QLatin1String("telefon"))
        return &s.telefon;
    return nullptr;
}

int AnmeldungKontaktEndpunkte::warten(const Kanal& k) const
{
    if (!k.gesendetMs)
        return 0;
    const qint64 rest = kSperreSekunden * 1000 - (Uhr::msSeitEpoch() - k.gesendetMs);
    return rest > 0 ? int((rest + 999) / 1000) : 0;
}

void AnmeldungKontaktEndpunkte::senden(const QString& id, const QString& name, Kanal& k)
{
    k.code = _zufall(6, "0123456789");
    k.token = _zufall(24, "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    k.gesendetMs = Uhr::msSeitEpoch();
    k.versuche = kVersuche;
    QUrl link = m_server.basis();
    link.setPath(QLatin1String(LinkPfad));
    link.setQuery(QStringLiteral("t=") + k.token);
    link.setFragment(QStringLiteral("k=%1&c=%2").arg(name, k.code));
    m_server.melde(
        QStringLiteral("Anmeldung %1: Code für %2: %3 (Link %4)").arg(id.left(6), name, k.code, link.toString()));
}

Json AnmeldungKontaktEndpunkte::kontakt(const QString& id)
{
    Stand& s = m_staende[id];
    const Json daten = m_wizard.daten(id);
    const auto karte = [&](const char* name, const Kanal& k, const char* zielKey, const char* text) {
        Json c = Json::object();
        c["kanal"] = name;
        c["ziel"] = json::s(json::text(daten, zielKey).value_or(QString()).replace(QLatin1Char(' '), QChar(0xA0)));
        c["bestaetigt"] = k.bestaetigt;
        c["text"] = text;
        c["etikett"] = "Sechsstelliger Code";
        c["knopf"] = "Code prüfen";
        c["erneut"] = "Neuen Code senden";
        c["andere"] = "Angaben ändern";
        c["eingabe"] = !k.bestaetigt && k.gesendetMs != 0;
        c["warten_sekunden"] = warten(k);
        return c;
    };
    const bool ohneMail = _ohneMail(daten);
    Json j = Json::object();
    j["status"] = (ohneMail || s.email.bestaetigt) && s.telefon.bestaetigt ? "bestaetigt" : "offen";
    j["sprache"] = "de";
    j["richtung"] = "ltr";
    // The stand-in sends no mail and no SMS: its words say where the codes are.
    j["texte"] = {{"titel", "Kontaktdaten bestätigen"},
                  {"text", "In der Vorführung kommt keine E-Mail und keine SMS: Deine Codes stehen im Fenster "
                           "des Stand-ins."},
                  {"text_link", "Du kannst auch den Link von dort im Browser öffnen."}};
    j["kanaele"] = Json::array();
    if (!ohneMail)
        j["kanaele"].push_back(karte("email", s.email, "email", "Gib den Code für die E-Mail-Adresse ein."));
    j["kanaele"].push_back(karte("telefon", s.telefon, "telefon_mobil", "Gib den Code für die Mobilnummer ein."));
    j["entfaellt"] =
        ohneMail ? Json::array({"E-Mail: die Mitglieder-E-Mail wird mit der Aufnahme eingerichtet"}) : Json::array();
    return j;
}

Antwort AnmeldungKontaktEndpunkte::assistent(const Anfrage& a)
{
    const std::optional<Json> k = jsonKoerper(a);
    const std::optional<QString> id = k ? json::text(*k, "anonymous_id") : std::nullopt;
    const QString action = k ? json::text(*k, "action").value_or(QString()) : QString();
    if (!id || id->isEmpty())
        return jsonAntwort({{"success", false}, {"fehler", "ungueltig"}}, 400);
    Stand& s = m_staende[*id];
    const QString name = json::text(*k, "kanal").value_or(QString());
    Json j = Json::object();
    if (action == QLatin1String("stand")) {
        j["success"] = true;
    } else if (action == QLatin1String("senden")) {
        QList<QPair<QString, Kanal*>> ziele;
        if (name.isEmpty())
            ziele = {{QStringLiteral("email"), &s.email}, {QStringLiteral("telefon"), &s.telefon}};
        else if (Kanal* c = kanal(s, name))
            ziele = {{name, c}};
        if (_ohneMail(m_wizard.daten(*id)))
            ziele.removeIf([](const QPair<QString, Kanal*>& z) { return z.first == QLatin1String("email"); });
        bool gesendet = false;
        for (auto& [n, c] : ziele) {
            if (c->bestaetigt)
                continue;
            if (const int w = warten(*c); w > 0) {
                j["fehler"] = "warten";
                j["kanal"] = json::s(n);
                j["warten_sekunden"] = w;
                j["meldung"] = json::s(QStringLiteral("Bitte warte noch %1 Sekunden.").arg(w));
                continue;
            }
            senden(*id, n, *c);
            gesendet = true;
        }
        j["success"] = gesendet || !j.contains("fehler");
        if (gesendet)
            j.erase("fehler");
    } else if (action == QLatin1String("pruefen")) {
        Kanal* c = kanal(s, name);
        const QString code = json::text(*k, "code").value_or(QString());
        j["kanal"] = json::s(name);
        if (!c || c->code.isEmpty()) {
            j["success"] = false;
            j["fehler"] = "kein_code";
            j["meldung"] = "Fordere zuerst einen Code an.";
        } else if (c->versuche <= 0) {
            j["success"] = false;
            j["fehler"] = "zu_viele_codes";
            j["meldung"] = "Zu viele Versuche. Ruf uns bitte an.";
        } else if (code == c->code) {
            c->bestaetigt = true;
            j["success"] = true;
            m_server.melde(QStringLiteral("Anmeldung %1: %2 bestätigt").arg(id->left(6), name));
        } else {
            --c->versuche;
            j["success"] = false;
            j["fehler"] = c->versuche > 0 ? "code_falsch" : "zu_viele_codes";
            j["versuche_uebrig"] = c->versuche;
            j["meldung"] = json::s(QStringLiteral("Der Code stimmt nicht. Noch %1 Versuche.").arg(c->versuche));
        }
    } else {
        return jsonAntwort({{"success", false}, {"fehler", "ungueltig"}}, 400);
    }
    j["kontakt"] = kontakt(*id);
    return jsonAntwort(j);
}

Antwort AnmeldungKontaktEndpunkte::link(const Anfrage& a)
{
    const QString token = a.query.queryItemValue(QStringLiteral("t"));
    for (auto it = m_staende.begin(); it != m_staende.end(); ++it)
        for (auto [name, c] : {std::pair{"email", &it->email}, std::pair{"telefon", &it->telefon}})
            if (!token.isEmpty() && c->token == token) {
                c->bestaetigt = true;
                m_server.melde(QStringLiteral("Anmeldung %1: %2 über den Link bestätigt").arg(it.key().left(6), name));
                return Antwort::mitTyp(200, "text/html; charset=utf-8",
                                       "<!doctype html><title>NORVANA</title><p>Danke, bestätigt.</p>");
            }
    return Antwort::mitTyp(404, "text/html; charset=utf-8",
                           "<!doctype html><title>NORVANA</title><p>Dieser Link gilt nicht mehr.</p>");
}

} // namespace norvana::standin
