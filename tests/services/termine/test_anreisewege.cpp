#include "models/termine/Termin.h"
#include "services/termine/AnreiseWege.h"

#include <QSignalSpy>
#include <QFloat16>
#include <QTest>

using namespace norvana;

namespace {

Termin awTermin(qint64 id, std::optional<qint64> teilnehmer)
{
    Termin t;
    t.id = id;
    t.participantUserId = teilnehmer;
    return t;
}

} // namespace

class TestAnreiseWege : public QObject
{
    Q_OBJECT

private slots:
    void eintragJeSchluessel()
    {
        AnreiseWegEintrag& eigen = AnreiseWege::fuer(awTermin(42, std::nullopt));
        AnreiseWegEintrag& kind = AnreiseWege::fuer(awTermin(42, 1007));
        QVERIFY(&eigen != &kind);
        QCOMPARE(&AnreiseWege::fuer(QStringLiteral("42-null")), &eigen);
        QVERIFY(!eigen.wert());

        QSignalSpy spy(&eigen, &AnreiseWegEintrag::geaendert);
        AnreiseWeg weg;
        weg.art = AnreiseArt::fuss;
        eigen.setzen(weg);
        QCOMPARE(spy.count(), 1);
        QVERIFY(AnreiseWege::fuer(awTermin(42, std::nullopt)).wert());
        QCOMPARE(AnreiseWege::fuer(awTermin(42, std::nullopt)).wert()->art, AnreiseArt::fuss);
        QVERIFY(!kind.wert());
        // A computation without a route clears the entry and tells the map.
        eigen.setzen(std::nullopt);
        QCOMPARE(spy.count(), 2);
        QVERIFY(!eigen.wert());
    }
};

QTEST_GUILESS_MAIN(TestAnreiseWege)
#include "test_anreisewege.moc"
