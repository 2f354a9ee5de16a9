#include "utils/Zahlcode.h"

#include <QTest>

using namespace norvana;

class TestZahlcode : public QObject
{
    Q_OBJECT
private slots:
    void inhalt_data()
    {
        QTest::addColumn<QString>("bic");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("betrag");
        QTest::addColumn<QString>("erwartet"); // "-": none
        const QString iban = QStringLiteral("de12 3456 7890 1234 5678 90");
        QTest::newRow("full") << "ABCDEFGH123"
                              << "Verein" << iban << "Beitrag M12345" << 25.0
                              << "BCD\n002\n1\nSCT\nABCDEFGH123\nVerein\nDE12345678901234567890\nEUR25.00\n\n\n"
                                 "Beitrag M12345";
        QTest::newRow("no text, no amount")
            << "ABCDEFGH123"
            << "Verein" << iban << "" << 0.0 << "BCD\n002\n1\nSCT\nABCDEFGH123\nVerein\nDE12345678901234567890";
        QTest::newRow("no BIC") << ""
                                << "Verein" << iban << "" << 7.5
                                << "BCD\n002\n1\nSCT\n\nVerein\nDE12345678901234567890\nEUR7.50";
        QTest::newRow("largest") << ""
                                 << "V" << iban << "" << 999999999.99
                                 << "BCD\n002\n1\nSCT\n\nV\nDE12345678901234567890\nEUR999999999.99";
        QTest::newRow("too large") << ""
                                   << "V" << iban << "" << 1000000000.0 << "-";
        QTest::newRow("0.004") << ""
                               << "V" << iban << "" << 0.004 << "BCD\n002\n1\nSCT\n\nV\nDE12345678901234567890";
        QTest::newRow("line breaks") << ""
                                     << "V" << iban << "a\r\n\nb" << 0.0
                                     << "BCD\n002\n1\nSCT\n\nV\nDE12345678901234567890\n\n\n\na b";
        QTest::newRow("blank name") << ""
                                    << " \n " << iban << "" << 1.0 << "-";
        QTest::newRow("13 characters") << ""
                                       << "V"
                                       << "DE12345678901"
                                       << "" << 1.0 << "-";
        QTest::newRow("digit first") << ""
                                     << "V"
                                     << "1E12345678901234"
                                     << "" << 1.0 << "-";
        QTest::newRow("80 names") << "" << QString(80, QLatin1Char('n')) << iban << "" << 0.0
                                  << "BCD\n002\n1\nSCT\n\n" + QString(70, QLatin1Char('n'))
                                         + "\nDE12345678901234567890";
    }
    void inhalt()
    {
        QFETCH(QString, bic);
        QFETCH(QString, name);
        QFETCH(QString, iban);
        QFETCH(QString, text);
        QFETCH(double, betrag);
        QFETCH(QString, erwartet);
        QCOMPARE(zahlcodeInhalt(bic, name, iban, text, betrag).value_or(QStringLiteral("-")), erwartet);
    }

    void grenze331()
    {
        // 28 fixed bytes (4 lines and the IBAN and name line, line feeds) plus the text.
        const QString kopf = QStringLiteral("BCD\n002\n1\nSCT\n\nV\nDE12345678901234567890\n\n\n\n");
        const int rest = 331 - int(kopf.toUtf8().size());
        // Three-byte characters up to the limit, then one ASCII character to fill.
        QString text = QString(rest / 3, QChar(0x20AC)) + QString(rest % 3, QLatin1Char('x'));
        text.truncate(140);
        QString name = QStringLiteral("V");
        const int fehlt = 331 - int((kopf + text).toUtf8().size());
        // Fill the name so that the whole payload is exactly 331 bytes.
        name = QString(1 + fehlt / 3, QChar(0x20AC));
        const QString kopfMitName =
            QStringLiteral("BCD\n002\n1\nSCT\n\n") + name + QStringLiteral("\nDE12345678901234567890\n\n\n\n");
        QString genau = text;
        while (int((kopfMitName + genau).toUtf8().size()) > 331)
            genau.chop(1);
        while (int((kopfMitName + genau).toUtf8().size()) < 331)
            genau += QLatin1Char('x');
        QCOMPARE(int((kopfMitName + genau).toUtf8().size()), 331);
        QVERIFY(genau.size() <= 140);
        QVERIFY(zahlcodeInhalt({}, name, QStringLiteral("DE12345678901234567890"), genau, 0));
        QVERIFY(!zahlcodeInhalt({}, name, QStringLiteral("DE12345678901234567890"), genau + u'x', 0));
    }

    void emojiAnDerGrenze()
    {
        // The 70th code unit is the first half of the emoji.
        const QString name = QString(69, QLatin1Char('a')) + QStringLiteral("\U0001F600");
        const std::optional<QString> inhalt = zahlcodeInhalt({}, name, QStringLiteral("DE12345678901234567890"), {}, 0);
        QVERIFY(inhalt);
        QCOMPARE(QString::fromUtf8(inhalt->toUtf8()), *inhalt);
        QVERIFY(!inhalt->back().isHighSurrogate());
        QCOMPARE(zahlcode_teile::_kurz(name, 70), QString(69, QLatin1Char('a')));
    }

    void bytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::newRow("ascii") << "abc" << 3;
        QTest::newRow("umlaut") << QStringLiteral("ä") << 2;
        QTest::newRow("euro") << QStringLiteral("€") << 3;
        QTest::newRow("emoji") << QStringLiteral("\U0001F600") << 4;
        QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) << 3;
    }
    void bytes()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QCOMPARE(zahlcode_teile::_bytes(text), bytes);
    }

    void dateiname_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("member") << "Beitrag m12345 Januar"
                                << "Mitgliedsbeitrag-M12345.png";
        QTest::newRow("year") << "Beitrag 2025"
                              << "Mitgliedsbeitrag.png";
        QTest::newRow("two letters") << "AB12345"
                                     << "Mitgliedsbeitrag.png";
        QTest::newRow("three digits") << "M123"
                                      << "Mitgliedsbeitrag.png";
    }
    void dateiname()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(zahlcodeDateiname(text), name);
    }

    void matrix()
    {
        const std::optional<QrMatrix> m = qrMatrix(QByteArray("BCD\n002"));
        QVERIFY(m);
        QVERIFY(m->breite >= 21);
        // The finder pattern's corner.
        QVERIFY(m->dunkel(0, 0));
        QVERIFY(!m->dunkel(1, 1));
    }
};

QTEST_MAIN(TestZahlcode)
#include "test_zahlcode.moc"
