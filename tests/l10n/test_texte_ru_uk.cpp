// Exact rows of the Russian, Slovak, Slovenian, Serbian, Swedish, Turkish and
// Ukrainian catalogues where the plural choice or the wording is easy to get
// wrong: a form the language lacks, the Slovenian dual, hidden blanks.
#include "TextAufruf.h"
#include "l10n/AppLocalizations.h"

#include <QTest>

#include <functional>
#include <map>
#include <memory>

using namespace norvana;

using Aufruf = test::TextAufruf;

namespace {

const AppLocalizations& katalog(const QString& code)
{
    static std::map<QString, std::unique_ptr<AppLocalizations>> kataloge;
    auto& k = kataloge[code];
    if (!k)
        k = lookupAppLocalizations(code);
    return *k;
}

} // namespace

class TestTexteRuUk : public QObject
{
    Q_OBJECT

private slots:
    void zeilen_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<Aufruf>("aufruf");
        QTest::addColumn<QString>("erwartet");

        const auto tageHer = [](int n) { return Aufruf([n](const AppLocalizations& l) { return l.daysAgo(n); }); };
        // Russian gives only one and other: 2 to 4 days take the other form, not a few form.
        QTest::newRow("ru daysAgo 1") << "ru" << tageHer(1) << QStringLiteral("1 день назад");
        QTest::newRow("ru daysAgo 2") << "ru" << tageHer(2) << QStringLiteral("2 дней назад");
        QTest::newRow("ru daysAgo 4") << "ru" << tageHer(4) << QStringLiteral("4 дней назад");
        QTest::newRow("ru daysAgo 21") << "ru" << tageHer(21) << QStringLiteral("21 день назад");
        QTest::newRow("uk daysAgo 3") << "uk" << tageHer(3) << QStringLiteral("3 днів тому");
        QTest::newRow("sk daysAgo 2") << "sk" << tageHer(2) << QStringLiteral("pred 2 dňami");

        const auto schritte = [](int n) {
            return Aufruf([n](const AppLocalizations& l) { return l.startNochSchritte(n, 8); });
        };
        QTest::newRow("sl startNochSchritte 1") << "sl" << schritte(1) << QStringLiteral("Še 1 korak");
        QTest::newRow("sl startNochSchritte 2 (two)") << "sl" << schritte(2) << QStringLiteral("Še 2 koraka");
        QTest::newRow("sl startNochSchritte 102 (two)") << "sl" << schritte(102) << QStringLiteral("Še 102 koraka");
        QTest::newRow("sl startNochSchritte 3") << "sl" << schritte(3) << QStringLiteral("Še 3 koraki");
        QTest::newRow("sl startNochSchritte 5") << "sl" << schritte(5) << QStringLiteral("Še 5 korakov");
        QTest::newRow("sl startNochSchritte 101") << "sl" << schritte(101) << QStringLiteral("Še 101 korak");
        QTest::newRow("sl wizardErrPhoneLaenge 2 (two)")
            << "sl" << Aufruf([](const AppLocalizations& l) { return l.wizardErrPhoneLaenge(2); })
            << QStringLiteral("Številka ima 2 števki — to ne more biti prav.");
        QTest::newRow("sr startNochSchritte 2") << "sr" << schritte(2) << QStringLiteral("Преостала су 2 корака");
        QTest::newRow("ru startNochSchritte 0") << "ru" << schritte(0) << QStringLiteral("Осталось 0 шагов");

        const Aufruf monate[] = {
            [](const AppLocalizations& l) { return l.monthJan(); }, [](const AppLocalizations& l) { return l.monthFeb(); },
            [](const AppLocalizations& l) { return l.monthMar(); }, [](const AppLocalizations& l) { return l.monthApr(); },
            [](const AppLocalizations& l) { return l.monthMay(); }, [](const AppLocalizations& l) { return l.monthJun(); },
            [](const AppLocalizations& l) { return l.monthJul(); }, [](const AppLocalizations& l) { return l.monthAug(); },
            [](const AppLocalizations& l) { return l.monthSep(); }, [](const AppLocalizations& l) { return l.monthOct(); },
            [](const AppLocalizations& l) { return l.monthNov(); }, [](const AppLocalizations& l) { return l.monthDec(); },
        };
        // The month buttons in the language's own script: CLDR's stand-alone abbreviations
        // (ICU 72), capital first and without a full stop, as the other catalogues write them.
        const QStringList ukMonate = QStringLiteral("Січ Лют Бер Кві Тра Чер Лип Сер Вер Жов Лис Гру").split(u' ');
        const QStringList ruMonate =
            QStringLiteral("Янв Февр Март Апр Май Июнь Июль Авг Сент Окт Нояб Дек").split(u' ');
        const QStringList srMonate = QStringLiteral("Јан Феб Мар Апр Мај Јун Јул Авг Сеп Окт Нов Дец").split(u' ');
        for (int i = 0; i < 12; ++i) {
            QTest::addRow("uk month %d", i + 1) << "uk" << monate[i] << ukMonate[i];
            QTest::addRow("ru month %d", i + 1) << "ru" << monate[i] << ruMonate[i];
            QTest::addRow("sr month %d", i + 1) << "sr" << monate[i] << srMonate[i];
        }
        QTest::newRow("tr monthDec") << "tr" << monate[11] << QStringLiteral("Ara");

        // No-break spaces keep the number with its unit and the ordinal with its word.
        QTest::newRow("tr offlineNaechsterVersuch")
            << "tr" << Aufruf([](const AppLocalizations& l) { return l.offlineNaechsterVersuch(30, 3); })
            << QStringLiteral("Sonraki deneme 30\u00a0sn içinde ·\u00a03.\u00a0deneme");
        QTest::newRow("sv offlineLeiste")
            << "sv" << Aufruf([](const AppLocalizations& l) { return l.offlineLeiste(9); })
            << QStringLiteral("Inget internet · nytt försök om 9\u00a0s");
        // Turkish puts the total before the count done.
        QTest::newRow("tr startSchritteErledigt")
            << "tr" << Aufruf([](const AppLocalizations& l) { return l.startSchritteErledigt(2, 5); })
            << QStringLiteral("5 adımdan 2 tamamlandı");
        QTest::newRow("uk beitragStufe x.2")
            << "uk" << Aufruf([](const AppLocalizations& l) { return l.beitragStufe(QStringLiteral("x.2")); })
            << QStringLiteral("2-ге нагадування");
        QTest::newRow("sk befrSeiten 5 (other, never many)")
            << "sk" << Aufruf([](const AppLocalizations& l) { return l.befrSeiten(5); }) << QStringLiteral("5 strán");
        QTest::newRow("ru haveProblemWeHelp")
            << "ru" << Aufruf([](const AppLocalizations& l) { return l.haveProblemWeHelp(); })
            << QStringLiteral("Есть проблема?\nМы позаботимся об этом!");
    }
    void zeilen()
    {
        QFETCH(QString, sprache);
        QFETCH(Aufruf, aufruf);
        QFETCH(QString, erwartet);
        const AppLocalizations& l = katalog(sprache);
        QCOMPARE(l.localeName(), sprache);
        QCOMPARE(aufruf(l), erwartet);
    }
};

QTEST_MAIN(TestTexteRuUk)
#include "test_texte_ru_uk.moc"
