#include "AuWegeBuehne.h"
#include "Bildschirmfoto.h"
#include "l10n/AppLocalizations.h"

#include <QLineEdit>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString schrittAufgabeauwegeGang = QStringLiteral("schritt");

// Every answer field of a step request besides action, id and schritt.
Json antwortenVon(Json body)
{
    body.erase("action");
    body.erase("id");
    body.erase("schritt");
    return body;
}

Json filialenAufgabeauwegeGang()
{
    return Json{{"success", true},
                {"filialen",
                 {{{"id", 11},
                   {"name", "Postfiliale im Einkaufszentrum Schwabing"},
                   {"strasse", "Leopoldstr. 82"},
                   {"plz", "80802"},
                   {"ort", "München"},
                   {"oeffnungszeiten", "Mo–Fr 9:00–19:00, Sa 9:00–14:00"},
                   {"lat", 48.1612},
                   {"lon", 11.5858}},
                  {{"id", 12}, {"name", "Packstation 118"}, {"art", "packstation_nein"}, {"lat", 48.1589}, {"lon", 11.579}},
                  {{"id", 13},
                   {"name", "Partnerfiliale Schreibwaren Lehner"},
                   {"strasse", "Belgradstr. 30"},
                   {"plz", "80796"},
                   {"ort", "München"},
                   {"lat", 48.1652},
                   {"lon", 11.5701}},
                  {{"id", 14}, {"name", "Agentur im Kiosk"}, {"strasse", "Ainmillerstr. 2"}}}}};
}

struct Halt
{
    QString schritt;
    int zahl;
    std::function<void(AuWegeBuehne&)> vorher;
    QString knopf;
    Json antworten;
};

} // namespace

