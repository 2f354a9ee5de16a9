#include "FakeUhr.h"

#include "services/Dienste.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/chat/VerzoegertesSenden.h"

#include <QCoroTimer>
#include <QTest>

using namespace norvana;

namespace {

const QString eintragVerzoegertessenden = QStringLiteral("chat_wartende_texte");

// A send action whose sends the test finishes by hand.
struct Versand
{
    QList<WartendeNachricht> gestartet;
    QList<qint64> beendet;
    bool haengen = false;
    bool werfen = false;
    std::shared_ptr<bool> frei = std::make_shared<bool>(false);

    SendeWarteschlange::Senden aktion()
    {
        return [this](WartendeNachricht n) -> QCoro::Task<> { return senden(this, std::move(n)); };
    }

    static QCoro::Task<> senden(Versand* v, WartendeNachricht n)
    {
        v->gestartet.append(n);
        if (v->werfen)
            throw std::runtime_error("kein Netz");
        if (v->haengen) {
            auto frei = v->frei;
            while (!*frei) {
                auto t = QCoro::sleepFor(std::chrono::milliseconds(1));
                co_await t;
            }
        }
        v->beendet.append(n.id);
    }
};

} // namespace

class TestVerzoegertesSenden : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::shared_ptr<SpeicherEinstellungen> m_einstellungen;

    QString gespeichert() const
    {
        return m_einstellungen->text(eintragVerzoegertessenden).value_or(QStringLiteral("<keiner>"));
    }

