#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "FakeAdressOeffner.h"
#include "ServerPfade.h"
#include "TestVertrauen.h"
#include "models/kontakt/AnmeldungKontakt.h"
#include "services/Dienste.h"
#include "services/account/AnmeldungKontaktLink.h"
#include "services/account/AnmeldungKontaktService.h"
#include "services/wizard/WizardService.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "utils/Json.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString pfad = QStringLiteral("/api/anmeldung_kontakt/assistent.php");

} // namespace

// The contact assistant's client against the local server, its reply records
// and the confirmation links.
class TestAnmeldungKontakt : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_env;
    std::shared_ptr<WizardService> m_wizard;

    TestServer& server() { return m_env->server(); }
    QByteArray body(int n = 0) { return server().anfragenAn(pfad).value(n).body; }
    QString host() const { return ServerAdresse::apiBasis().host(); }
    // The rebuilt link: the server's host and port.
    QUrl neu(const QString& token) const
    {
        QUrl u = ServerAdresse::apiBasis();
        u.setPath(QStringLiteral("/api/anmeldung_kontakt/l.php"));
        u.setQuery(QStringLiteral("t=") + token);
        u.setFragment({});
        return u;
    }
    QStringList wizZeilen() const
    {
        QStringList z;
        for (const QString& l : m_env->logZeilen())
            if (l.contains(QLatin1String("[WIZ]")))
                z << l;
        return z;
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void init()
    {
        m_env = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_env->aufbauen());
        m_wizard = std::make_shared<WizardService>(HttpClientFactory::createPinnedHttpClient(), &m_env->geraete());
        Dienste::setze<WizardService>(m_wizard);
        abwarten(schluessel::wizardAnonymousId.schreiben(m_env->speicher(), kWizardId16));
    }
    void cleanup()
    {
        Dienste::setze<AnmeldungKontaktService>(nullptr);
        Dienste::setze<AnmeldungKontaktLink>(nullptr);
        Dienste::setze<WizardService>(nullptr);
        m_wizard.reset();
        m_env.reset();
    }

    // The body in the wire order for each action.
    void koerper()
    {
        server().antworte("POST", pfad, TestServer::Antwort::json(R"({"success":true})"));
        AnmeldungKontaktService& s = Dienste::hole<AnmeldungKontaktService>();
        QVERIFY(abwarten(s.senden(std::nullopt, QStringLiteral("de"))).ok);
        QVERIFY(abwarten(s.senden(QStringLiteral("email"), QStringLiteral("tr"))).ok);
        QVERIFY(abwarten(s.pruefen(QStringLiteral("123456"), QStringLiteral("telefon"), QStringLiteral("de"))).ok);
        QVERIFY(abwarten(s.stand(QStringLiteral("ar"))).ok);
        QCOMPARE(body(0), QByteArray(R"({"action":"senden","anonymous_id":"abcdefghijklmnop","sprache":"de"})"));
        QCOMPARE(body(1), QByteArray(R"({"action":"senden","anonymous_id":"abcdefghijklmnop","sprache":"tr",)"
                                     R"("kanal":"email"})"));
        QCOMPARE(body(2), QByteArray(R"({"action":"pruefen","anonymous_id":"abcdefghijklmnop","sprache":"de",)"
                                     R"("kanal":"telefon","code":"123456"})"));
        QCOMPARE(body(3), QByteArray(R"({"action":"stand","anonymous_id":"abcdefghijklmnop","sprache":"ar"})"));
        const TestServer::Anfrage a = server().anfragenAn(pfad).value(0);
        QCOMPARE(a.header("user-agent"), QByteArray("NORVANA-Mitglied/1.0"));
        QVERIFY(a.header("authorization").isEmpty());
    }

    void antwort_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<qint64>("warten"); // -1: none
        QTest::addColumn<bool>("log");
        QTest::newRow("ok") << 200 << QByteArray(R"({"success":true,"warten_sekunden":"75"})") << true << "" << 75ll
                            << false;
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true"})") << false << "" << -1ll << false;
        QTest::newRow("fraction") << 200 << QByteArray(R"({"success":true,"warten_sekunden":12.9})") << true << ""
                                  << 12ll << false;
        QTest::newRow("no integer") << 200 << QByteArray(R"({"success":true,"warten_sekunden":"bald"})") << true << ""
                                    << -1ll << false;
        QTest::newRow("refusal") << 429 << QByteArray(R"({"success":false,"fehler":"zu_viele_codes"})") << false
                                 << "zu_viele_codes" << -1ll << false;
        QTest::newRow("missing") << 404 << QByteArray("<html>nope</html>") << false << "" << -1ll << true;
        QTest::newRow("missing with code")
            << 405 << QByteArray(R"({"fehler":"abgeschlossen"})") << false << "abgeschlossen" << -1ll << false;
        QTest::newRow("server") << 502 << QByteArray(R"({"fehler":"intern"})") << false << "intern" << -1ll << true;
    }
    void antwort()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(bool, ok);
        QFETCH(QString, fehler);
        QFETCH(qint64, warten);
        QFETCH(bool, log);
        server().antworte("POST", pfad, TestServer::Antwort::mitTyp(status, "application/json", antwort));
        const AnmeldungKontaktErgebnis e =
            abwarten(Dienste::hole<AnmeldungKontaktService>().stand(QStringLiteral("de")));
        QCOMPARE(e.httpStatus, status);
        QCOMPARE(e.ok, ok);
        QCOMPARE(e.fehler.value_or(QString()), fehler);
        QCOMPARE(e.wartenSekunden.value_or(-1), warten);
        const QStringList zeilen = wizZeilen();
        QCOMPARE(zeilen.size(), log ? 1 : 0);
        if (log)
            QVERIFY2(zeilen.first().contains(QStringLiteral("anmeldung_kontakt.stand HTTP %1 (%2)")
                                                 .arg(status)
                                                 .arg(fehler.isEmpty() ? QStringLiteral("-") : fehler)),
                     qPrintable(zeilen.first()));
    }

    // No reply: status 0, one log line naming the type only.
    void ohneAntwort()
    {
        server().antworte("POST", pfad, TestServer::Antwort{.auflegen = true});
        const AnmeldungKontaktErgebnis e =
            abwarten(Dienste::hole<AnmeldungKontaktService>().stand(QStringLiteral("de")));
        QCOMPARE(e.httpStatus, 0);
        QVERIFY(!e.ok && !e.kontakt && !e.fehler);
        const QStringList zeilen = wizZeilen();
        QCOMPARE(zeilen.size(), 1);
        QVERIFY2(zeilen.first().contains(QStringLiteral("anmeldung_kontakt.stand: TransportFehler")),
                 qPrintable(zeilen.first()));
    }

    void kontaktLesen()
    {
        const Json j = *json::parsen(R"({"status":"offen","richtung":"rtl","texte":{"titel":"T","leer":"  ","n":3},
            "kanaele":[{"kanal":"email","ziel":"a@b.de","bestaetigt":true,"eingabe":"true","warten_sekunden":"x",
                        "meldung":"   "},
                       {"kanal":" "},
                       7,
                       {"kanal":"telefon","bestaetigt":1,"eingabe":true,"warten_sekunden":30.7,"meldung":"M"}]})");
        const std::optional<AnmeldungKontakt> k = AnmeldungKontakt::ausJson(j);
        QVERIFY(k);
        QVERIFY(k->rtl);
        QVERIFY(!k->bestaetigt());
        QCOMPARE(k->text(QStringLiteral("titel")), std::optional(QStringLiteral("T")));
        QCOMPARE(k->text(QStringLiteral("leer")), std::nullopt);
        QCOMPARE(k->text(QStringLiteral("n")), std::optional(QStringLiteral("3")));
        QCOMPARE(k->kanaele.size(), 2);
        const AnmeldungKontaktKanal mail = *k->kanal(QStringLiteral("email"));
        QVERIFY(mail.istMail() && mail.bestaetigt && !mail.eingabe);
        QCOMPARE(mail.wartenSekunden, 0);
        QCOMPARE(mail.meldung, std::nullopt);
        QCOMPARE(mail.ziel, QStringLiteral("a@b.de"));
        const AnmeldungKontaktKanal tel = *k->kanal(QStringLiteral("telefon"));
        QVERIFY(!tel.bestaetigt && tel.eingabe);
        QCOMPARE(tel.wartenSekunden, 30);
        QCOMPARE(tel.ziel, QString());
        QCOMPARE(tel.meldung, std::optional(QStringLiteral("M")));
        QVERIFY(!AnmeldungKontakt::ausJson(*json::parsen(R"({"status":"  "})")));
        QVERIFY(AnmeldungKontakt::ausJson(*json::parsen(R"({"status":"bestaetigt"})"))->bestaetigt());
    }

    void lesen_data()
    {
        QTest::addColumn<QString>("uri"); // %1: the server's host
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("kanal");
        QTest::addColumn<QString>("code");
        const QString p = QStringLiteral("https://%1/api/anmeldung_kontakt/l.php?t=");
        QTest::newRow("token only") << p + "abcd1234" << true << ""
                                    << "";
        QTest::newRow("7 characters") << p + "abc1234" << false << ""
                                      << "";
        QTest::newRow("hyphen") << p + "abcd-1234" << false << ""
                                << "";
        QTest::newRow("fragment with blank") << p + "abcd1234#k=email&c=123%20456" << true << "email"
                                             << "123456";
        QTest::newRow("plus as blank") << p + "abcd1234#k=telefon&c=123+456" << true << "telefon"
                                       << "123456";
        QTest::newRow("fragment beats query") << p + "abcd1234&k=email&c=111111#k=telefon&c=222222" << true << "telefon"
                                              << "222222";
        QTest::newRow("broken fragment, query")
            << p + "abcd1234&k=email&c=111111#k=telefon&c=2%G2222" << true << "email"
            << "111111";
        QTest::newRow("other channel") << p + "abcd1234#k=sms&c=123456" << true << ""
                                       << "";
        QTest::newRow("five digits") << p + "abcd1234&k=email&c=12345" << true << ""
                                     << "";
        QTest::newRow("upper scheme and host")
            << QStringLiteral("HTTPS://%1/api/anmeldung_kontakt/l.php?t=abcd1234") << true << ""
            << "";
        QTest::newRow("path case") << QStringLiteral("https://%1/api/Anmeldung_kontakt/l.php?t=abcd1234") << false << ""
                                   << "";
        QTest::newRow("other host") << QStringLiteral("https://example.org/api/anmeldung_kontakt/l.php?t=abcd1234")
                                    << false << ""
                                    << "";
        QTest::newRow("http") << QStringLiteral("http://%1/api/anmeldung_kontakt/l.php?t=abcd1234") << false << ""
                              << "";
    }
    void lesen()
    {
        QFETCH(QString, uri);
        QFETCH(bool, link);
        QFETCH(QString, kanal);
        QFETCH(QString, code);
        const QString h = host();
        const std::optional<AnmeldungKontaktLinkCode> l =
            AnmeldungKontaktLink::lesen(QUrl(uri.contains(QLatin1String("%1")) ? uri.arg(h) : uri));
        QCOMPARE(l.has_value(), link);
        if (!l)
            return;
        QCOMPARE(l->kanal.value_or(QString()), kanal);
        QCOMPARE(l->code.value_or(QString()), code);
        QCOMPARE(l->uri, neu(QStringLiteral("abcd1234")));
        QVERIFY(!l->alsText().contains(QLatin1String("abcd1234")));
        if (!code.isEmpty())
            QVERIFY(!l->alsText().contains(code));
    }

    // Twice within 30 s without a receiver: one browser; after 30 s again. A receiver that takes it: none.
    void oeffnen()
    {
        auto oeffner = std::make_shared<FakeAdressOeffner>();
        Plattform::setze<AdressOeffner>(oeffner);
        AnmeldungKontaktLink& l = Dienste::hole<AnmeldungKontaktLink>();
        const QUrl link(
            QStringLiteral("https://%1/api/anmeldung_kontakt/l.php?t=abcd1234#k=email&c=123456").arg(host()));
        l.aufnehmen(link);
        QTRY_COMPARE(oeffner->geoeffnet.size(), 1);
        QCOMPARE(oeffner->geoeffnet.first(), neu(QStringLiteral("abcd1234")));
        m_env->uhr().vorspulen(29000);
        l.aufnehmen(link);
        QCoreApplication::processEvents();
        QCOMPARE(oeffner->geoeffnet.size(), 1);
        m_env->uhr().vorspulen(1000);
        l.aufnehmen(link);
        QTRY_COMPARE(oeffner->geoeffnet.size(), 2);

        int empfangen = 0;
        int dummy = 0;
        l.setzeEmpfaenger(&dummy, [&](const AnmeldungKontaktLinkCode& c) {
            ++empfangen;
            return c.code == QLatin1String("123456");
        });
        m_env->uhr().vorspulen(31000);
        l.aufnehmen(link);
        QCOMPARE(empfangen, 1);
        QCoreApplication::processEvents();
        QCOMPARE(oeffner->geoeffnet.size(), 2);
        int anderer = 0;
        l.abmelden(&anderer);
        QVERIFY(l.hatEmpfaenger());
        l.abmelden(&dummy);
        QVERIFY(!l.hatEmpfaenger());
        l.aufnehmen(QUrl(QStringLiteral("https://example.org/x")));
        QCoreApplication::processEvents();
        QCOMPARE(oeffner->geoeffnet.size(), 2);
    }
};

QTEST_MAIN(TestAnmeldungKontakt)
#include "test_anmeldungkontakt.moc"
