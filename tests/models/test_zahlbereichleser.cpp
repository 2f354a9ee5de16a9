#include "models/SendeBefund.h"
#include "models/chat/ChatAntworten.h"
#include "models/chat/ChatZeile.h"
#include "models/account/BeitragStand.h"
#include "models/account/KontoProfil.h"
#include "models/anfrage/ErgoAnfrage.h"
#include "models/signatur/SignaturAnfrage.h"
#include "models/tickets/AnliegenWerte.h"
#include "models/termine/WetterLage.h"
#include "models/wizard/WizardStufeStatus.h"
#include "services/calls/Relaiszugang.h"
#include "services/chat/AnonymousChatService.h"
#include "services/karte/KartenStil.h"
#include "utils/Fehler.h"
#include "utils/verifizierung/LeseRegeln.h"

#include <QTest>

using namespace norvana;

// Numbers a hostile server can send where a reader wants an integer: beyond
// every integer type, or infinite once parsed. Each counts as a bad value of
// its key, never as whatever the conversion happens to give.
namespace {

void zbFeindlicheZahlen()
{
    QTest::addColumn<QByteArray>("zahl");
    QTest::addColumn<bool>("gueltig");
    QTest::addColumn<qint64>("wert");
    QTest::newRow("5.6e47") << QByteArray("5.6e47") << false << qint64(0);
    QTest::newRow("-1e30") << QByteArray("-1e30") << false << qint64(0);
    QTest::newRow("1e30") << QByteArray("1e30") << false << qint64(0);
    QTest::newRow("2^63") << QByteArray("9223372036854775808.0") << false << qint64(0);
    QTest::newRow("just below 2^63") << QByteArray("9223372036854774784.0") << true << qint64(9223372036854774784LL);
    QTest::newRow("-2^63") << QByteArray("-9223372036854775808.0") << true << std::numeric_limits<qint64>::min();
    QTest::newRow("7.9") << QByteArray("7.9") << true << qint64(7);
    QTest::newRow("-3.5") << QByteArray("-3.5") << true << qint64(-3);
    QTest::newRow("12") << QByteArray("12") << true << qint64(12);
}

// Integers as the server writes them: beyond qint64 they must not wrap round.
void zbGanzeZahlen()
{
    QTest::addColumn<QByteArray>("zahl");
    QTest::addColumn<std::optional<qint64>>("wert");
    QTest::newRow("2^63") << QByteArray("9223372036854775808") << std::optional<qint64>();
    QTest::newRow("2^64 - 1") << QByteArray("18446744073709551615") << std::optional<qint64>();
    QTest::newRow("2^64 + 3") << QByteArray("18446744073709551619") << std::optional<qint64>();
    QTest::newRow("5.6e47") << QByteArray("5.6e47") << std::optional<qint64>();
    QTest::newRow("-1") << QByteArray("-1") << std::optional<qint64>(-1);
    QTest::newRow("2^63 - 1") << QByteArray("9223372036854775807")
                              << std::optional<qint64>(std::numeric_limits<qint64>::max());
    QTest::newRow("42") << QByteArray("42") << std::optional<qint64>(42);
}

Json zbJson(const QByteArray& text)
{
    const std::optional<Json> j = json::parsen(text);
    if (!j)
        qFatal("not JSON: %s", text.constData());
    return *j;
}

} // namespace