private slots:
    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_einstellungen = std::make_shared<SpeicherEinstellungen>();
        Plattform::setze<Einstellungen>(m_einstellungen);
    }

    void cleanup()
    {
        Plattform::zuruecksetzen();
        Dienste::zuruecksetzen();
        m_uhr.reset();
    }

    void countdown()
    {
        Versand v;
        int aenderungen = 0;
        SendeWarteschlange q(v.aktion(), [&] { ++aenderungen; });
        const WartendeNachricht n = q.einreihen({}, 17, QStringLiteral("Hallo"));
        QCOMPARE(n.id, 1);
        QCOMPARE(n.restSekunden(), 30);
        QVERIFY(q.taktLaeuft());
        m_uhr->vorspulen(29500);
        QCOMPARE(q.fuerGespraech(17).value(0).restSekunden(), 1);
        QVERIFY(v.gestartet.isEmpty());
        QVERIFY(aenderungen >= 30); // every tick rebuilds
        m_uhr->vorspulen(499);
        QVERIFY(v.gestartet.isEmpty());
        m_uhr->vorspulen(1);
        QCOMPARE(v.gestartet.size(), 1);
        QCOMPARE(v.gestartet[0].text, QStringLiteral("Hallo"));
        QVERIFY(!q.taktLaeuft());
        QCOMPARE(m_uhr->aktiveTimer(), 0);
        QCOMPARE(gespeichert(), QStringLiteral("<keiner>"));
    }

    void queuedMidTick()
    {
        // Queued 0.4 s after the tick began: due at 30.4 s, sent by the tick at 31 s.
        Versand v;
        SendeWarteschlange q(v.aktion(), [] {});
        q.einreihen({}, 1, QStringLiteral("erste"));
        m_uhr->vorspulen(400);
        const WartendeNachricht zweite = q.einreihen({}, 1, QStringLiteral("zweite"));
        QCOMPARE(zweite.id, 2);
        m_uhr->vorspulen(29600);
        QCOMPARE(v.gestartet.size(), 1);
        m_uhr->vorspulen(999);
        QCOMPARE(v.gestartet.size(), 1);
        m_uhr->vorspulen(1);
        QCOMPARE(v.gestartet.size(), 2);
    }

    void speicher()
    {
        Versand v;
        SendeWarteschlange q(v.aktion(), [] {});
        const auto a = q.einreihen({}, 17, QStringLiteral("eins"));
        q.einreihen({QStringLiteral("/tmp/bild.png")}, 17, QString());
        q.einreihen({}, 17, QStringLiteral("zwei"));
        q.einreihen({}, 4, QStringLiteral("anderswo"));
        QCOMPARE(gespeichert(), QStringLiteral(R"({"17":["eins","zwei"],"4":["anderswo"]})"));
        QVERIFY(q.abbrechen(a.id));
        QCOMPARE(gespeichert(), QStringLiteral(R"({"17":["zwei"],"4":["anderswo"]})"));
        QVERIFY(!q.abbrechen(a.id));
        m_uhr->vorspulen(30000);
        QCOMPARE(v.gestartet.size(), 3);
        QCOMPARE(gespeichert(), QStringLiteral("<keiner>"));
    }

    void nurDateienSchreibenNichts()
    {
        Versand v;
        SendeWarteschlange q(v.aktion(), [] {});
        m_einstellungen->setzen(eintragVerzoegertessenden, QStringLiteral(R"({"9":["alt"]})"));
        const auto n = q.einreihen({QStringLiteral("/tmp/a.pdf")}, 3, QString());
        q.abbrechen(n.id);
        QCOMPARE(gespeichert(), QStringLiteral(R"({"9":["alt"]})"));
    }

    void sofortSendenNacheinander()
    {
        Versand v;
        v.haengen = true;
        auto q = std::make_unique<SendeWarteschlange>(v.aktion(), [] {});
        q->einreihen({}, 17, QStringLiteral("eins"));
        q->einreihen({}, 17, QStringLiteral("zwei"));
        auto t = q->sofortSenden();
        q->entsorgen();
        // The queue may go while its sends still run.
        q.reset();
        QCOMPARE(gespeichert(), QStringLiteral("<keiner>"));
        QCOMPARE(v.gestartet.size(), 1);
        *v.frei = true;
        QVERIFY(QTest::qWaitFor([&] { return v.beendet.size() == 2; }, 2000));
        QCOMPARE(v.gestartet.size(), 2);
        QCOMPARE(v.gestartet[1].text, QStringLiteral("zwei"));
    }

    void fehlerBleibenDrin()
    {
        Versand v;
        v.werfen = true;
        SendeWarteschlange q(v.aktion(), [] {});
        q.einreihen({}, 1, QStringLiteral("a"));
        m_uhr->vorspulen(30000);
        QCOMPARE(v.gestartet.size(), 1);
        q.einreihen({}, 1, QStringLiteral("b"));
        q.entsorgen();
        m_uhr->vorspulen(60000);
        QCOMPARE(v.gestartet.size(), 1); // disposed: no more ticks
    }

    void warteSpeicher_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QStringList>("geholt");
        QTest::addColumn<QString>("nachher");
        QTest::newRow("kein Eintrag") << QString() << QStringList() << QStringLiteral("<keiner>");
        // A damaged value is set aside with one line, and the queue goes on empty.
        QTest::newRow("kein JSON") << QStringLiteral("{kaputt") << QStringList() << QStringLiteral("<keiner>");
        QTest::newRow("kein Objekt") << QStringLiteral("[1]") << QStringList() << QStringLiteral("<keiner>");
        QTest::newRow("letzter Text") << QStringLiteral(R"({"17":["a","b"]})") << QStringList{"a", "b"}
                                      << QStringLiteral("<keiner>");
        QTest::newRow("andere bleiben") << QStringLiteral(R"({"17":["a"],"3":["c"]})") << QStringList{"a"}
                                        << QStringLiteral(R"({"3":["c"]})");
        QTest::newRow("leere Liste") << QStringLiteral(R"({"17":[]})") << QStringList()
                                     << QStringLiteral(R"({"17":[]})");
    }

    void warteSpeicher()
    {
        QFETCH(QString, vorher);
        QFETCH(QStringList, geholt);
        QFETCH(QString, nachher);
        if (!vorher.isNull())
            m_einstellungen->setzen(eintragVerzoegertessenden, vorher);
        const bool kaputt = QByteArray(QTest::currentDataTag()).startsWith("kein ") && !vorher.isNull();
        if (kaputt)
            QTest::ignoreMessage(QtWarningMsg, "[Settings] stored value \"chat_wartende_texte\" does not read; kept a "
                                               "copy as \"chat_wartende_texte.damaged\" and going on without it");
        QCOMPARE(WarteSpeicher::holenUndLeeren(17), geholt);
        QCOMPARE(gespeichert(), nachher);
        QCOMPARE(m_einstellungen->text(eintragVerzoegertessenden + QStringLiteral(".damaged")),
                 kaputt ? std::optional<QString>(vorher) : std::nullopt);
    }

    void anhaengenUeberKaputt()
    {
        m_einstellungen->setzen(eintragVerzoegertessenden, QStringLiteral("{kaputt"));
        WarteSpeicher::anhaengen(5, QString());
        QCOMPARE(gespeichert(), QStringLiteral("{kaputt"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[Settings\\] stored value")));
        WarteSpeicher::anhaengen(5, QStringLiteral("x"));
        WarteSpeicher::anhaengen(5, QStringLiteral("y"));
        QCOMPARE(gespeichert(), QStringLiteral(R"({"5":["x","y"]})"));
        // The damaged value is still there to look at.
        QCOMPARE(m_einstellungen->text(eintragVerzoegertessenden + QStringLiteral(".damaged")),
                 QStringLiteral("{kaputt"));
    }
};

QTEST_GUILESS_MAIN(TestVerzoegertesSenden)
#include "test_verzoegertessenden.moc"
