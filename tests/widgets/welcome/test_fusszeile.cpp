#include "Bildschirmfoto.h"

#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "toolkit/Animation.h"
#include "widgets/welcome/Fusszeile.h"

#include <QLayout>
#include <QTest>

using namespace norvana;

class TestFusszeile : public QObject
{
    Q_OBJECT

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase()
    {
        Animation::setAktiv(false);
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        test::themaSetzen(false);
    }

    // The three links share one row while it is wide enough and wrap onto
    // centred rows, 4 apart, when it is not; nothing leaves the footer.
    void linkReiheBricht_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("breite");
        QTest::addColumn<bool>("eineZeile");
        QTest::newRow("welcome, wide") << int(Fusszeile::Art::willkommen) << 600 << true;
        QTest::newRow("welcome, narrow") << int(Fusszeile::Art::willkommen) << 150 << false;
        QTest::newRow("sign-in, narrow") << int(Fusszeile::Art::anmeldung) << 150 << false;
    }
    void linkReiheBricht()
    {
        QFETCH(int, art);
        QFETCH(int, breite);
        QFETCH(bool, eineZeile);
        QWidget fenster;
        fenster.setStyleSheet(QStringLiteral("background: #204060"));
        auto* fuss = new Fusszeile(Fusszeile::Art(art), 1.0, 1.0, &fenster);
        fuss->setVersion(QStringLiteral("1.2.3"));
        const int hoehe = fuss->heightForWidth(breite) > 0 ? fuss->heightForWidth(breite)
                                                            : fuss->layout()->totalHeightForWidth(breite);
        fuss->setGeometry(0, 0, breite, hoehe);
        fenster.resize(breite, hoehe);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        fuss->layout()->activate();

        QList<QRect> links;
        for (const char* name : {"fusszeile-impressum", "fusszeile-datenschutz", "fusszeile-satzung"}) {
            auto* l = fuss->findChild<QWidget*>(name);
            QVERIFY(l);
            links << l->geometry();
            QVERIFY2(fuss->rect().contains(l->geometry()), name);
        }
        QVERIFY(test::bildSpeichern(&fenster, QStringLiteral("fusszeile-%1-%2.png").arg(art).arg(breite)));
        const QRect version = fuss->findChild<QWidget*>("fusszeile-version")->geometry();
        for (const QRect& l : links)
            QVERIFY(l.bottom() < version.top());
        if (eineZeile) {
            QCOMPARE(links[1].top(), links[0].top());
            QCOMPARE(links[2].top(), links[0].top());
            return;
        }
        QVERIFY(links[2].top() > links[0].bottom());
        for (int i = 0; i < links.size(); ++i)
            for (int j = i + 1; j < links.size(); ++j)
                QVERIFY(!links[i].intersects(links[j]));
        // The last link's row is centred.
        QRect zeile = links[2];
        for (QWidget* w : fuss->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible() && w->geometry().bottom() >= links[2].top() && w->geometry().top() <= links[2].bottom())
                zeile |= w->geometry();
        QVERIFY2(qAbs(zeile.center().x() - fuss->rect().center().x()) <= 1,
                 qPrintable(QStringLiteral("%1 vs %2").arg(zeile.center().x()).arg(fuss->rect().center().x())));
        const QRect ueber = links[1].top() > links[0].bottom() ? links[1] : links[0];
        // Rows never touch (4 apart between row boxes; a link's focus frame takes part of it).
        QVERIFY2(links[2].top() - ueber.bottom() - 1 > 0, qPrintable(QString::number(links[2].top() - ueber.bottom() - 1)));
    }
};

QTEST_MAIN(TestFusszeile)
#include "test_fusszeile.moc"
