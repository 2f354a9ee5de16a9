#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "l10n/AppLocalizations.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "screens/anfrage/ErgoAnfrageScreen.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "widgets/aufgaben/AufgabeArten.h"
#include "widgets/anfrage/ErgoAnfrageTeile.h"

#include <QAccessible>
#include <QVBoxLayout>
#include <QFloat16>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

MitgliedAufgabe ergoTeileAufgabe(const QByteArray& text)
{
    const auto j = json::parsen(text);
    if (!j)
        qFatal("test JSON does not parse: %s", text.constData());
    const auto a = MitgliedAufgabe::ausJson(*j);
    if (!a)
        qFatal("not a task: %s", text.constData());
    return *a;
}

const QByteArray kFuenfPraxen = R"({"id": 9, "typ": "ergo_praxis", "status": "offen", "schritt": "fertig", "praxen": [
    {"id": 1, "name": "Praxis Wartet", "status": "wartet"}, {"id": 2, "name": "Praxis Abgemeldet", "status": "abgemeldet"},
    {"id": 3, "name": "Praxis Nimmt", "status": "nimmt", "termin_datum": "2025-03-11", "termin_uhrzeit": "10:00:00"},
    {"id": 4, "name": "Praxis Voll", "status": "keine_neuen"}, {"id": 5, "name": "Praxis Liste", "status": "warteliste"}]})";

// The practice ids of the rows, top to bottom.
QStringList ergoZeilen(QWidget* w)
{
    QList<ErgoPraxisZeile*> zeilen = w->findChildren<ErgoPraxisZeile*>();
    std::sort(zeilen.begin(), zeilen.end(), [w](QWidget* a, QWidget* b) {
        return a->mapTo(w, QPoint()).y() < b->mapTo(w, QPoint()).y();
    });
    QStringList ids;
    for (QWidget* z : zeilen)
        ids << z->objectName().mid(QStringLiteral("ergo-praxis-").size());
    return ids;
}

} // namespace

