#include "ApiTestUmgebung.h"
#include "widgets/anliegen/AnliegenKettenDaten.h"
#include "Bildschirmfoto.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/tickets/AnliegenFrageService.h"
#include "services/tickets/AnliegenSchritteService.h"
#include "widgets/anliegen/AnliegenKreise.h"
#include "widgets/anliegen/AnliegenPunkt.h"

#include <QLabel>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

using namespace norvana::test::anliegen;

class TestAnliegenKreise : public QObject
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

private slots:
    void initTestCase()
    {
        if (!vertraueTestAutoritaet())
            QSKIP("needs a development build (NORVANA_DEV_TRUST)");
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

    void kreiseLaden()
    {
        antworte(kette(2, "stelle"));
        AnliegenKreise k(5, 2, 10, 8, m_ketten.get());
        QCOMPARE(k.height(), 0);
        QVERIFY(QTest::qWaitFor([&] { return k.kette().has_value(); }, echteGrenzeMs));
        auto* jetzt = qobject_cast<AnliegenPunkt*>(finde(&k, "anliegen-punkt-5-2"));
        QVERIFY(jetzt);
        QCOMPARE(jetzt->durchmesser(), 12.0);
        QCOMPARE(jetzt->fuellung().alpha(), 150); // reached, time unknown
        auto* offen = qobject_cast<AnliegenPunkt*>(finde(&k, "anliegen-punkt-5-3"));
        QVERIFY(!offen->fuellung().isValid());
        QCOMPARE(offen->randBreite(), 1.0);
        QCOMPARE(qobject_cast<QLabel*>(finde(&k, "anliegen-kreise-zahl"))->text(), QString("2/3"));
        QCOMPARE(k.accessibleName(), QString("Schritt 2 von 3: Wir haben die Stelle kontaktiert"));

        // A second row takes the kept chain without asking again.
        AnliegenKreise zweite(5, 2, 10, 8, m_ketten.get());
        QVERIFY(zweite.kette());
        QCOMPARE(m_u->server().anfragenAn(kKette).size(), 1);
    }

    void kreiseAllesErledigt()
    {
        antworte(kette(0));
        AnliegenKreise k(5, 2, 10, 8, m_ketten.get());
        QVERIFY(QTest::qWaitFor([&] { return k.kette().has_value(); }, echteGrenzeMs));
        for (int nr = 1; nr <= 3; ++nr)
            QCOMPARE(qobject_cast<AnliegenPunkt*>(finde(&k, QStringLiteral("anliegen-punkt-5-%1").arg(nr)))->durchmesser(),
                     10.0);
        QCOMPARE(k.accessibleName(), QString("Alles erledigt"));
    }

    void kreiseOhneKette()
    {
        antworte(Json{{"success", false}}, 500);
        AnliegenKreise k(5, 2, 10, 8, m_ketten.get());
        QVERIFY(QTest::qWaitFor([&] { return m_u->server().anfragenAn(kKette).size() == 1; }, echteGrenzeMs));
        QVERIFY(m_u->ruheAbwarten());
        QVERIFY(!finde(&k, "anliegen-punkt-5-1"));
        QCOMPARE(k.height(), 0);
    }

};

QTEST_MAIN(TestAnliegenKreise)
#include "test_anliegenkreise.moc"
