#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/api/ApiService.h"
#include "services/kontakt/KontaktBestaetigungSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/TextFeld.h"
#include "widgets/kontakt/KontaktBestaetigung.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kPfad = QStringLiteral("/api/member/kontakt_bestaetigen.php");

Json kanal(bool faellig, bool codeOffen = false, const char* wert = "a@b.de", Json bestaetigtAm = nullptr)
{
    return Json{{"faellig", faellig},
                {"code_offen", codeOffen},
                {"wert", wert},
                {"vorhanden", true},
                {"bestaetigt_am", bestaetigtAm}};
}

QByteArray status(const Json& email, Json telefon)
{
    if (!telefon.contains("sms_moeglich"))
        telefon["sms_moeglich"] = true;
    return QByteArray::fromStdString(Json{{"success", true}, {"email", email}, {"telefon", telefon}}.dump());
}

} // namespace

class TestKontaktBestaetigung : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_wurzel = nullptr;
    QPointer<KontaktBestaetigung> m_karte;
    int m_rueckrufe = 0;
    // Replies by action, taken in order; the last one stays.
    QMap<QString, QList<TestServer::Antwort>> m_antworten;
    QList<Json> m_gesendet;

    Fenster fenster() const { return Fenster(m_fenster.get()); }
    void antworte(const QString& aktion, QList<TestServer::Antwort> folge) { m_antworten[aktion] = std::move(folge); }

    KontaktBestaetigung* bauen(bool nurWennFaellig, std::optional<KontaktCodeAusLink> link = std::nullopt)
    {
        m_karte = new KontaktBestaetigung(new KontaktBestaetigungSteuerung(
            &m_u->api(), [this] { ++m_rueckrufe; }, nurWennFaellig, std::move(link)));
        m_wurzel->layout()->addWidget(m_karte);
        return m_karte;
    }
    KontaktBestaetigungSteuerung& zustand() const { return m_karte->zustand(); }
    bool geladen()
    {
        return QTest::qWaitFor([&] { return !zustand().laedt() && !zustand().beschaeftigt(); }, 10000);
    }
    QString text(const QString& name) const
    {
        auto* w = m_fenster->findChild<QWidget*>(name);
        return w ? Fenster::text(w) : QStringLiteral("-");
    }
    int anzahl(const char* aktion) const
    {
        int n = 0;
        for (const Json& j : m_gesendet)
            n += j.value("aktion", std::string()) == aktion;
        return n;
    }
    void bilder(const QString& name)
    {
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            QTest::qWait(20);
            QVERIFY(
                Fenster::bild(m_fenster.get(), name + (dunkel ? QStringLiteral("-dunkel") : QStringLiteral("-hell"))));
        }
        themaSetzen(false);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        Animation::setAktiv(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_rueckrufe = 0;
        m_antworten.clear();
        m_gesendet.clear();
        m_u->server().antworteMit("POST", kPfad, [this](const TestServer::Anfrage& a) {
            const Json body = json::parsen(a.body).value_or(Json::object());
            m_gesendet << body;
            QList<TestServer::Antwort>& folge = m_antworten[QString::fromStdString(body.value("aktion", ""))];
            if (folge.isEmpty())
                return TestServer::Antwort::json(R"({"success":false})", 500);
            return folge.size() > 1 ? folge.takeFirst() : folge.first();
        });
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(480, 700);
        m_nav = new Navigator(m_fenster.get());
        m_nav->resize(480, 700);
        m_wurzel = new QWidget;
        auto* l = new QVBoxLayout(m_wurzel);
        l->addStretch(1);
        m_nav->setRoot(m_wurzel);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }
    void cleanup()
    {
        m_fenster.reset();
        QVERIFY(m_u->ruheAbwarten());
        m_u.reset();
        themaSetzen(false);
    }

    void minSek_data()
    {
        QTest::addColumn<int>("sekunden");
        QTest::addColumn<QString>("text");
        QTest::newRow("120") << 120 << "2:00";
        QTest::newRow("75") << 75 << "1:15";
        QTest::newRow("9") << 9 << "0:09";
        QTest::newRow("600") << 600 << "10:00";
        QTest::newRow("0") << 0 << "0:00";
    }
    void minSek()
    {
        QFETCH(int, sekunden);
        QFETCH(QString, text);
        QCOMPARE(KontaktBestaetigungSteuerung::_minSek(sekunden), text);
    }

    void datum()
    {
        QCOMPARE(KontaktBestaetigungSteuerung::_datum(QStringLiteral("2025-03-07")), QStringLiteral("07.03.2025"));
        QCOMPARE(KontaktBestaetigungSteuerung::_datum(QStringLiteral("2025-03-07 10:11:12")),
                 QStringLiteral("07.03.2025"));
        QCOMPARE(KontaktBestaetigungSteuerung::_datum(QStringLiteral("gestern")), QString());
    }

    void nichtsFaelligNimmtKeinenPlatz()
    {
        antworte("status", {TestServer::Antwort::json(status(kanal(false), kanal(false, false, "+491701234567")))});
        bauen(true);
        QVERIFY(geladen());
        QVERIFY(m_karte->isHidden());
        QCOMPARE(m_karte->sizeHint().height() > 0 && m_karte->isVisible(), false);
    }

    void nichtsFaelligOhneFlagZeigtBeideBestaetigt()
    {
        antworte("status", {TestServer::Antwort::json(status(kanal(false, false, "a@b.de", "2025-03-07"),
                                                             kanal(false, false, "+491701234567", "2026-01-02")))});
        bauen(false);
        QVERIFY(geladen());
        QVERIFY(Fenster::sichtbar(m_karte));
        QCOMPARE(text("kontakt-email-bestaetigt-am"), QStringLiteral("bestätigt am 07.03.2025"));
        QCOMPARE(text("kontakt-telefon-bestaetigt-am"), QStringLiteral("bestätigt am 02.01.2026"));
        for (const char* k : {"kontakt-email-bestaetigen", "kontakt-email-aendern", "kontakt-telefon-bestaetigen",
                              "kontakt-telefon-aendern"})
            QVERIFY2(!fenster().sichtbar(QString::fromLatin1(k)), k);
        bilder(QStringLiteral("kontakt-bestaetigt"));
    }

    void festnetzZeigtDenHinweis()
    {
        Json telefon = kanal(true, false, "030 1234567");
        telefon["sms_moeglich"] = false;
        antworte("status", {TestServer::Antwort::json(status(kanal(false), telefon))});
        bauen(true);
        QVERIFY(geladen());
        QVERIFY(fenster().sichtbar(QStringLiteral("kontakt-telefon-festnetz")));
        QCOMPARE(text("kontakt-telefon-festnetz"),
                 QStringLiteral("Das ist eine Festnetznummer — dorthin kommt keine SMS an."));
        QVERIFY(fenster().sichtbar(QStringLiteral("kontakt-telefon-bestaetigen")));
        QVERIFY(!fenster().sichtbar(QStringLiteral("kontakt-email-festnetz")));
        bilder(QStringLiteral("kontakt-faellig"));
    }

    void eineAnforderungSperrt120Sekunden()
    {
        antworte("status", {TestServer::Antwort::json(status(kanal(true), kanal(false)))});
        antworte("code_anfordern",
                 {TestServer::Antwort::json(R"({"success":true,"ziel_kurz":"a•••@b.de","warten_sekunden":120})")});
        bauen(true);
        QVERIFY(geladen());
        QVERIFY(fenster().klicken(QStringLiteral("kontakt-email-bestaetigen")));
        QVERIFY(geladen());
        QCOMPARE(m_gesendet.last().value("neu", std::string("-")), std::string("-"));
        QCOMPARE(text("kontakt-gesendet"), QStringLiteral("Wir haben Ihnen eine E-Mail an a•••@b.de geschickt."));
        auto* erneut = fenster().finde<Knopf>(QStringLiteral("kontakt-code-erneut"));
        QCOMPARE(erneut->text(), QStringLiteral("Code erneut senden (2:00)"));
        QVERIFY(!erneut->isEnabled());
        QVERIFY(zustand().tickerLaeuft());
        m_u->uhr().vorspulen(18000);
        QCOMPARE(erneut->text(), QStringLiteral("Code erneut senden (1:42)"));
        m_u->uhr().vorspulen(102000);
        QCOMPARE(erneut->text(), QStringLiteral("Code erneut senden"));
        QVERIFY(erneut->isEnabled());
        QVERIFY(!zustand().tickerLaeuft());
        bilder(QStringLiteral("kontakt-code"));
        // Resend asks again.
        QVERIFY(fenster().klicken(erneut));
        QVERIFY(geladen());
        QCOMPARE(anzahl("code_anfordern"), 2);
        QVERIFY(!erneut->isEnabled());
    }

    void eineAblehnungMitWartezeit_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::newRow("number") << QByteArray(R"({"success":false,"warten_sekunden":45,"message":"Warten"})");
        QTest::newRow("text") << QByteArray(R"({"success":false,"warten_sekunden":"45","message":"Warten"})");
    }
    void eineAblehnungMitWartezeit()
    {
        QFETCH(QByteArray, antwort);
        antworte("status", {TestServer::Antwort::json(status(kanal(true), kanal(false)))});
        antworte("code_anfordern", {TestServer::Antwort::json(antwort, 429)});
        bauen(true);
        QVERIFY(geladen());
        QVERIFY(fenster().klicken(QStringLiteral("kontakt-email-bestaetigen")));
        QVERIFY(geladen());
        QCOMPARE(zustand().offenerKanal(), std::optional<QString>(QStringLiteral("email")));
        QCOMPARE(zustand()._rest(QStringLiteral("email")), 45);
        QVERIFY(!zustand().meldung());
        QVERIFY(!fenster().sichtbar(QStringLiteral("kontakt-meldung")));
        QCOMPARE(text("kontakt-gesendet"), QStringLiteral("Wir haben Ihnen eine E-Mail geschickt."));
        // Cancel closes the entry; confirm again opens it without a request while locked.
        QVERIFY(fenster().klicken(QStringLiteral("kontakt-code-abbrechen")));
        QVERIFY(fenster().sichtbar(QStringLiteral("kontakt-email-bestaetigen")));
        QVERIFY(fenster().klicken(QStringLiteral("kontakt-email-bestaetigen")));
        QCOMPARE(anzahl("code_anfordern"), 1);
        QVERIFY(fenster().sichtbar(QStringLiteral("kontakt-code")));
    }

    void imNeuModusZeigtDieAblehnungDieMeldung()
    {
        antworte("status", {TestServer::Antwort::json(status(kanal(true), kanal(false)))});
        antworte("code_anfordern", {TestServer::Antwort::json(
                                       R"({"success":false,"warten_sekunden":45,"message":"Bitte warten."})", 429)});
        bauen(true);
        QVERIFY(geladen());
        QVERIFY(fenster().klicken(QStringLiteral("kontakt-email-aendern")));
        QVERIFY(QTest::qWaitFor(
            [&] { return m_nav->current() && m_nav->current()->objectName() == "kontakt-neu-dialog"; }));
        auto* feld = m_nav->current()->findChild<TextFeld*>(QStringLiteral("kontakt-neu-feld"));
        QVERIFY(feld);
        QCOMPARE(feld->text(), QStringLiteral("a@b.de"));
        bilder(QStringLiteral("kontakt-neu-dialog"));
        feld->zeile()->clear();
        QVERIFY(Fenster::tippen(feld->zeile(), QStringLiteral(" neu@b.de ")));
        QVERIFY(fenster().klicken(QStringLiteral("kontakt-neu-anfordern")));
        QVERIFY(QTest::qWaitFor([&] { return anzahl("code_anfordern") == 1; }));
        QVERIFY(geladen());
        QCOMPARE(m_gesendet.last().value("neu", std::string()), std::string("neu@b.de"));
        QVERIFY(!zustand().offenerKanal());
        QCOMPARE(text("kontakt-meldung"), QStringLiteral("Bitte warten."));
        // Cancel in the dialog asks nothing.
        QVERIFY(fenster().klicken(QStringLiteral("kontakt-email-aendern")));
        QVERIFY(QTest::qWaitFor(
            [&] { return m_nav->current() && m_nav->current()->objectName() == "kontakt-neu-dialog"; }));
        QVERIFY(fenster().klicken(QStringLiteral("kontakt-neu-abbrechen")));
        QVERIFY(QTest::qWaitFor([&] { return m_nav->current() == m_wurzel; }));
        QCOMPARE(anzahl("code_anfordern"), 1);
    }

    void dieSechsteZifferPrueft()
    {
        antworte("status", {TestServer::Antwort::json(status(kanal(true, true), kanal(false)))});
        antworte("code_pruefen", {TestServer::Antwort::json(R"({"success":false})", 422),
                                  TestServer::Antwort::json(R"({"success":true})")});
        bauen(true);
        QVERIFY(geladen());
        // A waiting code opens the entry as soon as the card has loaded.
        QVERIFY(fenster().sichtbar(QStringLiteral("kontakt-code")));
        auto* feld = fenster().finde<QLineEdit>(QStringLiteral("kontakt-code"));
        QVERIFY(Fenster::tippen(feld, QStringLiteral("12a34b5")));
        QCOMPARE(feld->text(), QStringLiteral("12345"));
        QTest::qWait(50);
        QCOMPARE(anzahl("code_pruefen"), 0);
        QVERIFY(!fenster().finde<Knopf>(QStringLiteral("kontakt-code-pruefen"))->isEnabled());
        QVERIFY(Fenster::tippen(feld, QStringLiteral("6")));
        QVERIFY(geladen());
        QCOMPARE(anzahl("code_pruefen"), 1);
        QCOMPARE(m_gesendet.last().value("code", std::string()), std::string("123456"));
        QCOMPARE(text("kontakt-meldung"), QStringLiteral("Der Code stimmt nicht."));
        // The confirm button checks the same code again.
        QVERIFY(fenster().klicken(QStringLiteral("kontakt-code-pruefen")));
        QVERIFY(QTest::qWaitFor([&] { return m_rueckrufe == 1; }));
        QVERIFY(geladen());
        QCOMPARE(m_rueckrufe, 1);
        QCOMPARE(m_nav->snackBars()->aktuellerText(), QStringLiteral("Daten erfolgreich gespeichert"));
    }

    void einLinkCodeFuerEineFaelligeAdresse()
    {
        antworte("status",
                 {TestServer::Antwort::json(status(kanal(true), kanal(false))),
                  TestServer::Antwort::json(status(kanal(false, false, "a@b.de", "2026-03-02"), kanal(false)))});
        antworte("code_pruefen", {TestServer::Antwort::json(R"({"success":true})")});
        bauen(false, KontaktCodeAusLink{QStringLiteral("email"), QStringLiteral("654321")});
        QVERIFY(QTest::qWaitFor([&] { return m_rueckrufe == 1; }, 10000));
        QVERIFY(geladen());
        QCOMPARE(anzahl("code_pruefen"), 1);
        QCOMPARE(m_gesendet[1].value("code", std::string()), std::string("654321"));
        QCOMPARE(m_gesendet[1].value("kanal", std::string()), std::string("email"));
        QCOMPARE(m_nav->snackBars()->aktuellerText(), QStringLiteral("Daten erfolgreich gespeichert"));
        // Four seconds on the clock, then it leaves; the callback ran once.
        m_u->uhr().vorspulen(4500);
        QTRY_COMPARE(m_nav->snackBars()->aktuellerText(), QString());
        QCOMPARE(m_rueckrufe, 1);
        QCOMPARE(text("kontakt-email-bestaetigt-am"), QStringLiteral("bestätigt am 02.03.2026"));
    }

    void einLinkCodeFuerEinenNichtFaelligenKanal()
    {
        antworte("status", {TestServer::Antwort::json(status(kanal(true), kanal(false)))});
        bauen(true, KontaktCodeAusLink{QStringLiteral("telefon"), QStringLiteral("654321")});
        QVERIFY(geladen());
        QTest::qWait(50);
        QCOMPARE(anzahl("code_pruefen"), 0);
        QVERIFY(!zustand().offenerKanal());
        QVERIFY(fenster().sichtbar(QStringLiteral("kontakt-email-bestaetigen")));
    }

    void abbrechenUndNeuLadenOeffnetNichtWieder()
    {
        antworte("status", {TestServer::Antwort::json(status(kanal(true, true), kanal(false)))});
        bauen(true);
        QVERIFY(geladen());
        QCOMPARE(zustand().offenerKanal(), std::optional<QString>(QStringLiteral("email")));
        QVERIFY(fenster().klicken(QStringLiteral("kontakt-code-abbrechen")));
        QVERIFY(!zustand().offenerKanal());
        auto laden = zustand()._laden();
        QVERIFY(geladen());
        QVERIFY(!zustand().offenerKanal());
        QVERIFY(fenster().sichtbar(QStringLiteral("kontakt-email-bestaetigen")));
    }

    void ohneStatusMitLinkDieFehlermeldung()
    {
        antworte("status", {TestServer::Antwort::json(R"({"success":false})")});
        bauen(true, KontaktCodeAusLink{QStringLiteral("email"), QStringLiteral("654321")});
        QVERIFY(geladen());
        QCOMPARE(text("kontakt-fehler"), QStringLiteral("Das hat nicht geklappt. Bitte versuchen Sie es noch einmal."));
        QVERIFY(fenster().sichtbar(QStringLiteral("kontakt-fehler")));
    }
};

QTEST_MAIN(TestKontaktBestaetigung)
#include "test_kontaktbestaetigung.moc"
