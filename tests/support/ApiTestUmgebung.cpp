#include "ApiTestUmgebung.h"

#include "FakeDeviceInfoProvider.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "MitzaehlenderClient.h"
#include "TestVertrauen.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/HttpClientFactory.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "utils/Fehler.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <QTest>
#include <QUuid>

namespace norvana::test {

ApiTestUmgebung::ApiTestUmgebung() = default;

ApiTestUmgebung::~ApiTestUmgebung()
{
    m_api.reset();
    m_geraete.reset();
    m_breaker.reset();
    m_basis.reset();
}

bool ApiTestUmgebung::aufbauen()
{
    m_basis = std::make_unique<ServerUmgebung>();
    if (!m_basis->starten() || !m_ordner.isValid())
        return false;
    TestServer* server = &m_basis->server();

    server->antworte(QStringLiteral("POST"), QStringLiteral("/api/device/register.php"),
                       TestServer::Antwort::json(R"({"success":true,"device_key":"geraet-1"})"));
    m_geraete = std::make_unique<DeviceKeyService>();
    if (!abwarten(m_geraete->initialize(), &m_basis->uhr(), 500))
        return false;
    m_breaker = std::make_unique<CircuitBreaker>(QStringLiteral("test"));
    auto client = std::make_unique<MitzaehlenderClient>(HttpClientFactory::createPinnedHttpClient());
    m_laufend = client->laufend();
    m_api = std::make_unique<ApiService>(std::move(client), m_breaker.get(), m_geraete.get());
    abwarten(m_api->saveTokens(QStringLiteral("zugang-1"), QStringLiteral("erneuerung-1"), QStringLiteral("M-1")));
    // Every request nothing else answers gets a plain success object.
    server->setzeStandard([](const TestServer::Anfrage&) { return antwort(ApiAntwortArt::jsonObjekt); });
    server->leeren();
    // The logger keeps only its last entries; a marker finds where this test began.
    m_marke = QStringLiteral("test begins ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    Dienste::hole<LoggerService>().debug(QStringLiteral("TEST"), m_marke);
    return true;
}

int ApiTestUmgebung::laufendeAnfragen() const
{
    return m_laufend ? *m_laufend : 0;
}

bool ApiTestUmgebung::ruheAbwarten()
{
    return stillAbwarten([this] { return laufendeAnfragen() == 0 && server().ruhig(); });
}

bool stillAbwarten(const std::function<bool()>& still)
{
    // What an answer queued may send again: still only when still after the queue ran.
    for (int runde = 0; runde < 1000; ++runde) {
        if (!bisWahr(still) || !warteschlangeAbarbeiten())
            return false;
        if (still())
            return true;
    }
    return false;
}

QStringList ApiTestUmgebung::logZeilen() const
{
    static const char* const buchstaben[] = {"D", "I", "W", "E"};
    const QList<LogEntry>& alle = Dienste::hole<LoggerService>().eintraege();
    qsizetype anfang = alle.size();
    while (anfang > 0 && alle.at(anfang - 1).message() != m_marke)
        --anfang;
    QStringList zeilen;
    for (qsizetype i = anfang; i < alle.size(); ++i) {
        const LogEntry& e = alle.at(i);
        zeilen << QStringLiteral("[%1] [%2] %3")
                      .arg(QLatin1String(buchstaben[int(e.level())]), e.tag().value_or(QString()), e.message());
    }
    return zeilen;
}

QString ApiTestUmgebung::datei(const QString& name, const QByteArray& inhalt)
{
    QFile f(m_ordner.filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(inhalt);
    return f.fileName();
}

TestServer::Antwort ApiTestUmgebung::antwort(ApiAntwortArt art)
{
    const auto html = [](int status) {
        TestServer::Antwort a;
        a.status = status;
        a.headers = {{"Content-Type", "text/html; charset=utf-8"}};
        a.body = "<html><body><h1>" + QByteArray::number(status) + " Fehler</h1></body></html>";
        return a;
    };
    switch (art) {
    case ApiAntwortArt::jsonObjekt:
        return TestServer::Antwort::json(jsonText(antwortObjekt()));
    case ApiAntwortArt::jsonArray:
        return TestServer::Antwort::json("[1,2]");
    case ApiAntwortArt::html200:
        return html(200);
    case ApiAntwortArt::json409:
        return TestServer::Antwort::json(R"({"success":false,"message":"Konflikt"})", 409);
    case ApiAntwortArt::html413:
        return html(413);
    case ApiAntwortArt::html500:
        return html(500);
    case ApiAntwortArt::html502:
        return html(502);
    case ApiAntwortArt::textTrue:
        return TestServer::Antwort::json("true");
    case ApiAntwortArt::erfolgAlsText:
        return TestServer::Antwort::json(R"({"success":"true"})");
    case ApiAntwortArt::haengen: {
        TestServer::Antwort a;
        a.haengen = true;
        return a;
    }
    }
    return {};
}

TestServer::Anfrage ApiTestUmgebung::einzigeAnfrage() const
{
    const auto alle = m_basis->server().anfragen();
    if (alle.size() != 1) {
        QTest::qFail(qPrintable(QStringLiteral("expected one request, got %1").arg(alle.size())), __FILE__, __LINE__);
        return {};
    }
    return alle.first();
}

Json ApiTestUmgebung::nachFrist(const ApiAufruf& aufruf, qint64 limitMs, bool* fristStimmt)
{
    Laufend<Json> lauf(aufruf(*m_api));
    *fristStimmt = bisWahr([this] { return m_basis->server().anfragen().size() == 1; });
    m_basis->uhr().vorspulen(limitMs - 1);
    QCoreApplication::processEvents();
    *fristStimmt = *fristStimmt && !lauf.fertig();
    m_basis->uhr().vorspulen(1);
    *fristStimmt = *fristStimmt && lauf.abwarten();
    if (lauf.fehler())
        std::rethrow_exception(lauf.fehler());
    return lauf.wert();
}

void ApiTestUmgebung::anfragePruefen(const TestServer::Anfrage& anfrage, const QString& methode, const QString& pfad,
                                     const QByteArray& body)
{
    QCOMPARE(anfrage.methode, methode);
    QCOMPARE(anfrage.pfad, pfad);
    QCOMPARE(anfrage.body, body);
    // Qt sends the content type after the other headers, whatever order it was set in.
    QCOMPARE(anfrage.header("Content-Type"),
             body.isEmpty() ? QByteArray("application/json") : QByteArray("application/json; charset=utf-8"));
    QStringList standard;
    for (const auto& [name, wert] : anfrage.headers) {
        const QString n = QString::fromLatin1(name).toLower();
        if (n == QLatin1String("user-agent") || n == QLatin1String("x-device-key") || n == QLatin1String("authorization"))
            standard << n + QStringLiteral(": ") + QString::fromUtf8(wert);
    }
    QCOMPARE(standard, (QStringList{QStringLiteral("user-agent: NORVANA-Mitglied/1.0"),
                                    QStringLiteral("x-device-key: geraet-1"),
                                    QStringLiteral("authorization: Bearer zugang-1")}));
}

void ApiTestUmgebung::ergebnisPruefen(const ApiAufruf& aufruf, qint64 fristMs, const QByteArray& erwartet)
{
    Json ergebnis;
    std::exception_ptr fehler;
    try {
        if (fristMs > 0) {
            bool fristStimmt = false;
            ergebnis = nachFrist(aufruf, fristMs, &fristStimmt);
            QVERIFY2(fristStimmt, "the call did not end exactly at its time limit");
        } else {
            ergebnis = abwarten(aufruf(*m_api));
        }
    } catch (...) {
        fehler = std::current_exception();
    }
    if (erwartet.startsWith('!')) {
        QVERIFY2(fehler, jsonText(ergebnis).constData());
        const QString text = fehlerText(fehler);
        QVERIFY2(text.startsWith(QString::fromUtf8(erwartet.mid(1))), qPrintable(text));
    } else {
        QVERIFY2(!fehler, qPrintable(fehlerText(fehler)));
        QCOMPARE(jsonText(ergebnis), erwartet);
    }
}

void ApiTestUmgebung::logPruefen(const QString& log) const
{
    QStringList laut;
    for (const QString& z : logZeilen())
        if (z.startsWith(QLatin1String("[W]")) || z.startsWith(QLatin1String("[E]")))
            laut << z;
    if (log.isEmpty()) {
        QVERIFY2(laut.isEmpty(), qPrintable(laut.join(QLatin1Char('\n'))));
        return;
    }
    QVERIFY2(std::any_of(laut.begin(), laut.end(), [&](const QString& z) { return z.startsWith(log); }),
             qPrintable(QStringLiteral("no line starting \"%1\" in:\n%2").arg(log, laut.join(QLatin1Char('\n')))));
}

QByteArray jsonText(const Json& j)
{
    return json::schreiben(j);
}

} // namespace norvana::test
