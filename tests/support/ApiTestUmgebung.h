#pragma once

#include "Abwarten.h"
#include "FakeUhr.h"
#include "ServerUmgebung.h"
#include "TestServer.h"
#include "services/api/ApiService.h"

#include <QCoroTask>
#include <QMetaType>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace norvana {
class CircuitBreaker;
class DeviceKeyService;
class FluechtigerSpeicher;
}

namespace norvana::test {

// One endpoint call of a test table; results that are no JSON are turned
// into JSON by the row (see alsJson).
using ApiAufruf = std::function<QCoro::Task<Json>(ApiService&)>;

// Any result as JSON, for tables that mix methods of several result types.
template <typename T, typename F>
QCoro::Task<Json> alsJson(QCoro::Task<T> task, F umwandeln)
{
    T wert = co_await task;
    co_return umwandeln(wert);
}

// The name of a failure's kind, as the tables write it.
inline const char* fehlerName(ApiFehlerArt art)
{
    switch (art) {
    case ApiFehlerArt::abgelehnt:
        return "abgelehnt";
    case ApiFehlerArt::ohneDaten:
        return "ohneDaten";
    case ApiFehlerArt::falscherTyp:
        break;
    }
    return "falscherTyp";
}

// A typed result as JSON for the tables: {"ok": ...}, then "fehler" (the
// kind's name) when there is no record, "message" and "http_status" when set,
// then what felder makes of the record.
template <typename T, typename F>
QCoro::Task<Json> ergebnisJson(QCoro::Task<ApiErgebnis<T>> task, F felder)
{
    const ApiErgebnis<T> e = co_await task;
    Json j{{"ok", e.ok()}};
    if (e.fehler())
        j["fehler"] = fehlerName(*e.fehler());
    if (!e.meldung().isEmpty())
        j["message"] = json::s(e.meldung());
    if (e.httpStatus())
        j["http_status"] = *e.httpStatus();
    if (e.ok()) {
        const Json teile = felder(*e);
        for (const auto& [k, v] : teile.items())
            j[k] = v;
    }
    co_return j;
}

// A server reply a table row scripts.
enum class ApiAntwortArt {
    jsonObjekt,     // 200 {"success": true, "wert": 1}
    jsonArray,      // 200 [1, 2]
    html200,        // 200 text/html
    json409,        // 409 {"success": false, "message": "Konflikt"}
    html413,
    html500,
    html502,
    textTrue,       // 200 application/json "true"
    erfolgAlsText,  // 200 {"success": "true"}
    haengen,        // never answers
};

// What an ApiService test needs: the server fixture (local HTTPS server, fake
// clock and platform), a device key ("geraet-1"), an access token ("zugang-1"), its own
// breaker, a folder for upload files, and the log entries made since.
class ApiTestUmgebung
{
public:
    ApiTestUmgebung();
    ~ApiTestUmgebung();

    // In init(): false when something could not be set up.
    bool aufbauen();

    TestServer& server() { return m_basis->server(); }
    // The same answer whichever method the call uses.
    void antworte(const QString& pfad, const TestServer::Antwort& antwort)
    {
        server().antworte(QStringLiteral("GET"), pfad, antwort);
        server().antworte(QStringLiteral("POST"), pfad, antwort);
    }
    ApiService& api() { return *m_api; }
    DeviceKeyService& geraete() { return *m_geraete; }
    ServerUmgebung& basis() { return *m_basis; }
    FakeUhr& uhr() { return m_basis->uhr(); }
    FluechtigerSpeicher& speicher() { return m_basis->speicher(); }
    // Requests of api() under way on the client's side: sent, their reply not yet read.
    int laufendeAnfragen() const;
    // Until nothing is under way: no request of api() waits for its reply, the
    // server has answered everything it heard (TestServer::ruhig), and what the
    // answers queued has run (stillAbwarten).
    bool ruheAbwarten();
    // "[W] [TAG] message" for every entry since aufbauen().
    QStringList logZeilen() const;
    // A file in the test folder with the given content.
    QString datei(const QString& name, const QByteArray& inhalt);

    static TestServer::Antwort antwort(ApiAntwortArt art);
    static Json antwortObjekt() { return Json{{"success", true}, {"wert", 1}}; }

    // The call's one request; fails the test when there is not exactly one.
    TestServer::Anfrage einzigeAnfrage() const;

    // Runs a call whose server never answers: it must still run after
    // limitMs - 1 and end at limitMs. Returns the result or raises the error.
    Json nachFrist(const ApiAufruf& aufruf, qint64 limitMs, bool* fristStimmt);

    // Test-table checks (QCOMPARE inside: look at QTest::currentTestFailed()).
    // The request's method, path, exact body (key order included; empty for
    // none) and the standard headers in their order.
    static void anfragePruefen(const TestServer::Anfrage& anfrage, const QString& methode, const QString& pfad,
                               const QByteArray& body);
    // Calls (fristMs > 0: the server hangs and the clock runs to the limit)
    // and compares the result's JSON text with erwartet, or, when erwartet
    // begins with "!", the start of the error's text with the rest.
    void ergebnisPruefen(const ApiAufruf& aufruf, qint64 fristMs, const QByteArray& erwartet);
    // One warning or error line must begin with log; an empty log: none at all.
    void logPruefen(const QString& log) const;

private:
    std::unique_ptr<ServerUmgebung> m_basis;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraete;
    std::unique_ptr<ApiService> m_api;
    std::shared_ptr<int> m_laufend;
    QString m_marke;
    QTemporaryDir m_ordner;
};

// Compact JSON text of a result or body, for comparing with key order.
QByteArray jsonText(const Json& j);

// Until still() holds and still holds once the event loop has run what was
// queued meanwhile (real I/O only); false when that does not come.
bool stillAbwarten(const std::function<bool()>& still);

} // namespace norvana::test

Q_DECLARE_METATYPE(norvana::test::ApiAufruf)
Q_DECLARE_METATYPE(norvana::test::ApiAntwortArt)
