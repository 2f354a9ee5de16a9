#include "Bildschirmfoto.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Thema.h"
#include "utils/AppColorsX.h"
#include "widgets/welcome/NorvanaHeader.h"

#include <norvana/BuildSettings.h>

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;

namespace {

// A dark title area like the public screens' (the hero gradient).
class Titelbereich : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        const QList<QColor> farben = AppColorsX::colors(this).heroGradient;
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        for (qsizetype i = 0; i < farben.size(); ++i)
            g.setColorAt(double(i) / std::max<qsizetype>(1, farben.size() - 1), farben[i]);
        QPainter(this).fillRect(rect(), g);
    }
};

} // namespace

// A screen's top: the header, then the rest of the screen.
struct Seite
{
    explicit Seite(int breite, bool mitLeitspruch = true) : kopf(new NorvanaHeader(mitLeitspruch))
    {
        auto* layout = new QVBoxLayout(&flaeche);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(kopf);
        layout->addStretch(1);
        flaeche.resize(breite, 400);
        flaeche.show();
    }
    QWidget flaeche;
    NorvanaHeader* kopf;
};

class TestNorvanaHeader : public QObject
{
    Q_OBJECT

    QLabel* label(QWidget* w, const QString& name) const { return w->findChild<QLabel*>(name); }
    QList<QLabel*> punkte(QWidget* w) const
    {
        QList<QLabel*> ergebnis;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("\u2022"))
                ergebnis << l;
        return ergebnis;
    }

