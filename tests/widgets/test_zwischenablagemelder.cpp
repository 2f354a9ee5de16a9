#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "FakeZwischenablage.h"
#include "l10n/AppLocalizations.h"
#include "services/SicherClipboard.h"
#include "services/SicherClipboardBindung.h"
#include "services/platform/FehlendesPlugin.h"
#include "services/platform/Methodenkanal.h"
#include "services/platform/Plattform.h"
#include "widgets/ZwischenablageMelder.h"

#include <QLabel>
#include <QTest>
#include <memory>

using namespace norvana;

class TestZwischenablageMelder : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::shared_ptr<test::FakeZwischenablage> m_ablage;
    std::unique_ptr<ZwischenablageMelder> m_melder;

    QWidget* hinweis() const { return m_melder->findChild<QWidget*>(QStringLiteral("zwischenablage-hinweis")); }
    QString hinweisText() const
    {
        return m_melder->findChild<QLabel*>(QStringLiteral("zwischenablage-hinweis-text"))->text();
    }
    bool hinweisSichtbar() const { return hinweis()->isVisible(); }

private slots:
    void init()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        m_uhr = std::make_unique<test::FakeUhr>();
        m_ablage = std::make_shared<test::FakeZwischenablage>();
        Plattform::setze<Zwischenablage>(m_ablage);
        SicherClipboard::zuruecksetzen();
        SicherClipboardBindung::ensureInitialized();
        m_melder = std::make_unique<ZwischenablageMelder>(new QWidget);
        m_melder->resize(400, 300);
        m_melder->show();
    }

    void cleanup()
    {
        m_melder.reset();
        SicherClipboard::zuruecksetzen();
        m_uhr.reset();
        AppLocalizations::setCurrent(nullptr);
    }

    void nach30Sekunden()
    {
        m_ablage->setzeText(QStringLiteral("DE02 1203 0000 0000 2020 51"));
        m_uhr->vorspulen(29999);
        QCOMPARE(m_ablage->text(), QStringLiteral("DE02 1203 0000 0000 2020 51"));
        QVERIFY(!hinweisSichtbar());
        m_uhr->vorspulen(1);
        QCOMPARE(m_ablage->text(), QString());
        QVERIFY(hinweisSichtbar());
        QCOMPARE(hinweisText(), QStringLiteral("Zwischenablage gelöscht"));
        test::bildSpeichern(m_melder.get(), QStringLiteral("zwischenablage-geloescht.png"));
        m_uhr->vorspulen(2999);
        QVERIFY(hinweisSichtbar());
        m_uhr->vorspulen(1);
        QVERIFY(!hinweisSichtbar());
    }

    void zweiKopienEinLoeschen()
    {
        m_ablage->setzeText(QStringLiteral("erste"));
        m_uhr->vorspulen(20000);
        m_ablage->setzeText(QStringLiteral("zweite"));
        m_uhr->vorspulen(29999);
        QCOMPARE(m_ablage->text(), QStringLiteral("zweite"));
        m_uhr->vorspulen(1);
        QCOMPARE(m_ablage->text(), QString());
        m_uhr->vorspulen(120000);
        // two copies and one clearing
        QCOMPARE(m_ablage->schreibvorgaenge(), 3);
        QCOMPARE(m_uhr->aktiveTimer(), 0);
    }

    void fremdeKopieBleibt_data()
    {
        QTest::addColumn<qint64>("fremdNachMs");
        QTest::newRow("while ours waits") << qint64(10000);
        QTest::newRow("after ours was cleared") << qint64(40000);
    }

    void fremdeKopieBleibt()
    {
        QFETCH(qint64, fremdNachMs);
        m_ablage->setzeText(QStringLiteral("unser Text"));
        m_uhr->vorspulen(fremdNachMs);
        m_ablage->fremdKopieren(QStringLiteral("aus dem Browser"));
        const int schreibvorgaenge = m_ablage->schreibvorgaenge();
        m_uhr->vorspulen(120000);
        QCOMPARE(m_ablage->text(), QStringLiteral("aus dem Browser"));
        QCOMPARE(m_ablage->schreibvorgaenge(), schreibvorgaenge);
    }

    void fremdeKopieOhneHinweis()
    {
        m_ablage->setzeText(QStringLiteral("unser Text"));
        m_uhr->vorspulen(10000);
        m_ablage->fremdKopieren(QStringLiteral("fremd"));
        m_uhr->vorspulen(30000);
        QVERIFY(!hinweisSichtbar());
    }

    void leererTextSchaltetNichts()
    {
        m_ablage->setzeText(QString());
        QVERIFY(!SicherClipboard::pending());
        QCOMPARE(m_uhr->aktiveTimer(), 0);
    }

    void englisch()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        m_ablage->setzeText(QStringLiteral("x"));
        m_uhr->vorspulen(30000);
        QCOMPARE(hinweisText(), QStringLiteral("Clipboard cleared"));
    }

    void nativeMeldung_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("erwartet");
        const qint64 um1405 = QDateTime(QDate(2026, 3, 2), QTime(14, 5)).toMSecsSinceEpoch();
        QTest::newRow("late, 14:05") << QVariant(QVariantMap{{"zeit", um1405}, {"spaet", true}})
                                     << "Zwischenablage um 14:05 gelöscht";
        QTest::newRow("not late") << QVariant(QVariantMap{{"zeit", um1405}, {"spaet", false}})
                                  << "Zwischenablage gelöscht";
        QTest::newRow("late only when exactly true") << QVariant(QVariantMap{{"zeit", um1405}, {"spaet", "true"}})
                                                     << "Zwischenablage gelöscht";
        QTest::newRow("time not an integer: now (10:00)")
            << QVariant(QVariantMap{{"zeit", 1.5}, {"spaet", true}}) << "Zwischenablage um 10:00 gelöscht";
        QTest::newRow("no map") << QVariant(QStringLiteral("x")) << "Zwischenablage gelöscht";
    }

    void nativeMeldung()
    {
        QFETCH(QVariant, argument);
        QFETCH(QString, erwartet);
        Methodenkanal::aufrufen(SicherClipboard::kanalName(), QStringLiteral("geloescht"), argument);
        QVERIFY(hinweisSichtbar());
        QCOMPARE(hinweisText(), erwartet);
    }

    void andereMethodeZeigtNichts()
    {
        Methodenkanal::aufrufen(SicherClipboard::kanalName(), QStringLiteral("etwas"), {});
        QVERIFY(!hinweisSichtbar());
    }

    void melderLoesenNurDerselbe()
    {
        auto zweiter = std::make_unique<ZwischenablageMelder>(new QWidget);
        zweiter->show();
        // The first one goes: the second (registered last) keeps the notice.
        m_melder.reset();
        QVERIFY(Methodenkanal::belegt(SicherClipboard::kanalName()));
        m_ablage->setzeText(QStringLiteral("x"));
        m_uhr->vorspulen(30000);
        QVERIFY(zweiter->findChild<QWidget*>(QStringLiteral("zwischenablage-hinweis"))->isVisible());
        zweiter.reset();
        QVERIFY(!Methodenkanal::belegt(SicherClipboard::kanalName()));
        QVERIFY_THROWS_EXCEPTION(FehlendesPlugin,
                                 Methodenkanal::aufrufen(SicherClipboard::kanalName(), QStringLiteral("geloescht")));
        m_melder = std::make_unique<ZwischenablageMelder>(new QWidget);
    }

    void ohneKatalogKeinHinweis()
    {
        AppLocalizations::setCurrent(nullptr);
        m_ablage->setzeText(QStringLiteral("x"));
        m_uhr->vorspulen(30000);
        QCOMPARE(m_ablage->text(), QString());
        QVERIFY(!hinweisSichtbar());
    }

    void ohneMelderStillGeloescht()
    {
        m_melder.reset();
        m_ablage->setzeText(QStringLiteral("x"));
        m_uhr->vorspulen(30000);
        QCOMPARE(m_ablage->text(), QString());
        m_melder = std::make_unique<ZwischenablageMelder>(new QWidget);
    }
};

QTEST_MAIN(TestZwischenablageMelder)
#include "test_zwischenablagemelder.moc"
