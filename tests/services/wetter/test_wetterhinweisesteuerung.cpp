#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/wetter/WetterHinweiseSteuerung.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kBenachrichtigung = QStringLiteral("/api/member/benachrichtigung.php");

} // namespace

// The weather-warning preferences' requests without the dialog.
class TestWetterHinweiseSteuerung : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    QByteArray m_get;
    TestServer::Antwort m_speichern = TestServer::Antwort::json(R"({"success":true})");

    QList<QByteArray> ruempfe(const char* aktion) const
    {
        QList<QByteArray> r;
        for (const auto& a : m_u->server().anfragenAn(kBenachrichtigung))
            if (a.body.contains(QByteArray("\"action\":\"") + aktion + '"'))
                r << a.body;
        return r;
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_get = R"({"success":true,"wetter_fragen":true,"wetter_hinweise":{"status":"offen","regen":true}})";
        m_speichern = TestServer::Antwort::json(R"({"success":true})");
        m_u->server().antworteMit("POST", kBenachrichtigung, [this](const TestServer::Anfrage& a) {
            if (a.body.contains("\"get\""))
                return TestServer::Antwort::json(m_get);
            if (a.body.contains("\"save_wetter\""))
                return m_speichern;
            return TestServer::Antwort::json(R"({"success":true})");
        });
    }
    void cleanup() { m_u.reset(); }

    void frageFaellig_data()
    {
        QTest::addColumn<QByteArray>("get");
        QTest::addColumn<bool>("faellig");
        QTest::newRow("asked") << QByteArray() << true;
        QTest::newRow("not to be asked") << QByteArray(R"({"success":true,"wetter_fragen":false,"wetter_hinweise":{}})")
                                         << false;
        QTest::newRow("preferences missing") << QByteArray(R"({"success":true,"wetter_fragen":true})") << false;
        QTest::newRow("failed") << QByteArray(R"({"success":false,"wetter_fragen":true,"wetter_hinweise":{}})")
                                << false;
    }
    void frageFaellig()
    {
        QFETCH(QByteArray, get);
        QFETCH(bool, faellig);
        if (!get.isEmpty())
            m_get = get;
        WetterHinweiseSteuerung steuerung(&m_u->api());
        const std::optional<WetterHinweise> h = abwarten(steuerung.frageFaellig());
        QCOMPARE(h.has_value(), faellig);
        if (faellig)
            QVERIFY(h->regen);
    }

    // A no sends no choices; a yes sends them; the busy state guards a second save.
    void speichern_data()
    {
        QTest::addColumn<bool>("ja");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ok");
        QTest::newRow("yes") << true << 200 << true;
        QTest::newRow("no") << false << 200 << true;
        QTest::newRow("server error") << true << 500 << false;
    }
    void speichern()
    {
        QFETCH(bool, ja);
        QFETCH(int, status);
        QFETCH(bool, ok);
        m_speichern = TestServer::Antwort::json(status == 200 ? R"({"success":true})" : "{}", status);
        WetterHinweiseSteuerung steuerung(&m_u->api());
        QSignalSpy geaendert(&steuerung, &WetterHinweiseSteuerung::geaendert);
        WetterHinweiseWahl wahl;
        wahl.ja = ja;
        wahl.sturm = true;
        wahl.mail = true;
        wahl.sprache = QStringLiteral("de");
        Laufend<bool> erst(steuerung.speichern(wahl));
        QVERIFY(steuerung.beschaeftigt());
        QVERIFY(!abwarten(steuerung.speichern(wahl)));
        QVERIFY(erst.abwarten());
        QCOMPARE(erst.wert(), ok);
        QVERIFY(!steuerung.beschaeftigt());
        QCOMPARE(geaendert.size(), 2);
        const QList<QByteArray> gesendet = ruempfe("save_wetter");
        QCOMPARE(gesendet.size(), 1);
        QCOMPARE(gesendet.first().contains("\"sturm\":true"), ja);
    }

    void spaeter()
    {
        WetterHinweiseSteuerung steuerung(&m_u->api());
        abwarten(steuerung.spaeter());
        QVERIFY(!steuerung.beschaeftigt());
        QCOMPARE(ruempfe("wetter_spaeter"), QList<QByteArray>{R"({"action":"wetter_spaeter"})"});
    }
};

QTEST_GUILESS_MAIN(TestWetterHinweiseSteuerung)
#include "test_wetterhinweisesteuerung.moc"
