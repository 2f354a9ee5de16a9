#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/datenpruefung/DatenPruefungService.h"
#include "services/datenpruefung/DatenPruefungSteuerung.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kPfadSteuerung = QStringLiteral("/api/daten_pruefung/mitglied.php");
using Ansicht = DatenPruefungSteuerung::Ansicht;

Json schrittSteuerung(const char* id, int nr = 1)
{
    return Json{{"id", id},
                {"nr", nr},
                {"von", 4},
                {"frage", "Stimmt der Wert noch?"},
                {"wert", "max@beispiel.de"},
                {"ja", "Ja"},
                {"nein", "Ändern"},
                {"eingabe", Json{{"typ", "email"}, {"etikett", "E-Mail"}, {"wert", "max@beispiel.de"}}}};
}

Json mitCode(Json s, int warten)
{
    s["code"] = Json{{"kanal", "email"}, {"ziel", "neu@beispiel.de"}, {"text", "Code"},     {"etikett", "Code"},
                     {"knopf", "OK"},    {"erneut", "Neu"},           {"andere", "Andere"}, {"warten_sekunden", warten},
                     {"eingabe", true}};
    return s;
}

Json anfrageSteuerung(Json s, bool begonnen = true)
{
    Json a{
        {"id", 7}, {"richtung", "ltr"}, {"begonnen", begonnen}, {"texte", Json{{"fehler", "Das hat nicht geklappt."}}}};
    if (!s.is_null())
        a["schritt"] = std::move(s);
    return a;
}

DatenPruefungAnfrage gelesenSteuerung(const Json& j)
{
    return *DatenPruefungAnfrage::ausJson(&j);
}

QByteArray mitAnfrage(const Json& a, bool ok = true)
{
    return json::schreiben(Json{{"success", ok}, {"anfrage", a}});
}

} // namespace

