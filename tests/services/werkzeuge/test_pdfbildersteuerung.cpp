#include "LogMitschrift.h"
#include "services/werkzeuge/PdfBilderSteuerung.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

// A document of some pages that notes when it is released.
class ZaehlSeiten final : public PdfSeiten
{
public:
    ZaehlSeiten(int n, QStringList* weg, QString name) : m_n(n), m_weg(weg), m_name(std::move(name)) {}
    ~ZaehlSeiten() override { m_weg->append(m_name); }
    int anzahl() const override { return m_n; }
    QSizeF groesse(int) const override { return {595, 842}; }
    QImage rendern(int, QSize pixel) override
    {
        QImage b(pixel, QImage::Format_RGB32);
        b.fill(Qt::white);
        return b;
    }

private:
    int m_n;
    QStringList* m_weg;
    QString m_name;
};

// Opens "<n>.pdf" with n pages; anything else fails with the reason "InvalidFileFormat".
class ZahlOeffner final : public PdfOeffner
{
public:
    QStringList gefragt;
    QStringList weg;
    std::unique_ptr<PdfSeiten> oeffnen(const QString& pfad, QString& grund) override
    {
        gefragt << pfad;
        bool ok = false;
        const int n = pfad.chopped(4).toInt(&ok);
        if (!ok || !pfad.endsWith(QLatin1String(".pdf"))) {
            grund = QStringLiteral("InvalidFileFormat");
            return nullptr;
        }
        return std::make_unique<ZaehlSeiten>(n, &weg, pfad);
    }
};

} // namespace

class TestPdfBilderSteuerung : public QObject
{
    Q_OBJECT

private slots:
    // The controller opens through its opener; a file it refuses leaves the
    // earlier document in place, a new one releases the earlier one.
    void oeffnen_data()
    {
        QTest::addColumn<QStringList>("dateien");
        QTest::addColumn<QList<bool>>("geoeffnet");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("seiten");
        QTest::addColumn<QStringList>("freigegeben");
        QTest::addColumn<int>("fehlerZeilen");

        QTest::newRow("one document") << QStringList{"3.pdf"} << QList<bool>{true} << "3.pdf" << 3 << QStringList{}
                                      << 0;
        QTest::newRow("damaged file first")
            << QStringList{"kaputt"} << QList<bool>{false} << QString() << 0 << QStringList{} << 1;
        QTest::newRow("damaged file keeps the earlier one")
            << QStringList{"3.pdf", "kaputt"} << QList<bool>{true, false} << "3.pdf" << 3 << QStringList{} << 1;
        QTest::newRow("a new one releases the earlier one")
            << QStringList{"3.pdf", "10.pdf"} << QList<bool>{true, true} << "10.pdf" << 10 << QStringList{"3.pdf"} << 0;
    }

    void oeffnen()
    {
        QFETCH(QStringList, dateien);
        QFETCH(QList<bool>, geoeffnet);
        QFETCH(QString, pfad);
        QFETCH(int, seiten);
        QFETCH(QStringList, freigegeben);
        QFETCH(int, fehlerZeilen);

        LogMitschrift log;
        auto oeffner = std::make_shared<ZahlOeffner>();
        auto* s = new PdfBilderSteuerung(oeffner);
        QList<bool> oeffnet;
        connect(s, &PdfBilderSteuerung::geaendert, this, [&] { oeffnet << s->oeffnet(); });
        QList<bool> ergebnisse;
        for (const QString& d : dateien)
            ergebnisse << s->oeffnen(d);
        QCOMPARE(ergebnisse, geoeffnet);
        QCOMPARE(oeffner->gefragt, dateien);
        QCOMPARE(s->pfad().value_or(QString()), pfad);
        QCOMPARE(s->seitenzahl(), seiten);
        QCOMPARE(oeffner->weg, freigegeben);
        QVERIFY(!s->oeffnet());
        // Busy while each opens, idle after.
        QList<bool> erwartet;
        for (qsizetype i = 0; i < dateien.size(); ++i)
            erwartet << true << false;
        QCOMPARE(oeffnet, erwartet);
        QCOMPARE(log.zeilen().count(QStringLiteral("[E] [PDFBILD] PDF \u00f6ffnen: InvalidFileFormat")), fehlerZeilen);
        s->verlassen();
        QCOMPARE(oeffner->weg.size(), freigegeben.size() + (pfad.isEmpty() ? 0 : 1));
    }
};

QTEST_GUILESS_MAIN(TestPdfBilderSteuerung)
#include "test_pdfbildersteuerung.moc"
