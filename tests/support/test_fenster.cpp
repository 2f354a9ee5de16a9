#include "Fenster.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana::test;

class TestFenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_fenster;
    QPushButton* m_knopf = nullptr;
    QLabel* m_unten = nullptr;
    QLineEdit* m_feld = nullptr;

private slots:
    void init()
    {
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(300, 200);
        auto* l = new QVBoxLayout(m_fenster.get());
        m_knopf = new QPushButton(QStringLiteral("Weiter"));
        m_knopf->setObjectName(QStringLiteral("weiter"));
        l->addWidget(m_knopf);
        m_feld = new QLineEdit;
        m_feld->setObjectName(QStringLiteral("feld"));
        l->addWidget(m_feld);
        auto* rolle = new QScrollArea;
        rolle->setFixedHeight(60);
        auto* inhalt = new QWidget;
        inhalt->setFixedSize(200, 600);
        m_unten = new QLabel(QStringLiteral("<b>Ganz</b> unten"), inhalt);
        m_unten->setObjectName(QStringLiteral("unten"));
        m_unten->move(0, 550);
        rolle->setWidget(inhalt);
        l->addWidget(rolle);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }

    void cleanup() { m_fenster.reset(); }

    void findet()
    {
        Fenster f(m_fenster.get());
        QCOMPARE(f.finde<QPushButton>("weiter"), m_knopf);
        QCOMPARE(f.mitText("Weiter"), m_knopf);
        QCOMPARE(Fenster::text(m_unten), QStringLiteral("Ganz unten"));
        QTest::ignoreMessage(QtWarningMsg, "no control fehlt");
        QVERIFY(!f.finde("fehlt"));
    }

    // Scrolled out of its area: shown, but not for the member.
    void sichtbarNurImAusschnitt()
    {
        Fenster f(m_fenster.get());
        QVERIFY(f.sichtbar("weiter"));
        QVERIFY(m_unten->isVisible());
        QVERIFY(!f.sichtbar("unten"));
        m_knopf->hide();
        QVERIFY(!f.sichtbar("weiter"));
    }

    void klicktNurWasGehtUndTippt()
    {
        Fenster f(m_fenster.get());
        QSignalSpy geklickt(m_knopf, &QPushButton::clicked);
        QVERIFY(f.klicken("weiter"));
        QCOMPARE(geklickt.count(), 1);
        m_knopf->setEnabled(false);
        QVERIFY(!f.klicken("weiter"));
        QCOMPARE(geklickt.count(), 1);
        QVERIFY(f.tippen("feld", QStringLiteral("M-1234")));
        QCOMPARE(m_feld->text(), QStringLiteral("M-1234"));
    }

    void bildLiegtUnterBilder()
    {
        const QString pfad = Fenster::bildPfad(QStringLiteral("fenster-probe"));
        QVERIFY(pfad.endsWith(QStringLiteral("/bilder/fenster-probe.png")));
        QFile::remove(pfad);
        QVERIFY(Fenster::bild(m_fenster.get(), QStringLiteral("fenster-probe")));
        QVERIFY(QFile::exists(pfad));
    }
};

QTEST_MAIN(TestFenster)
#include "test_fenster.moc"
