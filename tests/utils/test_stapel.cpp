// The stack lines of error reports name the function of each frame: the program's own functions
// from its symbol table (most have no dynamic symbol), the libraries' from their exported ones.
#include "utils/Fehler.h"
#include "utils/Stapel.h"

#include <QMetaObject>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace norvana;

namespace stapeltest {

volatile int g_zaehler = 0;

namespace {

// Internal linkage: no dynamic symbol, however the program is linked.
[[gnu::noinline]] QStringList verborgen()
{
    QStringList s = aktuellerStapel();
    g_zaehler = g_zaehler + 1; // no tail call: the frame stays on the stack
    return s;
}

[[gnu::noinline]] QStringList verborgenGeworfen()
{
    try {
        throw Fehler(QStringLiteral("geworfen"));
    } catch (const Fehler& f) {
        g_zaehler = g_zaehler + 1;
        return f.stapel();
    }
}

[[gnu::noinline]] QStringList durchQt()
{
    QStringList s;
    QObject o;
    QMetaObject::invokeMethod(
        &o, [&s] { s = aktuellerStapel(); }, Qt::DirectConnection);
    g_zaehler = g_zaehler + 1;
    return s;
}

} // namespace

[[gnu::noinline]] QStringList oeffentlich()
{
    QStringList s = aktuellerStapel();
    g_zaehler = g_zaehler + 1;
    return s;
}

} // namespace stapeltest

using Quelle = std::function<QStringList()>;
Q_DECLARE_METATYPE(Quelle)

class TestStapel : public QObject
{
    Q_OBJECT
private slots:
    void rahmen_data()
    {
        QTest::addColumn<Quelle>("quelle");
        QTest::addColumn<QString>("funktion");
        QTest::newRow("the program's function of internal linkage")
            << Quelle(&stapeltest::verborgen) << "stapeltest::(anonymous namespace)::verborgen()";
        QTest::newRow("the program's function of external linkage")
            << Quelle(&stapeltest::oeffentlich) << "stapeltest::oeffentlich()";
        QTest::newRow("where an error was made, read when asked for")
            << Quelle(&stapeltest::verborgenGeworfen) << "stapeltest::(anonymous namespace)::verborgenGeworfen()";
        QTest::newRow("a function of Qt's library")
            << Quelle(&stapeltest::durchQt)
            << "QMetaObject::invokeMethodImpl(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*)";
        QTest::newRow("the program's function the frame inside Qt returns to")
            << Quelle(&stapeltest::durchQt) << "stapeltest::(anonymous namespace)::durchQt()";
    }
    void rahmen()
    {
        QFETCH(Quelle, quelle);
        QFETCH(QString, funktion);
        const QStringList stapel = quelle();
        QVERIFY(!stapel.isEmpty());
        // "file(function+0x1d) [0x55e4c1d4f4a6]", as the reports have always read.
        static const QRegularExpression form(QStringLiteral(R"(^[^(]*\((.*)\+0x[0-9a-f]+\) \[0x[0-9a-f]+\]$)"));
        bool gefunden = false;
        for (const QString& zeile : stapel) {
            const auto m = form.match(zeile);
            if (m.hasMatch() && m.captured(1) == funktion)
                gefunden = true;
        }
        QVERIFY2(gefunden, qPrintable(stapel.join(QLatin1Char('\n'))));
    }

    void innersterRahmenZuerst()
    {
        const QStringList stapel = stapeltest::oeffentlich();
        QVERIFY(!stapel.isEmpty());
        QVERIFY2(stapel.first().contains(QLatin1String("(stapeltest::oeffentlich()+0x")), qPrintable(stapel.first()));
    }

    void leer() { QVERIFY(stapelText({}).isEmpty()); }
};

QTEST_MAIN(TestStapel)
#include "test_stapel.moc"
