// Every number the program writes uses ASCII digits, as the texts do, in all languages.
#include "l10n/AppLocalizations.h"
#include "utils/AnzeigeOrt.h"
#include "utils/Kalendertage.h"
#include "utils/SkelettFormat.h"

#include <QTest>

using namespace norvana;

namespace {

// The first digit that is not ASCII, or an empty text.
QString fremdeZiffer(const QString& text)
{
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() > 0x7f)
            return QString(c);
    return {};
}

} // namespace

class TestZiffern : public QObject
{
    Q_OBJECT

private slots:
    void jedeSprache_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString& code : AppLocalizations::supportedLocales())
            QTest::newRow(qPrintable(code)) << code;
    }

    void jedeSprache()
    {
        QFETCH(QString, code);
        const QDateTime wann(QDate(2026, 3, 27), QTime(14, 35));
        const QLocale ort = anzeigeOrt(code);
        QCOMPARE(ort.language(), QLocale(code).language());
        const QStringList texte{
            skelettFormat(wann, code, QStringLiteral("yMMMMEEEEd")),
            skelettFormat(wann, code, QStringLiteral("Hm")),
            musterText(wann, code, QStringLiteral("d.M.y")).value_or(QString()),
            datumNachSkelett(wann.date(), code, QStringLiteral("yMMMd")),
            ort.toString(wann.date(), QLocale::LongFormat),
            ort.toString(1234567.5, 'f', 2),
            ort.toString(27),
        };
        for (const QString& t : texte) {
            QVERIFY2(!t.isEmpty(), qPrintable(code));
            QVERIFY2(fremdeZiffer(t).isEmpty(), qPrintable(code + QStringLiteral(": ") + t));
            QVERIFY2(t.contains(u'2') || t.contains(u'3'), qPrintable(code + QStringLiteral(": ") + t));
        }
    }

    void arabischeMonatsnamenBleiben()
    {
        // The digits change, the words stay those of the catalogue's Arabic.
        const QLocale ort = anzeigeOrt(QStringLiteral("ar"));
        QCOMPARE(ort.monthName(1), QLocale(QStringLiteral("ar")).monthName(1));
        QCOMPARE(ort.monthName(8), QLocale(QStringLiteral("ar")).monthName(8));
        QCOMPARE(ort.dayName(5), QLocale(QStringLiteral("ar")).dayName(5));
        QVERIFY(skelettFormat(QDateTime(QDate(2026, 1, 5), QTime(9, 0)), QStringLiteral("ar"), QStringLiteral("MMMMd"))
                    .contains(QLocale(QStringLiteral("ar")).monthName(1)));
    }
};

QTEST_GUILESS_MAIN(TestZiffern)
#include "test_ziffern.moc"
