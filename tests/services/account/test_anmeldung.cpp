#include "ApiTestFall.h"
#include "ApiTestUmgebung.h"

#include "services/account/Anmeldung.h"
#include "services/chat/ChatService.h"
#include "services/network/AnfrageAbbruch.h"
#include "services/network/TransportFehler.h"
#include "services/telemetry/StartupDiagnostics.h"
#include "utils/Ziellinie.h"
#include "services/chat/VerzoegertesSenden.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/SichererSpeicher.h"

#include <QCoroSignal>
#include <QPointer>
#include <QSslSocket>
#include <QTest>

using namespace norvana;
using test::TestServer;
using Art = AnmeldeErgebnis::Art;

namespace {

const QString kAnfrage = QStringLiteral("/api/auth/login_request.php");

Json mitglied()
{
    return {{"name", "Anna Maria"}, {"mitgliedernummer", "M7"}, {"email", "a@example.org"}};
}

// "key=value" for every stored key, sorted; the device's own keys are the fixture's.
QStringList gespeichert(const FluechtigerSpeicher& s)
{
    QStringList zeilen;
    for (auto it = s.inhalt().cbegin(); it != s.inhalt().cend(); ++it)
        if (!it.key().startsWith(QLatin1String("device_")))
            zeilen << it.key() + QLatin1Char('=') + it.value();
    return zeilen;
}

// What the fixture stores before every test.
const QStringList kVorher{"access_token=zugang-1", "refresh_token=erneuerung-1"};

} // namespace

