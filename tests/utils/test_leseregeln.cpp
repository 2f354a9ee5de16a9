#include "utils/account/FormTeil.h"
#include "utils/verifizierung/LeseRegeln.h"

#include <QTest>

using namespace norvana;

namespace {

Json lies(const char* text)
{
    return *json::parsen(QByteArray(text));
}

} // namespace

class TestLeseRegeln : public QObject
{
    Q_OBJECT
private slots:
    void text_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<bool>("da");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("string untrimmed") << QByteArray(R"(" a ")") << true << QStringLiteral(" a ");
        QTest::newRow("blank") << QByteArray(R"("  \t")") << false << QString();
        QTest::newRow("null") << QByteArray("null") << false << QString();
        QTest::newRow("integer") << QByteArray("3") << true << QStringLiteral("3");
        QTest::newRow("negative integer") << QByteArray("-12") << true << QStringLiteral("-12");
        QTest::newRow("fraction") << QByteArray("2.5") << true << QStringLiteral("2.5");
        QTest::newRow("bool") << QByteArray("false") << true << QStringLiteral("false");
        QTest::newRow("list") << QByteArray("[1, \"x\"]") << true << QStringLiteral("[1,\"x\"]");
    }
    void text()
    {
        QFETCH(QByteArray, wert);
        QFETCH(bool, da);
        QFETCH(QString, erwartet);
        const Json j = *json::parsen(wert);
        const auto t = lesen::text(&j);
        QCOMPARE(t.has_value(), da);
        if (da)
            QCOMPARE(*t, erwartet);
    }

    void fehlenderSchluessel()
    {
        const Json o = lies(R"({"a": 1})");
        QVERIFY(!lesen::text(o, "b"));
        QVERIFY(!lesen::zahlOderNull(o, "b"));
        QCOMPARE(lesen::zahl(o, "b"), 0);
        QVERIFY(lesen::texte(o, "b").isEmpty());
        QVERIFY(!lesen::flag(o, "b"));
        // Not an object at all.
        const Json liste = lies("[1]");
        QVERIFY(!lesen::text(liste, "a"));
    }

    void zahl_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<bool>("da");
        QTest::addColumn<qint64>("erwartet");
        QTest::newRow("integer") << QByteArray("45") << true << qint64(45);
        QTest::newRow("fraction truncated") << QByteArray("45.9") << true << qint64(45);
        QTest::newRow("negative fraction toward zero") << QByteArray("-2.7") << true << qint64(-2);
        QTest::newRow("numeric text") << QByteArray(R"("45")") << true << qint64(45);
        QTest::newRow("text with blanks and sign") << QByteArray(R"(" +7 ")") << true << qint64(7);
        QTest::newRow("negative text") << QByteArray(R"("-3")") << true << qint64(-3);
        QTest::newRow("fractional text") << QByteArray(R"("4.5")") << false << qint64(0);
        QTest::newRow("word") << QByteArray(R"("bald")") << false << qint64(0);
        QTest::newRow("sign alone") << QByteArray(R"("-")") << false << qint64(0);
        QTest::newRow("trailing dot") << QByteArray(R"("15.")") << false << qint64(0);
        QTest::newRow("null") << QByteArray("null") << false << qint64(0);
        QTest::newRow("bool") << QByteArray("true") << false << qint64(0);
        QTest::newRow("too large for a whole number") << QByteArray("1e300") << false << qint64(0);
    }
    void zahl()
    {
        QFETCH(QByteArray, wert);
        QFETCH(bool, da);
        QFETCH(qint64, erwartet);
        const Json j = *json::parsen(wert);
        const auto z = lesen::zahlOderNull(&j);
        QCOMPARE(z.has_value(), da);
        QCOMPARE(lesen::zahl(&j), erwartet);
    }

    void texte()
    {
        const Json o = lies(R"({"t": {"a": " x ", "b": "", "c": null, "d": 3, "e": "  "}, "l": [1]})");
        const auto m = lesen::texte(o, "t");
        QCOMPARE(m.size(), 2);
        QCOMPARE(m.value("a"), QStringLiteral(" x "));
        QCOMPARE(m.value("d"), QStringLiteral("3"));
        QVERIFY(lesen::texte(o, "l").isEmpty());
    }

    void flag()
    {
        const Json o = lies(R"({"a": true, "b": "true", "c": 1, "d": false})");
        QVERIFY(lesen::flag(o, "a"));
        QVERIFY(!lesen::flag(o, "b"));
        QVERIFY(!lesen::flag(o, "c"));
        QVERIFY(!lesen::flag(o, "d"));
    }

    void formTeil_data()
    {
        QTest::addColumn<QString>("teil");
        QTest::addColumn<bool>("gelesen");
        QTest::addColumn<QString>("k");
        QTest::addColumn<QString>("c");
        QTest::newRow("plain") << "k=email&c=123456" << true << "email"
                               << "123456";
        QTest::newRow("plus is a blank") << "k=email&c=123+456" << true << "email"
                                         << "123 456";
        QTest::newRow("encoded blank") << "k=email&c=123%20456" << true << "email"
                                       << "123 456";
        QTest::newRow("later name wins") << "k=telefon&k=email" << true << "email" << QString();
        QTest::newRow("name without value") << "k&c=1" << true << ""
                                            << "1";
        QTest::newRow("pair starting with =") << "=x&k=email" << true << "email" << QString();
        QTest::newRow("empty pairs") << "&&k=email&" << true << "email" << QString();
        QTest::newRow("utf-8 escape") << "k=%C3%A4" << true << QStringLiteral("ä") << QString();
        QTest::newRow("broken escape drops the part") << "k=email&c=12%G4" << false << QString() << QString();
        QTest::newRow("cut escape") << "k=email&c=1%2" << false << QString() << QString();
        QTest::newRow("no utf-8") << "k=%FF" << false << QString() << QString();
        QTest::newRow("raw non-ascii") << QStringLiteral("k=ä") << false << QString() << QString();
    }
    void formTeil()
    {
        QFETCH(QString, teil);
        QFETCH(bool, gelesen);
        QFETCH(QString, k);
        QFETCH(QString, c);
        const auto paare = formTeilLesen(teil);
        QCOMPARE(paare.has_value(), gelesen);
        if (!gelesen)
            return;
        QCOMPARE(paare->value("k"), k);
        QCOMPARE(paare->value("c"), c);
    }
};

QTEST_GUILESS_MAIN(TestLeseRegeln)
#include "test_leseregeln.moc"
