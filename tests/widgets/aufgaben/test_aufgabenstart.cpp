#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "ServerPfade.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "models/aufgaben/AufgabeWerte.h"
#include "screens/anfrage/ErgoAnfrageScreen.h"
#include "screens/anfrage/HmFolgeScreen.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/Icon.h"
#include "toolkit/MaterialIcons.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabeArten.h"
#include "widgets/aufgaben/AufgabeStartFrage.h"
#include "widgets/aufgaben/AufgabeStartKarte.h"
#include "widgets/aufgaben/AufgabenSinnbild.h"
#include "widgets/befreiung/BefreiungStand.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kSchluessel = QStringLiteral("aufgabe_start_gefragt_am");

MitgliedAufgabe aufgabe(const Json& j)
{
    return *MitgliedAufgabe::ausJson(j);
}

TestServer::Antwort antwort(const Json& j)
{
    return TestServer::Antwort::json(QByteArray::fromStdString(j.dump()));
}

Json leer()
{
    return Json{{"success", true}, {"offen", Json::array()}, {"erledigt", Json::array()}};
}

} // namespace

class TestAufgabenStart : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    // The task ids the exemption screen was opened for, and the preference then.
    QList<qint64> m_geoeffnet;
    QList<QVariant> m_wertBeimOeffnen;
    int m_neuLaden = 0;

    Einstellungen& einstellungen() { return Plattform::hole<Einstellungen>(); }
    int ladungen() { return int(m_u->server().anfragenAn(kPfadAufgaben).size()); }

    void frage()
    {
        abwarten(AufgabeStartFrage::zeigenFallsNoetig(m_fenster.get(), &m_u->api(), [this] { ++m_neuLaden; }));
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void init()
    {
        // The kinds' screens and cards, as the app fills them in when it starts.
        ErgoAnfrageScreen::eintragen();
        HmFolgeScreen::eintragen();
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(400, 600);
        new QVBoxLayout(m_fenster.get());
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
        m_geoeffnet.clear();
        m_wertBeimOeffnen.clear();
        m_neuLaden = 0;
    }

    void cleanup()
    {
        themaSetzen(false);
        AufgabeArten::zuruecksetzen();
        m_fenster.reset();
        m_u.reset();
    }

    // ---- task icon ---------------------------------------------------------

    void sinnbild_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QString>("zahl");
        QTest::addColumn<QRgb>("farbe");
        QTest::newRow("0") << 0 << false << "" << QRgb(0xFF6B7280);
        QTest::newRow("0 dark") << 0 << true << "" << QRgb(0xFF9AA3AE);
        QTest::newRow("9") << 9 << false << "9" << QRgb(0xFFC2185B);
        QTest::newRow("10") << 10 << false << "9+" << QRgb(0xFFC2185B);
        QTest::newRow("250 dark") << 250 << true << "9+" << QRgb(0xFFF06EA4);
    }
    void sinnbild()
    {
        QFETCH(int, anzahl);
        QFETCH(bool, dunkel);
        QFETCH(QString, zahl);
        QFETCH(QRgb, farbe);
        themaSetzen(dunkel);
        auto* s = new AufgabenSinnbild(anzahl, 28);
        m_fenster->layout()->addWidget(s);
        QVERIFY(warteschlangeAbarbeiten());
        Fenster f(m_fenster.get());
        QCOMPARE(f.finde<Icon>("aufgaben-sinnbild-symbol")->farbe().rgba(), farbe);
        auto* badge = f.finde<QLabel>("aufgaben-sinnbild-zahl");
        QCOMPARE(Fenster::sichtbar(badge), !zahl.isEmpty());
        if (!zahl.isEmpty()) {
            QCOMPARE(badge->text(), zahl);
            // Over the icon's top right corner, beyond it.
            const QRect icon = f.finde("aufgaben-sinnbild-symbol")->geometry();
            QCOMPARE(badge->geometry().right() + 1, icon.right() + 1 + 10);
            QCOMPARE(badge->geometry().top(), icon.top() - 7);
            QVERIFY(badge->width() >= 19 && badge->height() >= 19);
        }
    }

    // ---- start card --------------------------------------------------------

    void startKarte_data()
    {
        QTest::addColumn<QByteArray>("aufgabe");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<bool>("heute");
        QTest::addColumn<QString>("knopf");
        QTest::newRow("sick note at start, no end") << QByteArray(R"({"id":1,"schritt":"start"})") << "" << true << "Jetzt starten";
        QTest::newRow("sick note at start")
            << QByteArray(R"({"id":1,"schritt":"start","quelle_au_ende":"2026-02-27"})") << "abgelaufen am 27.02.2026" << true
            << "Jetzt starten";
        QTest::newRow("short question")
            << QByteArray(R"({"id":2,"typ":"au_frage","termin":{"datum":"2026-03-01","uhrzeit":"09:30","arzt":"Dr. Weber"}})")
            << "Sie waren beim Termin bei Dr. Weber am 01.03.2026, 09:30. Wurden Sie krankgeschrieben?" << true
            << "Jetzt antworten";
        QTest::newRow("exemption to do") << QByteArray(
            R"({"id":3,"typ":"befreiung_antrag","schritt":"frage","jahr":2026,"kasse":{"name":"MKK Musterland"}})")
                                         << "" << true << "Jetzt starten";
        QTest::newRow("exemption waiting for the association") << QByteArray(
            R"({"id":3,"typ":"befreiung_antrag","status":"wartet_vorstand","schritt":"d1","kasse":{"name":"MKK Musterland"}})")
                                                               << "" << false << "";
    }
    void startKarte()
    {
        QFETCH(QByteArray, aufgabe);
        QFETCH(QString, zeile);
        QFETCH(bool, heute);
        QFETCH(QString, knopf);
        int getippt = 0;
        auto* karte = new AufgabeStartKarte(::aufgabe(Json::parse(aufgabe.toStdString())), [&] { ++getippt; });
        m_fenster->layout()->addWidget(karte);
        QVERIFY(warteschlangeAbarbeiten());
        Fenster f(m_fenster.get());
        QVERIFY(f.sichtbar("aufgabe-start-karte"));
        QCOMPARE(karte->findChild<QWidget*>("aufgabe-start-heute") != nullptr, heute);
        if (auto* l = karte->findChild<QLabel*>("aufgabe-start-zeile"))
            QCOMPARE(l->text(), zeile);
        auto* k = karte->findChild<AufgabeKnopf*>("aufgabe-start-knopf");
        QCOMPARE(k ? k->label() : QString(), knopf);
        QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-').remove(',');
        f.bild(QStringLiteral("aufgaben-startkarte-") + name + QStringLiteral(".png"));
        QVERIFY(f.klicken("aufgabe-start-karte"));
        QCOMPARE(getippt, 1);
    }

    void startKarteDerBefreiung()
    {
        auto* karte = new AufgabeStartKarte(
            aufgabe(Json::parse(
                R"({"id":3,"typ":"befreiung_antrag","schritt":"frage","kasse":{"name":"MKK Musterland"}})")),
            [] {});
        m_fenster->layout()->addWidget(karte);
        QVERIFY(warteschlangeAbarbeiten());
        // Without a year the title ends after "Zuzahlungen".
        QVERIFY(Fenster(m_fenster.get()).mitText("Befreiung von Zuzahlungen"));
        QCOMPARE(karte->findChild<QLabel*>("aufgabe-start-kopf")->toolTip(), QStringLiteral("MKK Musterland"));
        // The exemption's own status line.
        auto* stand = karte->findChild<BefreiungStand*>("aufgabe-start-zeile");
        QVERIFY(stand);
        QCOMPARE(stand->text(), QStringLiteral("Haben Sie den Antrag schon gestellt?"));
    }

    // ---- start question ----------------------------------------------------

    void startFrage_data()
    {
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("gefragt");
        QTest::addColumn<int>("ladungen");
        QTest::addColumn<bool>("geoeffnet");
        QTest::newRow("saturday") << QDate(2026, 3, 7) << "" << 0 << false;
        QTest::newRow("sunday") << QDate(2026, 3, 8) << "" << 0 << false;
        QTest::newRow("wednesday, a public holiday") << QDate(2025, 1, 1) << "" << 1 << true;
        QTest::newRow("monday, asked today") << QDate(2026, 3, 2) << "2026-03-02" << 0 << false;
        QTest::newRow("monday, asked before") << QDate(2026, 3, 2) << "2026-02-27" << 1 << true;
    }
    void startFrage()
    {
        QFETCH(QDate, tag);
        QFETCH(QString, gefragt);
        QFETCH(int, ladungen);
        QFETCH(bool, geoeffnet);
        QVERIFY(vertraueTestAutoritaet());
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_u->uhr().setzeZeit(QDateTime(tag, QTime(9, 0)));
        if (tag.dayOfWeek() == 3)
            QVERIFY(feiertagBayern(tag));
        if (!gefragt.isEmpty())
            einstellungen().setzen(kSchluessel, gefragt);
        for (const char* p : {"/api/ergo_anfrage/mitglied.php", "/api/rad_anfrage/mitglied.php", "/api/hm_folge/mitglied.php"})
            m_u->antworte(QString::fromLatin1(p), antwort(leer()));
        Json liste = leer();
        // Not in the start window, then the exemption's opening question.
        liste["offen"].push_back(Json{{"id", 1}, {"status", "in_arbeit"}, {"schritt", "p2_au"}});
        liste["offen"].push_back(Json{{"id", 3}, {"typ", "befreiung_antrag"}, {"schritt", "frage"}});
        m_u->antworte(kPfadAufgaben, antwort(liste));
        AufgabeArten::Art art;
        art.oeffnen = [this](QWidget*, AufgabenDienst, MitgliedAufgabe a) -> QCoro::Task<std::optional<bool>> {
            m_geoeffnet << a.id;
            m_wertBeimOeffnen << einstellungen().wert(kSchluessel);
            co_return true;
        };
        AufgabeArten::setzen(QStringLiteral("befreiung_antrag"), art);
        frage();
        QCOMPARE(this->ladungen(), ladungen);
        QCOMPARE(m_geoeffnet, geoeffnet ? QList<qint64>{3} : QList<qint64>{});
        if (geoeffnet) {
            const QString heute = tag.toString(Qt::ISODate);
            QCOMPARE(m_wertBeimOeffnen, QList<QVariant>{heute});
            QCOMPARE(m_neuLaden, 1);
            // Not again that day.
            frage();
            QCOMPARE(this->ladungen(), ladungen);
        } else {
            QCOMPARE(einstellungen().wert(kSchluessel).toString(), gefragt);
        }
    }

    // A feature that brings only its card keeps the screen a kind already has; defaults never
    // replace what a feature brought.
    void artenTabelle()
    {
        int geoeffnet = 0;
        AufgabeArten::Art seite;
        seite.oeffnen = [&geoeffnet](QWidget*, AufgabenDienst, MitgliedAufgabe) -> QCoro::Task<std::optional<bool>> {
            ++geoeffnet;
            co_return true;
        };
        AufgabeArten::setzen(QStringLiteral("x_art"), seite);
        QVERIFY(AufgabeArten::bekannt(QStringLiteral("x_art")));
        AufgabeArten::Art karte;
        karte.karte = [](const MitgliedAufgabe&, std::function<void()>) -> QWidget* { return new QLabel("x"); };
        AufgabeArten::setzen(QStringLiteral("x_art"), karte);
        AufgabeArten::Art vorgabe;
        vorgabe.oeffnen = [](QWidget*, AufgabenDienst, MitgliedAufgabe) -> QCoro::Task<std::optional<bool>> {
            co_return false;
        };
        AufgabeArten::vorgeben(QStringLiteral("x_art"), vorgabe);
        QVERIFY(AufgabeArten::hatOeffner(QStringLiteral("x_art")));
        QCOMPARE(abwarten(AufgabeArten::oeffner(QStringLiteral("x_art"))(nullptr, nullptr, MitgliedAufgabe())),
                 std::optional<bool>(true));
        QCOMPARE(geoeffnet, 1);
        std::unique_ptr<QWidget> k(AufgabeArten::karte(QStringLiteral("x_art"))(MitgliedAufgabe(), {}));
        QCOMPARE(qobject_cast<QLabel*>(k.get())->text(), QString("x"));
        QVERIFY(!AufgabeArten::laden(QStringLiteral("x_art")));
        QVERIFY(!AufgabeArten::bekannt(QStringLiteral("y_art")));
    }

    void ohneStartAufgabeFragtErSpaeterWieder()
    {
        QVERIFY(vertraueTestAutoritaet());
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        for (const char* p : {"/api/ergo_anfrage/mitglied.php", "/api/rad_anfrage/mitglied.php", "/api/hm_folge/mitglied.php"})
            m_u->antworte(QString::fromLatin1(p), antwort(leer()));
        Json liste = leer();
        liste["offen"].push_back(Json{{"id", 1}, {"status", "in_arbeit"}, {"schritt", "p2_au"}});
        m_u->antworte(kPfadAufgaben, antwort(liste));
        frage();
        frage();
        QCOMPARE(ladungen(), 2);
        QVERIFY(!einstellungen().enthaelt(kSchluessel));
        QCOMPARE(m_neuLaden, 0);
    }
};

QTEST_MAIN(TestAufgabenStart)
#include "test_aufgabenstart.moc"