class TestAnmeldung : public test::ApiTestFall
{
    Q_OBJECT

private slots:
    void anmelden_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<Art>("art");
        // The member name, request token or message the kind carries; "!" + text: the failure's text.
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QStringList>("speicher");
        const QStringList angemeldet{"access_token=tok", "approval_mitgliedernummer=M7", "refresh_token=ref"};
        QTest::newRow("auto-approved in data")
            << 200
            << json::schreiben(
                   {{"success", true},
                    {"data",
                     {{"auto_approved", true}, {"token", "tok"}, {"refresh_token", "ref"}, {"user", mitglied()}}}})
            << Art::angemeldet << "Anna Maria" << angemeldet;
        QTest::newRow("auto-approved at top level, no refresh token")
            << 200
            << json::schreiben({{"success", true}, {"auto_approved", true}, {"token", "tok"}, {"user", mitglied()}})
            << Art::angemeldet << "Anna Maria" << QStringList{"access_token=tok", "approval_mitgliedernummer=M7"};
        QTest::newRow("auto-approved reply keeps no approval token")
            << 200
            << json::schreiben({{"success", true},
                                {"auto_approved", true},
                                {"token", "tok"},
                                {"refresh_token", "ref"},
                                {"approval_token", "ap"},
                                {"user", mitglied()}})
            << Art::angemeldet << "Anna Maria" << angemeldet;
        QTest::newRow("approval needed")
            << 200
            << json::schreiben(
                   {{"success", true},
                    {"data", {{"auto_approved", false}, {"request_token", "r-1"}, {"member_name", "Anna"}}}})
            << Art::freigabeNoetig << "r-1 Anna" << kVorher;
        QTest::newRow("approval needed, no name: the number")
            << 200 << json::schreiben({{"success", true}, {"data", {{"request_token", "r-2"}}}}) << Art::freigabeNoetig
            << "r-2 M7" << kVorher;
        QTest::newRow("approval needed without request token")
            << 200 << json::schreiben({{"success", true}, {"data", {{"auto_approved", false}}}}) << Art::fehler
            << "!sign-in reply without request_token" << kVorher;
        QTest::newRow("request token not text")
            << 200 << json::schreiben({{"success", true}, {"data", {{"request_token", 5}}}}) << Art::fehler
            << "!sign-in reply without request_token" << kVorher;
        QTest::newRow("payload not an object") << 200 << json::schreiben({{"success", true}, {"data", "nein"}})
                                               << Art::fehler << "!sign-in reply: payload is not an object" << kVorher;
        QTest::newRow("auto-approved without user")
            << 200 << json::schreiben({{"success", true}, {"auto_approved", true}, {"token", "tok"}}) << Art::fehler
            << "Login-Fehler" << kVorher;
        QTest::newRow("auto-approved, user without number")
            << 200
            << json::schreiben(
                   {{"success", true}, {"auto_approved", true}, {"token", "tok"}, {"user", {{"name", "A"}}}})
            << Art::fehler << "!sign-in reply without a complete member record or token" << kVorher;
        QTest::newRow("auto-approved with empty token")
            << 200 << json::schreiben({{"success", true}, {"auto_approved", true}, {"token", ""}, {"user", mitglied()}})
            << Art::fehler << "!sign-in reply without a complete member record or token" << kVorher;
        QTest::newRow("farewell") << 200
                                  << json::schreiben(
                                         {{"success", false},
                                          {"austritt_modus", true},
                                          {"austritt_token", "x"},
                                          {"austritt",
                                           {{"status", "ausgetreten"}, {"ausgetreten", true}, {"zum", "2025-12-31"}}}})
                                  << Art::abschied << "ausgetreten" << kVorher;
        QTest::newRow("farewell without token is a refusal")
            << 200
            << json::schreiben({{"success", false},
                                {"message", "Mitgliedschaft beendet"},
                                {"austritt_modus", true},
                                {"austritt", {{"status", "ausgetreten"}, {"ausgetreten", true}}}})
            << Art::fehler << "Mitgliedschaft beendet" << kVorher;
        QTest::newRow("refusal with message") << 200 << json::schreiben({{"success", false}, {"message", "nein"}})
                                              << Art::fehler << "nein" << kVorher;
        QTest::newRow("refusal without message") << 200 << json::schreiben({{"success", false}}) << Art::fehler
                                                 << "Anmeldung fehlgeschlagen" << kVorher;
        // The client words a reply that is no JSON as a refusal.
        QTest::newRow("server error page") << 500 << QByteArray("<html>") << Art::fehler << "Request failed" << kVorher;
    }

    void anmelden()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(Art, art);
        QFETCH(QString, wert);
        QFETCH(QStringList, speicher);
        m_u->server().antworte("POST", kAnfrage, TestServer::Antwort::json(antwort, status));
        Anmeldung anmeldung(m_u->api());
        const AnmeldeErgebnis e = test::abwarten(anmeldung.anmelden(QStringLiteral("M7")));
        QCOMPARE(e.art, art);
        switch (art) {
        case Art::angemeldet:
            QVERIFY(e.mitglied);
            QCOMPARE(e.mitglied->name, wert);
            QCOMPARE(e.mitglied->nummer, QStringLiteral("M7"));
            QCOMPARE(m_u->api().token(), std::optional<QString>("tok"));
            break;
        case Art::freigabeNoetig:
            QCOMPARE(e.requestToken + QLatin1Char(' ') + e.mitgliedName, wert);
            break;
        case Art::abschied:
            QVERIFY(e.austritt);
            QCOMPARE(e.austritt->status, wert);
            break;
        case Art::fehler:
            if (wert.startsWith(QLatin1Char('!'))) {
                QVERIFY(!e.meldung);
                QVERIFY(e.ursache);
                try {
                    std::rethrow_exception(e.ursache);
                } catch (const std::exception& f) {
                    QVERIFY2(QString::fromUtf8(f.what()).startsWith(wert.mid(1)), f.what());
                }
            } else {
                QCOMPARE(e.meldung, std::optional<QString>(wert));
            }
            break;
        }
        QCOMPARE(gespeichert(m_u->speicher()), speicher);
        const Json body = *json::parsen(m_u->einzigeAnfrage().body);
        QCOMPARE(json::text(body, "mitgliedernummer"), std::optional<QString>("M7"));
    }

    void freigabe_data()
    {
        QTest::addColumn<QByteArray>("freigabe");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QStringList>("speicher");
        QTest::newRow("granted") << json::schreiben({{"status", "approved"},
                                                     {"token", "tok"},
                                                     {"refresh_token", "ref"},
                                                     {"approval_token", "ap"},
                                                     {"user", mitglied()}})
                                 << ""
                                 << QStringList{"access_token=tok", "approval_mitgliedernummer=M7", "approval_token=ap",
                                                "refresh_token=ref"};
        QTest::newRow("granted without refresh token: the old one goes")
            << json::schreiben({{"token", "tok"}, {"user", mitglied()}}) << ""
            << QStringList{"access_token=tok", "approval_mitgliedernummer=M7"};
        QTest::newRow("without user") << json::schreiben({{"token", "tok"}}) << "Login-Fehler" << kVorher;
        QTest::newRow("user not an object") << json::schreiben({{"token", "tok"}, {"user", "Anna"}}) << "Login-Fehler"
                                            << kVorher;
        QTest::newRow("without token") << json::schreiben({{"user", mitglied()}, {"approval_token", "ap"}}) << "!"
                                       << kVorher;
        QTest::newRow("token not text") << json::schreiben({{"token", 7}, {"user", mitglied()}}) << "!" << kVorher;
    }

    void freigabe()
    {
        QFETCH(QByteArray, freigabe);
        QFETCH(QString, meldung);
        QFETCH(QStringList, speicher);
        Anmeldung anmeldung(m_u->api());
        const AnmeldeErgebnis e =
            test::abwarten(anmeldung.freigabeUebernehmen(FreigabeUebergabe::ausJson(*json::parsen(freigabe)), QStringLiteral("M7")));
        if (meldung.isEmpty()) {
            QCOMPARE(e.art, Art::angemeldet);
            QCOMPARE(e.mitglied->email, QStringLiteral("a@example.org"));
            QCOMPARE(e.mitglied->status, QStringLiteral("active"));
        } else {
            QCOMPARE(e.art, Art::fehler);
            if (meldung == QLatin1String("!"))
                QVERIFY(e.ursache && !e.meldung);
            else
                QCOMPARE(e.meldung, std::optional<QString>(meldung));
        }
        QCOMPARE(gespeichert(m_u->speicher()), speicher);
        // Taking over asks the server nothing.
        QCOMPARE(m_u->server().anfragenAn(kAnfrage).size(), 0);
    }

    void gemerkteNummer()
    {
        Anmeldung anmeldung(m_u->api());
        QCOMPARE(test::abwarten(anmeldung.gemerkteNummer()), std::nullopt);
        test::abwarten(m_u->speicher().schreiben("approval_mitgliedernummer", "M9"));
        QCOMPARE(test::abwarten(anmeldung.gemerkteNummer()), std::optional<QString>("M9"));
    }

    // Unsent chat texts are the member's words in the clear: another member's sign-in removes them,
    // the same member's keeps them for the next chat window.
    void wartendeTexteBeimMitgliederwechsel_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<bool>("bleiben");
        QTest::newRow("first sign-in") << QString() << true;
        QTest::newRow("same member") << "M7" << true;
        QTest::newRow("another member") << "M6" << false;
    }

    void wartendeTexteBeimMitgliederwechsel()
    {
        QFETCH(QString, vorher);
        QFETCH(bool, bleiben);
        if (!vorher.isEmpty())
            test::abwarten(m_u->speicher().schreiben("approval_mitgliedernummer", vorher));
        WarteSpeicher::anhaengen(17, QStringLiteral("Noch nicht gesendet"));
        m_u->server().antworte("POST", kAnfrage,
                               TestServer::Antwort::json(json::schreiben(
                                   {{"success", true},
                                    {"data", {{"auto_approved", true}, {"token", "tok"}, {"user", mitglied()}}}})));
        Anmeldung anmeldung(m_u->api());
        QCOMPARE(test::abwarten(anmeldung.anmelden(QStringLiteral("M7"))).art, Art::angemeldet);
        QCOMPARE(m_u->basis().einstellungen().enthaelt(QStringLiteral("chat_wartende_texte")), bleiben);
        if (bleiben)
            QCOMPARE(WarteSpeicher::holenUndLeeren(17), QStringList{QStringLiteral("Noch nicht gesendet")});
    }

    // The request carries the device's key: while the start-up's device step runs, the sign-in
    // waits for it, within the caller's budget, and a caller that gives up keeps nothing.
    void grenzen_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::newRow("the step ends first") << "schritt";
        QTest::newRow("the budget ends while the step runs") << "frist";
        QTest::newRow("given up while waiting for the step") << "abbruch";
        QTest::newRow("given up while the reply is out") << "antwort";
    }

    void grenzen()
    {
        QFETCH(QString, fall);
        const Json gewaehrt{{"success", true},
                            {"data", {{"auto_approved", true}, {"token", "tok"}, {"user", mitglied()}}}};
        QPointer<QSslSocket> gehalten;
        if (fall == "antwort")
            m_u->server().antworteRoh("POST", kAnfrage,
                                      [&gehalten](QSslSocket* s, const TestServer::Anfrage&) { gehalten = s; });
        else
            m_u->server().antworte("POST", kAnfrage, TestServer::Antwort::json(json::schreiben(gewaehrt)));
        norvana::detail::Ziellinie geraet;
        std::function<QCoro::Task<bool>()> warten = [&geraet]() -> QCoro::Task<bool> {
            auto ende = qCoro(&geraet, &norvana::detail::Ziellinie::erreicht);
            co_await ende;
            co_return true;
        };
        auto schritt = StartupDiagnostics::stepWithTimeout<bool>(StartupDiagnostics::geraeteSchritt(),
                                                                 std::chrono::seconds(15), warten);
        auto abbruch = std::make_shared<AnfrageAbbruch>();
        Anmeldung anmeldung(m_u->api());
        auto lauf = anmeldung.anmelden(QStringLiteral("M7"), AnmeldeGrenzen{std::chrono::seconds(5), abbruch});
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        QVERIFY(m_u->server().anfragenAn(kAnfrage).isEmpty());
        if (fall == "schritt") {
            m_u->uhr().vorspulen(4000);
            QVERIFY(m_u->server().anfragenAn(kAnfrage).isEmpty());
            emit geraet.erreicht();
        } else if (fall == "frist") {
            m_u->uhr().vorspulen(5000);
        } else if (fall == "abbruch") {
            abbruch->ausloesen();
        } else {
            emit geraet.erreicht();
            QTRY_VERIFY(gehalten);
            abbruch->ausloesen();
            const QByteArray body = json::schreiben(gewaehrt);
            gehalten->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        }
        const AnmeldeErgebnis e = test::abwarten(std::move(lauf));
        if (fall == "schritt") {
            QCOMPARE(e.art, Art::angemeldet);
            QCOMPARE(m_u->server().anfragenAn(kAnfrage).size(), 1);
        } else {
            QCOMPARE(e.art, Art::fehler);
            QVERIFY(e.ursache);
            QCOMPARE(istZeitUeberschreitung(e.ursache), fall == "frist");
            // Nothing of a reply that came too late is kept, and no request goes out after the end.
            QCOMPARE(gespeichert(m_u->speicher()), kVorher);
            QCOMPARE(m_u->server().anfragenAn(kAnfrage).size(), fall == "antwort" ? 1 : 0);
        }
        emit geraet.erreicht();
        QCOMPARE(test::abwarten(std::move(schritt)), std::optional<bool>(true));
    }

    void wartendeTexteBeimAbmelden()
    {
        ChatService chat(&m_u->api(), nullptr, nullptr, QUrl("wss://127.0.0.1:9/wss/"));
        WarteSpeicher::anhaengen(17, QStringLiteral("Noch nicht gesendet"));
        test::abwarten(m_u->api().clearTokens());
        QVERIFY(!m_u->basis().einstellungen().enthaelt(QStringLiteral("chat_wartende_texte")));
    }
};

QTEST_MAIN(TestAnmeldung)
#include "test_anmeldung.moc"
