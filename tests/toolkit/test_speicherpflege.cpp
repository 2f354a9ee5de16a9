#include "FakeSpeicherrueckgabe.h"
#include "FakeUhr.h"
#include "services/platform/Plattform.h"
#include "toolkit/Speicherpflege.h"

#include <QObject>
#include <QTest>

using namespace norvana;

class TestSpeicherpflege : public QObject
{
    Q_OBJECT

    std::shared_ptr<test::FakeSpeicherrueckgabe> m_rueckgabe;

private slots:
    void init()
    {
        m_rueckgabe = std::make_shared<test::FakeSpeicherrueckgabe>();
        Plattform::setze<Speicherrueckgabe>(m_rueckgabe);
    }
    void cleanup() { Plattform::zuruecksetzen(); }

    void nachDemEndeDesSchwerenBildschirms()
    {
        test::FakeUhr uhr;
        auto* schirm = new QObject;
        speicherpflege::nachEnde(schirm);
        uhr.vorspulen(5000);
        QCOMPARE(m_rueckgabe->aufrufe, 0);
        delete schirm;
        uhr.vorspulen(speicherpflege::ruheMs - 1);
        QCOMPARE(m_rueckgabe->aufrufe, 0);
        uhr.vorspulen(1);
        QCOMPARE(m_rueckgabe->aufrufe, 1);
        uhr.vorspulen(10000);
        QCOMPARE(m_rueckgabe->aufrufe, 1);
    }

    // Closes in a row (a dialog and the page below it) give one return after the last.
    void mehrereSchliessenEineRueckgabe()
    {
        test::FakeUhr uhr;
        auto* dialog = new QObject;
        auto* seite = new QObject;
        speicherpflege::nachEnde(dialog);
        speicherpflege::nachEnde(seite);
        delete dialog;
        uhr.vorspulen(speicherpflege::ruheMs / 2);
        delete seite;
        uhr.vorspulen(speicherpflege::ruheMs - 1);
        QCOMPARE(m_rueckgabe->aufrufe, 0);
        uhr.vorspulen(1);
        QCOMPARE(m_rueckgabe->aufrufe, 1);
    }

    // A clock that went away with the wait still running does not hold later returns back.
    void nachAbgebrochenerWarteZeit()
    {
        {
            test::FakeUhr uhr;
            speicherpflege::bald();
        }
        test::FakeUhr uhr;
        speicherpflege::bald();
        uhr.vorspulen(speicherpflege::ruheMs);
        QCOMPARE(m_rueckgabe->aufrufe, 1);
    }
};

QTEST_GUILESS_MAIN(TestSpeicherpflege)
#include "test_speicherpflege.moc"
