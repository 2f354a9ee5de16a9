#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "l10n/AppLocalizations.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "widgets/anfrage/RadAnfrageTeile.h"

#include <QFloat16>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

MitgliedAufgabe radTeileAufgabe(const QByteArray& text)
{
    const auto j = json::parsen(text);
    if (!j)
        qFatal("test JSON does not parse: %s", text.constData());
    const auto a = MitgliedAufgabe::ausJson(*j);
    if (!a)
        qFatal("not a task: %s", text.constData());
    return *a;
}

// 1 gives the appointment, 2 and 3 cannot, the rest wait; in this server order.
const QByteArray kSiebenPraxen = R"({"id": 7, "typ": "radiologie_termin", "status": "in_arbeit", "schritt": "suche",
    "ue": {"zustand": "ja"}, "untersuchung": {"art": "CT"}, "praxen": [
    {"id": 11, "name": "P11", "status": "wartet"}, {"id": 12, "name": "P12", "status": "nicht_moeglich"},
    {"id": 13, "name": "P13", "status": "wartet"}, {"id": 14, "name": "P14", "status": "termin"},
    {"id": 15, "name": "P15", "status": "wartet"}, {"id": 16, "name": "P16", "status": "nicht_moeglich"},
    {"id": 17, "name": "P17", "status": "wartet"}]})";

QStringList radZeilen(QWidget* w)
{
    QList<RadPraxisZeile*> zeilen = w->findChildren<RadPraxisZeile*>();
    std::sort(zeilen.begin(), zeilen.end(),
              [w](QWidget* a, QWidget* b) { return a->mapTo(w, QPoint()).y() < b->mapTo(w, QPoint()).y(); });
    QStringList ids;
    for (QWidget* z : zeilen)
        ids << z->objectName().mid(QStringLiteral("rad-praxis-").size());
    return ids;
}

} // namespace

