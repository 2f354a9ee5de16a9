#include "CheckinSkript.h"

namespace norvana::test {

CheckinSkript::CheckinSkript(TestServer& server)
{
    server.antworteMit(
        QStringLiteral("GET"), QStringLiteral("/api/termine/my_termine.php"), [this](const TestServer::Anfrage&) {
            protokoll << QStringLiteral("liste");
            Json liste = Json::array();
            for (const Json& t : termine)
                liste.push_back(t);
            return TestServer::Antwort::json(json::schreiben(Json{{"success", listeErfolg}, {"termine", liste}}));
        });
    server.antworteMit(QStringLiteral("POST"), QStringLiteral("/api/termin_checkin/mitglied.php"),
                       [this](const TestServer::Anfrage& a) { return checkin(a); });
}

Json CheckinSkript::termin(qint64 id, std::optional<qint64> teilnehmer, const QString& phase, const QDateTime& beginn,
                           const QString& titel)
{
    Json t{{"id", id},
           {"title", json::s(titel)},
           {"termin_date", json::s(beginn.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))},
           {"duration_minutes", 60},
           {"created_by", 12},
           {"braucht_mich", true}};
    if (teilnehmer) {
        t["participant_user_id"] = *teilnehmer;
        t["participant_vorname"] = "Lena";
        t["participant_nachname"] = "Berg";
        t["participant_mitgliedernummer"] = "M20002";
    }
    if (!phase.isEmpty())
        t["checkin"] = stand(phase);
    return t;
}

Json CheckinSkript::stand(const QString& phase, const QDateTime& checkinAm, const QString& begleiter)
{
    Json s{{"phase", json::s(phase)}};
    if (checkinAm.isValid())
        s["checkin_am"] = json::s(checkinAm.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (!begleiter.isEmpty())
        s["begleiter"] = Json{{"name", json::s(begleiter)}, {"funktion", "Vorstand"}};
    return s;
}

TestServer::Antwort CheckinSkript::checkin(const TestServer::Anfrage& anfrage)
{
    const std::optional<Json> body = json::parsen(anfrage.body);
    if (!body)
        return TestServer::Antwort::json(R"({"success":false})", 400);
    const qint64 id = json::ganzzahl(*body, "termin_id").value_or(0);
    const std::optional<qint64> fuer = json::ganzzahl(*body, "fuer_user_id");
    const QString schluessel =
        QString::number(id) + QLatin1Char('-') + (fuer ? QString::number(*fuer) : QStringLiteral("null"));
    const QString aktion = json::text(*body, "action").value_or(QString());
    if (aktion == QLatin1String("lesen")) {
        protokoll << QStringLiteral("lesen ") + schluessel;
        Json antwort{{"success", true}};
        if (staende.contains(schluessel))
            antwort["checkin"] = staende.value(schluessel);
        return TestServer::Antwort::json(json::schreiben(antwort));
    }
    const QString art = json::text(*body, "art").value_or(QString());
    protokoll << QStringLiteral("code ") + art + QLatin1Char(' ') + schluessel;
    if (codeStatus.contains(schluessel)) {
        const int status = codeStatus.value(schluessel);
        if (status == 0) {
            TestServer::Antwort haengt;
            haengt.haengen = true;
            return haengt;
        }
        return TestServer::Antwort::json(R"({"success":false,"message":"nein"})", status);
    }
    ++codes;
    const QString code = QStringLiteral("%1").arg(100000 + codes);
    return TestServer::Antwort::json(json::schreiben(Json{{"success", true},
                                                          {"art", json::s(art)},
                                                          {"qr", json::s(QStringLiteral("NORVANA-CI:") + art + code)},
                                                          {"code", json::s(code)},
                                                          {"gueltig_sekunden", gueltigSekunden}}));
}

} // namespace norvana::test
