#include "l10n/AppLocalizations.h"
#include "services/account/BeitragText.h"

#include <QTest>

using namespace norvana;

namespace {
const AppLocalizations& sprache(const QString& code)
{
    static std::map<QString, std::unique_ptr<AppLocalizations>> alle;
    auto& t = alle[code];
    if (!t)
        t = lookupAppLocalizations(code);
    return *t;
}
} // namespace

class TestBeitragText : public QObject
{
    Q_OBJECT
private slots:
    void monate_data()
    {
        QTest::addColumn<QList<BeitragMonat>>("monate");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QList<BeitragMonat>{} << "";
        QTest::newRow("one") << QList<BeitragMonat>{{2025, 3}} << "März 2025";
        QTest::newRow("two") << QList<BeitragMonat>{{2025, 3}, {2025, 4}} << "März und April 2025";
        QTest::newRow("two years") << QList<BeitragMonat>{{2024, 12}, {2025, 1}} << "Dezember 2024 und Januar 2025";
        QTest::newRow("three") << QList<BeitragMonat>{{2025, 3}, {2025, 4}, {2025, 5}} << "März bis Mai 2025";
    }
    void monate()
    {
        QFETCH(QList<BeitragMonat>, monate);
        QFETCH(QString, text);
        QCOMPARE(beitragMonateText(sprache(QStringLiteral("de")), monate), text);
    }

    void euro_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("betrag");
        QTest::addColumn<QString>("text");
        QTest::newRow("de") << "de" << 25.0 << QStringLiteral("25,00\u00A0€");
        QTest::newRow("en") << "en" << 25.0 << QStringLiteral("€25.00");
        QTest::newRow("de grouping") << "de" << 1234.5 << QStringLiteral("1.234,50\u00A0€");
        // ASCII digits and no direction mark in every language: a line that takes the amount isolates it.
        QTest::newRow("ar") << "ar" << 25.0 << QStringLiteral("25.00\u00A0€");
        QTest::newRow("ar grouping") << "ar" << 1234.5 << QStringLiteral("1,234.50\u00A0€");
        QTest::newRow("bg") << "bg" << 1234.5 << QStringLiteral("1\u00A0234,50\u00A0€");
        QTest::newRow("el") << "el" << 1234.5 << QStringLiteral("1.234,50\u00A0€");
    }
    void euro()
    {
        QFETCH(QString, code);
        QFETCH(double, betrag);
        QFETCH(QString, text);
        QCOMPARE(beitragEuro(sprache(code), betrag), text);
    }

    void wege()
    {
        const AppLocalizations& t = sprache(QStringLiteral("de"));
        QCOMPARE(beitragWegeText(t, {QStringLiteral("chat"), QStringLiteral("mail"), QStringLiteral("chat")}),
                 t.beitragWegApp() + QStringLiteral(", ") + t.beitragWegMail());
        QCOMPARE(beitragWegeText(t, {QStringLiteral("fax")}), QString());
    }

    void erinnert()
    {
        const AppLocalizations& t = sprache(QStringLiteral("de"));
        const BeitragErinnerung a{QDateTime(QDate(2025, 3, 1), QTime(9, 0)), 0, {QStringLiteral("mail")}};
        const BeitragErinnerung b{QDateTime(QDate(2025, 3, 14), QTime(9, 0)), 1, {QStringLiteral("sms")}};
        const BeitragErinnerung c{QDateTime(QDate(2025, 3, 28), QTime(9, 0)), 2, {}};
        QCOMPARE(beitragErinnertText(t, {b}), t.beitragErinnertAm(QStringLiteral("14.3."), t.beitragWegSms()));
        QCOMPARE(beitragErinnertText(t, {a, b, c}),
                 t.beitragErinnertAm(QStringLiteral("1.3., 14.3. und 28.3."),
                                     t.beitragWegSms() + QStringLiteral(", ") + t.beitragWegMail()));
    }

    void kopierBetrag_data()
    {
        QTest::addColumn<double>("betrag");
        QTest::addColumn<QString>("text");
        QTest::newRow("25") << 25.0 << "25,00";
        QTest::newRow("1234.5") << 1234.5 << "1234,50";
    }
    void kopierBetrag()
    {
        QFETCH(double, betrag);
        QFETCH(QString, text);
        QCOMPARE(beitragKopierBetrag(betrag), text);
    }

    void monatKurz()
    {
        QCOMPARE(beitragMonat(sprache(QStringLiteral("de")), {2025, 3}, false), QStringLiteral("März"));
        QCOMPARE(beitragMonatKurz(sprache(QStringLiteral("en")), {2025, 3}), QStringLiteral("Mar 2025"));
    }
};

QTEST_MAIN(TestBeitragText)
#include "test_beitragtext.moc"
