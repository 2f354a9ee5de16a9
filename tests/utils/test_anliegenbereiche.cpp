#include "services/tickets/AnliegenBereiche.h"

#include <QTest>

using namespace norvana;

namespace {
QList<Ticket> tickets(const QStringList& status)
{
    QList<Ticket> liste;
    qint64 id = 1;
    for (const QString& s : status) {
        Ticket t;
        t.id = id++;
        t.status = s;
        liste << t;
    }
    return liste;
}
QStringList status(const QList<Ticket>& liste)
{
    QStringList s;
    for (const Ticket& t : liste)
        s << t.status;
    return s;
}
} // namespace

class TestAnliegenBereiche : public QObject
{
    Q_OBJECT

private slots:
    void startBereich_data()
    {
        QTest::addColumn<QStringList>("status");
        QTest::addColumn<AnliegenBereich>("bereich");
        QTest::newRow("open, waiting_member") << QStringList{"open", "waiting_member"} << AnliegenBereich::inBearbeitung;
        QTest::newRow("open, done") << QStringList{"open", "done"} << AnliegenBereich::neu;
        QTest::newRow("done") << QStringList{"done"} << AnliegenBereich::erledigt;
        QTest::newRow("none") << QStringList{} << AnliegenBereich::neu;
        QTest::newRow("unknown status") << QStringList{"done", "archived"} << AnliegenBereich::inBearbeitung;
    }
    void startBereich()
    {
        QFETCH(QStringList, status);
        QFETCH(AnliegenBereich, bereich);
        QCOMPARE(anliegenStartBereich(tickets(status)), bereich);
    }

    void imBereich_data()
    {
        QTest::addColumn<QStringList>("status");
        QTest::addColumn<AnliegenBereich>("bereich");
        QTest::addColumn<QStringList>("erwartet");
        const QStringList alle{"in_progress", "waiting_documents", "open", "waiting_authority", "done", "waiting_member"};
        QTest::newRow("in progress: your turn first")
            << alle << AnliegenBereich::inBearbeitung
            << QStringList{"waiting_documents", "waiting_member", "in_progress", "waiting_authority"};
        QTest::newRow("new") << QStringList{"done", "open", "in_progress", "open"} << AnliegenBereich::neu
                             << QStringList{"open", "open"};
        QTest::newRow("done") << alle << AnliegenBereich::erledigt << QStringList{"done"};
        QTest::newRow("empty") << QStringList{} << AnliegenBereich::inBearbeitung << QStringList{};
    }
    void imBereich()
    {
        QFETCH(QStringList, status);
        QFETCH(AnliegenBereich, bereich);
        QFETCH(QStringList, erwartet);
        QCOMPARE(::status(anliegenImBereich(tickets(status), bereich)), erwartet);
    }

    void listenordnungInDerGruppe()
    {
        // Same status twice: the list order holds within each group.
        const QList<Ticket> l = tickets({"in_progress", "waiting_member", "in_progress", "waiting_member"});
        QList<qint64> ids;
        for (const Ticket& t : anliegenImBereich(l, AnliegenBereich::inBearbeitung))
            ids << t.id;
        QCOMPARE(ids, (QList<qint64>{2, 4, 1, 3}));
    }

    void sieSindDran_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("dran");
        QTest::newRow("waiting_member") << "waiting_member" << true;
        QTest::newRow("waiting_documents") << "waiting_documents" << true;
        QTest::newRow("waiting_authority") << "waiting_authority" << false;
        QTest::newRow("open") << "open" << false;
    }
    void sieSindDran()
    {
        QFETCH(QString, status);
        QFETCH(bool, dran);
        QCOMPARE(anliegenSieSindDran(status), dran);
    }
};

QTEST_GUILESS_MAIN(TestAnliegenBereiche)
#include "test_anliegenbereiche.moc"
