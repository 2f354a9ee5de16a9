#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "l10n/AppLocalizations.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "screens/anfrage/HmFolgeScreen.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "widgets/aufgaben/AufgabeArten.h"
#include "widgets/aufgaben/AufgabeStartKarte.h"
#include "widgets/anfrage/HmFolgeTeile.h"

#include <QFloat16>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

MitgliedAufgabe hmTeilAufgabe(const QByteArray& text)
{
    const auto j = json::parsen(text);
    const auto a = j ? MitgliedAufgabe::ausHm(*j) : std::nullopt;
    if (!a)
        qFatal("not a remedy task: %s", text.constData());
    return *a;
}

const QByteArray kTermin = R"({"id":5,"status":"termin","bereich_kurz":"ergo","arzt":{"name":"Dr. Weiß"},
    "termin":{"datum":"2026-03-05","uhrzeit":"10:30:00","begleitung":true}})";
const QByteArray kRezeptDa = R"({"id":6,"status":"rezept_da","bereich_kurz":"ergo",
    "termin":{"datum":"2026-03-05","uhrzeit":"10:30:00"}})";

} // namespace

class TestHmFolgeTeile : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_fenster;
    int m_geoeffnet = 0;

    Fenster fenster() const { return Fenster(m_fenster.get()); }
    QWidget* zeigen(QWidget* w)
    {
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(460, 700);
        auto* l = new QVBoxLayout(m_fenster.get());
        l->addWidget(w);
        l->addStretch(1);
        m_fenster->show();
        if (!QTest::qWaitForWindowExposed(m_fenster.get()))
            qWarning("window not exposed");
        return w;
    }
    std::function<void()> oeffnen()
    {
        return [this] { ++m_geoeffnet; };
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
        HmFolgeScreen::eintragen();
        m_geoeffnet = 0;
    }
    void cleanup()
    {
        themaSetzen(false);
        m_fenster.reset();
    }

    void aufgabeKarteMitFrage_data()
    {
        QTest::addColumn<QByteArray>("aufgabe");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QString>("knopf");
        QTest::newRow("f1") << QByteArray(R"({"id":3,"status":"wartet","schritt":"f1","bereich_kurz":"physio"})")
                            << "Sollen wir den Termin für Sie vereinbaren?"
                            << "Jetzt starten";
        QTest::newRow("f2") << QByteArray(R"({"id":3,"status":"wartet","schritt":"f2","bereich_kurz":"physio"})")
                            << "Brauchen Sie uns bei dem Termin?"
                            << "Weitermachen";
    }
    void aufgabeKarteMitFrage()
    {
        QFETCH(QByteArray, aufgabe);
        // The registry hands out the kind's own card.
        zeigen(AufgabeArten::karte(QStringLiteral("hm_folge"))(hmTeilAufgabe(aufgabe), oeffnen()));
        QVERIFY(fenster().sichtbar("aufgabe-karte-hm_folge-3"));
        QCOMPARE(Fenster::text(fenster().finde("hm-karten-kopf")), QStringLiteral("Neues Rezept für Physiotherapie"));
        QTEST(Fenster::text(fenster().finde("hm-karte-frage-hm_folge-3")), "frage");
        QTEST(fenster().finde<AufgabeKnopf>("hm-karte-start-hm_folge-3")->label(), "knopf");
        QVERIFY(fenster().klicken("hm-karte-start-hm_folge-3"));
        QCOMPARE(m_geoeffnet, 1);
        QVERIFY(fenster().klicken("aufgabe-karte-hm_folge-3"));
        QCOMPARE(m_geoeffnet, 2);
    }

    void aufgabeKarteOhneFrage()
    {
        // Finished without appointment and without a yes at f1: only the result as a quiet line.
        zeigen(
            new HmAufgabeKarte(hmTeilAufgabe(R"({"id":4,"status":"erledigt","grund":"neue_verordnung"})"), oeffnen()));
        QVERIFY(!m_fenster->findChild<HmStand*>());
        QVERIFY(Fenster::texte(m_fenster.get()).contains(QStringLiteral("Das neue Rezept ist schon eingetragen.")));
        cleanup();
        zeigen(new HmAufgabeKarte(hmTeilAufgabe(R"({"id":4,"status":"erledigt","antworten":{"termin":true},
            "ergebnis":{"art":"fortsetzung","alt":10,"neu":1}})"),
                                  oeffnen()));
        QVERIFY(fenster().sichtbar("hm-stand"));
        QCOMPARE(Fenster::text(fenster().finde("hm-stand-ergebnis")),
                 QStringLiteral("Das neue Rezept ist eingetragen: 10 → 1 Sitzung."));
        QCOMPARE(fenster().finde<HmStandZeile>("hm-stand-rezept")->punkt(), HmPunkt::fertig);
    }

    void startKarte()
    {
        zeigen(new AufgabeStartKarte(hmTeilAufgabe(kTermin), oeffnen()));
        QVERIFY(fenster().sichtbar("aufgabe-start-karte"));
        QVERIFY(fenster().sichtbar("hm-stand-termin-pille"));
        QCOMPARE(fenster().finde<AufgabePille>("hm-stand-termin-pille")->text(),
                 QStringLiteral("Sie haben einen Termin"));
        QCOMPARE(Fenster::text(fenster().finde("hm-stand-kurz")),
                 QStringLiteral("Donnerstag, 05.03.2026, 10:30 Uhr · Dr. Weiß"));
        QVERIFY(!m_fenster->findChild<QWidget*>(QStringLiteral("aufgabe-start-heute")));
        QVERIFY(fenster().klicken("aufgabe-start-karte"));
        QCOMPARE(m_geoeffnet, 1);
        cleanup();

        zeigen(new HmStartKarte(hmTeilAufgabe(kRezeptDa), oeffnen()));
        QVERIFY(!m_fenster->findChild<QWidget*>(QStringLiteral("hm-stand-termin-pille")));
        QVERIFY(!m_fenster->findChild<QWidget*>(QStringLiteral("hm-stand-praxis")));
        QCOMPARE(fenster().finde<HmStandZeile>("hm-stand-rezept")->punkt(), HmPunkt::laeuft);
        QCOMPARE(fenster().finde<HmStandZeile>("hm-stand-rezept")->symbol()->icon(), QStringLiteral("more_horiz"));
        cleanup();

        zeigen(new HmStartKarte(hmTeilAufgabe(R"({"id":7,"status":"frage_rezept","frage":"f5","fuer":{"name":"Mia"}})"),
                                oeffnen()));
        QVERIFY(fenster().sichtbar("aufgabe-start-heute"));
        QVERIFY(fenster().sichtbar("hm-fuer-kind"));
        QCOMPARE(Fenster::text(fenster().finde("hm-start-frage")), QStringLiteral("Bitte laden Sie das Rezept hoch."));
        const QList<AufgabeKnopf*> knoepfe = m_fenster->findChildren<AufgabeKnopf*>();
        QCOMPARE(knoepfe.size(), 1);
        QCOMPARE(knoepfe.first()->label(), QStringLiteral("Weitermachen"));
        m_geoeffnet = 0;
        QVERIFY(Fenster::klicken(knoepfe.first()));
        QCOMPARE(m_geoeffnet, 1);
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("hell") << false;
        QTest::newRow("dunkel") << true;
    }
    void bilder()
    {
        QFETCH(bool, dunkel);
        themaSetzen(dunkel);
        auto* spalte = new QWidget;
        auto* l = new QVBoxLayout(spalte);
        l->addWidget(new HmStartKarte(hmTeilAufgabe(kTermin), oeffnen()));
        l->addWidget(new HmAufgabeKarte(hmTeilAufgabe(R"({"id":8,"status":"wartet","schritt":"f2","fuer":{"name":"Mia"},
            "bereich":"Krankengymnastik"})"),
                                        oeffnen()));
        l->addWidget(new HmAufgabeKarte(hmTeilAufgabe(kTermin), oeffnen()));
        zeigen(spalte);
        m_fenster->resize(460, 1100);
        QVERIFY(stillAbwarten([] { return true; }));
        QVERIFY(bildSpeichern(
            m_fenster.get(),
            QStringLiteral("hm-folge-karten-%1.png").arg(dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell"))));
    }
};

QTEST_MAIN(TestHmFolgeTeile)
#include "test_hmfolgeteile.moc"
