#include "Abwarten.h"
#include "services/Dienste.h"
#include "services/chat/SchnellantwortenMitgliedService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"

#include <QTest>

using namespace norvana;

class TestSchnellantwortenMitglied : public QObject
{
    Q_OBJECT

    std::shared_ptr<SpeicherEinstellungen> m_einstellungen;

private slots:
    void init()
    {
        m_einstellungen = std::make_shared<SpeicherEinstellungen>();
        Plattform::setze<Einstellungen>(m_einstellungen);
    }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    // Damaged counters: one line, a copy kept, the declared order, and the
    // next use starts counting afresh.
    void beschaedigteZaehler_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::newRow("not JSON") << QStringLiteral("{\"ok\":{\"n\":");
        QTest::newRow("not an object") << QStringLiteral("[1,2]");
    }

    void beschaedigteZaehler()
    {
        QFETCH(QString, gespeichert);
        const QString eintrag = SchnellantwortenMitgliedService::eintrag;
        m_einstellungen->setzen(eintrag, gespeichert);
        SchnellantwortenMitgliedService dienst;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[Settings\\] stored value \"")
                                                              + QRegularExpression::escape(eintrag)
                                                              + QStringLiteral("\" does not read; kept a copy")));
        const QList<SchnellantwortMitglied> liste = test::abwarten(dienst.reihenfolge());
        QCOMPARE(liste, QList<SchnellantwortMitglied>(alleSchnellantwortenMitglied.begin(), alleSchnellantwortenMitglied.end()));
        QCOMPARE(m_einstellungen->text(eintrag + QStringLiteral(".damaged")), gespeichert);
        QVERIFY(!m_einstellungen->enthaelt(eintrag));

        const SchnellantwortMitglied letzte = alleSchnellantwortenMitglied.back();
        test::abwarten(dienst.benutzt(letzte));
        QCOMPARE(test::abwarten(dienst.reihenfolge()).first(), letzte);
        QCOMPARE(m_einstellungen->text(eintrag + QStringLiteral(".damaged")), gespeichert);
    }
};

QTEST_GUILESS_MAIN(TestSchnellantwortenMitglied)
#include "test_schnellantwortenmitglied.moc"