class TestAufgabeAuWegeGang : public QObject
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
        themaSetzen(false);
        QVERIFY(m_b.aufbauen());
    }
    void cleanup() { m_b.abbauen(); }

    // A postal task from the envelope question to the handed-in letter.
    void vomUmschlagBisZurAbgabe()
    {
        const Json umschlag{{"umschlag", "filiale"}};
        auto bei = [&](const char* code, Json mehr = Json::object()) {
            for (auto it = umschlag.begin(); it != umschlag.end(); ++it)
                mehr[it.key()] = it.value();
            return AuWegeBuehne::aufgabe(QString::fromLatin1(code), mehr);
        };
        const QList<Halt> halte{
            {"po6_umschlag", 6, {}, "aufgabe-umschlag-filiale", Json{{"umschlag", "filiale"}}},
            {"po6a_filiale", 6,
             [](AuWegeBuehne& b) {
                 QVERIFY(b.bis([&] { return b.da("aufgabe-filiale-11"); }));
                 b.ort().setzePunkt(GeoPunkt{48.1617, 11.5863});
                 QVERIFY(b.klicken("aufgabe-wo-bin-ich"));
                 QVERIFY(b.bis([&] { return !b.da("aufgabe-wo-bin-ich"); }));
                 // The parcel station takes no letters; distances first, then by name.
                 QCOMPARE(b.schluessel("aufgabe-filiale-"),
                          (QStringList{"aufgabe-filiale-11", "aufgabe-filiale-13", "aufgabe-filiale-14"}));
             },
             "aufgabe-in-filiale", Json{{"filiale_id", 11}}},
            {"po6a_umschlag", 6, {}, "aufgabe-po6a-umschlag", Json::object()},
            {"po6b_bereit", 6, {}, "aufgabe-po6b", Json::object()},
            {"po7_vorne", 7, {}, "aufgabe-po7", Json::object()},
            {"po8_hinten", 8, {}, "aufgabe-po8", Json::object()},
            {"po9_eingelegt", 9, {}, "aufgabe-po9", Json::object()},
            {"po10_zugeklebt", 10,
             [](AuWegeBuehne& b) { QVERIFY(b.da("aufgabe-schalter-satz")); }, "aufgabe-po10", Json::object()},
            {"po11_filiale", 11,
             [](AuWegeBuehne& b) {
                 // The position of the first visit still holds; the list is not asked again.
                 QVERIFY(!b.da("aufgabe-wo-bin-ich"));
                 QVERIFY(b.klicken("aufgabe-filiale-13"));
             },
             "aufgabe-in-filiale", Json{{"filiale_id", 13}}},
            {"po12_versandart", 12,
             [](AuWegeBuehne& b) { QVERIFY(b.bis([&] { return b.da("aufgabe-einschreiben-preis"); })); },
             "aufgabe-einschreiben", Json{{"versandart", "einschreiben"}}},
            {"po13_abgegeben", 13,
             [](AuWegeBuehne& b) {
                 QVERIFY(b.da("aufgabe-preis"));
                 QVERIFY(Fenster::tippen(b.finde("aufgabe-sendungsnummer"), QStringLiteral("RR123456785DE")));
             },
             "aufgabe-po13", Json{{"sendungsnummer", "RR123456785DE"}}},
        };

        QList<Json> folge;
        for (qsizetype i = 1; i < halte.size(); ++i) {
            Json mehr = Json::object();
            if (halte[i].zahl >= 13)
                mehr["versandart"] = "einschreiben";
            folge << AuWegeBuehne::antwort(bei(qPrintable(halte[i].schritt), mehr));
        }
        folge << AuWegeBuehne::antwort(bei("po13_abgegeben", {{"status", "erledigt"},
                                                              {"versandart", "einschreiben"},
                                                              {"sendungsnummer", "RR123456785DE"},
                                                              {"erledigt_am", "2026-03-02 09:40:00"}}));
        m_b.skript(schrittAufgabeauwegeGang, folge);
        m_b.skript("filialen", {filialenAufgabeauwegeGang()});
        m_b.skript("porto", {Json{{"success", true}, {"porto", {{"standardbrief_cent", 95}, {"einschreiben_cent", 360}}}}});

        QVERIFY(m_b.oeffnen(bei("po6_umschlag")));
        for (qsizetype i = 0; i < halte.size(); ++i) {
            const Halt& h = halte[i];
            QCOMPARE(m_b.steuerung().ansichtSchluessel(), h.schritt);
            auto* kopf = m_b.finde<AufgabeFortschritt>("aufgabe-fortschritt");
            QVERIFY(kopf);
            QCOMPARE(kopf->label(), QStringLiteral("Schritt %1 von 13 · bis Donnerstag, 05.03.").arg(h.zahl));
            if (h.vorher) {
                h.vorher(m_b);
                if (QTest::currentTestFailed())
                    return;
            }
            QVERIFY(m_b.bild(QStringLiteral("aufgabeauwege-gang-%1-%2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(h.schritt)));
            QVERIFY2(m_b.klicken(h.knopf), qPrintable(h.knopf));
            QVERIFY(m_b.warten(schrittAufgabeauwegeGang, int(i) + 1));
            const Json body = m_b.gesendet(schrittAufgabeauwegeGang).at(i);
            QCOMPARE(json::text(body, "schritt"), std::optional<QString>(h.schritt));
            Json antworten = antwortenVon(body);
            // A distance goes with a branch whose position is known.
            if (h.knopf == QLatin1String("aufgabe-in-filiale")) {
                QVERIFY(json::ganzzahl(antworten, "distanz_m").has_value());
                antworten.erase("distanz_m");
            }
            QCOMPARE(json::schreiben(antworten), json::schreiben(h.antworten));
        }

        QCOMPARE(m_b.steuerung().ansichtSchluessel(), QStringLiteral("fertig"));
        QVERIFY(m_b.steuerung().geaendert());
        const QStringList zeile = Fenster::texte(m_b.finde("aufgabe-fertig-post"));
        QCOMPARE(zeile.value(0), QStringLiteral("Einschreiben abgegeben"));
        const QStringList teile = zeile.value(1).split(QStringLiteral(" · "));
        QCOMPARE(teile.size(), 3);
        QCOMPARE(teile[1].simplified(), QStringLiteral("3,60 €"));
        QCOMPARE(teile[2], QStringLiteral("Sendungsnummer gespeichert"));
        QVERIFY(m_b.bild(QStringLiteral("aufgabeauwege-gang-%1-fertig").arg(halte.size() + 1)));

        QCOMPARE(m_b.gesendet("filialen").size(), 1);
        QCOMPARE(m_b.gesendet("porto").size(), 1);
        const QList<Json> wege = m_b.gesendet(schrittAufgabeauwegeGang);
        QCOMPARE(json::ganzzahl(wege[1], "distanz_m"), std::optional<qint64>(67));
        QCOMPARE(json::ganzzahl(wege[8], "distanz_m").value_or(-1), qint64(1266));
    }
};

QTEST_MAIN(TestAufgabeAuWegeGang)
#include "test_aufgabeauwege_gang.moc"
