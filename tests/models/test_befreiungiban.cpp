#include "models/befreiung/BefreiungAntrag.h"
#include "models/befreiung/BefreiungIban.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;

namespace {

// Modulo 97 of a long digit string, walked digit by digit.
int ibanRest(const QString& ziffern)
{
    int r = 0;
    for (const QChar c : ziffern)
        r = (r * 10 + c.digitValue()) % 97;
    return r;
}

// An IBAN of the country and account part with the check digits computed here.
QString ibanBauen(const QString& land, const QString& bban)
{
    QString zahl;
    for (const QChar c : bban + land + QStringLiteral("00"))
        zahl += c.isDigit() ? QString(c) : QString::number(c.unicode() - 'A' + 10);
    const int pruef = 98 - ibanRest(zahl);
    return land + QStringLiteral("%1").arg(pruef, 2, 10, QLatin1Char('0')) + bban;
}

// The same IBAN with one digit of the account part changed.
QString ibanZifferGeaendert(const QString& iban)
{
    QString s = iban;
    const int stelle = int(s.size()) - 3;
    s[stelle] = QChar('0' + (s.at(stelle).digitValue() + 1) % 10);
    return s;
}

} // namespace

class TestBefreiungIban : public QObject
{
    Q_OBJECT

private slots:
    void pruefen_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<IbanStand>("stand");
        const QString de = ibanBauen(QStringLiteral("DE"), QStringLiteral("370400440532013000"));
        const QString ohneEintrag15 = ibanBauen(QStringLiteral("XY"), QStringLiteral("12345678901"));
        QTest::newRow("German, 22, check digits pass") << de << IbanStand::richtig;
        QTest::newRow("German, one digit changed") << ibanZifferGeaendert(de) << IbanStand::falsch;
        QTest::newRow("German, 21 characters") << de.left(21) << IbanStand::unvollstaendig;
        QTest::newRow("German, 23 characters") << de + QStringLiteral("1") << IbanStand::falsch;
        QTest::newRow("German, typed with blanks, dashes, dots, lower case")
            << de.toLower().insert(8, QStringLiteral(" -")).insert(4, QStringLiteral(".")) << IbanStand::richtig;
        QTest::newRow("Austrian, 20") << ibanBauen(QStringLiteral("AT"), QStringLiteral("1904300234573201"))
                                      << IbanStand::richtig;
        QTest::newRow("no entry, 14 characters")
            << QStringLiteral("XY12345678901") + QStringLiteral("2") << IbanStand::unvollstaendig;
        QTest::newRow("no entry, 15 with good check digits") << ohneEintrag15 << IbanStand::richtig;
        QTest::newRow("no entry, 15 with bad check digits") << ibanZifferGeaendert(ohneEintrag15) << IbanStand::falsch;
        QTest::newRow("no entry, 35 characters")
            << QStringLiteral("XY12") + QString(31, QLatin1Char('1')) << IbanStand::falsch;
        QTest::newRow("DEX") << QStringLiteral("DEX") << IbanStand::falsch;
        QTest::newRow("a digit first") << QStringLiteral("1") << IbanStand::falsch;
        QTest::newRow("a digit first, longer") << QStringLiteral("1E89") << IbanStand::falsch;
        QTest::newRow("one letter") << QStringLiteral("D") << IbanStand::unvollstaendig;
        QTest::newRow("two letters") << QStringLiteral("DE") << IbanStand::unvollstaendig;
        QTest::newRow("one check digit") << QStringLiteral("DE8") << IbanStand::unvollstaendig;
        QTest::newRow("a letter among the digits") << QStringLiteral("DE89370400440532O13000") << IbanStand::falsch;
        QTest::newRow("a sign") << QStringLiteral("DE89/370") << IbanStand::falsch;
        QTest::newRow("nothing") << QString() << IbanStand::leer;
        QTest::newRow("blanks only") << QStringLiteral("  ") << IbanStand::leer;
    }
    void pruefen()
    {
        QFETCH(QString, iban);
        QFETCH(IbanStand, stand);
        QCOMPARE(BefreiungIban::pruefen(iban), stand);
    }

    void pruefziffer_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<bool>("ok");
        QTest::newRow("known good") << QStringLiteral("DE89370400440532013000") << true;
        QTest::newRow("swapped digits") << QStringLiteral("DE98370400440532013000") << false;
        QTest::newRow("four characters") << QStringLiteral("DE89") << false;
        QTest::newRow("letters in the account part") << QStringLiteral("GB82WEST12345698765432") << true;
        QTest::newRow("letters where the check digits go") << QStringLiteral("DEAB370400440532013000") << false;
    }
    void pruefziffer()
    {
        QFETCH(QString, iban);
        QFETCH(bool, ok);
        QCOMPARE(BefreiungIban::pruefziffer(iban), ok);
    }

    void helfer()
    {
        QCOMPARE(BefreiungIban::normal(QStringLiteral(" de89-3704.0044\t05 ")), QStringLiteral("DE893704004405"));
        QCOMPARE(BefreiungIban::gruppen(QStringLiteral("de89370400440532013000")),
                 QStringLiteral("DE89 3704 0044 0532 0130 00"));
        QCOMPARE(BefreiungIban::gruppen(QStringLiteral("DE89")), QStringLiteral("DE89"));
        QCOMPARE(BefreiungIban::gruppen(QStringLiteral("DE893")), QStringLiteral("DE89 3"));
        QCOMPARE(BefreiungIban::laenge(QStringLiteral("de")), std::optional<int>(22));
        QCOMPARE(BefreiungIban::laenge(QStringLiteral("NO")), std::optional<int>(15));
        QCOMPARE(BefreiungIban::laenge(QStringLiteral("LC55")), std::optional<int>(32));
        QCOMPARE(BefreiungIban::laenge(QStringLiteral("XY12")), std::nullopt);
        QCOMPARE(BefreiungIban::laenge(QStringLiteral("D")), std::nullopt);
        QVERIFY(BefreiungIban::ausland(QStringLiteral("at61")));
        QVERIFY(!BefreiungIban::ausland(QStringLiteral("de")));
        QVERIFY(!BefreiungIban::ausland(QStringLiteral("A")));
    }

    void auskunft_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("da");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("hinweis");
        QTest::addColumn<bool>("bankNameNoetig");
        QTest::newRow("known bank") << QByteArray(
            R"({"success":true,"gueltig":true,"bank_name":" Commerzbank ","bic":"COBADEFFXXX","land":"DE","blz":"37040044"})")
                                    << true << true << "Commerzbank" << QString() << false;
        QTest::newRow("unknown bank") << QByteArray(R"({"success":true,"gueltig":"1","bank_name":"  "})") << true
                                      << true << QString() << QString() << true;
        QTest::newRow("foreign") << QByteArray(R"({"success":true,"gueltig":1,"hinweis":"ausland_ohne_bankliste"})")
                                 << true << true << QString() << "ausland_ohne_bankliste" << true;
        QTest::newRow("not valid") << QByteArray(R"({"success":true,"gueltig":false})") << true << false << QString()
                                   << QString() << false;
        QTest::newRow("failed") << QByteArray(R"({"success":false,"gueltig":true})") << false << false << QString()
                                << QString() << false;
        QTest::newRow("without gueltig") << QByteArray(R"({"success":true,"bank_name":"X"})") << false << false
                                         << QString() << QString() << false;
        QTest::newRow("not a map") << QByteArray(R"([1,2])") << false << false << QString() << QString() << false;
    }
    void auskunft()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(bool, da);
        QFETCH(bool, gueltig);
        QFETCH(QString, bank);
        QFETCH(QString, hinweis);
        QFETCH(bool, bankNameNoetig);
        const std::optional<BefreiungIbanAuskunft> a =
            BefreiungIbanAuskunft::ausAntwort(Json::parse(antwort.toStdString()));
        QCOMPARE(a.has_value(), da);
        if (!a)
            return;
        QCOMPARE(a->gueltig, gueltig);
        QCOMPARE(a->bankName.value_or(QString()), bank);
        QCOMPARE(a->hinweis.value_or(QString()), hinweis);
        QCOMPARE(a->bankNameNoetig(), bankNameNoetig);
    }

    void haushaltPersonVollstaendig_data()
    {
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<bool>("geburt");
        QTest::addColumn<bool>("ok");
        QTest::newRow("all, no fund") << "Lena"
                                      << "Berger" << true << true;
        QTest::newRow("first name of blanks") << "   "
                                              << "Berger" << true << false;
        QTest::newRow("no last name") << "Lena"
                                      << "" << true << false;
        QTest::newRow("no birth date") << "Lena"
                                       << "Berger" << false << false;
    }
    void haushaltPersonVollstaendig()
    {
        QFETCH(QString, vorname);
        QFETCH(QString, nachname);
        QFETCH(bool, geburt);
        QFETCH(bool, ok);
        BefreiungHaushaltPerson p;
        p.rolle = QStringLiteral("kind");
        p.vorname = vorname;
        p.nachname = nachname;
        if (geburt)
            p.geburtsdatum = QDate(2012, 9, 3);
        QCOMPARE(p.vollstaendig(), ok);
    }
};

QTEST_MAIN(TestBefreiungIban)
#include "test_befreiungiban.moc"
