#include "utils/Fehler.h"
#include "utils/druckkarten/KartenDruck.h"
#include "models/account/KontoProfil.h"
#include "utils/druckkarten/NamensschildFunktion.h"
#include "utils/druckkarten/NamensschildPdf.h"

#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "PdfInfoLesen.h"

#include <QBuffer>
#include <QFile>
#include <QPdfDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#define POINTERHOLDER_TRANSITION 4

using namespace norvana;

namespace {

NamensschildDaten beispiel()
{
    Json profil = Json::object();
    profil["vorname"] = "Jan";
    profil["vorname2"] = "Ole";
    profil["nachname"] = "Müller-Lüdenscheidt";
    profil["languages"] = Json::array({"Deutsch", "Englisch", "Arabisch"});
    profil["muttersprache"] = "Arabisch";
    return namensschildDatenAus(KontoProfil::ausJson(profil)->namensschild());
}

QByteArray pdf(const NamensschildDaten& d, bool gehoerlos, bool rollstuhl, NsSaison s)
{
    return test::abwarten(namensschildPdf(d, gehoerlos, rollstuhl, s));
}

QString ablegen(const QByteArray& bytes, const QString& name)
{
    const QString pfad = test::bildPfad(name);
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return pfad;
}

QString werkzeug(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringLiteral("<failed: %1>").arg(programm);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// 4 px per mm.
QImage seite(const QByteArray& bytes, const QString& name = {})
{
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    QPdfDocument dok;
    dok.load(&puffer);
    QImage bild = dok.render(0, QSize(840, 1188));
    if (!name.isEmpty())
        bild.save(test::bildPfad(name));
    return bild;
}

QColor bei(const QImage& bild, double xMm, double yMm)
{
    return bild.pixelColor(int(xMm * 4), int(yMm * 4));
}

bool weiss(const QColor& c)
{
    return c.alpha() == 0 || (c.red() > 245 && c.green() > 245 && c.blue() > 245);
}

// The horizontal extent in mm of the symbols' blue within the badge's body.
std::pair<double, double> blauBereich(const QImage& bild)
{
    int links = bild.width();
    int rechts = -1;
    for (int y = 140 * 4; y < 172 * 4; ++y)
        for (int x = 60 * 4; x < 150 * 4; ++x) {
            const QColor c = bild.pixelColor(x, y);
            if (std::abs(c.red() - 0x15) < 20 && std::abs(c.green() - 0x65) < 20 && std::abs(c.blue() - 0xC0) < 20) {
                links = std::min(links, x);
                rechts = std::max(rechts, x);
            }
        }
    return {links / 4.0, (rechts + 1) / 4.0};
}

} // namespace

class TestNamensschildPdf : public QObject
{
    Q_OBJECT

private slots:
    void seiteUndTexte()
    {
        test::FakeUhr uhr(QDateTime(QDate(2025, 12, 10), QTime(9, 30)));
        const QByteArray bytes = pdf(beispiel(), true, true, NsSaison::winter);
        QVERIFY(bytes.startsWith("%PDF"));

        QBuffer puffer;
        puffer.setData(bytes);
        puffer.open(QIODevice::ReadOnly);
        QPdfDocument dok;
        dok.load(&puffer);
        QCOMPARE(dok.status(), QPdfDocument::Status::Ready);
        QCOMPARE(dok.pageCount(), 1);
        const QSizeF groesse = dok.pagePointSize(0);
        QVERIFY2(std::abs(groesse.width() - 595.28) < 0.01 && std::abs(groesse.height() - 841.89) < 0.01,
                 qPrintable(QStringLiteral("%1 × %2").arg(groesse.width()).arg(groesse.height())));

        const QString pfad = ablegen(bytes, QStringLiteral("namensschild-winter.pdf"));
        QVERIFY(!pfad.isEmpty());
        QString text = werkzeug(QStringLiteral("pdftotext"),
                                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pfad, QStringLiteral("-")});
        text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        QVERIFY2(text.contains(QStringLiteral("Namensschild Winter · 90 × 54 mm")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("In 100 % drucken, nicht „an Seite anpassen\". Entlang der gestrichelten "
                                              "Linie ausschneiden.")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Müller-Lüdenscheidt")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Mitglied")), qPrintable(text));

        const QString schriften = werkzeug(QStringLiteral("pdffonts"), {pfad});
        QVERIFY2(QRegularExpression(QStringLiteral("(^|\\n)(\\w+\\+)?DejaVuSans +CID TrueType +\\S+ +yes"))
                     .match(schriften)
                     .hasMatch(),
                 qPrintable(schriften));
        QVERIFY2(QRegularExpression(QStringLiteral("(^|\\n)(\\w+\\+)?DejaVuSans-Bold +CID TrueType +\\S+ +yes"))
                     .match(schriften)
                     .hasMatch(),
                 qPrintable(schriften));

