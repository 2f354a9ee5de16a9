#include "Bildschirmfoto.h"

#include "widgets/eastern/EasterAppBarPainter.h"
#include "widgets/eastern/EasterBackgroundPainter.h"
#include "widgets/eastern/EasterZufall.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QTest>
#include <functional>
#include <random>

using namespace norvana;

namespace {

QImage bild(QSize groesse, const std::function<void(QPainter&)>& malen)
{
    QImage i(groesse, QImage::Format_ARGB32_Premultiplied);
    i.fill(Qt::transparent);
    QPainter p(&i);
    malen(p);
    return i;
}

QImage szene(QSize groesse, Brightness b)
{
    return bild(groesse, [&](QPainter& p) { EasterBackgroundPainter(b).paint(p, groesse); });
}

QImage leiste(QSize groesse)
{
    return bild(groesse, [&](QPainter& p) { EasterAppBarPainter().paint(p, groesse); });
}

// Every opacity a paint asks for, read from the SVG a real Qt paint device writes.
QList<double> deckkraefte(QSize groesse, const std::function<void(QPainter&)>& malen)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&puffer);
    svg.setSize(groesse);
    {
        QPainter p(&svg);
        malen(p);
    }
    const QString text = QString::fromUtf8(puffer.data());
    QList<double> werte;
    static const QRegularExpression attr(QStringLiteral("(?:fill|stroke|stop)-opacity=\"([0-9.eE+-]+)\""));
    const auto lesen = [&](const QString& teil) {
        for (auto it = attr.globalMatch(teil); it.hasNext();)
            werte << it.next().captured(1).toDouble();
    };
    // The gradient's stops, and the state of every group that draws something
    // (the writer closes with an empty group in the painter's last state).
    static const QRegularExpression halt(QStringLiteral("<stop [^>]*>"));
    for (auto it = halt.globalMatch(text); it.hasNext();)
        lesen(it.next().captured(0));
    static const QRegularExpression form(QStringLiteral("<(?:path|ellipse|rect|circle|polygon|polyline|line)\\b"));
    for (qsizetype von = text.indexOf(QLatin1String("<g ")); von >= 0;) {
        const qsizetype naechste = text.indexOf(QLatin1String("<g "), von + 1);
        const qsizetype ende = text.indexOf(QLatin1String("</g>"), von);
        const qsizetype bis = naechste < 0 ? ende : std::min(naechste, ende);
        const QString teil = text.mid(von, bis < 0 ? -1 : bis - von);
        if (form.match(teil).hasMatch())
            lesen(teil);
        von = naechste;
    }
    return werte;
}

} // namespace

class TestEasterPainter : public QObject
{
    Q_OBJECT

private slots:
    void zufallUeberall()
    {
        // The generator is the standard Mersenne twister: the same numbers on every machine.
        for (const quint32 saat : {42u, 99u}) {
            EasterZufall z(saat);
            std::seed_seq folge{saat};
            std::mt19937 mt(folge);
            for (int i = 0; i < 50; ++i) {
                const quint64 unten = mt();
                const quint64 oben = mt();
                QCOMPARE(z.bruch(), double((unten | (oben << 32)) >> 11) / double(quint64(1) << 53));
            }
            const int muenze = int((quint64(mt()) * 2) >> 32);
            QCOMPARE(z.muenze(), muenze);
        }
    }

    void ziehungenJeSchicht_data()
    {
        QTest::addColumn<QSize>("groesse");
        QTest::newRow("window") << QSize(900, 640);
        QTest::newRow("narrower than every margin") << QSize(25, 400);
    }
    void ziehungenJeSchicht()
    {
        QFETCH(QSize, groesse);
        using Schicht = void (*)(QPainter&, QSizeF, bool, EasterZufall&);
        const struct
        {
            const char* name;
            Schicht schicht;
            int brueche;
            int muenzen;
        } schichten[] = {
            {"clouds", &EasterBackgroundPainter::drawClouds, 12, 0},
            {"grass", &EasterBackgroundPainter::drawGrass, 320, 0},
            {"eggs", &EasterBackgroundPainter::drawEasterEggs, 112, 0},
            {"flowers", &EasterBackgroundPainter::drawFlowers, 198, 0},
            {"bunnies", &EasterBackgroundPainter::drawBunnies, 15, 5},
            {"butterflies", &EasterBackgroundPainter::drawButterflies, 28, 0},
            {"chicks", &EasterBackgroundPainter::drawChicks, 9, 3},
        };
        for (const auto& s : schichten) {
            for (const bool dunkel : {false, true}) {
                EasterZufall z(42);
                (void)bild(groesse, [&](QPainter& p) { s.schicht(p, groesse, dunkel, z); });
                QVERIFY2(z.brueche() == s.brueche && z.muenzen() == s.muenzen, s.name);
            }
        }
    }

