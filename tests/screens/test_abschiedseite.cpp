#include "Bildschirmfoto.h"

#include "l10n/AppLocalizations.h"
#include "models/account/AustrittStand.h"
#include "screens/AbschiedSeite.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/chat/ChatService.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"

#include <QLabel>
#include <QTest>

using namespace norvana;

namespace {

Json antwort(const Json& modus, const Json& token, const Json& austritt)
{
    Json a{{"success", false}, {"message", "Mitgliedschaft beendet"}};
    if (!modus.is_null())
        a["austritt_modus"] = modus;
    if (!token.is_null())
        a["austritt_token"] = token;
    if (!austritt.is_null())
        a["austritt"] = austritt;
    return a;
}

const Json kAusgetreten{{"status", "ausgetreten"}, {"ausgetreten", true}, {"zum", "2025-12-31T00:00:00"}};

} // namespace

class TestAbschiedSeite : public QObject
{
    Q_OBJECT

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
    }

    void ausAnmeldung_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("abschied");
        const auto z = [](const Json& j) { return json::schreiben(j); };
        QTest::newRow("farewell") << z(antwort(true, "tok", kAusgetreten)) << true;
        QTest::newRow("austritt_modus as text") << z(antwort("true", "tok", kAusgetreten)) << false;
        QTest::newRow("austritt_modus missing") << z(antwort(nullptr, "tok", kAusgetreten)) << false;
        QTest::newRow("empty token") << z(antwort(true, "", kAusgetreten)) << false;
        QTest::newRow("token not text") << z(antwort(true, 5, kAusgetreten)) << false;
        QTest::newRow("not left") << z(antwort(true, "tok", {{"status", "gekuendigt"}, {"ausgetreten", false}}))
                                  << false;
        QTest::newRow("left as text") << z(antwort(true, "tok", {{"status", "x"}, {"ausgetreten", "true"}})) << false;
        QTest::newRow("no object") << z(antwort(true, "tok", "ausgetreten")) << false;
        QTest::newRow("no status") << z(antwort(true, "tok", {{"ausgetreten", true}})) << false;
        QTest::newRow("null status") << z(antwort(true, "tok", {{"status", nullptr}, {"ausgetreten", true}})) << false;
    }

    void ausAnmeldung()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, abschied);
        QCOMPARE(AbschiedSeite::ausStand(AustrittStand::ausAnmeldung(*json::parsen(reply))) != nullptr, abschied);
    }

    void datum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("datum");
        QTest::newRow("date") << "2025-12-31" << "31.12.2025";
        QTest::newRow("date and time") << "2026-01-05 10:00:00" << "05.01.2026";
        QTest::newRow("no date") << "Ende 2025" << "";
        QTest::newRow("none") << "<none>" << "";
    }

    void datum()
    {
        QFETCH(QString, text);
        QFETCH(QString, datum);
        QCOMPARE(AustrittStand::datum(text == "<none>" ? std::nullopt : std::optional<QString>(text)), datum);
    }

    void inhalt_data()
    {
        QTest::addColumn<QByteArray>("stand");
        QTest::addColumn<bool>("kopie");
        QTest::addColumn<bool>("bis");
        QTest::newRow("end only") << json::schreiben(kAusgetreten) << false << false;
        QTest::newRow("all") << QByteArray(R"({"status":"a","ausgetreten":true,"zum":"2025-12-31",
                                   "zugang_bis":"2026-03-31","datenkopie_verfuegbar":true})")
                             << true << true;
        QTest::newRow("copy as text") << QByteArray(R"({"status":"a","ausgetreten":true,"zum":"x",
                                           "datenkopie_verfuegbar":"true"})")
                                      << false << false;
    }

    void inhalt()
    {
        QFETCH(QByteArray, stand);
        QFETCH(bool, kopie);
        QFETCH(bool, bis);
        const auto s = AustrittStand::ausJson(*json::parsen(stand));
        QVERIFY(s);
        AbschiedSeite seite(*s);
        const AppLocalizations& t = AppLocalizations::get();
        QCOMPARE(seite.findChild<QLabel*>("austritt-titel")->text(), t.austrittAbschiedTitel());
        QCOMPARE(seite.findChild<QLabel*>("austritt-ende")->text(), t.austrittAbschiedEnde(AustrittStand::datum(s->zum)));
        QCOMPARE(seite.findChild<QWidget*>("austritt-datenkopie") != nullptr, kopie);
        QCOMPARE(seite.findChild<QLabel*>("austritt-daten-text") != nullptr, kopie);
        QCOMPARE(seite.findChild<QLabel*>("austritt-abrufbar") != nullptr, bis);
        if (bis)
            QCOMPARE(seite.findChild<QLabel*>("austritt-abrufbar")->text(), t.austrittAbrufbarBis("31.03.2026"));
    }

    // A former member's live channel ends with the farewell.
    void trenntLiveKanal()
    {
        auto live = std::make_shared<ChatService>(nullptr, nullptr, nullptr, QUrl(QStringLiteral("wss://127.0.0.1:1/wss/")));
        live->joinConversation(5);
        Dienste::setze<ChatService>(live);
        const auto s = AustrittStand::ausJson(*json::parsen(R"({"status":"a","ausgetreten":true,"zum":"2025-12-31"})"));
        QVERIFY(s);
        AbschiedSeite seite(*s);
        QVERIFY(live->raeume().isEmpty());
        QVERIFY(!live->shouldReconnect());
        Dienste::setze<ChatService>(nullptr);
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void bilder()
    {
        QFETCH(bool, dunkel);
        test::themaSetzen(dunkel);
        const auto s = AustrittStand::ausJson(*json::parsen(R"({"status":"a","ausgetreten":true,"zum":"2025-12-31",
                                   "zugang_bis":"2026-03-31","datenkopie_verfuegbar":true})"));
        Navigator nav;
        nav.resize(1280, 800);
        nav.setRoot(new AbschiedSeite(*s));
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(&nav, QStringLiteral("abschied-%1.png").arg(dunkel ? "dark" : "light")));
    }
};

QTEST_MAIN(TestAbschiedSeite)
#include "test_abschiedseite.moc"