        const test::PdfInfoFelder info = test::pdfInfoLesen(bytes);
        QVERIFY(info.gefunden);
        QCOMPARE(info.titel, QStringLiteral("Namensschild Jan Ole Müller-Lüdenscheidt"));
        QCOMPARE(info.autor, QStringLiteral("NORVANA e.V."));
        const QString datum = info.erstellt;
        QVERIFY2(QRegularExpression(QStringLiteral("^D:\\d{14}Z$")).match(datum).hasMatch(), qPrintable(datum));
        QCOMPARE(datum, pdfDatum(uhr.jetztZeit()));
    }

    void fruehlingImHinweis()
    {
        NamensschildDaten d = beispiel();
        const QString pfad =
            ablegen(pdf(d, false, false, NsSaison::fruehling), QStringLiteral("namensschild-fruehling.pdf"));
        const QString text = werkzeug(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pfad, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Namensschild Frühling · 90 × 54 mm")), qPrintable(text));
        QVERIFY(namensschildDateiname(d, NsSaison::fruehling).endsWith(QStringLiteral("_Frühling.pdf")));
    }

    void fehlendesAsset()
    {
        NamensschildDaten d = beispiel();
        d.sprachen << QStringLiteral("xx");
        std::optional<QByteArray> bytes;
        QString fehler;
        try {
            bytes = pdf(d, false, false, NsSaison::winter);
        } catch (const Fehler& e) {
            fehler = e.text();
        }
        QVERIFY(!bytes);
        QVERIFY2(fehler.contains(QStringLiteral("assets/flags/xx.svg")), qPrintable(fehler));
    }

    void lage()
    {
        const QImage bild =
            seite(pdf(beispiel(), false, false, NsSaison::herbst), QStringLiteral("namensschild-herbst.png"));
        const QColor band = nsSaisonFarbe(NsSaison::herbst);
        // Top-left corner at (60, 118) mm, 90 × 54 mm.
        QCOMPARE(bei(bild, 62, 119.5).name(), band.name());
        QVERIFY(weiss(bei(bild, 59.5, 125)));
        QVERIFY(weiss(bei(bild, 70, 117.5)));
        QVERIFY(!weiss(bei(bild, 75, 171.5)));
        QVERIFY(weiss(bei(bild, 75, 172.5)));
        QVERIFY(!weiss(bei(bild, 149.5, 171.5)));
        QVERIFY(weiss(bei(bild, 150.5, 171.5)));
    }

    void symbole()
    {
        const NamensschildDaten d = beispiel();
        const QImage ohne =
            seite(pdf(d, false, false, NsSaison::winter), QStringLiteral("namensschild-ohne-symbole.png"));
        const QImage taub = seite(pdf(d, true, false, NsSaison::winter), QStringLiteral("namensschild-gehoerlos.png"));
        const QImage beide = seite(pdf(d, true, true, NsSaison::winter), QStringLiteral("namensschild-beide.png"));
        // The deaf symbol alone stands at the right edge of the body (5 mm inside the badge).
        const auto [l1, r1] = blauBereich(taub);
        QVERIFY2(std::abs(r1 - 145) < 0.6 && std::abs(l1 - (145 - 17 / kPtJeMm)) < 0.8,
                 qPrintable(QStringLiteral("%1 … %2").arg(l1).arg(r1)));
        const auto [l2, r2] = blauBereich(beide);
        QVERIFY2(std::abs(r2 - 145) < 0.6 && std::abs(l2 - (145 - 38 / kPtJeMm)) < 0.8,
                 qPrintable(QStringLiteral("%1 … %2").arg(l2).arg(r2)));
        // Without symbols the line keeps its height: the names do not move.
        const QRect namen(61 * 4, 136 * 4, 88 * 4, 14 * 4);
        QCOMPARE(ohne.copy(namen), beide.copy(namen));
    }

    void leerUndLang()
    {
        NamensschildDaten leer = namensschildDatenAus(NamensschildAngaben{});
        const QImage a = seite(pdf(leer, false, false, NsSaison::sommer), QStringLiteral("namensschild-leer.png"));
        QVERIFY(!a.isNull());
        NamensschildDaten lang = beispiel();
        lang.vornamen = QStringLiteral("Maximilian Alexander Konstantin Friedrich");
        lang.nachname = QStringLiteral("von Hohenzollern-Sigmaringen-Württemberg");
        const QByteArray bytes = pdf(lang, true, true, NsSaison::fruehling);
        seite(bytes, QStringLiteral("namensschild-lang.png"));
        // One line: the whole name comes back on one text line.
        const QString pfad = ablegen(bytes, QStringLiteral("namensschild-lang.pdf"));
        const QString text =
            werkzeug(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                   QStringLiteral("UTF-8"), pfad, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Konstantin Friedrich von")), qPrintable(text));
    }
};

QTEST_MAIN(TestNamensschildPdf)
#include "test_namensschildpdf.moc"
