#include "Abwarten.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/termine/AnreiseBeantwortet.h"
#include "services/termine/AnreiseWegGesehen.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QFloat16>
#include <QTest>
#include <stdexcept>

using namespace norvana;

namespace {

// A store whose reads or writes fail.
class KaputteEinstellungen final : public Einstellungen
{
public:
    bool lesenKaputt = false;
    bool schreibenKaputt = false;
    SpeicherEinstellungen innen;

    QVariant wert(const QString& key) const override
    {
        if (lesenKaputt)
            throw std::runtime_error("read failed");
        return innen.wert(key);
    }
    void setzen(const QString& key, const QVariant& value) override
    {
        if (schreibenKaputt)
            throw std::runtime_error("write failed");
        innen.setzen(key, value);
    }
    void entfernen(const QString& key) override { innen.entfernen(key); }
    bool enthaelt(const QString& key) const override { return innen.enthaelt(key); }
    QStringList schluessel() const override { return innen.schluessel(); }
    void neuLaden() override {}
};

QStringList wgEintraege(int anzahl)
{
    QStringList l;
    for (int i = 1; i <= anzahl; ++i)
        l << AnreiseWegGesehen::eintrag(i, QStringLiteral("2025-03-04 17:05:%1").arg(i, 2, 10, QLatin1Char('0')));
    return l;
}

} // namespace

class TestAnreiseWegGesehen : public QObject
{
    Q_OBJECT

    std::shared_ptr<KaputteEinstellungen> m_e;

    QStringList gespeichert() const { return m_e->innen.textListe(QStringLiteral("anreise_weg_gesehen")).value_or(QStringList()); }

private slots:
    void init()
    {
        m_e = std::make_shared<KaputteEinstellungen>();
        Plattform::setze<Einstellungen>(m_e);
    }

    void cleanup() { Plattform::zuruecksetzen(); }

    void merken_data()
    {
        QTest::addColumn<QStringList>("vorher");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<QStringList>("nachher");
        QTest::newRow("first") << QStringList() << "812|2025-03-04 17:05:11" << QStringList{"812|2025-03-04 17:05:11"};
        QStringList voll = wgEintraege(40);
        QStringList ohneAeltesten = voll.mid(1);
        ohneAeltesten << "99|neu";
        QTest::newRow("40 + new drops the oldest") << voll << "99|neu" << ohneAeltesten;
        QStringList wiederholt = voll;
        const QString dritter = wiederholt.takeAt(2);
        wiederholt << dritter;
        QTest::newRow("repeated moves to the end") << voll << dritter << wiederholt;
    }

    void merken()
    {
        QFETCH(QStringList, vorher);
        QFETCH(QString, neu);
        QFETCH(QStringList, nachher);
        if (!vorher.isEmpty())
            schluessel::anreiseWegGesehen.schreiben(*m_e, vorher);
        test::abwarten(AnreiseWegGesehen::merken(neu));
        QCOMPARE(gespeichert(), nachher);
        const QSet<QString> gesehen = test::abwarten(AnreiseWegGesehen::laden());
        QCOMPARE(gesehen, QSet<QString>(nachher.cbegin(), nachher.cend()));
    }

    void ausfaelle()
    {
        schluessel::anreiseWegGesehen.schreiben(*m_e, QStringList{"1|a"});
        m_e->lesenKaputt = true;
        QVERIFY(test::abwarten(AnreiseWegGesehen::laden()).isEmpty());
        test::abwarten(AnreiseWegGesehen::merken(QStringLiteral("2|b")));
        m_e->lesenKaputt = false;
        m_e->schreibenKaputt = true;
        test::abwarten(AnreiseWegGesehen::merken(QStringLiteral("3|c")));
        QCOMPARE(gespeichert(), QStringList{"1|a"});
        QCOMPARE(test::abwarten(AnreiseWegGesehen::laden()), QSet<QString>{QStringLiteral("1|a")});
    }

    // An INI file hands a list of one entry back as a plain text.
    void eineZeileInDatei()
    {
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const QString datei = ordner.filePath(QStringLiteral("einstellungen.ini"));
        Plattform::setze<Einstellungen>(std::shared_ptr<Einstellungen>(Einstellungen::ausDatei(datei)));
        test::abwarten(AnreiseWegGesehen::merken(QStringLiteral("812|2025-03-04 17:05:11")));
        Plattform::setze<Einstellungen>(std::shared_ptr<Einstellungen>(Einstellungen::ausDatei(datei)));
        QCOMPARE(test::abwarten(AnreiseWegGesehen::laden()), QSet<QString>{QStringLiteral("812|2025-03-04 17:05:11")});
        test::abwarten(AnreiseWegGesehen::merken(QStringLiteral("813|x")));
        QCOMPARE(schluessel::anreiseWegGesehen.lesen(Plattform::hole<Einstellungen>()),
                 (QStringList{"812|2025-03-04 17:05:11", "813|x"}));
    }

    void leer() { QVERIFY(test::abwarten(AnreiseWegGesehen::laden()).isEmpty()); }

    void beantwortet()
    {
        BeobachtbareZahl& z = anreiseBeantwortet();
        QCOMPARE(&z, &anreiseBeantwortet());
        const int vorher = z.wert();
        QSignalSpy spy(&z, &BeobachtbareZahl::geaendert);
        z.erhoehen();
        z.setzen(z.wert());
        QCOMPARE(z.wert(), vorher + 1);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), vorher + 1);
    }
};

QTEST_GUILESS_MAIN(TestAnreiseWegGesehen)
#include "test_anreiseweggesehen.moc"
