#include "l10n/AppLocalizations.h"
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/ListenEintrag.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Thema.h"
#include "widgets/dashboard/MitgliedExtrasDialog.h"
#include "widgets/rechner/RechnerDialog.h"

#include <QAbstractButton>
#include <QTest>

using namespace norvana;

class TestMitgliedExtrasDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_home = nullptr;
    // Which action ran, and how deep the navigator was when it did.
    QStringList m_gelaufen;
    QList<int> m_tiefe;

    MitgliedExtrasDialog::Aktion merke(const QString& name)
    {
        return [this, name] {
            m_gelaufen << name;
            m_tiefe << m_nav->depth();
        };
    }

private slots:
    void initTestCase()
    {
        Thema::instanz().anwenden(AppTheme::light());
        Animation::setAktiv(false);
    }

    void init()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        m_gelaufen.clear();
        m_tiefe.clear();
        m_fenster = std::make_unique<QWidget>();
        m_nav = new Navigator(m_fenster.get());
        m_fenster->resize(800, 700);
        m_nav->resize(800, 700);
        m_home = new QWidget;
        m_nav->push(m_home);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }

    void cleanup()
    {
        m_fenster.reset();
        AppLocalizations::setCurrent(nullptr);
    }

    void eintragSchliesstUndStartetEinWerkzeug_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("aktion");
        QTest::newRow("pdf unterschreiben") << "extras-pdf-unterschreiben"
                                            << "pdf";
        QTest::newRow("pdf zu bildern") << "extras-pdf-bilder"
                                        << "bilder";
        QTest::newRow("fotos") << "extras-foto-bearbeiten"
                               << "foto";
        QTest::newRow("rechner") << "extras-rechner"
                                 << "";
    }

    void eintragSchliesstUndStartetEinWerkzeug()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, aktion);
        auto* dialog = MitgliedExtrasDialog::zeigen(m_home, merke("pdf"), merke("bilder"), merke("foto"));
        QVERIFY(dialog);
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(dialog->width() <= 420);
        auto* zeile = dialog->findChild<ListenEintrag*>(eintrag);
        QVERIFY(zeile);
        emit zeile->geklickt();
        QCoreApplication::processEvents();
        if (aktion.isEmpty()) {
            // The extras dialog gives way to the calculator.
            QVERIFY(m_gelaufen.isEmpty());
            QCOMPARE(m_nav->depth(), 2);
            QVERIFY(qobject_cast<RechnerDialog*>(m_nav->current()));
        } else {
            QCOMPARE(m_nav->depth(), 1);
            QCOMPARE(m_gelaufen, QStringList{aktion});
            // The dialog was gone when the tool started.
            QCOMPARE(m_tiefe, QList<int>{1});
        }
    }

    void schliessenKnopfStartetNichts()
    {
        auto* dialog = MitgliedExtrasDialog::zeigen(m_home, merke("pdf"), merke("bilder"), merke("foto"));
        auto* zu = dialog->findChild<QAbstractButton*>(QStringLiteral("extras-schliessen"));
        QVERIFY(zu);
        zu->click();
        QCoreApplication::processEvents();
        QCOMPARE(m_nav->depth(), 1);
        QVERIFY(m_gelaufen.isEmpty());
    }
};

QTEST_MAIN(TestMitgliedExtrasDialog)
#include "test_mitgliedextrasdialog.moc"