private slots:
    void initTestCase() { Thema::instanz().anwenden(AppTheme::light()); }

    void inhalt()
    {
        Seite seite(400);
        NorvanaHeader& kopf = *seite.kopf;
        QCOMPARE(kopf.height(), kopf.heightForWidth(400));
        QLabel* name = label(&kopf, "norvana-header-name");
        QCOMPARE(name->text(), QStringLiteral("NORVANA e.V"));
        QCOMPARE(name->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(name->font().pixelSize(), 22);
        QCOMPARE(name->font().weight(), QFont::Bold);
        QCOMPARE(name->font().letterSpacing(), 1.5);

        const QColor farben[3] = {QColor(0x4F, 0xC3, 0xF7), QColor(0xFF, 0xB7, 0x4D), QColor(0x81, 0xC7, 0x84)};
        for (int i = 0; i < 3; ++i) {
            QLabel* wort = label(&kopf, QString("norvana-header-wort-%1").arg(i + 1));
            QCOMPARE(wort->text(), QString::fromUtf8(build::leitspruchWorte[i]));
            QCOMPARE(wort->palette().color(QPalette::WindowText), farben[i]);
            QCOMPARE(wort->font().weight(), QFont::DemiBold);
            QCOMPARE(wort->font().letterSpacing(), 1.0);
        }
        const QList<QLabel*> p = punkte(&kopf);
        QCOMPARE(p.size(), 2);
        QCOMPARE(p[0]->palette().color(QPalette::WindowText), QColor(255, 255, 255, 128));
        // word, bullet, word, bullet, word, 4 apart
        QLabel* erstes = label(&kopf, "norvana-header-wort-1");
        QCOMPARE(p[0]->geometry().left() - erstes->geometry().right() - 1, 4);

        QLabel* schluss = label(&kopf, "norvana-header-schluss");
        QCOMPARE(schluss->text(), QString::fromUtf8(build::leitspruchSchluss));
        QCOMPARE(schluss->palette().color(QPalette::WindowText), farben[0]);
        QCOMPARE(schluss->font().letterSpacing(), 2.0);
        QVERIFY(schluss->font().pixelSize() > erstes->font().pixelSize());

        // Rows 6 and 2 apart, centred.
        QCOMPARE(erstes->geometry().top() - name->geometry().bottom() - 1, 6);
        QCOMPARE(schluss->geometry().top() - erstes->geometry().bottom() - 1, 2);
        QVERIFY(qAbs(name->geometry().center().x() - kopf.width() / 2) <= 1);
        // No background of its own.
        QVERIFY(!kopf.autoFillBackground());
    }

    void schmalesFenster_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<bool>("umbruch");
        QTest::newRow("wide") << 400 << false;
        QTest::newRow("very narrow") << 150 << true;
    }

    // The tagline wraps onto further lines, the name stays on one.
    void schmalesFenster()
    {
        QFETCH(int, breite);
        QFETCH(bool, umbruch);
        Seite seite(breite);
        NorvanaHeader& kopf = *seite.kopf;
        const int b = kopf.width();
        QVERIFY(b >= std::min(breite, kopf.minimumSizeHint().width()));
        // Only the height it needs.
        QCOMPARE(kopf.height(), kopf.heightForWidth(b));
        QLabel* name = label(&kopf, "norvana-header-name");
        QLabel* erstes = label(&kopf, "norvana-header-wort-1");
        QLabel* drittes = label(&kopf, "norvana-header-wort-3");
        QCOMPARE(drittes->geometry().top() > erstes->geometry().top(), umbruch);
        QCOMPARE(name->height(), name->sizeHint().height());
        QVERIFY(name->width() >= name->sizeHint().width());
        QVERIFY(kopf.minimumSizeHint().width() >= name->sizeHint().width());
        QLabel* schluss = label(&kopf, "norvana-header-schluss");
        QCOMPARE(schluss->geometry().top() - drittes->geometry().bottom() - 1, 2);
        QCOMPARE(schluss->geometry().bottom() + 1, kopf.height());
        // Every line centred.
        QVERIFY(qAbs(drittes->geometry().center().x() - b / 2) <= (umbruch ? 1 : b));
    }

    void ohneLeitspruch()
    {
        Seite seite(400, false);
        QLabel* name = label(seite.kopf, "norvana-header-name");
        QCOMPARE(seite.kopf->findChildren<QLabel*>().size(), 1);
        QCOMPARE(seite.kopf->height(), name->height());
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void bilder()
    {
        QFETCH(bool, dunkel);
        Thema::instanz().anwenden(dunkel ? AppTheme::dark() : AppTheme::light());
        // A wide title area and a very narrow one.
        QList<QImage> teile;
        for (const auto& [breite, rand] : {std::pair{420, 24}, std::pair{170, 8}}) {
            Titelbereich bereich;
            auto* layout = new QVBoxLayout(&bereich);
            layout->setContentsMargins(rand, 32, rand, 32);
            auto* kopf = new NorvanaHeader;
            layout->addWidget(kopf);
            bereich.resize(breite, 300);
            bereich.show();
            QVERIFY(QTest::qWaitForWindowExposed(&bereich));
            bereich.resize(breite, bereich.heightForWidth(breite));
            QCoreApplication::processEvents();
            QLabel* drittes = label(kopf, "norvana-header-wort-3");
            QVERIFY(label(kopf, "norvana-header-schluss")->geometry().top() > drittes->geometry().bottom());
            test::layoutAbwarten(&bereich);
            teile << bereich.grab().toImage();
        }
        QImage bild(teile[0].width(), teile[0].height() + teile[1].height() + 8, QImage::Format_ARGB32);
        bild.fill(Qt::white);
        QPainter p(&bild);
        p.drawImage(0, 0, teile[0]);
        p.drawImage((teile[0].width() - teile[1].width()) / 2, teile[0].height() + 8, teile[1]);
        p.end();
        QVERIFY(test::alsPngSpeichern(bild, test::bildPfad(dunkel ? QStringLiteral("norvana-header-dunkel.png")
                                                                  : QStringLiteral("norvana-header-hell.png"))));
        Thema::instanz().anwenden(AppTheme::light());
    }
};

QTEST_MAIN(TestNorvanaHeader)
#include "test_norvanaheader.moc"
