#include "ApiTestUmgebung.h"
#include "Tastaturweg.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "FakeZwischenablage.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "services/werkzeuge/RechnerSteuerung.h"
#include "utils/werkzeuge/RechnerAusdruck.h"
#include "utils/werkzeuge/RechnerEingabe.h"
#include "widgets/rechner/RechnerDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kVerlauf = QStringLiteral("/api/admin/rechner_verlauf.php");
const QByteArray kEintraege = R"({"success":true,"eintraege":[{"id":7,"ausdruck":"1234,5+1","ergebnis":"1.235,5"},)"
                              R"({"id":8,"ausdruck":"2+3","ergebnis":"5"}]})";

} // namespace

class TestRechnerDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::shared_ptr<FakeZwischenablage> m_ablage;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_start = nullptr;
    QByteArray m_liste = kEintraege;
    bool m_addFaellt = false;

    RechnerDialog* dialog() const { return m_nav->findChild<RechnerDialog*>(); }
    template <typename T = QAbstractButton>
    T* teil(const QString& name) const
    {
        return dialog() ? dialog()->findChild<T*>(name) : nullptr;
    }
    QList<Json> anfragen(const char* aktion) const
    {
        QList<Json> r;
        for (const auto& a : m_u->server().anfragenAn(kVerlauf))
            if (std::optional<Json> j = json::parsen(a.body); j && j->value("action", "") == aktion)
                r << *j;
        return r;
    }
    void tippen(const QString& tasten)
    {
        for (const QString& t : tasten.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QAbstractButton* k = teil(QStringLiteral("rechner-taste-") + t);
            QVERIFY2(k, qPrintable(t));
            k->click();
        }
    }
    bool oeffnen()
    {
        zeigeRechner(m_start, new RechnerSteuerung(m_u->api()));
        return QTest::qWaitFor([this] { return dialog() && dialog()->isVisible(); }, echteGrenzeMs);
    }
    QString meldung() const
    {
        SnackBarHost* host = SnackBarHost::von(m_nav);
        return host ? host->aktuellerText() : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
    }
    void cleanupTestCase()
    {
        AppLocalizations::setCurrent(nullptr);
        Dienste::zuruecksetzen();
    }
    void init()
    {
        themaSetzen(false);
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_ablage = std::make_shared<FakeZwischenablage>();
        Plattform::setze<Zwischenablage>(m_ablage);
        m_liste = kEintraege;
        m_addFaellt = false;
        m_u->server().antworteMit("POST", kVerlauf, [this](const TestServer::Anfrage& a) {
            if (a.body.contains("\"list\""))
                return TestServer::Antwort::json(m_liste);
            if (a.body.contains("\"add\"") && m_addFaellt) {
                TestServer::Antwort weg;
                weg.auflegen = true;
                return weg;
            }
            return TestServer::Antwort::json(R"({"success":true})");
        });
        m_fenster = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(m_fenster.get());
        l->setContentsMargins(0, 0, 0, 0);
        m_nav = new Navigator;
        l->addWidget(m_nav);
        m_start = new QWidget;
        m_nav->push(m_start);
        m_fenster->resize(560, 900);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
        QVERIFY(oeffnen());
    }
    void cleanup()
    {
        m_fenster.reset();
        m_u.reset();
    }

    void gleich_data()
    {
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<QString>("oben");
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("sum") << "2 + 3 ="
                             << "5"
                             << "2+3"
                             << "2+3"
                             << "5";
        QTest::newRow("plain number") << "5 ="
                                      << "5"
                                      << "5"
                                      << ""
                                      << "";
        QTest::newRow("negative number") << "- 5 ="
                                         << "-5"
                                         << "-5"
                                         << ""
                                         << "";
        QTest::newRow("thousands") << "1 2 3 4 , 5 + 1 ="
                                   << "1.235,5"
                                   << "1.234,5+1"
                                   << "1234,5+1"
                                   << "1.235,5";
        QTest::newRow("division by zero") << QString::fromUtf8("5 ÷ 0 =") << "Division durch null"
                                          << ""
                                          << ""
                                          << "";
        QTest::newRow("empty") << "="
                               << "0"
                               << ""
                               << ""
                               << "";
    }
    void gleich()
    {
        QFETCH(QString, tasten);
        QFETCH(QString, anzeige);
        QFETCH(QString, oben);
        QFETCH(QString, ausdruck);
        QFETCH(QString, ergebnis);
        tippen(tasten);
        QCOMPARE(dialog()->anzeige(), anzeige);
        QCOMPARE(teil<QLabel>("rechner-oben")->text(), oben);
        // A later calculation is sent, so anything of this one would have arrived first.
        tippen("AC 1 + 1 =");
        const int erwartet = ausdruck.isEmpty() ? 1 : 2;
        QVERIFY(QTest::qWaitFor([&] { return anfragen("add").size() == erwartet; }, echteGrenzeMs));
        const QList<Json> adds = anfragen("add");
        if (!ausdruck.isEmpty()) {
            QCOMPARE(json::q(adds.first().value("ausdruck", "")), ausdruck);
            QCOMPARE(json::q(adds.first().value("ergebnis", "")), ergebnis);
        }
        QCOMPARE(json::q(adds.last().value("ausdruck", "")), QStringLiteral("1+1"));
    }

    void kopierenUndFehler()
    {
        tippen("1 2 3 4 , 5 + 1 =");
        QAbstractButton* kopieren = teil("rechner-kopieren");
        QVERIFY(kopieren && kopieren->isVisible());
        kopieren->click();
        QCOMPARE(m_ablage->text(), QStringLiteral("1.235,5"));
        QCOMPARE(meldung(), QStringLiteral("Ergebnis kopiert"));
        tippen(QString::fromUtf8("AC 5 ÷ 0 ="));
        QCOMPARE(dialog()->anzeige(), QStringLiteral("Division durch null"));
        QVERIFY(!kopieren->isVisible());
        tippen(QString::fromUtf8("⌫"));
        QCOMPARE(dialog()->anzeige(), QString::fromUtf8("5÷"));
    }

    // The input stops at its cap and says so; the next key acts again.
    void laengenGrenze()
    {
        for (int i = 0; i < rechnerLaengeMax; ++i)
            tippen(QStringLiteral("1"));
        QCOMPARE(dialog()->anzeige(), rechnerAusdruckFormat(QString(rechnerLaengeMax, QLatin1Char('1'))));
        tippen(QStringLiteral("2"));
        QCOMPARE(dialog()->anzeige(), QStringLiteral("Ausdruck zu lang"));
        bildSpeichern(dialog(), QStringLiteral("rechner-zu-lang.png"));
        tippen(QString::fromUtf8("⌫"));
        QCOMPARE(dialog()->anzeige(), rechnerAusdruckFormat(QString(rechnerLaengeMax - 1, QLatin1Char('1'))));
    }

    void ungespeichertUndLeeresPanel()
    {
        m_addFaellt = true;
        m_liste = R"({"success":true,"eintraege":[]})";
        tippen("2 + 3 = AC 4 + 4 =");
        QVERIFY(QTest::qWaitFor([this] { return dialog()->ungespeichert() == 2; }, echteGrenzeMs));
        QLabel* hinweis = teil<QLabel>("rechner-ungespeichert-text");
        QVERIFY(hinweis && hinweis->isVisible());
        QCOMPARE(hinweis->text(), QStringLiteral("2 Rechnungen konnten nicht in den Verlauf geschrieben werden. "
                                                 "Die Ergebnisse stimmen trotzdem. (Server nicht erreichbar)"));
        teil("rechner-verlauf")->click();
        QLabel* leer = teil<QLabel>("rechner-verlauf-leer-text");
        QVERIFY(QTest::qWaitFor([leer] { return leer->isVisible(); }, echteGrenzeMs));
        QCOMPARE(leer->text(), QString::fromUtf8("Hier steht nichts — die Rechnungen dieser Sitzung konnten nicht "
                                                 "gespeichert werden."));
        QVERIFY(teil<QWidget>("rechner-verlauf-ungespeichert")->isVisible());
        bildSpeichern(dialog(), QStringLiteral("rechner-verlauf-leer-hell.png"));
    }

    void ladeFehlerBehaeltEintraege()
    {
        teil("rechner-verlauf")->click();
        auto* liste = teil<QListView>("rechner-verlauf-liste");
        QVERIFY(
            QTest::qWaitFor([liste] { return liste->isVisible() && liste->model()->rowCount() == 2; }, echteGrenzeMs));
        teil("rechner-verlauf")->click();
        QVERIFY(!dialog()->verlaufOffen());
        m_liste = R"({"success":false,"message":"Wartung"})";
        teil("rechner-verlauf")->click();
        QWidget* fehler = teil<QWidget>("rechner-verlauf-fehler");
        QVERIFY(QTest::qWaitFor([fehler] { return fehler->isVisible(); }, echteGrenzeMs));
        QCOMPARE(teil<QLabel>("rechner-verlauf-fehler-text")->text(),
                 QString::fromUtf8("Verlauf konnte nicht geladen werden — er ist deshalb nicht leer, sondern "
                                   "unbekannt. (Wartung)"));
        QVERIFY(liste->isVisible());
        QCOMPARE(liste->model()->rowCount(), 2);
    }

    void uebernehmen()
    {
        teil("rechner-verlauf")->click();
        auto* liste = teil<QListView>("rechner-verlauf-liste");
        QVERIFY(
            QTest::qWaitFor([liste] { return liste->isVisible() && liste->model()->rowCount() == 2; }, echteGrenzeMs));
        bildSpeichern(dialog(), QStringLiteral("rechner-verlauf-hell.png"));
        QVERIFY(allesBenannt(m_fenster.get()));
        const QRect zeile = liste->visualRect(liste->model()->index(0, 0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zeile.center());
        QVERIFY(!dialog()->verlaufOffen());
        QCOMPARE(dialog()->stand().text, QStringLiteral("1235,5"));
        QVERIFY(dialog()->stand().nachErgebnis);
        tippen("+");
        QCOMPARE(dialog()->stand().text, QStringLiteral("1235,5+"));
    }

    void loeschenUndLeeren()
    {
        teil("rechner-verlauf")->click();
        auto* liste = teil<QListView>("rechner-verlauf-liste");
        QVERIFY(
            QTest::qWaitFor([liste] { return liste->isVisible() && liste->model()->rowCount() == 2; }, echteGrenzeMs));
        const QRect zeile = liste->visualRect(liste->model()->index(0, 0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, QPoint(zeile.right() - 12, zeile.center().y()));
        QAbstractButton* ja = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (ja = m_nav->findChild<QAbstractButton*>(QStringLiteral("rechner-frage-ja"))); },
            echteGrenzeMs));
        ja->click();
        QVERIFY(QTest::qWaitFor([liste] { return liste->model()->rowCount() == 1; }, echteGrenzeMs));
        QCOMPARE(anfragen("delete").size(), 1);
        QCOMPARE(anfragen("delete").first().value("id", 0), 7);
        teil("rechner-alles-loeschen")->click();
        QVERIFY(QTest::qWaitFor(
            [&] { return (ja = m_nav->findChild<QAbstractButton*>(QStringLiteral("rechner-frage-ja"))); },
            echteGrenzeMs));
        ja->click();
        QWidget* leer = teil<QWidget>("rechner-verlauf-leer");
        QVERIFY(QTest::qWaitFor([leer] { return leer->isVisible(); }, echteGrenzeMs));
        QCOMPARE(anfragen("clear").size(), 1);
        QCOMPARE(teil<QLabel>("rechner-verlauf-leer-text")->text(), QStringLiteral("Noch nichts gerechnet."));
    }

    void tastatur()
    {
        QWidget* d = dialog();
        QTest::keyClicks(d, QStringLiteral("2x3*4"));
        QCOMPARE(dialog()->stand().text, QString::fromUtf8("2×3×4"));
        QTest::keyClick(d, Qt::Key_Period, {}, 0);
        QTest::keyClicks(d, QStringLiteral(".5"));
        QCOMPARE(dialog()->stand().text, QString::fromUtf8("2×3×4,5"));
        QTest::keyClicks(d, QStringLiteral("C"));
        QCOMPARE(dialog()->stand().text, QString());
        QTest::keyClicks(d, QStringLiteral("8"));
        QTest::keyClick(d, Qt::Key_Slash, Qt::KeypadModifier);
        QTest::keyClick(d, Qt::Key_2, Qt::KeypadModifier);
        QCOMPARE(dialog()->stand().text, QString::fromUtf8("8÷2"));
        QTest::keyClick(d, Qt::Key_Return);
        QCOMPARE(dialog()->anzeige(), QStringLiteral("4"));
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([this] { return dialog() == nullptr; }, echteGrenzeMs));
    }

    // The history by keys: Tab reaches the list, the arrows choose a row, Enter takes its
    // result, Delete asks before it removes the row.
    void verlaufPerTastatur()
    {
        QVERIFY(tabBis(m_fenster.get(), QStringLiteral("rechner-verlauf")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto* liste = teil<QListView>("rechner-verlauf-liste");
        QVERIFY(
            QTest::qWaitFor([liste] { return liste->isVisible() && liste->model()->rowCount() == 2; }, echteGrenzeMs));
        QVERIFY(tabBis(m_fenster.get(), QStringLiteral("rechner-verlauf-liste")));
        QCOMPARE(liste->currentIndex().row(), 0);
        QTest::keyClick(liste, Qt::Key_Down);
        QCOMPARE(liste->currentIndex().row(), 1);
        QTest::keyClick(liste, Qt::Key_Delete);
        QAbstractButton* ja = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (ja = m_nav->findChild<QAbstractButton*>(QStringLiteral("rechner-frage-ja"))); },
            echteGrenzeMs));
        ja->click();
        QVERIFY(QTest::qWaitFor([liste] { return liste->model()->rowCount() == 1; }, echteGrenzeMs));
        QCOMPARE(anfragen("delete").first().value("id", 0), 8);
        liste->setFocus(Qt::TabFocusReason);
        liste->setCurrentIndex(liste->model()->index(0, 0));
        QTest::keyClick(liste, Qt::Key_Return);
        QVERIFY(!dialog()->verlaufOffen());
        QCOMPARE(dialog()->stand().text, QStringLiteral("1235,5"));
    }

    void tiefeKlammernOhneAbsturz()
    {
        for (int i = 0; i < 10000; ++i)
            dialog()->druck(QStringLiteral("("));
        dialog()->druck(QStringLiteral("="));
        QCOMPARE(dialog()->anzeige(), QStringLiteral("Ausdruck zu tief verschachtelt"));
    }

    void bildschirmfotos()
    {
        tippen("1 2 3 4 , 5 + 1 =");
        bildSpeichern(dialog(), QStringLiteral("rechner-hell.png"));
        QVERIFY(allesBenannt(m_fenster.get()));
        QVERIFY(test::einmalPerTastatur(m_fenster.get()));
        themaSetzen(true);
        QCoreApplication::processEvents();
        bildSpeichern(dialog(), QStringLiteral("rechner-dunkel.png"));
        teil("rechner-verlauf")->click();
        auto* liste = teil<QListView>("rechner-verlauf-liste");
        QVERIFY(QTest::qWaitFor([liste] { return liste->isVisible(); }, echteGrenzeMs));
        bildSpeichern(dialog(), QStringLiteral("rechner-verlauf-dunkel.png"));
        themaSetzen(false);
    }
};

QTEST_MAIN(TestRechnerDialog)
#include "test_rechnerdialog.moc"
