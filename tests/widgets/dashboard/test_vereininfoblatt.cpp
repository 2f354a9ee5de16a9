#include "FakeUhr.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "toolkit/ListenEintrag.h"
#include "toolkit/Navigator.h"
#include "toolkit/Thema.h"
#include "widgets/dashboard/UpdatePruefung.h"
#include "widgets/dashboard/VereinInfoBlatt.h"
#include "widgets/desktop/DesktopPlatformService.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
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

    // Opened as the program opens it, the sheet's text wraps inside its width: no sideways
    // scrolling, the subtitle whole, at the default window size and on a narrow one.
    void passtInDieBreite_data()
    {
        QTest::addColumn<QSize>("fenster");
        QTest::addColumn<QString>("sprache");
        for (const char* sprache : {"de", "ru", "ar"}) {
            QTest::newRow(qPrintable(QStringLiteral("default %1").arg(QLatin1String(sprache))))
                << DesktopPlatformService::kGroesse << QString::fromLatin1(sprache);
            QTest::newRow(qPrintable(QStringLiteral("360 %1").arg(QLatin1String(sprache))))
                << QSize(360, 720) << QString::fromLatin1(sprache);
        }
    }
    void passtInDieBreite()
    {
        QFETCH(QSize, fenster);
        QFETCH(QString, sprache);
        AppLocalizations::setCurrentLocale(sprache);
        Navigator nav;
        nav.resize(fenster);
        nav.setRoot(new QWidget);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        UpdatePruefung pruefung;
        auto offen = zeigeVereinInfo(&nav, &pruefung);
        QCoreApplication::processEvents();
        auto* blatt = nav.findChild<VereinInfoBlatt*>(QStringLiteral("verein-info"));
        QVERIFY(blatt);
        QVERIFY(blatt->isVisible());
        auto* rolle = blatt->findChild<QScrollArea*>();
        QVERIFY(rolle);
        QCOMPARE(rolle->horizontalScrollBar()->maximum(), 0);
        QVERIFY(!rolle->horizontalScrollBar()->isVisible());
        const int breite = rolle->viewport()->width();
        for (const char* name : {"verein-info-name", "verein-info-untertitel", "verein-info-app"}) {
            auto* zeile = blatt->findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY2(zeile, name);
            const QRect r(zeile->mapTo(rolle->viewport(), QPoint(0, 0)), zeile->size());
            QVERIFY2(r.left() >= 0 && r.right() < breite, qPrintable(QStringLiteral("%1: %2..%3 of %4")
                                                                         .arg(QLatin1String(name))
                                                                         .arg(r.left())
                                                                         .arg(r.right())
                                                                         .arg(breite)));
            // The whole text fits the label: wrapped, not cut.
            const int noetig = zeile->wordWrap() ? zeile->heightForWidth(zeile->width()) : zeile->sizeHint().height();
            QVERIFY2(zeile->height() >= noetig, name);
            QVERIFY2(zeile->wordWrap() || zeile->sizeHint().width() <= zeile->width(), name);
        }
        for (ListenEintrag* zeile : blatt->findChildren<ListenEintrag*>()) {
            if (!zeile->isVisible())
                continue;
            const QRect r(zeile->mapTo(rolle->viewport(), QPoint(0, 0)), zeile->size());
            QVERIFY2(r.right() < breite, qPrintable(zeile->objectName()));
        }
        QVERIFY(test::bildSpeichern(&nav, QStringLiteral("verein-info-%1-%2.png").arg(fenster.width()).arg(sprache)));
        QVERIFY(Navigator::schliessen(blatt));
        QVERIFY(test::bisWahr([&offen] { return offen.isReady(); }));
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
