// The counted-texts report: each count shows the form its language's rules pick.
#include "Zaehltexte.h"

#include "l10n/TextQuellen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;

namespace {

void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// The report's line for one count of one key.
QString zeile(const QString& bericht, const QString& key, int zahl)
{
    const QStringList zeilen = bericht.split(u'\n');
    qsizetype start = -1;
    for (qsizetype i = 0; i < zeilen.size() && start < 0; ++i)
        if (zeilen[i].startsWith(key + u' ') || zeilen[i].startsWith(key + u':'))
            start = i;
    const QString anfang = QStringLiteral("  %1 ").arg(zahl, 4);
    for (qsizetype i = start + 1; start >= 0 && i < zeilen.size() && !zeilen[i].isEmpty(); ++i)
        if (zeilen[i].startsWith(anfang))
            return zeilen[i].mid(anfang.size()).simplified();
    return {};
}

} // namespace

class TestZaehltexte : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_cs;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("texts")));
        schreiben(m_dir.filePath(QStringLiteral("keys.json")), R"({
  "schritte": {"kind": "plural", "params": [{"name": "p0", "type": "text"}, {"name": "p1", "type": "int"}], "selector": "p1"},
  "sekunden": {"kind": "message", "params": [{"name": "p0", "type": "int"}]},
  "name": {"kind": "message", "params": [{"name": "p0", "type": "text"}]},
  "titel": {"kind": "text"},
  "offen": {"kind": "plural", "params": [{"name": "p0", "type": "int"}], "selector": "p0"}
})");
        schreiben(m_dir.filePath(QStringLiteral("texts/cs.json")), R"({
  "schritte": {"one": "{p0}: {p1} krok", "few": "{p0}: {p1} kroky", "many": "{p0}: {p1} kroku", "other": "{p0}: {p1} kroků"},
  "sekunden": "za {p0} s\nhned",
  "name": "{p0}",
  "titel": "Titul"
})");
        QString fehler;
        m_cs = zaehltexte::bericht(m_dir.path(), QStringLiteral("cs"), &fehler);
        QVERIFY2(!m_cs.isEmpty(), qPrintable(fehler));
    }

    void formJeZahl_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("zahl");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("0 other") << "schritte" << 0 << "other ‹p0›: 0 kroků";
        QTest::newRow("1 one") << "schritte" << 1 << "one ‹p0›: 1 krok";
        QTest::newRow("3 few") << "schritte" << 3 << "few ‹p0›: 3 kroky";
        QTest::newRow("21 other") << "schritte" << 21 << "other ‹p0›: 21 kroků";
        QTest::newRow("message 1") << "sekunden" << 1 << "za 1 s\\nhned";
        QTest::newRow("message 101") << "sekunden" << 101 << "za 101 s\\nhned";
    }

    void formJeZahl()
    {
        QFETCH(QString, key);
        QFETCH(int, zahl);
        QFETCH(QString, zeile);
        QCOMPARE(::zeile(m_cs, key, zahl), zeile);
    }

    void meldetLueckenUndUnerreichteFormen()
    {
        QVERIFY(m_cs.contains(QStringLiteral("\noffen: no text yet\n")));
        QVERIFY(m_cs.contains(QStringLiteral("form many: no whole count reaches it")));
        // Messages without a number are not counted texts.
        QVERIFY(!m_cs.contains(QStringLiteral("\nname")));
        QVERIFY(!m_cs.contains(QStringLiteral("\ntitel")));
    }

    void jedeZahlJedeMeldungDesKatalogs()
    {
        QString fehler;
        const QString de = zaehltexte::bericht(QString::fromUtf8(l10n::textVerzeichnis), QStringLiteral("de"), &fehler);
        QVERIFY2(!de.isEmpty(), qPrintable(fehler));
        QVERIFY(!de.contains(QStringLiteral("no text yet")));
        for (int zahl : zaehltexte::kZahlen)
            QVERIFY(!zeile(de, QStringLiteral("befrSeiten"), zahl).isEmpty());
        QCOMPARE(zeile(de, QStringLiteral("befrSeiten"), 1), QStringLiteral("one 1 Seite"));
    }

    void fehlendeSprache()
    {
        QString fehler;
        QVERIFY(zaehltexte::bericht(m_dir.path(), QStringLiteral("xx"), &fehler).isEmpty());
        QVERIFY(fehler.contains(QStringLiteral("texts/xx.json")));
    }
};

QTEST_GUILESS_MAIN(TestZaehltexte)
#include "test_zaehltexte.moc"
