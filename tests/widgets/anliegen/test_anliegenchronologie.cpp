#include "ApiTestUmgebung.h"
#include "widgets/anliegen/AnliegenKettenDaten.h"
#include "Bildschirmfoto.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/tickets/AnliegenFrageService.h"
#include "services/tickets/AnliegenSchritteService.h"
#include "toolkit/Icon.h"
#include "widgets/anliegen/AnliegenChronologie.h"
#include "widgets/anliegen/AnliegenPunkt.h"

#include <QLabel>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

using namespace norvana::test::anliegen;

class TestAnliegenChronologie : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<AnliegenSchritteService> m_ketten;
    std::unique_ptr<AnliegenFrageService> m_fragen;

    void antworte(const Json& j, int status = 200)
    {
        m_u->server().antworte("POST", kKette, TestServer::Antwort::json(json::schreiben(j), status));
    }
    static QWidget* finde(QWidget* w, const QString& name)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w->findChild<QWidget*>(name);
    }
    std::unique_ptr<AnliegenChronologie> chronologie(const QString& status)
    {
        auto c = std::make_unique<AnliegenChronologie>(5, 2, status, QDateTime(QDate(2026, 3, 1), QTime(10, 0)),
                                                       std::nullopt, m_ketten.get(), m_fragen.get());
        c->resize(420, 760);
        c->show();
        if (!QTest::qWaitFor([&] { return !c->laedt(); }, echteGrenzeMs))
            return nullptr;
        return c;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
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
        m_ketten = std::make_unique<AnliegenSchritteService>(&m_u->api(), &m_u->geraete());
        m_fragen = std::make_unique<AnliegenFrageService>(&m_u->api(), &m_u->geraete());
        m_u->server().antworte("GET", kFrage, TestServer::Antwort::json(R"({"success":true,"hat_frage":false})"));
    }
    void cleanup()
    {
        m_fragen.reset();
        m_ketten.reset();
        m_u.reset();
    }

    void kopfAllesErledigt()
    {
        antworte(kette(0, "unbekannt"));
        auto c = chronologie("done");
        QVERIFY(c);
        QVERIFY(finde(c.get(), "anliegen-frage-karte-5"));
        auto* titel = qobject_cast<QLabel*>(finde(c.get(), "anliegen-chronologie-kopf-titel"));
        QCOMPARE(titel->text(), QString("Alles erledigt"));
        QVERIFY(!finde(c.get(), "anliegen-chronologie-kopf-wer"));
        auto* icon = qobject_cast<Icon*>(finde(c.get(), "anliegen-chronologie-kopf-icon"));
        QCOMPARE(icon->name(), QString("task_alt"));
        QCOMPARE(icon->farbe(), QColor(0x2E, 0x7D, 0x32)); // the last step's colour
    }

    void schrittZeilen()
    {
        antworte(kette(3, "stelle"));
        auto c = chronologie("in_progress");
        QVERIFY(c);
        QCOMPARE(qobject_cast<QLabel*>(finde(c.get(), "anliegen-chronologie-kopf-wer"))->text(),
                 QString("Die Stelle ist dran"));
        auto punkt = [&](const char* key) {
            return finde(finde(c.get(), QStringLiteral("anliegen-zeile-") + key), "anliegen-kreis")
                ->property("nummer").toString();
        };
        auto haken = [&](const char* key) {
            return finde(finde(c.get(), QStringLiteral("anliegen-zeile-") + key), "anliegen-kreis")
                ->property("haken").toBool();
        };
        QVERIFY(haken("gesehen"));
        QVERIFY(!haken("stelle_kontaktiert"));
        QCOMPARE(punkt("stelle_kontaktiert"), QString("2"));
        QWidget* dienstzeit = finde(c.get(), "anliegen-chronologie-dienstzeit");
        QVERIFY(dienstzeit);
        QVERIFY(dienstzeit->findChildren<QLabel*>().first()->text().contains(QStringLiteral("Mo. 09:00–12:00")));
        bool ohneZeit = false;
        for (QLabel* l : finde(c.get(), "anliegen-zeile-stelle_kontaktiert")->findChildren<QLabel*>())
            ohneZeit |= l->text() == QStringLiteral("erledigt · ohne Uhrzeit");
        QVERIFY(ohneZeit);
        QVERIFY(bildSpeichern(c.get(), "anliegen-chronologie-hell.png"));
        themaSetzen(true);
        antworte(kette(3, "stelle"));
        auto d = chronologie("in_progress");
        QVERIFY(d);
        QVERIFY(bildSpeichern(d.get(), "anliegen-chronologie-dunkel.png"));
    }

    void einfacherWeg_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<bool>>("erreicht");
        QTest::addColumn<QList<bool>>("jetzt");
        QTest::newRow("open") << "open" << QList<bool>{true, false, false} << QList<bool>{true, false, false};
        QTest::newRow("waiting_member") << "waiting_member" << QList<bool>{true, true, false}
                                        << QList<bool>{false, true, false};
        QTest::newRow("done") << "done" << QList<bool>{true, true, true} << QList<bool>{false, false, true};
    }
    void einfacherWeg()
    {
        QFETCH(QString, status);
        QFETCH(QList<bool>, erreicht);
        QFETCH(QList<bool>, jetzt);
        antworte(Json{{"success", false}}, 500); // a failed request: the simple way, no message
        auto c = chronologie(status);
        QVERIFY(c);
        QVERIFY(!c->kette());
        QVERIFY(!finde(c.get(), "anliegen-chronologie-kopf"));
        for (int i = 0; i < 3; ++i) {
            QWidget* r = finde(c.get(), QStringLiteral("anliegen-einfach-%1").arg(i));
            QVERIFY(r);
            QCOMPARE(r->property("erreicht").toBool(), erreicht[i]);
            QCOMPARE(r->property("jetzt").toBool(), jetzt[i]);
        }
    }

    void neuLadenBehaeltKarte()
    {
        antworte(kette(2));
        auto c = chronologie("in_progress");
        QVERIFY(c);
        QWidget* karte = finde(c.get(), "anliegen-frage-karte-5");
        antworte(kette(0));
        auto t = c->_laden();
        QVERIFY(QTest::qWaitFor([&] { return c->kette() && c->kette()->jetzt == 0; }, echteGrenzeMs));
        QCOMPARE(finde(c.get(), "anliegen-frage-karte-5"), karte);
        QVERIFY(!c->laedt());
    }
};

QTEST_MAIN(TestAnliegenChronologie)
#include "test_anliegenchronologie.moc"