    void gleichesBild_data()
    {
        QTest::addColumn<QSize>("groesse");
        QTest::newRow("wide") << QSize(1000, 700);
        QTest::newRow("tall") << QSize(360, 800);
        QTest::newRow("narrow") << QSize(40, 300);
    }
    void gleichesBild()
    {
        QFETCH(QSize, groesse);
        for (const Brightness b : {Brightness::light, Brightness::dark})
            QCOMPARE(szene(groesse, b), szene(groesse, b));
        QCOMPARE(leiste(QSize(groesse.width(), 72)), leiste(QSize(groesse.width(), 72)));
    }

    void hellUndDunkelAmSelbenOrt()
    {
        const QSize g(900, 640);
        const QImage hell = szene(g, Brightness::light);
        const QImage dunkel = szene(g, Brightness::dark);
        QVERIFY(hell != dunkel);
        // Where one theme clearly paints, the other paints too: same figures, other colours.
        int fehl = 0;
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x) {
                const int a = qAlpha(hell.pixel(x, y));
                const int b = qAlpha(dunkel.pixel(x, y));
                if ((a >= 16 && b == 0) || (b >= 16 && a == 0))
                    ++fehl;
            }
        QCOMPARE(fehl, 0);
        hell.save(test::bildPfad(QStringLiteral("oster-szene-hell.png")));
        dunkel.save(test::bildPfad(QStringLiteral("oster-szene-dunkel.png")));
    }

    void nichtsDeckend()
    {
        const QSize g(900, 640);
        for (const Brightness b : {Brightness::light, Brightness::dark}) {
            const QList<double> werte = deckkraefte(g, [&](QPainter& p) { EasterBackgroundPainter(b).paint(p, g); });
            QVERIFY2(werte.size() > 300, qPrintable(QString::number(werte.size())));
            double hoechste = 0;
            for (const double w : werte) {
                QVERIFY2(w < 1.0, qPrintable(QString::number(w)));
                hoechste = std::max(hoechste, w);
            }
            if (b == Brightness::light)
                QVERIFY2(qAbs(hoechste - 0.6) < 0.005, qPrintable(QString::number(hoechste)));
            else
                QVERIFY(hoechste < 0.6);
        }
        const QSize balken(600, 72);
        for (const double w : deckkraefte(balken, [&](QPainter& p) { EasterAppBarPainter().paint(p, balken); }))
            QVERIFY(w <= 0.351);
    }

    void leisteOhneThema()
    {
        // The bar painter takes nothing from the theme: one picture for both.
        const QSize g(720, 72);
        test::themaSetzen(false);
        const QImage hell = leiste(g);
        test::themaSetzen(true);
        const QImage dunkel = leiste(g);
        test::themaSetzen(false);
        QCOMPARE(hell, dunkel);
        QVERIFY(hell != QImage(g, QImage::Format_ARGB32_Premultiplied));
        hell.save(test::bildPfad(QStringLiteral("oster-leiste.png")));
    }

    void kleineFlaechen()
    {
        // Narrower than the margins: painted with negative spans, clipped by the area.
        const QImage schmal = leiste(QSize(30, 72));
        QCOMPARE(schmal.size(), QSize(30, 72));
        QVERIFY(!szene(QSize(20, 20), Brightness::light).isNull());
        // Nothing at all for an empty area, and no failure.
        const QImage leer = bild(QSize(4, 4), [](QPainter& p) {
            EasterBackgroundPainter(Brightness::dark).paint(p, QSizeF(0, 0));
            EasterAppBarPainter().paint(p, QSizeF(0, 72));
        });
        QImage durchsichtig(QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
        durchsichtig.fill(Qt::transparent);
        QCOMPARE(leer, durchsichtig);
    }

    void neuMalenNurBeiHelligkeit()
    {
        const EasterBackgroundPainter hell(Brightness::light);
        QVERIFY(!EasterBackgroundPainter(Brightness::light).shouldRepaint(hell));
        QVERIFY(EasterBackgroundPainter(Brightness::dark).shouldRepaint(hell));
        QVERIFY(hell.shouldRepaint(EasterBackgroundPainter(Brightness::dark)));
    }
};

QTEST_MAIN(TestEasterPainter)
#include "test_easterpainter.moc"