class TestRadAnfrageTeile : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_fenster;
    const QDateTime m_jetzt{QDate(2025, 3, 4), QTime(10, 0)};

    QWidget* zeigen(QWidget* w)
    {
        m_fenster->layout()->addWidget(w);
        m_fenster->adjustSize();
        QCoreApplication::processEvents();
        return w;
    }
    Fenster fenster() const { return Fenster(m_fenster.get()); }
    bool hat(const char* key) const { return m_fenster->findChild<QWidget*>(QString::fromLatin1(key)) != nullptr; }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void init()
    {
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(420, 600);
        new QVBoxLayout(m_fenster.get());
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }
    void cleanup()
    {
        themaSetzen(false);
        m_fenster.reset();
    }

    void karteZeigtVierZeilen()
    {
        bool getippt = false;
        zeigen(new RadAufgabeKarte(
            radTeileAufgabe(kSiebenPraxen), [&] { getippt = true; }, m_jetzt));
        QCOMPARE(radZeilen(m_fenster.get()), QStringList({"14", "12", "16", "11"}));
        QCOMPARE(fenster().finde<AufgabePille>("rad-praxen-rest")->text(), QStringLiteral("+ 3"));
        QVERIFY(fenster().klicken("aufgabe-karte-radiologie_termin-7"));
        QVERIFY(getippt);
    }

    void standZeigtAlle()
    {
        zeigen(new RadStand(radTeileAufgabe(kSiebenPraxen), m_jetzt));
        QCOMPARE(radZeilen(m_fenster.get()), QStringList({"14", "11", "12", "13", "15", "16", "17"}));
        QVERIFY(!hat("rad-praxen-rest"));
        QCOMPARE(fenster().finde<AufgabePille>("rad-stand-suche")->text(),
                 QStringLiteral("Wir suchen einen Termin für Sie"));
    }

    void termin_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("pille");
        QTest::newRow("gestern") << "2025-03-03"
                                 << "rad-stand-gata";
        QTest::newRow("heute") << "2025-03-04"
                               << "rad-stand-termin";
    }
    void termin()
    {
        QFETCH(QString, datum);
        QFETCH(QString, pille);
        Json j = Json::parse(R"({"id": 8, "typ": "radiologie_termin", "status": "in_arbeit", "schritt": "suche",
            "antworten": {"begleitung": true, "begleitung_art": ["weg"]}, "zaehler": {"angefragt": 2, "gesamt": 5},
            "ueberweisung": {"ausgestellt_am": "2025-02-20"}, "termin": {"praxis_name": "Radiologie Mitte"}})");
        j["termin"]["datum"] = datum.toStdString();
        const QByteArray text = QByteArray::fromStdString(j.dump());
        zeigen(new RadStand(radTeileAufgabe(text), m_jetzt));
        QVERIFY(hat(qPrintable(pille)));
        QCOMPARE(fenster().finde<AufgabePille>(pille)->text(), pille == QLatin1String("rad-stand-gata")
                                                                   ? QStringLiteral("Fertig")
                                                                   : QStringLiteral("Sie haben einen Termin"));
        // No time: both separators stay before " Uhr".
        QVERIFY(Fenster::text(fenster().finde("rad-termin-zeit")).endsWith(QStringLiteral(",  Uhr")));
        QVERIFY(!hat("rad-termin-adresse"));
        QVERIFY(hat("rad-mitbringen"));
        QCOMPARE(Fenster::text(fenster().finde("rad-begleitung-arten")), QStringLiteral("Hilfe auf dem Weg"));
        // Booked: no longer searching, so neither counter nor referral date.
        QVERIFY(!hat("rad-zaehler"));
        QVERIFY(!hat("rad-ueberweisung-vom"));
        // The booked practice is not in the list: its own row leads.
        QCOMPARE(radZeilen(m_fenster.get()), QStringList{"0"});
    }

    void sucheZeigtZaehlerUndUeberweisung()
    {
        zeigen(new RadStand(radTeileAufgabe(R"({"id": 9, "typ": "radiologie_termin", "status": "in_arbeit",
            "schritt": "suche", "untersuchung": {"art": "MRT"}, "zaehler": {"angefragt": 2, "gesamt": 5},
            "ueberweisung": {"ausgestellt_am": "2025-02-20"}})"),
                            m_jetzt));
        QCOMPARE(Fenster::text(fenster().finde("rad-zaehler")),
                 QStringLiteral("Wir haben schon 2 von 5 Radiologie-Praxen angeschrieben, die MRT machen."));
        QVERIFY(Fenster::texte(fenster().finde("rad-ueberweisung-vom"))
                    .contains(QStringLiteral("Überweisung vom 20.02.2025")));
    }

    void startKarte_data()
    {
        QTest::addColumn<QByteArray>("aufgabe");
        QTest::addColumn<bool>("frage");
        QTest::newRow("Frage") << QByteArray(
            R"({"id": 5, "typ": "radiologie_termin", "status": "offen", "schritt": "f1",
            "fuer": {"name": "Lena"}})")
                               << true;
        QTest::newRow("Termin") << QByteArray(R"({"id": 5, "typ": "radiologie_termin", "status": "in_arbeit",
            "schritt": "suche", "termin": {"praxis_name": "Radiologie Mitte", "datum": "2025-03-10", "uhrzeit": "08:15"}})")
                                << false;
    }
    void startKarte()
    {
        QFETCH(QByteArray, aufgabe);
        QFETCH(bool, frage);
        int getippt = 0;
        zeigen(new RadStartKarte(
            radTeileAufgabe(aufgabe), [&] { ++getippt; }, m_jetzt));
        QCOMPARE(Fenster::text(fenster().finde("aufgabe-start-kopf")), QStringLiteral("Überweisung zur Radiologie"));
        QCOMPARE(hat("aufgabe-start-heute"), frage);
        if (frage) {
            QVERIFY(hat("rad-fuer-kind"));
            AufgabeKnopf* start = nullptr;
            for (AufgabeKnopf* k : m_fenster->findChildren<AufgabeKnopf*>())
                if (k->label() == QStringLiteral("Jetzt starten"))
                    start = k;
            QVERIFY(Fenster::klicken(start));
            QCOMPARE(getippt, 1);
        } else {
            QCOMPARE(Fenster::text(fenster().finde("rad-termin-kurz")),
                     QStringLiteral("Montag, 10.03.2025, 08:15 Uhr · Radiologie Mitte"));
            QVERIFY(radZeilen(m_fenster.get()).isEmpty());
        }
        QVERIFY(fenster().klicken("aufgabe-start-karte"));
        QCOMPARE(getippt, frage ? 2 : 1);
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
        m_fenster->resize(420, 900);
        zeigen(new RadAufgabeKarte(
            radTeileAufgabe(kSiebenPraxen), [] {}, m_jetzt));
        zeigen(new RadStartKarte(
            radTeileAufgabe(R"({"id": 5, "typ": "radiologie_termin", "status": "offen",
            "schritt": "f2", "fuer": {"name": "Lena"}})"),
            [] {}, m_jetzt));
        QVERIFY(stillAbwarten([] { return true; }));
        QVERIFY(bildSpeichern(m_fenster.get(), QStringLiteral("rad-karten-%1.png").arg(dunkel ? "dunkel" : "hell")));
    }
};

QTEST_MAIN(TestRadAnfrageTeile)
#include "test_radanfrageteile.moc"