// The data check's state without a window, against the local server.
class TestDatenPruefungSteuerung : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;

    void antworte(int status, const QByteArray& body)
    {
        const QByteArray typ = body.startsWith('<') ? "text/html" : "application/json";
        m_u->server().antworte("POST", kPfadSteuerung, TestServer::Antwort::mitTyp(status, typ, body));
    }
    int gesendet() const { return int(m_u->server().anfragenAn(kPfadSteuerung).size()); }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        qRegisterMetaType<DatenPruefungEnde>();
    }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        Dienste::setze<DatenPruefungService>(std::make_shared<DatenPruefungService>(&m_u->api(), &m_u->geraete()));
    }
    void cleanup()
    {
        QVERIFY(m_u->ruheAbwarten());
        Dienste::setze<DatenPruefungService>(nullptr);
        m_u.reset();
    }

    // The changed value is sent; what the reply makes of the state.
    void nachAntwort_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<Ansicht>("ansicht");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("neuBauen"); // -1: not rebuilt, 0: same page, 1: a new page
        QTest::addColumn<bool>("wertBleibt");
        QTest::addColumn<int>("warten");
        QTest::addColumn<bool>("vorbei");

        Json ende = anfrageSteuerung(nullptr);
        ende["fertig"] = Json{{"titel", "Danke"}, {"schliessen", "Zu"}};
        QTest::newRow("transport failure: the request's error text, the entry kept")
            << 502 << QByteArray("<html>502</html>") << Ansicht::eingabe << "Das hat nicht geklappt." << -1 << true << 0
            << false;
        QTest::newRow("refused on the same step: its message, the entry kept")
            << 422
            << json::schreiben(Json{{"success", false},
                                    {"meldung", "Adresse ungültig."},
                                    {"anfrage", anfrageSteuerung(schrittSteuerung("email"))}})
            << Ansicht::eingabe << "Adresse ungültig." << 0 << true << 0 << false;
        QTest::newRow("next step: its question from the top")
            << 200 << mitAnfrage(anfrageSteuerung(schrittSteuerung("telefon", 2))) << Ansicht::frage << QString() << 1
            << false << 0 << false;
        QTest::newRow("same step with a code: the code and its lock")
            << 200 << mitAnfrage(anfrageSteuerung(mitCode(schrittSteuerung("email"), 30))) << Ansicht::code << QString()
            << 0 << true << 30 << false;
        QTest::newRow("summary") << 200 << mitAnfrage(ende) << Ansicht::fertig << QString() << 1 << true << 0 << false;
        QTest::newRow("no request left: over")
            << 200 << mitAnfrage(Json(nullptr)) << Ansicht::eingabe << QString() << -1 << true << 0 << true;
    }
    void nachAntwort()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(Ansicht, ansicht);
        QFETCH(QString, meldung);
        QFETCH(int, neuBauen);
        QFETCH(bool, wertBleibt);
        QFETCH(int, warten);
        QFETCH(bool, vorbei);
        DatenPruefungSteuerung s(gelesenSteuerung(anfrageSteuerung(schrittSteuerung("email"))));
        QCOMPARE(s.ansicht(), Ansicht::frage);
        s._nein();
        QCOMPARE(s.ansicht(), Ansicht::eingabe);
        s.setWertFeld(QStringLiteral("  neu@beispiel.de "));
        QSignalSpy gebaut(&s, &DatenPruefungSteuerung::neuBauen);
        QSignalSpy zu(&s, &DatenPruefungSteuerung::geschlossen);
        antworte(status, antwort);
        abwarten(s._antworten(false));
        const Json body = json::parsen(m_u->server().anfragenAn(kPfadSteuerung).value(0).body).value_or(Json());
        QCOMPARE(json::text(body, "wert"), std::optional(QStringLiteral("neu@beispiel.de")));
        QCOMPARE(zu.size(), vorbei ? 1 : 0);
        if (vorbei) {
            QCOMPARE(zu.value(0).value(0).value<DatenPruefungEnde>(), DatenPruefungEnde::vorbei);
            return;
        }
        QVERIFY(!s.sendet());
        QCOMPARE(s.ansicht(), ansicht);
        QCOMPARE(s.meldung().value_or(QString()), meldung);
        QCOMPARE(gebaut.size(), neuBauen < 0 ? 0 : 1);
        if (neuBauen >= 0)
            QCOMPARE(gebaut.value(0).value(0).toBool(), neuBauen == 1);
        QCOMPARE(s.wertFeld(), wertBleibt ? QStringLiteral("  neu@beispiel.de ") : QStringLiteral("max@beispiel.de"));
        QCOMPARE(s.warten(), warten);
    }

    // Later while a request runs: closed at once, and its reply changes nothing.
    void spaeterVerwirftAntwort()
    {
        DatenPruefungSteuerung s(gelesenSteuerung(anfrageSteuerung(schrittSteuerung("email"))));
        QSignalSpy gebaut(&s, &DatenPruefungSteuerung::neuBauen);
        QSignalSpy zu(&s, &DatenPruefungSteuerung::geschlossen);
        antworte(200, mitAnfrage(anfrageSteuerung(schrittSteuerung("telefon", 2))));
        Laufend<bool> lauf(bisZumEnde(s._antworten(true)));
        QVERIFY(s.sendet());
        s._zu(DatenPruefungEnde::spaeter);
        s._zu(DatenPruefungEnde::fertig);
        QVERIFY(lauf.abwarten());
        QCOMPARE(zu.size(), 1);
        QCOMPARE(zu.value(0).value(0).value<DatenPruefungEnde>(), DatenPruefungEnde::spaeter);
        QCOMPARE(gebaut.size(), 0);
        QCOMPARE(s.anfrage().schritt->id, QStringLiteral("email"));
        // Nothing more goes out once closed.
        abwarten(s._antworten(true));
        QCOMPARE(gesendet(), 1);
    }

    // The resend lock counts down on the clock; a new code only once it ran out.
    void sperreZaehltHerunter()
    {
        DatenPruefungSteuerung s(gelesenSteuerung(anfrageSteuerung(mitCode(schrittSteuerung("email"), 3))));
        QCOMPARE(s.ansicht(), Ansicht::code);
        QCOMPARE(s.warten(), 3);
        QSignalSpy tick(&s, &DatenPruefungSteuerung::getickt);
        abwarten(s._codeErneut());
        QCOMPARE(gesendet(), 0);
        m_u->uhr().vorspulen(1000);
        QCOMPARE(s.warten(), 2);
        QCOMPARE(tick.size(), 1);
        m_u->uhr().vorspulen(5000);
        QCOMPARE(s.warten(), 0);
        QCOMPARE(tick.size(), 3);
        antworte(200, mitAnfrage(anfrageSteuerung(mitCode(schrittSteuerung("email"), 60))));
        abwarten(s._codeErneut());
        QCOMPARE(gesendet(), 1);
        QCOMPARE(s.warten(), 60);
        // A sixth digit checks the code by itself.
        antworte(200, mitAnfrage(anfrageSteuerung(schrittSteuerung("telefon", 2))));
        s.setCodeFeld(QStringLiteral("12345"));
        QCOMPARE(gesendet(), 1);
        s.setCodeFeld(QStringLiteral("123456"));
        QVERIFY(bisWahr([&] { return gesendet() == 2 && !s.sendet(); }));
        QCOMPARE(s.ansicht(), Ansicht::frage);
    }
};

QTEST_MAIN(TestDatenPruefungSteuerung)
#include "test_datenpruefungsteuerung.moc"