class TestZahlbereichLeser : public QObject
{
    Q_OBJECT
private slots:
    // What would read as an infinity never reaches a reader: the reply is no JSON.
    void unendlich_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::newRow("1e400") << QByteArray(R"({"id":1e400})");
        QTest::newRow("-1e400") << QByteArray(R"({"pdf_seiten":-1e400})");
        QTest::newRow("in a list") << QByteArray(R"({"signaturen":[{"id":1,"pdf_seiten":2e308}]})");
    }
    void unendlich()
    {
        QFETCH(QByteArray, antwort);
        QVERIFY(!json::parsen(antwort));
    }

    void signaturAnfrage_data() { zbFeindlicheZahlen(); }
    void signaturAnfrage()
    {
        QFETCH(QByteArray, zahl);
        QFETCH(bool, gueltig);
        QFETCH(qint64, wert);
        const std::optional<SignaturAnfrage> a =
            SignaturAnfrage::ausJson(zbJson("{\"id\":" + zahl + ",\"pdf_seiten\":" + zahl + "}"));
        QVERIFY(a);
        QCOMPARE(a->id, gueltig ? std::optional<qint64>(wert) : std::nullopt);
        QCOMPARE(a->pdfSeiten, gueltig ? std::optional<qint64>(wert) : std::nullopt);
    }

    void beitragStand_data()
    {
        QTest::addColumn<QByteArray>("zahl");
        QTest::addColumn<int>("stufe");
        QTest::addColumn<int>("monate");
        QTest::newRow("5.6e47") << QByteArray("5.6e47") << 0 << 0;
        QTest::newRow("-1e30") << QByteArray("-1e30") << 0 << 0;
        QTest::newRow("2^31") << QByteArray("2147483648.0") << 0 << 0;
        QTest::newRow("2^32 + 3") << QByteArray("4294967299") << 0 << 0;
        QTest::newRow("3.9") << QByteArray("3.9") << 3 << 3;
    }
    void beitragStand()
    {
        QFETCH(QByteArray, zahl);
        QFETCH(int, stufe);
        QFETCH(int, monate);
        const std::optional<BeitragStand> s = BeitragStand::ausJson(
            zbJson(R"({"success":true,"verfuegbar":true,"erinnerungen":[{"sendetag":"2025-03-01","stufe":)" + zahl
                   + "}],\"befreit_monate\":" + zahl + ",\"zu_entscheiden_monate\":" + zahl + "}"));
        QVERIFY(s);
        QCOMPARE(s->erinnerungen.size(), 1);
        QCOMPARE(s->erinnerungen[0].stufe, stufe);
        QCOMPARE(s->befreitMonate, monate);
        QCOMPARE(s->zuEntscheidenMonate, monate);
    }

    void wetterCode_data()
    {
        QTest::addColumn<QByteArray>("zahl");
        QTest::addColumn<std::optional<int>>("code");
        QTest::newRow("5.6e47") << QByteArray("5.6e47") << std::optional<int>();
        QTest::newRow("-1e30") << QByteArray("-1e30") << std::optional<int>();
        QTest::newRow("2^32 + 3") << QByteArray("4294967299") << std::optional<int>();
        QTest::newRow("2^63 as integer") << QByteArray("9223372036854775808") << std::optional<int>();
        QTest::newRow("2.6") << QByteArray("2.6") << std::optional<int>(3);
        QTest::newRow("80") << QByteArray("80") << std::optional<int>(80);
    }
    void wetterCode()
    {
        QFETCH(QByteArray, zahl);
        QFETCH(std::optional<int>, code);
        QCOMPARE(WetterJetzt::ausJson(zbJson("{\"code\":" + zahl + "}")).code, code);
    }

    // The sender's statistics come from the media engine, numbers or their text.
    void sendeZahl_data()
    {
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<qint64>("zahl");
        QTest::newRow("5.6e47") << QVariant(5.6e47) << qint64(0);
        QTest::newRow("-1e30") << QVariant(-1e30) << qint64(0);
        QTest::newRow("inf") << QVariant(std::numeric_limits<double>::infinity()) << qint64(0);
        QTest::newRow("text 1e30") << QVariant(QStringLiteral("1e30")) << qint64(0);
        QTest::newRow("12.9") << QVariant(12.9) << qint64(12);
        QTest::newRow("text 12.9") << QVariant(QStringLiteral("12.9")) << qint64(12);
    }
    void sendeZahl()
    {
        QFETCH(QVariant, wert);
        QFETCH(qint64, zahl);
        QCOMPARE(SendeBefund::zahl(wert), zahl);
    }

    void wizardStufe_data() { zbFeindlicheZahlen(); }
    void wizardStufe()
    {
        QFETCH(QByteArray, zahl);
        QFETCH(bool, gueltig);
        QFETCH(qint64, wert);
        const Json j = zbJson("{\"stufe\":" + zahl + "}");
        // The step is an int: beyond that it is as bad as any other value.
        if (!gueltig || !std::in_range<int>(wert)) {
            QVERIFY_THROWS_EXCEPTION(Fehler, WizardStufeStatus::ausJson(j));
            return;
        }
        QCOMPARE(WizardStufeStatus::ausJson(j).stufe, int(wert));
    }

    void relaisTtl_data() { zbFeindlicheZahlen(); }
    void relaisTtl()
    {
        QFETCH(QByteArray, zahl);
        QFETCH(bool, gueltig);
        QFETCH(qint64, wert);
        const Json j = zbJson(R"({"uris":["turn:a"],"username":"u","password":"p","ttl":)" + zahl + "}");
        if (!gueltig) {
            QVERIFY_THROWS_EXCEPTION(Fehler, RelaisDaten::ausJson(j));
            return;
        }
        QCOMPARE(RelaisDaten::ausJson(j).ttl, wert);
    }

    void besucherNachricht_data() { zbFeindlicheZahlen(); }
    void besucherNachricht()
    {
        QFETCH(QByteArray, zahl);
        QFETCH(bool, gueltig);
        QFETCH(qint64, wert);
        const ChatMessage n =
            AnonymousChatService::nachrichtAusItem(zbJson("{\"id\":" + zahl + ",\"sender_id\":" + zahl + "}"), 4);
        QCOMPARE(n.id, gueltig ? wert : 0);
        QCOMPARE(n.senderId, gueltig ? wert : 0);
        QCOMPARE(n.conversationId, qint64(4));
    }

    void chatGespraech_data() { zbGanzeZahlen(); }
    void chatGespraech()
    {
        QFETCH(QByteArray, zahl);
        QFETCH(std::optional<qint64>, wert);
        QCOMPARE(ChatStartAntwort::ausJson(zbJson(R"({"success":true,"conversation_id":)" + zahl + "}")).conversationId,
                 wert);
    }

    void chatZeile_data() { zbGanzeZahlen(); }
    void chatZeile()
    {
        QFETCH(QByteArray, zahl);
        QFETCH(std::optional<qint64>, wert);
        const std::optional<ChatZeile> z = ChatZeile::ausJson(zbJson(R"({"id":)" + zahl + R"(,"message":"x"})"));
        QVERIFY(z);
        QCOMPARE(z->id, wert);
    }

    // A filter value of the map style: an integer, or no usable value at all.
    void kartenStilWert_data() { zbGanzeZahlen(); }
    void kartenStilWert()
    {
        QFETCH(QByteArray, zahl);
        QFETCH(std::optional<qint64>, wert);
        const QByteArray ebene = R"({"id":"e","type":"fill","source-layer":"orte","paint":{"fill-color":"#fff"},)"
                                 R"("filter":["==","rang",)"
                                 + zahl + "]}";
        const KartenStil stil =
            KartenStil::lesen(zbJson(R"({"version":8,"layers":[)" + ebene + "]}"), QStringLiteral("probe"));
        const StilEbene* e = stil.ebene(QStringLiteral("e"));
        QVERIFY(e);
        QCOMPARE(e->filter.werte.size(), 1);
        const KachelWert& w = e->filter.werte.first();
        if (wert) {
            QCOMPARE(std::get_if<qint64>(&w) ? std::optional<qint64>(*std::get_if<qint64>(&w)) : std::nullopt, wert);
            return;
        }
        // Parsed as a double (beyond every integer) it stays that number; an integer beyond qint64 is unusable.
        QVERIFY(!std::holds_alternative<qint64>(w));
    }

    // The lenient readers: a concern's numbers (0 for a bad one) and the verification's.
    void nachsichtigeLeser_data() { zbGanzeZahlen(); }
    void nachsichtigeLeser()
    {
        QFETCH(QByteArray, zahl);
        QFETCH(std::optional<qint64>, wert);
        const Json j = zbJson(zahl);
        QCOMPARE(anliegen::zahl(j), wert.value_or(0));
        QCOMPARE(lesen::zahlOderNull(&j), wert);
    }

    // Integers bound for a narrower field are refused outside its range, never
    // wrapped into it: 4294969322 is no year 2026, 4294967301 no Friday.
    void schmaleFelder_data()
    {
        QTest::addColumn<QByteArray>("zahl");
        QTest::addColumn<std::optional<int>>("jahr");
        QTest::addColumn<std::optional<int>>("tag");
        QTest::newRow("2026 / 5") << QByteArray("2026") << std::optional<int>(2026) << std::optional<int>();
        QTest::newRow("5") << QByteArray("5") << std::optional<int>(5) << std::optional<int>(5);
        QTest::newRow("2^32 + 2026") << QByteArray("4294969322") << std::optional<int>() << std::optional<int>();
        QTest::newRow("2^32 + 5") << QByteArray("4294967301") << std::optional<int>() << std::optional<int>();
        QTest::newRow("2^64 + 5") << QByteArray("18446744073709551621") << std::optional<int>() << std::optional<int>();
        QTest::newRow("-2026") << QByteArray("-2026") << std::optional<int>() << std::optional<int>();
        QTest::newRow("0") << QByteArray("0") << std::optional<int>() << std::optional<int>();
        QTest::newRow("7") << QByteArray("7") << std::optional<int>(7) << std::optional<int>(7);
        QTest::newRow("8") << QByteArray("8") << std::optional<int>(8) << std::optional<int>();
    }
    void schmaleFelder()
    {
        QFETCH(QByteArray, zahl);
        QFETCH(std::optional<int>, jahr);
        QFETCH(std::optional<int>, tag);
        const std::optional<KontoProfil> profil =
            KontoProfil::ausJson(zbJson(R"({"vorname":"Erika","beitrag_jahr":)" + zahl + "}"));
        QVERIFY(profil);
        QCOMPARE(profil->beitragJahr, jahr);
        const std::optional<ErgoTermin> termin =
            ErgoTermin::ausJson(zbJson(R"({"schritt":"t1","wochentag":)" + zahl + "}"));
        QVERIFY(termin);
        QCOMPARE(termin->wochentag, tag);
    }

    void bereichsregel_data()
    {
        QTest::addColumn<std::optional<qint64>>("wert");
        QTest::addColumn<std::optional<int>>("ganz");
        QTest::newRow("none") << std::optional<qint64>() << std::optional<int>();
        QTest::newRow("int max") << std::optional<qint64>(2147483647) << std::optional<int>(2147483647);
        QTest::newRow("int max + 1") << std::optional<qint64>(2147483648LL) << std::optional<int>();
        QTest::newRow("int min") << std::optional<qint64>(-2147483648LL) << std::optional<int>(-2147483647 - 1);
        QTest::newRow("int min - 1") << std::optional<qint64>(-2147483649LL) << std::optional<int>();
    }
    void bereichsregel()
    {
        QFETCH(std::optional<qint64>, wert);
        QFETCH(std::optional<int>, ganz);
        QCOMPARE(json::ganzzahlIn(wert), ganz);
        // A wider range than an int's is still an int's.
        QCOMPARE(json::ganzzahlIn(wert, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()), ganz);
    }
};

QTEST_GUILESS_MAIN(TestZahlbereichLeser)
#include "test_zahlbereichleser.moc"
