#include "DebugMitschrift.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "utils/Fehler.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

// A preference store whose reads or writes fail.
class WerfendeEinstellungen final : public Einstellungen
{
public:
    bool lesenWirft = false;
    bool schreibenWirft = false;
    QVariant wert(const QString&) const override
    {
        if (lesenWirft)
            throw Fehler(QStringLiteral("store unreadable"));
        return {};
    }
    void setzen(const QString&, const QVariant&) override
    {
        if (schreibenWirft)
            throw Fehler(QStringLiteral("disk full"));
    }
    void entfernen(const QString&) override {}
    bool enthaelt(const QString&) const override { return false; }
    QStringList schluessel() const override { return {}; }
    void neuLaden() override {}
};

} // namespace

class TestLanguageService : public QObject
{
    Q_OBJECT

    std::shared_ptr<SpeicherEinstellungen> m_prefs;
    LanguageService& s() { return Dienste::hole<LanguageService>(); }

    void laden()
    {
        auto t = s().load();
        QVERIFY(t.isReady());
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        m_prefs = std::make_shared<SpeicherEinstellungen>();
        Plattform::setze<Einstellungen>(m_prefs);
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
    }

    void sprachliste()
    {
        QCOMPARE(LanguageService::unterstuetzteCodes().size(), 28);
        QVERIFY(LanguageService::istUnterstuetzt("uk"));
        QVERIFY(LanguageService::istUnterstuetzt("EN"));
        QVERIFY(!LanguageService::istUnterstuetzt("xx"));
        QVERIFY(!LanguageService::istUnterstuetzt(""));
    }

    void load_data()
    {
        QTest::addColumn<QVariant>("gespeichert");
        QTest::addColumn<QString>("saved");  // empty: none
        QTest::addColumn<QString>("code");
        QTest::newRow("nothing stored") << QVariant() << "" << "de";
        QTest::newRow("fr") << QVariant("fr") << "fr" << "fr";
        QTest::newRow("uk") << QVariant("uk") << "uk" << "uk";
        QTest::newRow("unsupported xx ignored") << QVariant("xx") << "" << "de";
        QTest::newRow("upper case kept as stored") << QVariant("FR") << "FR" << "fr";
        QTest::newRow("not a text") << QVariant(42) << "" << "de";
    }

    void load()
    {
        QFETCH(QVariant, gespeichert);
        QFETCH(QString, saved);
        QFETCH(QString, code);
        if (gespeichert.isValid())
            m_prefs->setzen("app_locale_v1", gespeichert);
        QCOMPARE(s().currentCode(), QStringLiteral("de"));
        laden();
        QVERIFY(s().loaded());
        QCOMPARE(s().savedCode(), saved.isEmpty() ? std::nullopt : std::optional<QString>(saved));
        QCOMPARE(s().currentCode(), code);
        QCOMPARE(s().code(), code);
        QCOMPARE(QLocale::languageToCode(s().locale().language()), code);
    }

    void loadNurEinmal()
    {
        laden();
        m_prefs->setzen("app_locale_v1", "fr");
        laden();
        QCOMPARE(s().savedCode(), std::nullopt);
        QCOMPARE(s().currentCode(), QStringLiteral("de"));
    }

    void setLanguage_data()
    {
        QTest::addColumn<QString>("gewaehlt");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("en") << "en" << "en";
        QTest::newRow("ar") << "ar" << "ar";
        QTest::newRow("unsupported xx becomes de") << "xx" << "de";
    }

    void setLanguage()
    {
        QFETCH(QString, gewaehlt);
        QFETCH(QString, erwartet);
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        auto vorher = s().setLanguage("it");
        QSignalSpy spy(&s(), &LanguageService::localeChanged);
        auto t = s().setLanguage(gewaehlt);
        QVERIFY(t.isReady());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(s().savedCode(), std::optional<QString>(erwartet));
        QCOMPARE(s().currentCode(), erwartet);
        QCOMPARE(m_prefs->text("app_locale_v1"), std::optional<QString>(erwartet));
    }

    void speichernScheitert()
    {
        auto kaputt = std::make_shared<WerfendeEinstellungen>();
        kaputt->schreibenWirft = true;
        Plattform::setze<Einstellungen>(kaputt);
        DebugMitschrift log;
        QSignalSpy spy(&s(), &LanguageService::localeChanged);
        auto t = s().setLanguage("fr");
        QVERIFY(t.isReady());
        QCOMPARE(log.mit("[LanguageService]"), QStringList{"[LanguageService] save failed: disk full"});
        // In force for this run.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(s().currentCode(), QStringLiteral("fr"));
        QCOMPARE(s().savedCode(), std::optional<QString>("fr"));
    }

    void ladenScheitert()
    {
        auto kaputt = std::make_shared<WerfendeEinstellungen>();
        kaputt->lesenWirft = true;
        Plattform::setze<Einstellungen>(kaputt);
        DebugMitschrift log;
        laden();
        QCOMPARE(log.mit("[LanguageService]"), QStringList{"[LanguageService] load failed: store unreadable"});
        QCOMPARE(s().currentCode(), QStringLiteral("de"));
        QCOMPARE(s().savedCode(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestLanguageService)
#include "test_languageservice.moc"
