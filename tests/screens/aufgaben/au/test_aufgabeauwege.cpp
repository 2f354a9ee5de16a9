#include "AuWegeBuehne.h"
#include "Bildschirmfoto.h"
#include "l10n/AppLocalizations.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QRegularExpression>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString schritt = QStringLiteral("schritt");

QStringList schluesselVon(const Json& body)
{
    QStringList k;
    for (auto it = body.begin(); it != body.end(); ++it)
        k << QString::fromStdString(it.key());
    return k;
}

Json filiale(int id, const char* name, std::optional<std::pair<double, double>> lage = std::nullopt)
{
    Json f{{"id", id}, {"name", name}, {"strasse", "Leopoldstr. 1"}, {"plz", "80802"}, {"ort", "München"}};
    if (lage) {
        f["lat"] = lage->first;
        f["lon"] = lage->second;
    }
    return f;
}

Json filialen(const QList<Json>& liste)
{
    Json a = Json::array();
    for (const Json& f : liste)
        a.push_back(f);
    return Json{{"success", true}, {"filialen", a}};
}

const Json porto{{"success", true}, {"porto", {{"standardbrief_cent", 95}, {"einschreiben_cent", 360}}}};

} // namespace

class TestAufgabeAuWege : public QObject
{
    Q_OBJECT

