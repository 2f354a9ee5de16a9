#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/vollmacht/KkVollmachtAutosave.h"
#include "services/vollmacht/KkVollmachtSteuerung.h"

#include <QSslSocket>
#include <QFloat16>
#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kVollmachtPfad = QStringLiteral("/api/member/kk_vollmacht_anfrage.php");

const QByteArray kBisLebzeit =
    R"({"id":41,"status":"in_arbeit","schritt":4,"daten_ok":true,"kv":"handeln","beitraege":"auskunft","pflege":"nein","post":true,"widerruf_alt":false,"beginn":"sofort","ende":"widerruf","kasse":"BKK Test"})";

KkVollmachtAnfrage anfrageAus(const QByteArray& json)
{
    return *KkVollmachtAnfrage::ausJson(*json::parsen(json));
}

QByteArray httpAntwort(const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

// The wizard's state and its autosave against the local server, on the fake clock.
class TestKkVollmachtSteuerung : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    // Replies held back by the test, answered by loslassen().
    QList<QPointer<QSslSocket>> m_gehalten;
    bool m_halten = false;
    bool m_fehlschlagen = false;
    // Every autosave made: each ends (and deletes itself) before the client goes.
    QList<QPointer<KkVollmachtAutosave>> m_autosaves;

    QList<Json> speichern() const
    {
        QList<Json> r;
        for (const auto& a : m_u->server().anfragenAn(kVollmachtPfad)) {
            const std::optional<Json> j = json::parsen(a.body);
            if (j && json::text(*j, "action") == QLatin1String("speichern"))
                r << *j;
        }
        return r;
    }
    void loslassen(const QByteArray& body = R"({"success":true})")
    {
        QVERIFY(bisWahr([this] { return !m_gehalten.isEmpty(); }));
        QPointer<QSslSocket> s = m_gehalten.takeFirst();
        QVERIFY(s);
        s->write(httpAntwort(body));
    }
    std::unique_ptr<KkVollmachtSteuerung> steuerung(const QByteArray& json = kBisLebzeit)
    {
        FakeUhr* uhr = &m_u->uhr();
        auto s = std::make_unique<KkVollmachtSteuerung>(&m_u->api(), anfrageAus(json), [uhr] { return uhr->jetztZeit(); });
        m_autosaves << s->autosave();
        return s;
    }
    // Waits until the autosave has no post on its way.
    static bool ruhig(KkVollmachtSteuerung& s) { return bisWahr([&] { return !s.autosave()->laeuft(); }); }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_gehalten.clear();
        m_halten = false;
        m_fehlschlagen = false;
        m_u->server().antworteRoh("POST", kVollmachtPfad, [this](QSslSocket* s, const TestServer::Anfrage&) {
            if (m_halten) {
                m_gehalten << s;
                return;
            }
            s->write(httpAntwort(m_fehlschlagen ? R"({"success":false})" : R"({"success":true})"));
        });
    }
    void cleanup()
    {
        m_halten = false;
        for (const QPointer<QSslSocket>& g : std::as_const(m_gehalten))
            if (g)
                g->write(httpAntwort(R"({"success":true})"));
        QVERIFY(bisWahr([this] {
            return std::all_of(m_autosaves.cbegin(), m_autosaves.cend(), [](const auto& a) { return a.isNull(); });
        }));
        m_autosaves.clear();
        m_u.reset();
    }

    void tippenEinmalGesichert()
    {
        auto s = steuerung();
        s->korrekturGetippt("N");
        m_u->uhr().vorspulen(300);
        s->korrekturGetippt("Na");
        m_u->uhr().vorspulen(500);
        s->korrekturGetippt("Nam");
        m_u->uhr().vorspulen(799);
        QVERIFY(!s->autosave()->laeuft());
        QCOMPARE(speichern().size(), 0);
        m_u->uhr().vorspulen(1);
        QVERIFY(s->autosave()->laeuft());
        QVERIFY(ruhig(*s));
        QCOMPARE(speichern().size(), 1);
        QVERIFY(s->autosave()->allesGespeichert());
        QCOMPARE(s->autosave()->gespeichert(), 3);
    }

    void tippenDannKarte()
    {
        auto s = steuerung();
        s->telefonGetippt("030 99");
        m_u->uhr().vorspulen(400);
        s->waehle([](KkAntworten& w) { w.nurLebzeit = true; });
        QVERIFY(ruhig(*s));
        m_u->uhr().vorspulen(2000);
        QVERIFY(!s->autosave()->laeuft());
        const QList<Json> r = speichern();
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0]["telefon"], Json("030 99"));
        QCOMPARE(r[0]["nur_lebzeit"], Json(true));
        // The three fixed keys close the body.
        const QByteArray text = json::schreiben(r[0]);
        QVERIFY(text.endsWith(R"("nur_lebzeit":true,"action":"speichern","id":41,"schritt":4})"));
    }

    void aenderungWaehrendSicherung()
    {
        auto s = steuerung();
        m_halten = true;
        s->waehle([](KkAntworten& w) { w.post = false; });
        QVERIFY(bisWahr([this] { return m_gehalten.size() == 1; }));
        s->waehle([](KkAntworten& w) { w.nurLebzeit = false; });
        s->waehle([](KkAntworten& w) { w.widerrufAlt = true; });
        // At most one on its way.
        QCOMPARE(speichern().size(), 1);
        QCOMPARE(speichern()[0]["post"], Json(false));
        QVERIFY(!speichern()[0].contains("nur_lebzeit"));
        m_halten = false;
        loslassen();
        QVERIFY(bisWahr([this] { return speichern().size() == 2; }));
        QVERIFY(ruhig(*s));
        const QList<Json> r = speichern();
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[1]["nur_lebzeit"], Json(false));
        QCOMPARE(r[1]["widerruf_alt"], Json(true));
        QVERIFY(s->autosave()->allesGespeichert());
    }

    void schrittFaelltNie()
    {
        // Stored 4; withdrawing the data answer would make the first open point step 1.
        auto s = steuerung();
        s->waehle([](KkAntworten& w) { w.datenOk.reset(); });
        QVERIFY(ruhig(*s));
        QCOMPARE(speichern().last()["schritt"], Json(4));
        auto leer = steuerung(R"({"id":42,"status":"offen","schritt":1})");
        leer->waehle([](KkAntworten& w) { w.datenOk = true; });
        QVERIFY(ruhig(*leer));
        QCOMPARE(speichern().last()["schritt"], Json(1));
    }

    void serverKopieErsetzt()
    {
        // The server's copy replaces the record; "schritt" then follows it and the answers.
        auto s = steuerung();
        m_halten = true;
        s->waehle([](KkAntworten& w) { w.post = true; });
        QVERIFY(bisWahr([this] { return m_gehalten.size() == 1; }));
        s->waehle([](KkAntworten& w) { w.post = false; });
        m_halten = false;
        loslassen(R"({"success":true,"anfrage":{"id":41,"status":"in_arbeit","schritt":2}})");
        QVERIFY(bisWahr([this] { return speichern().size() == 2; }));
        QVERIFY(ruhig(*s));
        QCOMPARE(s->anfrage().schritt, 2);
        QCOMPARE(s->autosave()->anfrage().schritt, 2);
        // Answered up to the lifetime question: three steps done.
        QCOMPARE(speichern()[1]["schritt"], Json(3));
    }

    void fehlschlagMeldetUndNaechsteSicherungLoescht()
    {
        auto s = steuerung();
        m_fehlschlagen = true;
        s->waehle([](KkAntworten& w) { w.nurLebzeit = true; });
        QVERIFY(ruhig(*s));
        QVERIFY(bisWahr([&] { return s->hinweis() == KkVollmachtSteuerung::Hinweis::nichtGespeichert; }));
        QVERIFY(!s->autosave()->allesGespeichert());
        m_fehlschlagen = false;
        s->waehle([](KkAntworten& w) { w.nurLebzeit = false; });
        QVERIFY(ruhig(*s));
        QCOMPARE(s->hinweis(), KkVollmachtSteuerung::Hinweis::keiner);
        QVERIFY(s->autosave()->allesGespeichert());
    }

    void weiterOhneAenderungSendetNichts()
    {
        auto s = steuerung();
        s->gehe(KkSchritt::postUndDauer, 3);
        QVERIFY(s->weiterAktiv());
        abwarten(s->weiter());
        QCOMPARE(s->stelle(), (KkStelle{KkSchritt::postUndDauer, 4}));
        QCOMPARE(speichern().size(), 0);
    }

    void weiterSichertErst()
    {
        auto s = steuerung();
        s->gehe(KkSchritt::postUndDauer, 3);
        s->telefonGetippt("0170");
        m_halten = true;
        Laufend<std::optional<bool>> lauf([](KkVollmachtSteuerung* st) -> QCoro::Task<std::optional<bool>> {
            auto t = st->weiter();
            co_await t;
            co_return true;
        }(s.get()));
        QVERIFY(s->beschaeftigt());
        QVERIFY(!s->weiterAktiv());
        // The typing timer is cancelled: only the main button's save goes out.
        m_u->uhr().vorspulen(1000);
        QVERIFY(bisWahr([this] { return m_gehalten.size() == 1; }));
        m_halten = false;
        loslassen(R"({"success":false})");
        QVERIFY(lauf.abwarten());
        QCOMPARE(s->hinweis(), KkVollmachtSteuerung::Hinweis::fehler);
        QCOMPARE(s->stelle(), (KkStelle{KkSchritt::postUndDauer, 3}));
        QVERIFY(!s->beschaeftigt());
        QCOMPARE(speichern().size(), 1);
    }

    void nachAblehnungNichtsMehr()
    {
        auto s = steuerung();
        s->korrekturGetippt("kurz vorher");
        s->tippenAbbrechen();
        s->abgelehnt();
        QPointer<KkVollmachtAutosave> autosave(s->autosave());
        s.reset();
        m_u->uhr().vorspulen(2000);
        QVERIFY(bisWahr([&] { return autosave.isNull(); }));
        QCOMPARE(speichern().size(), 0);
    }

    void spaeter()
    {
        auto s = steuerung();
        QVERIFY(!s->spaeter());
        s->korrekturGetippt("x");
        QSignalSpy fertig(s->autosave(), &KkVollmachtAutosave::schleifeFertig);
        QVERIFY(s->spaeter());
        QVERIFY(bisWahr([&] { return fertig.size() == 1; }));
        QCOMPARE(fertig[0][0].toBool(), true);
        QCOMPARE(speichern().size(), 1);
    }

    void sicherungNachDemSchliessen()
    {
        auto s = steuerung();
        m_halten = true;
        s->waehle([](KkAntworten& w) { w.post = false; });
        QVERIFY(bisWahr([this] { return m_gehalten.size() == 1; }));
        s->telefonGetippt("030 1");
        QPointer<KkVollmachtAutosave> autosave(s->autosave());
        // The page goes: its state is disposed while a save is on its way.
        s.reset();
        QVERIFY(autosave);
        m_halten = false;
        loslassen();
        QVERIFY(bisWahr([this] { return speichern().size() == 2; }));
        QCOMPARE(speichern()[1]["telefon"], Json("030 1"));
        QVERIFY(bisWahr([&] { return autosave.isNull(); }));
    }

    void nichtsDoppeltBeimSchliessen()
    {
        // A save on its way for the latest revision: disposing sends nothing new.
        auto s = steuerung();
        m_halten = true;
        s->waehle([](KkAntworten& w) { w.post = false; });
        QVERIFY(bisWahr([this] { return m_gehalten.size() == 1; }));
        QPointer<KkVollmachtAutosave> autosave(s->autosave());
        s.reset();
        m_halten = false;
        loslassen();
        QVERIFY(bisWahr([&] { return autosave.isNull(); }));
        QCOMPARE(speichern().size(), 1);
    }

    void navigation()
    {
        auto s = steuerung(R"({"id":5,"status":"in_arbeit","schritt":4,"daten_ok":true})");
        QCOMPARE(s->stelle(), (KkStelle{KkSchritt::bereiche, 0}));
        QVERIFY(!s->weiterErlaubt());
        QVERIFY(s->zurueck());
        QCOMPARE(s->stelle(), (KkStelle{KkSchritt::bevollmaechtigter, 0}));
        QCOMPARE(s->hauptknopf(), KkVollmachtSteuerung::Hauptknopf::verstanden);
        QVERIFY(s->zurueck());
        QCOMPARE(s->stelle(), (KkStelle{KkSchritt::daten, 0}));
        QVERIFY(!s->zurueckSichtbar());
        QVERIFY(!s->zurueck());
        s->gehe(KkSchritt::zusammenfassung);
        QCOMPARE(s->hauptknopf(), KkVollmachtSteuerung::Hauptknopf::erstellen);
        QVERIFY(s->zurueck());
        QCOMPARE(s->stelle(), (KkStelle{KkSchritt::postUndDauer, 4}));
        // From the summary's change button: the care page returns to the summary.
        s->setZurZusammenfassung(true);
        s->gehe(KkSchritt::bereiche, 2);
        s->naechster();
        QCOMPARE(s->stelle(), (KkStelle{KkSchritt::zusammenfassung, 0}));
        QVERIFY(!s->zurZusammenfassung());
        s->gehe(KkSchritt::bereiche, 2);
        s->naechster();
        QCOMPARE(s->stelle(), (KkStelle{KkSchritt::postUndDauer, 0}));
        s->gehe(KkSchritt::unterschreiben);
        QVERIFY(!s->zurueckSichtbar());
        s->naechster();
        QCOMPARE(s->stelle(), (KkStelle{KkSchritt::unterschreiben, 0}));
        QVERIFY(!s->zurueck());
    }

    void fortschritt_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<int>("schritt");
        QTest::addColumn<double>("wert");
        QTest::newRow("German, first") << "de" << int(KkSchritt::daten) << 1.0 / 7;
        QTest::newRow("German, signing") << "de" << int(KkSchritt::unterschreiben) << 1.0;
        QTest::newRow("Turkish, first") << "tr" << int(KkSchritt::daten) << 1.0 / 8;
        QTest::newRow("Turkish, notice") << "tr" << int(KkSchritt::warumDeutsch) << 7.0 / 8;
        QTest::newRow("Turkish, signing") << "tr" << int(KkSchritt::unterschreiben) << 1.0;
    }
    void fortschritt()
    {
        QFETCH(QString, sprache);
        QFETCH(int, schritt);
        QFETCH(double, wert);
        auto s = steuerung(QByteArray(R"({"id":5,"status":"offen","sprache":")") + sprache.toUtf8() + "\"}");
        s->gehe(KkSchritt(schritt));
        QCOMPARE(s->fortschritt(), wert);
    }

    void warumDeutschGehtWeiter()
    {
        auto s = steuerung(R"({"id":5,"status":"gelesen","sprache":"tr"})");
        QCOMPARE(s->stelle(), (KkStelle{KkSchritt::warumDeutsch, 0}));
        abwarten(s->weiter());
        QCOMPARE(s->stelle(), (KkStelle{KkSchritt::unterschreiben, 0}));
        QCOMPARE(m_u->server().anfragenAn(kVollmachtPfad).size(), 0);
        // Signing may always be pressed; what it does comes from its page.
        QVERIFY(s->weiterErlaubt());
    }
};

QTEST_MAIN(TestKkVollmachtSteuerung)
#include "test_kkvollmachtsteuerung.moc"
