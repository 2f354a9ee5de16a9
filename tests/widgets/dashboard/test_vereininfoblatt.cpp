#include "FakeUhr.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/ListenEintrag.h"
#include "toolkit/Thema.h"
#include "widgets/dashboard/UpdatePruefung.h"
#include "widgets/dashboard/VereinInfoBlatt.h"

#include <QLabel>
#include <QTest>

using namespace norvana;

class TestVereinInfoBlatt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Thema::instanz().anwenden(AppTheme::light());
        Animation::setAktiv(false);
    }

    void cleanup() { AppLocalizations::setCurrent(nullptr); }

    void verweiseBleibenDeutsch_data()
    {
        QTest::addColumn<QString>("sprache");
        for (const QString& s : AppLocalizations::supportedLocales())
            QTest::newRow(qPrintable(s)) << s;
    }

    void verweiseBleibenDeutsch()
    {
        QFETCH(QString, sprache);
        AppLocalizations::setCurrentLocale(sprache);
        VereinInfoBlatt blatt(nullptr, {});
        const QStringList deutsch{QStringLiteral("Impressum"), QStringLiteral("Datenschutz"),
                                  QStringLiteral("Widerrufsrecht"), QStringLiteral("K\u00fcndigung"),
                                  QStringLiteral("Satzung")};
        for (const QString& label : deutsch) {
            auto* zeile = blatt.findChild<ListenEintrag*>(QStringLiteral("verein-info-") + label);
            QVERIFY2(zeile, qPrintable(label));
            QCOMPARE(zeile->titelLabel()->text(), label);
        }
    }

    void vermerkMitDiesemJahr()
    {
        test::FakeUhr uhr(QDateTime(QDate(2031, 6, 1), QTime(12, 0)));
        QVERIFY(VereinInfoBlatt::vermerk().contains(QStringLiteral("2031")));
    }

    void updatesZeileNimmtKeinenTippWaehrendPruefung()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        UpdatePruefung pruefung;
        int gesucht = 0;
        VereinInfoBlatt blatt(&pruefung, [&gesucht] { ++gesucht; });
        auto zeile = [&blatt] { return blatt.findChild<ListenEintrag*>(QStringLiteral("verein-info-updates")); };

        pruefung._setzen(true, std::nullopt);
        QVERIFY(zeile());
        QTest::mouseClick(zeile(), Qt::LeftButton);
        QTest::keyClick(zeile(), Qt::Key_Space);
        QCOMPARE(gesucht, 0);

        // The row comes back without reopening the sheet, now with the found update.
        pruefung._setzen(false, true);
        QTest::mouseClick(zeile(), Qt::LeftButton);
        QCOMPARE(gesucht, 1);
        QCOMPARE(zeile()->untertitelLabel()->text(), AppLocalizations::get().updateAvailable());
    }

    void tippAufSuchenDasDenCheckStartet()
    {
        // The search starts the check from inside the row's tap: the rows
        // are rebuilt while that tap is still under way.
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        UpdatePruefung pruefung;
        VereinInfoBlatt blatt(&pruefung, [&pruefung] { pruefung._setzen(true, std::nullopt); });
        blatt.show();
        auto* zeile = blatt.findChild<ListenEintrag*>(QStringLiteral("verein-info-updates"));
        QVERIFY(zeile);
        QTest::mouseClick(zeile, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(pruefung.laeuft());
        QVERIFY(blatt.findChild<ListenEintrag*>(QStringLiteral("verein-info-updates")));
    }
};

QTEST_MAIN(TestVereinInfoBlatt)
#include "test_vereininfoblatt.moc"