    AuWegeBuehne m_b;

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void cleanupTestCase()
    {
        AppLocalizations::setCurrent(nullptr);
        Dienste::zuruecksetzen();
    }
    void init()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        themaSetzen(false);
        QVERIFY(m_b.aufbauen());
    }
    void cleanup() { m_b.abbauen(); }

    // ---- in person ----------------------------------------------------------------

    void nummern_data()
    {
        QTest::addColumn<Json>("stelle");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("nur BG") << Json{{"typ", "jobcenter"}, {"bg_nummer", "83501BG0045127"}}
                                << QStringLiteral("Ihre Nummer: BG-Nummer 83501BG0045127");
        QTest::newRow("beide") << Json{{"typ", "jobcenter"}, {"bg_nummer", "B7"}, {"kundennummer", "K9"}}
                               << QStringLiteral("Ihre Nummer: Kundennummer K9 und BG-Nummer B7");
        QTest::newRow("keine") << Json{{"typ", "jobcenter"}} << QString();
    }
    void nummern()
    {
        QFETCH(Json, stelle);
        QFETCH(QString, zeile);
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("pe6_angekommen", {{"weg", "personal"}, {"institution", stelle}})));
        QCOMPARE(m_b.da("aufgabe-pe6-nummer"), !zeile.isEmpty());
        if (!zeile.isEmpty())
            QVERIFY2(m_b.zeigt(zeile), qPrintable(m_b.texte().join(" | ")));
        // Without a name the kind names the institution.
        QVERIFY(m_b.zeigt(QStringLiteral("Jobcenter")));
    }

    void ankunft_data()
    {
        QTest::addColumn<bool>("mitLage");
        QTest::addColumn<bool>("hinweis");
        QTest::addColumn<QString>("distanz");
        QTest::newRow("ohne Lage der Stelle") << false << false << QString();
        QTest::newRow("mit Lage der Stelle") << true << true << QStringLiteral("1073");
    }
    void ankunft()
    {
        QFETCH(bool, mitLage);
        QFETCH(bool, hinweis);
        QFETCH(QString, distanz);
        Json stelle{{"typ", "jobcenter"}, {"name", "Jobcenter Mitte"}};
        if (mitLage) {
            stelle["lat"] = 48.1366;
            stelle["lon"] = 11.5479;
        }
        // The member stands 1 km north-east of it.
        m_b.ort().setzePunkt(GeoPunkt{48.1450, 11.5550});
        m_b.skript(schritt, {AuWegeBuehne::antwort(AuWegeBuehne::aufgabe("pe7_eingeworfen", {{"weg", "personal"}}))});
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("pe6_angekommen", {{"weg", "personal"}, {"institution", stelle}})));
        QCOMPARE(m_b.da("aufgabe-ort-hinweis"), hinweis);
        QVERIFY(m_b.klicken("aufgabe-pe6"));
        QVERIFY(m_b.warten(schritt, 1));
        const Json body = m_b.gesendet(schritt).first();
        QCOMPARE(json::text(body, "schritt"), std::optional<QString>("pe6_angekommen"));
        QCOMPARE(body.contains("distanz_m"), !distanz.isEmpty());
        if (!distanz.isEmpty())
            QCOMPARE(QString::number(json::ganzzahl(body, "distanz_m").value_or(-1)), distanz);
        QCOMPARE(m_b.ort().fragen(), mitLage ? 1 : 0);
        QCOMPARE(m_b.steuerung().ansichtSchluessel(), QStringLiteral("pe7_eingeworfen"));
    }

    void einwurf_data()
    {
        QTest::addColumn<bool>("direkt");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("links");
        QTest::addColumn<QString>("gesendet");
        QTest::newRow("im Umschlag") << false << QStringLiteral("Werfen Sie den Umschlag ein")
                                     << QStringLiteral("✓ in den Umschlag") << QStringLiteral("umschlag");
        QTest::newRow("direkt") << true << QStringLiteral("Werfen Sie das Blatt ein")
                                << QStringLiteral("✓ in den Briefkasten") << QStringLiteral("direkt");
    }
    void einwurf()
    {
        QFETCH(bool, direkt);
        QFETCH(QString, titel);
        QFETCH(QString, links);
        QFETCH(QString, gesendet);
        m_b.skript(schritt, {AuWegeBuehne::antwort(AuWegeBuehne::aufgabe(
                                "pe7_eingeworfen", {{"weg", "personal"}, {"status", "erledigt"}}))});
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("pe7_eingeworfen", {{"weg", "personal"}})));
        // The envelope is the starting choice.
        QVERIFY(m_b.da("aufgabe-umschlag-aufschrift"));
        QVERIFY(m_b.da("aufgabe-radio-an"));
        if (direkt)
            QVERIFY(m_b.klicken("aufgabe-pe7-direkt"));
        QCOMPARE(m_b.titel(), titel);
        QCOMPARE(m_b.da("aufgabe-umschlag-aufschrift"), !direkt);
        QCOMPARE(m_b.pillen("aufgabe-muster").value(0), links);
        QCOMPARE(m_b.finde("aufgabe-pe7-direkt")->findChild<QWidget*>("aufgabe-radio-an") != nullptr, direkt);
        QVERIFY(m_b.da("aufgabe-nichts-aufs-blatt"));
        QVERIFY(m_b.da("aufgabe-foto-pe7_eingeworfen"));
        QVERIFY(m_b.bild(direkt ? "aufgabeauwege-pe7-direkt" : "aufgabeauwege-pe7-umschlag"));
        QVERIFY(m_b.klicken("aufgabe-pe7"));
        QVERIFY(m_b.warten(schritt, 1));
        const Json body = m_b.gesendet(schritt).first();
        QCOMPARE(json::text(body, "einwurf"), std::optional<QString>(gesendet));
        QCOMPARE(json::text(body, "schritt"), std::optional<QString>("pe7_eingeworfen"));
    }

    // ---- branches ---------------------------------------------------------------------

    void siebenFilialenOhneLage()
    {
        m_b.skript("filialen", {filialen({filiale(1, "Post Zentrum"), filiale(2, "Agentur Schwabing"),
                                          filiale(3, "Laden Gärtnerplatz"), filiale(4, "Bahnhof"),
                                          filiale(5, "Kiosk Nord"), filiale(6, "Eck-Laden"),
                                          filiale(7, "Markt Süd")})});
        m_b.skript(schritt, {AuWegeBuehne::antwort(AuWegeBuehne::aufgabe("po6a_umschlag"))});
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("po6a_filiale")));
        QVERIFY(m_b.bis([this] { return m_b.da("aufgabe-filiale-2"); }));
        QCOMPARE(m_b.schluessel("aufgabe-filiale-"),
                 (QStringList{"aufgabe-filiale-2", "aufgabe-filiale-4", "aufgabe-filiale-6", "aufgabe-filiale-5",
                              "aufgabe-filiale-3"}));
        QCOMPARE(m_b.titel(), QStringLiteral("Gehen Sie zur nächsten Postfiliale"));

        // A pick goes out as it is, without a position.
        QVERIFY(m_b.klicken("aufgabe-filiale-5"));
        QVERIFY(qobject_cast<AufgabeFlaeche*>(m_b.finde("aufgabe-filiale-5"))->hintergrund() ==
                AufgabeFarben::von().rosaFlaeche);
        QVERIFY(m_b.klicken("aufgabe-in-filiale"));
        QVERIFY(m_b.warten(schritt, 1));
        const Json body = m_b.gesendet(schritt).first();
        QCOMPARE(json::ganzzahl(body, "filiale_id"), std::optional<qint64>(5));
        QVERIFY(!body.contains("distanz_m"));
        QCOMPARE(m_b.gesendet("filialen").size(), 1);
    }

    void lageFragenLoeschtWahl()
    {
        m_b.skript("filialen", {filialen({filiale(1, "Post Zentrum"), filiale(2, "Agentur Schwabing")})});
        m_b.skript(schritt, {AuWegeBuehne::antwort(AuWegeBuehne::aufgabe("po7_vorne"))});
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("po11_filiale")));
        QVERIFY(m_b.bis([this] { return m_b.da("aufgabe-filiale-1"); }));
        QCOMPARE(m_b.titel(), QStringLiteral("Gehen Sie mit dem Umschlag zur nächsten Postfiliale"));
        QVERIFY(m_b.klicken("aufgabe-filiale-1"));
        // The desktop knows no position: the surface stays with its note.
        QVERIFY(m_b.klicken("aufgabe-wo-bin-ich"));
        QVERIFY(m_b.bis([this] { return m_b.da("aufgabe-ort-nicht"); }));
        QVERIFY(m_b.zeigt(QStringLiteral("Der Ort ist nicht verfügbar. Die Liste steht nach Namen.")));
        QVERIFY(m_b.klicken("aufgabe-in-filiale"));
        QVERIFY(m_b.warten(schritt, 1));
        const Json body = m_b.gesendet(schritt).first();
        QCOMPARE(schluesselVon(body), (QStringList{"action", "id", "schritt"}));
        QCOMPARE(json::text(body, "schritt"), std::optional<QString>("po11_filiale"));
    }

    void sortiertNachEntfernung()
    {
        // Two with a position (the nearer first), then the rest by name.
        m_b.skript("filialen", {filialen({filiale(1, "Zeitschriften Huber", std::pair{48.1652, 11.5701}),
                                          filiale(2, "Post Zentrum"), filiale(3, "Agentur Nord"),
                                          filiale(4, "Postfiliale Leopoldstraße", std::pair{48.1612, 11.5858})})});
        m_b.skript(schritt, {AuWegeBuehne::antwort(AuWegeBuehne::aufgabe("po6a_umschlag"))});
        m_b.ort().setzePunkt(GeoPunkt{48.1617, 11.5863});
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("po6a_filiale")));
        QVERIFY(m_b.bis([this] { return m_b.da("aufgabe-filiale-1"); }));
        QVERIFY(m_b.klicken("aufgabe-wo-bin-ich"));
        QVERIFY(m_b.bis([this] { return !m_b.da("aufgabe-wo-bin-ich"); }));
        QCOMPARE(m_b.schluessel("aufgabe-filiale-"),
                 (QStringList{"aufgabe-filiale-4", "aufgabe-filiale-1", "aufgabe-filiale-3", "aufgabe-filiale-2"}));
        QVERIFY2(m_b.zeigt(QStringLiteral("67 m · Leopoldstr. 1, 80802 München")), qPrintable(m_b.texte().join(" | ")));
        QVERIFY(m_b.zeigt(QStringLiteral("1,3 km · Leopoldstr. 1, 80802 München")));
        QVERIFY(m_b.bild("aufgabeauwege-filialen-sortiert"));
        // Nothing picked: the nearest goes out with its distance.
        QVERIFY(m_b.klicken("aufgabe-in-filiale"));
        QVERIFY(m_b.warten(schritt, 1));
        const Json body = m_b.gesendet(schritt).first();
        QCOMPARE(json::ganzzahl(body, "filiale_id"), std::optional<qint64>(4));
        QCOMPARE(json::ganzzahl(body, "distanz_m"), std::optional<qint64>(67));
    }

    void filialenFehlgeschlagen()
    {
        m_b.skript("filialen", {nullptr});
        m_b.skript(schritt, {AuWegeBuehne::antwort(AuWegeBuehne::aufgabe("po6a_umschlag"))});
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("po6a_filiale")));
        QVERIFY(m_b.bis([this] { return m_b.gesendet("filialen").size() == 1; }));
        QVERIFY(m_b.zeigt(QStringLiteral("Keine Filiale gefunden.")));
        QVERIFY(m_b.klicken("aufgabe-in-filiale"));
        QVERIFY(m_b.warten(schritt, 1));
        QCOMPARE(schluesselVon(m_b.gesendet(schritt).first()), (QStringList{"action", "id", "schritt"}));
        QCOMPARE(m_b.steuerung().ansichtSchluessel(), QStringLiteral("po6a_umschlag"));
        // Asked once for the screen's life, also after it failed.
        QCOMPARE(m_b.gesendet("filialen").size(), 1);
    }

    // ---- post -----------------------------------------------------------------------------

    void portoEinmal()
    {
        m_b.skript("porto", {porto});
        m_b.skript(schritt, {AuWegeBuehne::antwort(AuWegeBuehne::aufgabe("po13_abgegeben", {{"versandart", "einschreiben"}}))});
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("po12_versandart")));
        QVERIFY(m_b.bis([this] { return m_b.da("aufgabe-einschreiben-preis"); }));
        QVERIFY(m_b.texte().contains(QStringLiteral("3,60\u00a0€")) || m_b.texte().contains(QStringLiteral("3,60 €")));
        QVERIFY(m_b.bild("aufgabeauwege-po12"));
        QVERIFY(m_b.klicken("aufgabe-einschreiben"));
        QVERIFY(m_b.warten(schritt, 1));
        QCOMPARE(json::text(m_b.gesendet(schritt).first(), "versandart"), std::optional<QString>("einschreiben"));
        QVERIFY(m_b.da("aufgabe-preis"));
        // Rebuilds of the hand-in view ask nothing more.
        QVERIFY(Fenster::tippen(m_b.finde("aufgabe-sendungsnummer"), QStringLiteral("RR")));
        m_b.seite().aktualisieren();
        m_b.seite().aktualisieren();
        QCOMPARE(m_b.gesendet("porto").size(), 1);
    }

    void portoFehlt()
    {
        m_b.skript("porto", {nullptr});
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("po13_abgegeben", {{"versandart", "standard"}})));
        QVERIFY(m_b.bis([this] { return m_b.gesendet("porto").size() == 1; }));
        QVERIFY(m_b.ruhe());
        QVERIFY(!m_b.da("aufgabe-preis"));
        QVERIFY(m_b.zeigt(QStringLiteral("Einfach")));
    }

    void abgabe_data()
    {
        QTest::addColumn<QString>("versandart");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QStringList>("felder");
        QTest::addColumn<QString>("nummer");
        const QStringList ohne{"action", "id", "schritt"};
        QTest::newRow("Einschreiben mit Nummer") << "einschreiben" << "  RR123456785DE " << QStringList{"sendungsnummer", "action", "id", "schritt"} << "RR123456785DE";
        QTest::newRow("Einschreiben nur Leerzeichen") << "einschreiben" << "   " << ohne << QString();
        QTest::newRow("Einschreiben leer") << "einschreiben" << QString() << ohne << QString();
        QTest::newRow("Standardbrief") << "standard" << QString() << ohne << QString();
    }
    void abgabe()
    {
        QFETCH(QString, versandart);
        QFETCH(QString, eingabe);
        QFETCH(QStringList, felder);
        QFETCH(QString, nummer);
        m_b.skript("porto", {porto});
        m_b.skript(schritt, {AuWegeBuehne::antwort(AuWegeBuehne::aufgabe(
                                "po13_abgegeben", {{"versandart", json::s(versandart)}, {"status", "erledigt"}}))});
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("po13_abgegeben", {{"versandart", json::s(versandart)}})));
        QVERIFY(m_b.bis([this] { return m_b.da("aufgabe-preis"); }));
        auto* feld = m_b.finde<QLineEdit>("aufgabe-sendungsnummer");
        QVERIFY(feld);
        const bool einschreiben = versandart == QLatin1String("einschreiben");
        QVERIFY(m_b.bild(QStringLiteral("aufgabeauwege-po13-") + versandart));
        QCOMPARE(Fenster::sichtbar(feld), einschreiben);
        QCOMPARE(m_b.da("aufgabe-foto-po13_abgegeben"), einschreiben);
        if (!eingabe.isEmpty())
            QVERIFY(Fenster::tippen(feld, eingabe));
        QVERIFY(m_b.klicken("aufgabe-po13"));
        QVERIFY(m_b.warten(schritt, 1));
        const Json body = m_b.gesendet(schritt).first();
        QCOMPARE(schluesselVon(body), felder);
        if (!nummer.isEmpty())
            QCOMPARE(json::text(body, "sendungsnummer"), std::optional<QString>(nummer));
    }

    void umschlag_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("gesendet");
        QTest::newRow("hat einen") << "aufgabe-umschlag-hat" << "hat";
        QTest::newRow("aus der Filiale") << "aufgabe-umschlag-filiale" << "filiale";
    }
    void umschlag()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, gesendet);
        m_b.skript(schritt, {AuWegeBuehne::antwort(AuWegeBuehne::aufgabe("po7_vorne"))});
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("po6_umschlag")));
        QVERIFY(m_b.da("aufgabe-anderer-weg"));
        QVERIFY(m_b.klicken(knopf));
        QVERIFY(m_b.warten(schritt, 1));
        QCOMPARE(json::text(m_b.gesendet(schritt).first(), "umschlag"), std::optional<QString>(gesendet));
    }

    // German sentences for the counter carry their translation only in other languages.
    void uebersetzung_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("de") << "de" << QStringList{"„Bitte als Einwurf-Einschreiben.“", "„Bitte als normalen Brief.“"};
        QTest::newRow("en") << "en"
                            << QStringList{"„Bitte als Einwurf-Einschreiben.“", "As a Einwurf-Einschreiben, please.",
                                           "„Bitte als normalen Brief.“", "As a normal letter, please."};
    }
    void uebersetzung()
    {
        QFETCH(QString, sprache);
        QFETCH(QStringList, erwartet);
        AppLocalizations::setCurrentLocale(sprache);
        m_b.skript("porto", {porto});
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("po12_versandart")));
        QVERIFY(m_b.bis([this] { return m_b.da("aufgabe-standard-preis"); }));
        QStringList saetze;
        for (AufgabeDeutscherSatz* s : m_b.seite().findChildren<AufgabeDeutscherSatz*>()) {
            saetze << s->satz()->text();
            if (s->uebersetzung())
                saetze << s->uebersetzung()->text();
        }
        QVERIFY(m_b.bild(QStringLiteral("aufgabeauwege-po12-") + sprache));
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QCOMPARE(saetze, erwartet);
    }

    void zukleben_data()
    {
        QTest::addColumn<QString>("umschlag");
        QTest::addColumn<bool>("zuhause");
        QTest::newRow("eigener Umschlag") << "hat" << true;
        QTest::newRow("aus der Filiale") << "filiale" << false;
    }
    void zukleben()
    {
        QFETCH(QString, umschlag);
        QFETCH(bool, zuhause);
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("po10_zugeklebt", {{"umschlag", json::s(umschlag)}})));
        QCOMPARE(m_b.da("aufgabe-po10-zuhause"), zuhause);
        QCOMPARE(m_b.da("aufgabe-schalter-satz"), !zuhause);
        QCOMPARE(m_b.zeigt(QStringLiteral("In der Filiale:")), !zuhause);
    }

    // ---- end views --------------------------------------------------------------------------

    void danke_data()
    {
        QTest::addColumn<Json>("mehr");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("band");
        const QString jc = QStringLiteral(" Für das Jobcenter sind Sie wieder arbeitsfähig.");
        QTest::newRow("endet heute") << Json{{"quelle_au_ende", "2026-03-02"}}
                                     << QStringLiteral("Ab morgen haben Sie keine Krankmeldung mehr.") + jc << true;
        QTest::newRow("schon abgelaufen")
            << Json{{"quelle_au_ende", "2026-02-27"}}
            << QStringLiteral("Ab heute, Montag, 02.03.2026, haben Sie keine Krankmeldung mehr.") + jc << true;
        QTest::newRow("Arbeitgeber") << Json{{"quelle_au_ende", "2026-03-02"}, {"institution", {{"typ", "arbeitgeber"}}}}
                                     << QStringLiteral("Ab morgen haben Sie keine Krankmeldung mehr.") << true;
        QTest::newRow("Arzt sagt nein") << Json{{"grund", "arzt_nein"}, {"status", "abgebrochen"}}
                                        << QStringLiteral("Der Vorstand sieht das und meldet sich bei Ihnen.") << false;
    }
    void danke()
    {
        QFETCH(Json, mehr);
        QFETCH(QString, text);
        QFETCH(bool, band);
        Json a = AuWegeBuehne::aufgabe("po7_vorne", {{"status", "abgelehnt"}});
        for (auto it = mehr.begin(); it != mehr.end(); ++it)
            a[it.key()] = it.value();
        QVERIFY(m_b.oeffnen(a));
        QCOMPARE(m_b.titel(), QStringLiteral("Vielen Dank."));
        QCOMPARE(Fenster::texte(m_b.finde("aufgabe-danke-text")), QStringList{text});
        QCOMPARE(m_b.zeigt(QStringLiteral("Ihre Antwort: Nein")), band);
        QCOMPARE(m_b.zeigt(QStringLiteral("Wenn Sie es sich heute anders überlegen, schreiben Sie uns im Chat.")), band);
    }

    void fertigOhnePorto()
    {
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("po13_abgegeben", {{"status", "erledigt"},
                                                                      {"versandart", "einschreiben"},
                                                                      {"sendungsnummer", "RR123456785DE"},
                                                                      {"erledigt_am", "2026-03-02 09:30:00"}})));
        QCOMPARE(m_b.titel(), QStringLiteral("Sie haben alles selbst erledigt. Bravo!"));
        const QStringList zeile = Fenster::texte(m_b.finde("aufgabe-fertig-post"));
        QCOMPARE(zeile.value(0), QStringLiteral("Einschreiben abgegeben"));
        const QStringList teile = zeile.value(1).split(QStringLiteral(" · "));
        QCOMPARE(teile.size(), 2);
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d$")).match(teile[0]).hasMatch());
        QCOMPARE(teile[1], QStringLiteral("Sendungsnummer gespeichert"));
        // The end view asks for no postage of its own.
        QCOMPARE(m_b.gesendet("porto").size(), 0);
        QVERIFY(m_b.zeigt(QStringLiteral("Wir fragen Sie wieder am Freitag, 13.03.2026.")));
    }

    void keineStelle()
    {
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe(
            "pe7_eingeworfen", {{"status", "erledigt"}, {"weg", "personal"}, {"stelle_fuehrend", "keine"}})));
        QCOMPARE(m_b.titel(), QStringLiteral("Fertig. Ihre Daten sind in der Akte."));
        QVERIFY(m_b.da("aufgabe-keine-stelle"));
        const QStringList zeilen = Fenster::texte(m_b.finde("aufgabe-fertig-zeilen"));
        QCOMPARE(zeilen.value(0), QStringLiteral("Beim Arzt"));
        QCOMPARE(zeilen.value(1), QStringLiteral("Krankmeldung 02.03.–13.03.2026"));
        QVERIFY(!m_b.zeigt(QStringLiteral("Blatt · persönlich")));
        QVERIFY(!m_b.zeigt(QStringLiteral("Umschlag im Briefkasten")));
        QVERIFY(!m_b.da("aufgabe-fertig-post"));
        QVERIFY(m_b.bild("aufgabeauwege-keine-stelle"));
    }

    void fertigPersoenlich()
    {
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("pe7_eingeworfen",
                                                  {{"status", "erledigt"},
                                                   {"weg", "personal"},
                                                   {"fax_status", "zugestellt"},
                                                   {"weitere_stellen", Json::array({{{"typ", "arbeitgeber"}}})}})));
        const QStringList zeilen = Fenster::texte(m_b.finde("aufgabe-fertig-zeilen"));
        QCOMPARE(zeilen, (QStringList{"Beim Arzt", "Krankmeldung 02.03.–13.03.2026",
                                      "Jobcenter München, Standort Mitte per Fax informiert", "Blatt · persönlich",
                                      "Umschlag im Briefkasten", "Mitgeteilt", "Arbeitgeber"}));
        QVERIFY(m_b.klicken("aufgabe-ende-schliessen"));
    }

    // ---- after the post deadline, and unknown steps ----------------------------------------

    void postVorbei()
    {
        m_b.skript("weg_wechseln",
                   {AuWegeBuehne::antwort(AuWegeBuehne::aufgabe("pe6_angekommen", {{"weg", "personal"}}))});
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("po7_vorne", {{"frist_post", "2026-03-01"}})));
        QCOMPARE(m_b.titel(), QStringLiteral("Jetzt müssen Sie persönlich hingehen"));
        QCOMPARE(Fenster::texte(m_b.finde("aufgabe-post-vorbei")),
                 QStringList{"Die Frist für die Post (Sonntag, 01.03.) ist vorbei."});
        QVERIFY(m_b.bild("aufgabeauwege-post-vorbei"));
        QVERIFY(m_b.klicken("aufgabe-weg-wechseln"));
        QVERIFY(m_b.warten("weg_wechseln", 1));
        QCOMPARE(json::text(m_b.gesendet("weg_wechseln").first(), "weg"), std::optional<QString>("personal"));
        QCOMPARE(m_b.gesendet(schritt).size(), 0);
        QCOMPARE(m_b.steuerung().ansichtSchluessel(), QStringLiteral("pe6_angekommen"));
        QVERIFY(m_b.steuerung().geaendert());
    }

    void postVorbeiAbgelehnt()
    {
        m_b.skript("weg_wechseln", {Json{{"success", false}}});
        m_b.skript(schritt, {Json{{"success", false}, {"fehler", "weg_gesperrt"}}});
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("po12_versandart", {{"frist_post", "2026-02-27"}})));
        QVERIFY(m_b.klicken("aufgabe-weg-wechseln"));
        QVERIFY(m_b.warten(schritt, 1));
        const Json ersatz = m_b.gesendet(schritt).first();
        QCOMPARE(json::text(ersatz, "schritt"), std::optional<QString>("p5_weg"));
        QCOMPARE(json::text(ersatz, "weg"), std::optional<QString>("personal"));
        QCOMPARE(Fenster::text(m_b.finde("aufgabe-fehler")),
                 QStringLiteral("Das hat nicht geklappt. Bitte versuchen Sie es noch einmal."));
        QVERIFY(m_b.da("aufgabe-post-vorbei"));
        QVERIFY(m_b.da("aufgabe-weg-wechseln"));
        QVERIFY(!m_b.steuerung().geaendert());
        QVERIFY(m_b.bild("aufgabeauwege-post-vorbei-fehler"));
        // The deadline view asks for no postage.
        QCOMPARE(m_b.gesendet("porto").size(), 0);
    }

    void andererSchritt()
    {
        m_b.skript(schritt, {AuWegeBuehne::antwort(AuWegeBuehne::aufgabe("po7_vorne"))});
        QVERIFY(m_b.oeffnen(AuWegeBuehne::aufgabe("x9_neu")));
        QCOMPARE(m_b.titel(), QStringLiteral("Krankmeldung verlängern"));
        QVERIFY(m_b.klicken("aufgabe-weiter"));
        QVERIFY(m_b.warten(schritt, 1));
        const Json body = m_b.gesendet(schritt).first();
        QCOMPARE(schluesselVon(body), (QStringList{"action", "id", "schritt"}));
        QCOMPARE(json::text(body, "schritt"), std::optional<QString>("x9_neu"));
        QCOMPARE(m_b.steuerung().ansichtSchluessel(), QStringLiteral("po7_vorne"));
    }

    // Below a short view the page's own background shows: the list draws no panel of its own.
    void keineLeereFlaeche_data()
    {
        QTest::addColumn<Json>("aufgabe");
        QTest::addColumn<bool>("dunkel");
        for (const bool dunkel : {false, true}) {
            const char* thema = dunkel ? "dark" : "light";
            QTest::newRow(qPrintable(QStringLiteral("envelope, %1").arg(thema)))
                << AuWegeBuehne::aufgabe("po7_vorne", Json{{"frist_post", "2026-03-09"}}) << dunkel;
            QTest::newRow(qPrintable(QStringLiteral("post too late, %1").arg(thema)))
                << AuWegeBuehne::aufgabe("po9_eingelegt", Json{{"frist_post", "2026-02-27"}}) << dunkel;
            QTest::newRow(qPrintable(QStringLiteral("done, %1").arg(thema)))
                << AuWegeBuehne::aufgabe("po13_abgegeben", Json{{"status", "erledigt"}}) << dunkel;
            QTest::newRow(qPrintable(QStringLiteral("declined, %1").arg(thema)))
                << AuWegeBuehne::aufgabe("start", Json{{"status", "abgelehnt"}}) << dunkel;
        }
    }
    void keineLeereFlaeche()
    {
        QFETCH(Json, aufgabe);
        QFETCH(bool, dunkel);
        themaSetzen(dunkel);
        m_b.skript(QStringLiteral("porto"), {porto});
        QVERIFY(m_b.oeffnen(aufgabe));
        QVERIFY(m_b.ruhe());
        auto* liste = m_b.seite().findChild<QScrollArea*>(QStringLiteral("aufgabe-ansicht-")
                                                          + m_b.steuerung().ansichtSchluessel());
        QVERIFY(liste);
        const QImage bild = m_b.seite().grab().toImage();
        const QRect r(liste->mapTo(&m_b.seite(), QPoint()), liste->size());
        // Well below the last item, and the margin beside the column on the same line.
        const QPoint leer(r.center().x(), r.bottom() - 20);
        const QPoint rand(2, leer.y());
        QCOMPARE(bild.pixelColor(leer).name(), bild.pixelColor(rand).name());
        QCOMPARE(bild.pixelColor(rand).name(), AufgabeFarben::von(&m_b.seite()).hintergrund.name());
    }
};

QTEST_MAIN(TestAufgabeAuWege)
#include "test_aufgabeauwege.moc"
