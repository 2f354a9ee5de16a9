// Every text style draws Arabic letters, not boxes: its font falls back to one that has the script.
#include "l10n/AppLanguage.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

using namespace norvana;

namespace {

// The characters of the text that the fonts the layout chose cannot draw.
QString fehlendeZeichen(const QString& text, const QFont& schrift)
{
    QTextLayout layout(text, schrift);
    layout.beginLayout();
    QTextLine zeile = layout.createLine();
    zeile.setLineWidth(100000);
    layout.endLayout();
    QString fehlt;
    const QList<QGlyphRun> laeufe = layout.glyphRuns();
    for (const QGlyphRun& lauf : laeufe) {
        const QRawFont roh = lauf.rawFont();
        for (const quint32 glyphe : lauf.glyphIndexes())
            if (glyphe == 0)
                fehlt += QStringLiteral("[") + roh.familyName() + QStringLiteral("]");
    }
    for (const QChar c : text)
        if (c.isLetter() && std::none_of(laeufe.begin(), laeufe.end(), [c](const QGlyphRun& r) {
                return r.rawFont().supportsCharacter(c);
            }))
            fehlt += c;
    return fehlt;
}

} // namespace

class TestSchriften : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("ar"));
        Thema::instanz().anwenden(AppTheme::light());
    }
    void cleanupTestCase() { AppLocalizations::setCurrentLocale(QStringLiteral("de")); }

    void arabisch_data()
    {
        QTest::addColumn<TextStil>("stil");
        const std::pair<const char*, TextStil> stile[] = {
            {"displayLarge", TextStil::displayLarge()},     {"displayMedium", TextStil::displayMedium()},
            {"displaySmall", TextStil::displaySmall()},     {"headlineLarge", TextStil::headlineLarge()},
            {"headlineMedium", TextStil::headlineMedium()}, {"headlineSmall", TextStil::headlineSmall()},
            {"titleLarge", TextStil::titleLarge()},         {"titleMedium", TextStil::titleMedium()},
            {"titleSmall", TextStil::titleSmall()},         {"bodyLarge", TextStil::bodyLarge()},
            {"bodyMedium", TextStil::bodyMedium()},         {"bodySmall", TextStil::bodySmall()},
            {"labelLarge", TextStil::labelLarge()},         {"labelMedium", TextStil::labelMedium()},
            {"labelSmall", TextStil::labelSmall()},
        };
        for (const auto& [name, stil] : stile) {
            QTest::newRow(name) << stil;
            TextStil fett = stil;
            fett.gewicht = QFont::Bold;
            QTest::newRow((QByteArray(name) + " fett").constData()) << fett;
            TextStil kursiv = stil;
            kursiv.kursiv = true;
            QTest::newRow((QByteArray(name) + " kursiv").constData()) << kursiv;
        }
        TextStil fest = TextStil::bodyMedium();
        fest.festbreite = true;
        QTest::newRow("festbreite") << fest;
    }

    void arabisch()
    {
        QFETCH(TextStil, stil);
        const AppLocalizations& t = AppLocalizations::get();
        for (const QString& text : {t.wizardStufe1dAufenthaltHelper(), t.cancel(), t.save()}) {
            QVERIFY(text.isRightToLeft());
            QCOMPARE(fehlendeZeichen(text, Typo::schrift(stil)), QString());
        }
    }

    void installierteFamilien_data()
    {
        QTest::addColumn<QStringList>("installiert");
        QTest::addColumn<QStringList>("erwartet");
        const QStringList alle = AppTheme::fontFamilies();
        QTest::newRow("Roboto and DejaVu")
            << QStringList{"DejaVu Sans", "Roboto", "Material Icons"} << QStringList{"Roboto"};
        QTest::newRow("with the Arabic face")
            << QStringList{"Noto Sans Arabic", "Roboto"} << QStringList{"Roboto", "Noto Sans Arabic"};
        QTest::newRow("Windows") << QStringList{"Arial", "Segoe UI", "Tahoma"} << QStringList{"Segoe UI"};
        QTest::newRow("the last face for text")
            << QStringList{"Noto Sans Arabic", "DejaVu Sans"} << QStringList{"DejaVu Sans", "Noto Sans Arabic"};
        // Two foundries of one family: Qt names both with their foundry.
        QTest::newRow("foundries") << QStringList{"Roboto [Google]", "Roboto [GOOG]", "DejaVu Sans"}
                                   << QStringList{"Roboto"};
        QTest::newRow("case") << QStringList{"roboto"} << QStringList{"Roboto"};
        QTest::newRow("none of them") << QStringList{"Arial"} << alle;
        QTest::newRow("the Arabic face alone") << QStringList{"Noto Sans Arabic"} << alle;
    }

    void installierteFamilien()
    {
        QFETCH(QStringList, installiert);
        QFETCH(QStringList, erwartet);
        QCOMPARE(AppTheme::installedFontFamilies(installiert), erwartet);
    }

    void anwendungsschrift()
    {
        // Widgets without a style of their own (hints, placeholders, list rows) take the application's font.
        QCOMPARE(fehlendeZeichen(AppLocalizations::get().wizardStufe1dAufenthaltHelper(), QApplication::font()),
                 QString());
        // It names only installed faces, and they draw every language's own name.
        const QStringList familien = QApplication::font().families();
        QVERIFY(!familien.isEmpty());
        for (const QString& f : familien)
            QVERIFY2(QFontDatabase::hasFamily(f), qPrintable(f));
        for (const AppLanguage& a : appLanguages()) {
            QCOMPARE(fehlendeZeichen(a.nativeName, QApplication::font()), QString());
            QCOMPARE(fehlendeZeichen(a.nativeName, Typo::schrift(TextStil::titleMedium())), QString());
        }
    }
};

QTEST_MAIN(TestSchriften)
#include "test_schriften.moc"
