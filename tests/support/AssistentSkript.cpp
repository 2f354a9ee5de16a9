#include "AssistentSkript.h"

#include <QSslSocket>

namespace norvana::test {

AssistentSkript::AssistentSkript(TestServer& server) : m_server(server)
{
    server.antworteRoh(QStringLiteral("POST"), QString::fromLatin1(pfad),
                       [this](QSslSocket* s, const TestServer::Anfrage& a) {
                           const QString action =
                               json::text(json::parsen(a.body).value_or(Json::object()), "action").value_or(QString());
                           QList<Plan>& folge = m_plan[action];
                           const Plan p = folge.isEmpty() ? Plan{404, R"({"success":false})"} : folge.first();
                           if (folge.size() > 1)
                               folge.removeFirst();
                           if (p.auflegen) {
                               s->disconnectFromHost();
                               return;
                           }
                           if (p.halten) {
                               m_gehalten << s;
                               m_gehaltenBody << http(p.status, p.body);
                               return;
                           }
                           s->write(http(p.status, p.body));
                       });
}

AssistentSkript::~AssistentSkript()
{
    for (int i = 0; i < m_gehalten.size(); ++i)
        freigeben(i);
}

QList<Json> AssistentSkript::anfragen(const QString& action) const
{
    QList<Json> r;
    for (const TestServer::Anfrage& a : m_server.anfragenAn(QString::fromLatin1(pfad))) {
        const Json j = json::parsen(a.body).value_or(Json::object());
        if (action.isEmpty() || json::text(j, "action") == action)
            r << j;
    }
    return r;
}

void AssistentSkript::freigeben(int i)
{
    if (QSslSocket* s = m_gehalten.value(i))
        s->write(m_gehaltenBody.value(i));
    if (i < m_gehalten.size())
        m_gehalten[i] = nullptr;
}

Json AssistentSkript::kanal(const char* name, bool bestaetigt, bool eingabe, qint64 warten, const char* meldung)
{
    const bool mail = std::string(name) == "email";
    Json k = Json::object();
    k["kanal"] = name;
    k["ziel"] = mail ? "alex@example.org" : "+49 170 1234567";
    k["bestaetigt"] = bestaetigt;
    k["text"] = mail ? "Wir haben dir einen Code per E-Mail geschickt."
                     : "Wir haben dir einen Code per SMS an +49 170 "
                       "1234567 geschickt.";
    k["etikett"] = "Sechsstelliger Code";
    k["knopf"] = "Code prüfen";
    k["erneut"] = "Neuen Code senden";
    k["andere"] = "Angaben ändern";
    k["eingabe"] = eingabe;
    k["warten_sekunden"] = warten;
    if (meldung)
        k["meldung"] = meldung;
    return k;
}

Json AssistentSkript::kontakt(const Json& kanaele, bool rtl)
{
    bool alle = true;
    for (const Json& k : kanaele)
        alle = alle && k.value("bestaetigt", false);
    Json j = Json::object();
    j["status"] = alle ? "bestaetigt" : "offen";
    j["richtung"] = rtl ? "rtl" : "ltr";
    j["texte"] = {{"titel", "Kontaktdaten bestätigen"},
                  {"text", "Wir haben dir Codes geschickt."},
                  {"text_link", "Der Link in der Nachricht geht auch."}};
    j["kanaele"] = kanaele;
    return j;
}

QByteArray AssistentSkript::mit(const Json& kontakt, const Json& extra)
{
    Json j = Json::object();
    j["success"] = true;
    for (auto it = extra.begin(); it != extra.end(); ++it)
        j[it.key()] = it.value();
    j["kontakt"] = kontakt;
    return json::schreiben(j);
}

QByteArray AssistentSkript::http(int status, const QByteArray& body)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/json\r\nConnection: close\r\n"
           + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace norvana::test
