#include "Abwarten.h"
#include "FakeUhr.h"
#include "Fenster.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/NrvKlingel.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/ListenEintrag.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "widgets/calls/Sonderberechtigung.h"

#include <QBoxLayout>
#include <QSignalSpy>
#include <QTest>

using namespace norvana;

namespace {

// A descriptor whose operations count their calls and answer as told.
struct Zaehler {
    int erlaubtGefragt = 0;
    int angefordert = 0;
    bool anforderungGelingt = false;

    Sonderberechtigung berechtigung()
    {
        Sonderberechtigung b = *Sonderberechtigung::_anruffenster(AppLocalizations::of());
        b.erlaubt = [this]() -> QCoro::Task<bool> {
            ++erlaubtGefragt;
            co_return false;
        };
        b.anfordern = [this]() -> QCoro::Task<bool> {
            ++angefordert;
            co_return anforderungGelingt;
        };
        return b;
    }
};

} // namespace

class TestSonderberechtigung : public QObject
{
    Q_OBJECT

    // The navigator's snack bars run on this clock: it outlives them.
    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<Navigator> m_nav;
    QWidget* m_seite = nullptr;

    SnackBarHost* snacks() const { return m_nav->snackBars(); }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
    }

    void init()
    {
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        Plattform::setze<NrvKlingel>(NrvKlingel::standard());
        m_uhr = std::make_unique<test::FakeUhr>();
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(700, 500);
        m_seite = new QWidget;
        m_nav->setRoot(m_seite);
        m_nav->show();
    }

    void cleanup()
    {
        m_nav.reset();
        m_uhr.reset();
        Dienste::zuruecksetzen();
        Plattform::zuruecksetzen();
    }

    void beschreibungen()
    {
        const AppLocalizations* l = AppLocalizations::of();
        const auto klingel = Sonderberechtigung::_klingel(l);
        QVERIFY(klingel);
        QCOMPARE(klingel->titel, QStringLiteral("Anruf auf dem Sperrbildschirm"));
        QCOMPARE(klingel->zeilenText, QStringLiteral("Den Klingelschirm gibt es nur auf Android."));
        QCOMPARE(klingel->vonHand, l->klingelVonHand());
        const auto fenster = Sonderberechtigung::_anruffenster(l);
        QCOMPARE(fenster->titel, QStringLiteral("Anruffenster über anderen Apps"));
        QCOMPARE(fenster->zeilenText, QStringLiteral("Das Anruffenster gibt es nur auf Android."));
        QCOMPARE(fenster->hinweis, l->anruffensterAndroidHinweis());
        // On the desktop both permissions answer false at once.
        QVERIFY(!test::abwarten(klingel->erlaubt()));
        QVERIFY(!test::abwarten(klingel->anfordern()));
        QVERIFY(!test::abwarten(fenster->erlaubt()));
        QVERIFY(!test::abwarten(fenster->anfordern()));
    }

    void ohneKatalogNichts()
    {
        AppLocalizations::setCurrent(nullptr);
        QVERIFY(!Sonderberechtigung::_klingel(AppLocalizations::of()));
        QWidget liste;
        auto* spalte = new QVBoxLayout(&liste);
        auto* klingel = new KlingelErlaubnis;
        auto* fenster = new AnruffensterErlaubnis;
        spalte->addWidget(klingel);
        spalte->addWidget(fenster);
        liste.show();
        QCOMPARE(klingel->size(), QSize(0, 0));
        QVERIFY(!klingel->isVisible());
        QVERIFY(!fenster->isVisible());
        // Neither the hint nor the notice shows anything.
        test::abwarten(anruffensterHinweisZeigen(m_seite));
        QCOMPARE(m_nav->depth(), 1);
        mikrofonGesperrtZeigen(m_seite);
        QVERIFY(!snacks()->aktuelle());
    }

    void zeileLiestBeiRueckkehr()
    {
        Zaehler z;
        SonderberechtigungZeile zeile(z.berechtigung());
        QCOMPARE(z.erlaubtGefragt, 1);
        AppLebenszyklus& lz = Dienste::hole<AppLebenszyklus>();
        emit lz.zustandGeaendert(AppLebenszustand::hidden);
        emit lz.zustandGeaendert(AppLebenszustand::inactive);
        QCOMPARE(z.erlaubtGefragt, 1);
        emit lz.zustandGeaendert(AppLebenszustand::resumed);
        QCOMPARE(z.erlaubtGefragt, 2);
        QCOMPARE(zeile.erteilt(), false);
    }

    void zeileZeigtNurZeilenText()
    {
        KlingelErlaubnis zeile;
        zeile.show();
        test::Fenster f(&zeile);
        QVERIFY(f.mitText(QStringLiteral("Anruf auf dem Sperrbildschirm")));
        QVERIFY(f.mitText(QStringLiteral("Den Klingelschirm gibt es nur auf Android.")));
        QVERIFY(!f.mitText(AppLocalizations::get().klingelNichtErteilt()));
    }

    void hinweis_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<bool>("gelingt");
        QTest::addColumn<int>("angefordert");
        QTest::addColumn<bool>("vonHand");
        QTest::newRow("later") << "sonderberechtigung-spaeter" << false << 0 << false;
        QTest::newRow("allow, settings fail") << "sonderberechtigung-erlauben" << false << 1 << true;
        QTest::newRow("allow, settings open") << "sonderberechtigung-erlauben" << true << 1 << false;
    }

    void hinweis()
    {
        QFETCH(QString, knopf);
        QFETCH(bool, gelingt);
        QFETCH(int, angefordert);
        QFETCH(bool, vonHand);
        test::FakeUhr& uhr = *m_uhr;
        Zaehler z;
        z.anforderungGelingt = gelingt;
        const Sonderberechtigung b = z.berechtigung();
        test::Laufend<bool> ablauf([](QWidget* k, Sonderberechtigung b) -> QCoro::Task<bool> {
            auto h = sonderberechtigungHinweis(k, std::move(b));
            co_await h;
            co_return true;
        }(m_seite, b));
        QCOMPARE(m_nav->depth(), 2);
        test::Fenster f(m_nav.get());
        QVERIFY(f.mitText(b.titel));
        QVERIFY(f.mitText(b.zweck));
        QVERIFY(f.mitText(b.ohneErlaubnis));
        QVERIFY(f.mitText(QStringLiteral("Später")));
        QVERIFY(f.klicken(knopf));
        QVERIFY(ablauf.fertig());
        QCOMPARE(z.angefordert, angefordert);
        QCOMPARE(snacks()->aktuellerText(), vonHand ? b.vonHand : QString());
        if (vonHand) {
            uhr.vorspulen(3999);
            QCOMPARE(snacks()->aktuellerText(), b.vonHand);
            uhr.vorspulen(1);
            QVERIFY(snacks()->aktuellerText().isEmpty());
        }
    }

    // Dismissed with the barrier: nothing more happens.
    void hinweisVerworfen()
    {
        Zaehler z;
        test::Laufend<bool> ablauf([](QWidget* k, Sonderberechtigung b) -> QCoro::Task<bool> {
            auto h = sonderberechtigungHinweis(k, std::move(b));
            co_await h;
            co_return true;
        }(m_seite, z.berechtigung()));
        QVERIFY(m_nav->pop());
        QCoreApplication::processEvents();
        QVERIFY(ablauf.fertig());
        QCOMPARE(z.angefordert, 0);
        QVERIFY(!snacks()->aktuelle());
    }

    void anruffensterHinweis()
    {
        test::Laufend<bool> ablauf([](QWidget* k) -> QCoro::Task<bool> {
            auto h = anruffensterHinweisZeigen(k);
            co_await h;
            co_return true;
        }(m_seite));
        test::Fenster f(m_nav.get());
        QVERIFY(f.mitText(AppLocalizations::get().anruffensterTitel()));
        // The desktop cannot open the setting: the manual way shows.
        QVERIFY(f.klicken(QStringLiteral("sonderberechtigung-erlauben")));
        QVERIFY(ablauf.fertig());
        QCOMPARE(snacks()->aktuellerText(), AppLocalizations::get().anruffensterVonHand());
    }

    void mikrofonHinweis()
    {
        test::FakeUhr& uhr = *m_uhr;
        const QString text = AppLocalizations::get().callErrorMicPermissionDenied();
        QVERIFY(text.startsWith(QStringLiteral("Mikrofonzugriff ist blockiert.")));
        SnackBarHost::zeigen(m_seite, {.text = QStringLiteral("Gespeichert"), .dauerMs = 4000});
        SnackBarHost::zeigen(m_seite, {.text = QStringLiteral("Wartet"), .dauerMs = 4000});
        mikrofonGesperrtZeigen(m_seite);
        // At once, ahead of the waiting bar.
        QCOMPARE(snacks()->aktuellerText(), text);
        QCOMPARE(snacks()->aktuelle()->objectName(), QStringLiteral("mikrofon-gesperrt"));
        uhr.vorspulen(14999);
        QCOMPARE(snacks()->aktuellerText(), text);
        uhr.vorspulen(1);
        QCOMPARE(snacks()->aktuellerText(), QStringLiteral("Wartet"));
    }

    void zweiterMikrofonHinweisErsetzt()
    {
        test::FakeUhr& uhr = *m_uhr;
        QSignalSpy weg(snacks(), &SnackBarHost::verschwunden);
        mikrofonGesperrtZeigen(m_seite);
        uhr.vorspulen(10000);
        mikrofonGesperrtZeigen(m_seite);
        QCOMPARE(weg.count(), 1);
        QCOMPARE(snacks()->wartend(), 0);
        // The second shows its own full 15 s.
        uhr.vorspulen(14999);
        QCOMPARE(weg.count(), 1);
        uhr.vorspulen(1);
        QCOMPARE(weg.count(), 2);
        QVERIFY(!snacks()->aktuelle());
    }
};

QTEST_MAIN(TestSonderberechtigung)
#include "test_sonderberechtigung.moc"
