#include "services/befreiung/BefreiungLeseSteuerung.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

using namespace norvana;

namespace {

// Lets the fetches of the test answer when it says so.
class Schranke : public QObject
{
    Q_OBJECT
signals:
    void auf();
};

} // namespace

// Which version must be read, one fetch per version, and the reading progress, without the page.
class TestBefreiungLeseSteuerung : public QObject
{
    Q_OBJECT

    Schranke m_schranke;
    QStringList m_geholt;
    // What the server answers per version; a missing version fails without a word.
    QHash<QString, BefreiungPdfDatei> m_antworten;

    BefreiungLeseSteuerung::Holen holen()
    {
        return [this](QString fassung) -> QCoro::Task<BefreiungPdfDatei> {
            // In the frame: the closure goes with the controller that holds it, maybe before the answer.
            TestBefreiungLeseSteuerung* test = this;
            test->m_geholt << fassung;
            auto offen = qCoro(&test->m_schranke, &Schranke::auf);
            co_await offen;
            co_return test->m_antworten.value(fassung);
        };
    }

    // The waiting fetches answer; the awaited signal resumes them from the event loop.
    void aufmachen()
    {
        emit m_schranke.auf();
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        m_geholt.clear();
        m_antworten.clear();
    }

    // The required version and what the first one shown becomes, by the language and the server's answer.
    void pflichtFassung_data()
    {
        QTest::addColumn<bool>("uebersetzung");
        QTest::addColumn<bool>("lesefassungDa");
        QTest::addColumn<QString>("pflicht");
        QTest::addColumn<QStringList>("geholt");
        QTest::addColumn<bool>("ohne");
        const QStringList nurAntrag{QStringLiteral("antrag")};
        const QStringList nurLese{QStringLiteral("lesefassung")};
        QTest::newRow("German") << false << true << "antrag" << nurAntrag << false;
        QTest::newRow("translated") << true << true << "lesefassung" << nurLese << false;
        QTest::newRow("translated, no reading version")
            << true << false << "antrag" << QStringList{"lesefassung", "antrag"} << true;
    }
    void pflichtFassung()
    {
        QFETCH(bool, uebersetzung);
        QFETCH(bool, lesefassungDa);
        QFETCH(QString, pflicht);
        QFETCH(QStringList, geholt);
        QFETCH(bool, ohne);
        m_antworten.insert(QStringLiteral("antrag"), {QByteArray("%PDF-antrag"), {}});
        m_antworten.insert(QStringLiteral("lesefassung"),
                           lesefassungDa ? BefreiungPdfDatei{QByteArray("%PDF-lese"), {}}
                                         : BefreiungPdfDatei{{}, QStringLiteral("keine_lesefassung")});
        BefreiungLeseSteuerung s(holen(), uebersetzung);
        QSignalSpy ohneSpy(&s, &BefreiungLeseSteuerung::ohneLesefassung);
        // The page asks for what it shows, once it changed, as often as it redraws.
        for (int runde = 0; runde < 3 && s.stand(s.fassung()) != BefreiungLeseSteuerung::Stand::da; ++runde) {
            const QString v = s.fassung();
            s.laden(v);
            s.laden(v);
            QCOMPARE(s.stand(v), BefreiungLeseSteuerung::Stand::laedt);
            aufmachen();
        }
        QCOMPARE(m_geholt, geholt);
        QCOMPARE(s.pflicht(), pflicht);
        QCOMPARE(s.fassung(), pflicht);
        QCOMPARE(s.stand(pflicht), BefreiungLeseSteuerung::Stand::da);
        QCOMPARE(ohneSpy.count(), ohne ? 1 : 0);
        QCOMPARE(s.uebersetzungAn(), uebersetzung && !ohne);
    }

    // Only the required version's pages count; the button waits for its last page.
    void lesenBisZumEnde()
    {
        BefreiungLeseSteuerung s(holen(), true);
        s.geoeffnet(QStringLiteral("antrag"), 2);
        QVERIFY(!s.seitenZahl());
        s.geoeffnet(QStringLiteral("lesefassung"), 3);
        QCOMPARE(s.seitenZahl(), std::optional<int>(3));
        s.setDeutschGewaehlt(true);
        QCOMPARE(s.fassung(), QStringLiteral("antrag"));
        QCOMPARE(s.pflicht(), QStringLiteral("lesefassung"));
        s.seiteErreicht(QStringLiteral("antrag"), 3);
        QCOMPARE(s.seiteMax(), 1);
        QVERIFY(!s.fertig());
        s.seiteErreicht(QStringLiteral("lesefassung"), 2);
        s.seiteErreicht(QStringLiteral("lesefassung"), 1);
        QCOMPARE(s.seiteMax(), 2);
        QVERIFY(!s.fertig());
        s.seiteErreicht(QStringLiteral("lesefassung"), 3);
        QVERIFY(s.fertig());
    }

    // A version that failed is fetched again only when the member asks; an answer after the step closed is dropped.
    void nochmalUndSpaet()
    {
        auto* s = new BefreiungLeseSteuerung(holen(), false);
        s->laden(QStringLiteral("antrag"));
        aufmachen();
        QCOMPARE(s->stand(QStringLiteral("antrag")), BefreiungLeseSteuerung::Stand::fehlt);
        s->laden(QStringLiteral("antrag"));
        QCOMPARE(m_geholt.size(), 1);
        m_antworten.insert(QStringLiteral("antrag"), {QByteArray("%PDF"), {}});
        s->nochmal(QStringLiteral("antrag"));
        QCOMPARE(m_geholt.size(), 2);
        QCOMPARE(s->stand(QStringLiteral("antrag")), BefreiungLeseSteuerung::Stand::laedt);
        delete s;
        aufmachen();
        QCOMPARE(m_geholt.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestBefreiungLeseSteuerung)
#include "test_befreiunglesesteuerung.moc"