class TestErgoAnfrageTeile : public QObject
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

    void karteOrdnetUndKuerzt()
    {
        int getippt = 0;
        QWidget* karte = zeigen(AufgabeArten::karte(QStringLiteral("ergo_praxis"))(ergoTeileAufgabe(kFuenfPraxen), [&] { ++getippt; }));
        QCOMPARE(karte->objectName(), QStringLiteral("aufgabe-karte-ergo_praxis-9"));
        QCOMPARE(ergoZeilen(karte), QStringList({"3", "5", "4", "2"}));
        Fenster f(karte);
        QCOMPARE(f.finde<AufgabePille>("ergo-praxen-rest")->text(), QStringLiteral("+ 1"));
        QCOMPARE(f.finde<AufgabePille>("ergo-stand-suche")->text(), QStringLiteral("Wir suchen einen Platz für Sie"));
        QCOMPARE(Fenster::text(f.finde("ergo-termin-3")), QStringLiteral("Erster Termin: Dienstag, 11.03.2025, 10:00 Uhr"));
        QVERIFY(f.finde<ErgoPraxisZeile>("ergo-praxis-3")->nimmt());
        QVERIFY(Fenster::klicken(karte));
        QCOMPARE(getippt, 1);
    }

    void standOhneGrenze()
    {
        QWidget* stand = zeigen(new ErgoStand(ergoTeileAufgabe(kFuenfPraxen), m_jetzt));
        QCOMPARE(ergoZeilen(stand), QStringList({"3", "1", "2", "4", "5"}));
        QVERIFY(!Fenster(stand).finde("ergo-praxen-rest"));
    }

    void abschlussObenAlsNimmt()
    {
        QWidget* stand = zeigen(new ErgoStand(ergoTeileAufgabe(R"({"id": 2, "typ": "ergo_praxis", "status": "erledigt",
            "praxen": [{"id": 1, "name": "A", "status": "wartet"}], "abschluss": {"praxis_id": 7, "praxis_name": "Sieben",
            "termin_datum": "2025-03-12", "begleitung": true}})"), m_jetzt));
        QCOMPARE(ergoZeilen(stand), QStringList({"7", "1"}));
        Fenster f(stand);
        QVERIFY(f.finde<ErgoPraxisZeile>("ergo-praxis-7")->nimmt());
        QVERIFY(f.finde("ergo-stand-gata"));
        QCOMPARE(Fenster::text(f.finde("ergo-termin-hinweis-7")), QStringLiteral("Wir kommen mit Ihnen."));
    }

    void terminHinweisTelefon()
    {
        QWidget* stand = zeigen(new ErgoStand(ergoTeileAufgabe(R"({"id": 2, "typ": "ergo_praxis", "status": "termin_bestaetigen",
            "praxen": [{"id": 3, "name": "A", "status": "nimmt", "termin_datum": "2025-03-01"}],
            "termin": {"schritt": "warten", "datum": "2025-03-12", "uhrzeit": "09:15", "begleitung": "telefon"}})"), m_jetzt));
        Fenster f(stand);
        QCOMPARE(Fenster::text(f.finde("ergo-termin-3")), QStringLiteral("Erster Termin: Mittwoch, 12.03.2025, 09:15 Uhr"));
        QCOMPARE(Fenster::text(f.finde("ergo-termin-hinweis-3")), AppLocalizations::get().ergoT3bText());
        QVERIFY(!f.finde("ergo-stand-suche")); // waiting for the confirmation is not the search
    }

    void zaehlerUndFrist()
    {
        QWidget* stand = zeigen(new ErgoStand(ergoTeileAufgabe(R"({"id": 2, "typ": "ergo_praxis", "status": "offen",
            "schritt": "fertig", "frist_bis": "2025-03-04", "zaehler": {"angefragt": 1, "gesamt": 1}})"), m_jetzt));
        Fenster f(stand);
        QCOMPARE(Fenster::text(f.finde("ergo-zaehler")), QStringLiteral("Wir haben die passende Praxis angeschrieben."));
        QVERIFY(Fenster::texte(f.finde("ergo-frist")).join(" ").contains(QStringLiteral("Die Therapie muss spätestens heute beginnen.")));
        QCOMPARE(f.finde<ErgoFristBand>("ergo-frist")->hintergrund(), AufgabeFarben::von().rosaFlaeche);

        QWidget* vorbei = zeigen(new ErgoStand(ergoTeileAufgabe(R"({"id": 3, "typ": "ergo_praxis", "status": "abgelaufen",
            "frist_bis": "2025-03-01"})"), m_jetzt));
        QCOMPARE(Fenster(vorbei).finde<ErgoFristBand>("ergo-frist")->hintergrund(), AufgabeFarben::von().rotFlaeche);
    }

    void karteMitFrage()
    {
        int getippt = 0;
        QWidget* karte = zeigen(ergoAufgabeKarte(ergoTeileAufgabe(R"({"id": 4, "typ": "ergo_praxis", "status": "offen",
            "fuer": {"name": "Mia"}, "termin": {"schritt": "t1", "praxis": "Praxis Ost", "datum": "2025-03-11", "uhrzeit": "08:30"}})"),
            [&] { ++getippt; }, m_jetzt));
        Fenster f(karte);
        QCOMPARE(Fenster::text(f.finde("ergo-karte-frage-ergo_praxis-4")),
                 QStringLiteral("Die Praxis Praxis Ost kann Sie am Dienstag, 11.03.2025, um 08:30 Uhr aufnehmen. Passt Ihnen dieser Termin?"));
        QCOMPARE(f.finde<AufgabeKnopf>("ergo-karte-start-ergo_praxis-4")->label(), QStringLiteral("Jetzt antworten"));
        QVERIFY(Fenster::texte(f.finde("ergo-fuer-kind")).join(" ").contains(QStringLiteral("Für Mia")));
        QVERIFY(f.klicken("ergo-karte-start-ergo_praxis-4"));
        QCOMPARE(getippt, 1);
        QVERIFY(!f.finde("ergo-praxen-rest"));
    }

    void karteAbgelehnt()
    {
        QWidget* karte = zeigen(ergoAufgabeKarte(ergoTeileAufgabe(R"({"id": 5, "typ": "ergo_praxis", "status": "abgelehnt"})"),
                                                 [] {}, m_jetzt));
        QVERIFY(Fenster::texte(karte).contains(AppLocalizations::get().ergoSelbst()));
        QVERIFY(!Fenster(karte).finde("ergo-stand-suche"));
    }

    void voKopie()
    {
        int widerrufen = 0;
        const auto gilt = ErgoVoKopie::ausJson(*json::parsen(R"({"antwort": "ja", "am": "2025-03-01T10:00:00Z"})"));
        QVERIFY(ErgoVoKopieKarte::sichtbar(gilt));
        QWidget* karte = zeigen(new ErgoVoKopieKarte(*gilt, [&] { ++widerrufen; }, false));
        Fenster f(karte);
        QVERIFY(Fenster::text(f.finde("ergo-vo-kopie-status")).contains(QStringLiteral("01.03.2025")));
        QVERIFY(f.klicken("ergo-vo-kopie-widerrufen-knopf"));
        QCOMPARE(widerrufen, 1);
        const auto weg =
            ErgoVoKopie::ausJson(*json::parsen(R"({"antwort": "ja", "widerrufen_am": "2025-03-02T10:00:00Z"})"));
        QVERIFY(ErgoVoKopieKarte::sichtbar(weg));
        QVERIFY(Fenster(zeigen(new ErgoVoKopieKarte(*weg, [] {}, false))).finde("ergo-vo-kopie-widerrufen"));
        QVERIFY(!ErgoVoKopieKarte::sichtbar(ErgoVoKopie::ausJson(*json::parsen(R"({"antwort": "ja"})"))));
        QVERIFY(!ErgoVoKopieKarte::sichtbar(
            ErgoVoKopie::ausJson(*json::parsen(R"({"antwort": "nein", "am": "2025-03-01"})"))));
        QVERIFY(!ErgoVoKopieKarte::sichtbar(std::nullopt));
    }

    void kaestchen()
    {
        bool an = false;
        ErgoKaestchen* k = nullptr;
        k = new ErgoKaestchen(QStringLiteral("Vormittags"), QStringLiteral("8 bis 12 Uhr"), false, [&] {
            an = !an;
            k->setAngehakt(an);
        });
        zeigen(k);
        QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(k);
        QCOMPARE(ai->role(), QAccessible::CheckBox);
        QVERIFY(!ai->state().checked);
        QVERIFY(k->isEnabled());
        QVERIFY(k->height() >= 68);
        QTest::mouseClick(k, Qt::LeftButton, {}, k->rect().center());
        QVERIFY(an);
        QVERIFY(k->isChecked());
        QVERIFY(ai->state().checked);
        QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(k->width() - 5, k->height() / 2));
        QVERIFY(!an);
        QVERIFY(!k->isChecked());
        // Without a tap action the row does not react.
        k->setTippen({});
        QVERIFY(!k->isEnabled());
        QVERIFY(ai->state().disabled);
        QTest::mouseClick(k, Qt::LeftButton, {}, k->rect().center());
        QVERIFY(!an);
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
        m_fenster->setAutoFillBackground(true);
        QPalette p = m_fenster->palette();
        p.setColor(QPalette::Window, AufgabeFarben::von().hintergrund);
        m_fenster->setPalette(p);
        zeigen(ergoAufgabeKarte(ergoTeileAufgabe(kFuenfPraxen), [] {}, m_jetzt));
        zeigen(ergoAufgabeKarte(ergoTeileAufgabe(R"({"id": 4, "typ": "ergo_praxis", "status": "offen", "fuer": {"name": "Mia"},
            "frist_bis": "2025-03-06", "schritt": "f2"})"), [] {}, m_jetzt));
        zeigen(new ErgoKaestchen(QStringLiteral("Vormittags"), QStringLiteral("8 bis 12 Uhr"), true, [] {}));
        zeigen(new ErgoKaestchen(QStringLiteral("Abends"), std::nullopt, false, [] {}));
        m_fenster->resize(420, m_fenster->sizeHint().height());
        QCoreApplication::processEvents();
        QVERIFY(bildSpeichern(m_fenster.get(), QStringLiteral("ergo-karten-%1.png").arg(dunkel ? "dunkel" : "hell")));
    }
};

QTEST_MAIN(TestErgoAnfrageTeile)
#include "test_ergoanfrageteile.moc"
