#include "models/tickets/AnliegenDienstzeit.h"

#include <QTest>

using namespace norvana;

namespace {

// "1 09:00 17:00, 6 10:00 12:00"
std::vector<Dienstfenster> fenster(const QString& text)
{
    std::vector<Dienstfenster> liste;
    for (const QString& teil : text.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        const QStringList f = teil.split(QLatin1Char(' '));
        liste.push_back(Dienstfenster{f[0].toInt(), f[1], f[2], false});
    }
    return liste;
}

} // namespace

class TestAnliegenDienstzeit : public QObject
{
    Q_OBJECT
private slots:
    void text_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("text");
        QTest::newRow("Woche und Samstag")
            << "de_DE" << "1 09:00 17:00, 2 09:00 17:00, 3 09:00 17:00, 4 09:00 17:00, 5 09:00 17:00, 6 10:00 12:00"
            << "Mo.–Fr. 09:00–17:00 · Sa. 10:00–12:00";
        QTest::newRow("Lücke am Mittwoch") << "de_DE" << "1 09:00 12:00, 2 09:00 12:00, 4 09:00 12:00"
                                           << "Mo.–Di. 09:00–12:00 · Do. 09:00–12:00";
        QTest::newRow("Freitag vor Montag") << "de_DE" << "5 09:00 13:00, 1 09:00 16:00"
                                            << "Mo. 09:00–16:00 · Fr. 09:00–13:00";
        QTest::newRow("andere Zeit bricht die Reihe") << "de_DE" << "1 09:00 16:00, 2 09:00 13:00, 3 09:00 16:00"
                                                      << "Mo. 09:00–16:00 · Di. 09:00–13:00 · Mi. 09:00–16:00";
        QTest::newRow("zwei am selben Tag") << "de_DE" << "1 14:00 16:00, 1 09:00 12:00, 2 09:00 12:00"
                                            << "Mo. 09:00–12:00 · Mo. 14:00–16:00 · Di. 09:00–12:00";
        QTest::newRow("Englisch") << "en_GB" << "1 09:00 17:00, 2 09:00 17:00, 7 10:00 12:00"
                                  << "Mon–Tue 09:00–17:00 · Sun 10:00–12:00";
        // The screens' locale for Arabic writes ASCII digits; the day names stay Arabic.
        QTest::newRow("Arabisch")
            << "ar"
            << "1 09:00 17:00, 2 09:00 17:00, 3 09:00 17:00, 4 09:00 17:00, 5 09:00 17:00, 6 10:00 12:00"
            << "الاثنين–الجمعة 09:00–17:00 · السبت 10:00–12:00";
        QTest::newRow("Arabisch der Emirate") << "ar_AE"
                                              << "7 10:00 12:00"
                                              << "الأحد 10:00–12:00";
        QTest::newRow("Bulgarisch") << "bg_BG"
                                    << "1 09:00 17:00, 2 09:00 17:00"
                                    << "пн–вт 09:00–17:00";
        QTest::newRow("leer") << "de_DE" << "" << "";
    }
    void text()
    {
        QFETCH(QString, locale);
        QFETCH(QString, fenster);
        QFETCH(QString, text);
        QCOMPARE(anliegenDienstzeitText(QLocale(locale), ::fenster(fenster)), text);
    }
};

QTEST_GUILESS_MAIN(TestAnliegenDienstzeit)
#include "test_anliegendienstzeit.moc"
