#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/nachfragen/BenachrichtigungSteuerung.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kPfad = QStringLiteral("/api/member/benachrichtigung.php");

} // namespace

class TestBenachrichtigungSteuerung : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
    }
    void cleanup()
    {
        QVERIFY(m_u->ruheAbwarten());
        m_u.reset();
    }

    // Whether to ask, and whether weather is one of the questions.
    void frageFaellig_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("erwartet"); // -1: not asked, 0: without weather, 1: with it
        QTest::newRow("asked, weather here") << QByteArray(R"({"success":true,"fragen":true})") << 1;
        QTest::newRow("not asked") << QByteArray(R"({"success":true,"fragen":false,"fragen_sms":true})") << -1;
        QTest::newRow("weather on its own, SMS asked")
            << QByteArray(R"({"success":true,"fragen":false,"fragen_sms":true,"wetter_hinweise":{}})") << 0;
        QTest::newRow("weather on its own, nothing to ask")
            << QByteArray(R"({"success":true,"fragen":true,"fragen_sms":false,"wetter_hinweise":{}})") << -1;
        QTest::newRow("refused") << QByteArray(R"({"success":false,"fragen":true})") << -1;
        QTest::newRow("no JSON") << QByteArray("<html>") << -1;
    }
    void frageFaellig()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(int, erwartet);
        m_u->antworte(kPfad, TestServer::Antwort::json(antwort));
        BenachrichtigungSteuerung s(&m_u->api());
        const std::optional<bool> wetter = abwarten(s.frageFaellig());
        QCOMPARE(wetter.has_value(), erwartet >= 0);
        if (wetter)
            QCOMPARE(*wetter, erwartet == 1);
    }

    // One save at a time; its outcome is the server's.
    void speichern_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("ok");
        QTest::newRow("taken") << QByteArray(R"({"success":true})") << true;
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Nein"})") << false;
        QTest::newRow("no JSON") << QByteArray("<html>") << false;
    }
    void speichern()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(bool, ok);
        m_u->antworte(kPfad, TestServer::Antwort::json(antwort));
        BenachrichtigungSteuerung s(&m_u->api());
        Laufend<bool> erst(s.speichern({.termine = true, .medikamente = false, .wetter = std::nullopt}));
        QVERIFY(s.beschaeftigt());
        QVERIFY(!abwarten(s.speichern({})));
        abwarten(s.spaeter());
        QVERIFY(erst.abwarten());
        QCOMPARE(erst.wert(), ok);
        QVERIFY(!s.beschaeftigt());
        const auto anfragen = m_u->server().anfragenAn(kPfad);
        QCOMPARE(anfragen.size(), 1);
        QCOMPARE(anfragen.first().body, QByteArray(R"({"action":"save","sms_termine":"ja","sms_medikamente":"nein"})"));
    }
};

QTEST_GUILESS_MAIN(TestBenachrichtigungSteuerung)
#include "test_benachrichtigungsteuerung.moc"
