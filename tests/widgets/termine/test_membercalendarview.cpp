#include "ApiTestUmgebung.h"
#include "Tastaturweg.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "TestVertrauen.h"
#include "widgets/termine/TerminJetzt.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/termine/KalenderSteuerung.h"
#include "services/termine/TerminService.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Responsive.h"
#include "toolkit/TextFeld.h"
#include "widgets/karte/TerminKarte.h"
#include "widgets/BegrenztesLabel.h"
#include "widgets/termine/KalenderKarten.h"
#include "widgets/termine/MemberCalendarView.h"
#include "widgets/termine/TerminAnsicht.h"
#include "widgets/termine/TerminPille.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

using norvana::test::termine::kJetzt;
const QString kPfadMeineTermine = QStringLiteral("/api/termine/my_termine.php");
const QString kAntwortPfad = QStringLiteral("/api/termine/respond.php");
const QString kAlleinPfad = QStringLiteral("/api/termin_allein/mitglied.php");

Json terminJson(qint64 id, const QDateTime& beginn, std::optional<QString> antwort = std::nullopt)
{
    Json j{{"id", id},
           {"title", json::s(QStringLiteral("Termin %1").arg(id))},
           {"termin_date", json::s(beginn.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))},
           {"duration_minutes", 60},
           {"created_by", 12},
           {"status", "scheduled"}};
    if (antwort)
        j["response"] = json::s(*antwort);
    return j;
}

TestServer::Antwort liste(const QList<Json>& termine)
{
    Json arr = Json::array();
    for (const Json& t : termine)
        arr.push_back(t);
    return TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"termine", arr}}));
}

// Records the actions the detail hands back.
struct Mitschrift
{
    QStringList aufrufe;
    TerminAktionen aktionen()
    {
        TerminAktionen a;
        a.antworten = [this](Termin t, QString w) -> QCoro::Task<> {
            aufrufe << QString::number(t.id) + QLatin1Char(' ') + w;
            co_return;
        };
        a.verschieben = [this](Termin t) -> QCoro::Task<> {
            aufrufe << QString::number(t.id) + QStringLiteral(" verschieben");
            co_return;
        };
        a.treffpunktWaehlen = [this](Termin t) -> QCoro::Task<> {
            aufrufe << QString::number(t.id) + QStringLiteral(" treffpunkt");
            co_return;
        };
        return a;
    }
};

} // namespace

class TestMemberCalendarView : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<TerminService> m_dienst;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    MemberCalendarView* m_kalender = nullptr;

    bool ruhe()
    {
        return stillAbwarten(
            [&] { return (!m_kalender || m_kalender->zustand()->laufend() == 0) && m_u->server().ruhig(); });
    }
    void bauen(int breite)
    {
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(breite, 800);
        m_nav = new Navigator(m_fenster.get());
        m_nav->resize(breite, 800);
        m_kalender = new MemberCalendarView(QStringLiteral("M10001"), nullptr, m_dienst.get());
        // No ergotherapy request behind these appointments.
        m_kalender->setErgoHaken([](QWidget*, Termin, bool) -> QCoro::Task<bool> { co_return false; });
        m_nav->setRoot(m_kalender);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
        QVERIFY(ruhe());
        QVERIFY(warteschlangeAbarbeiten());
    }
    template <typename T = QWidget>
    T* finde(const QString& name) const
    {
        return m_nav->findChild<T*>(name);
    }
    void klicken(const QString& name, QPoint wo = {})
    {
        auto* w = finde<QWidget>(name);
        QVERIFY2(w, qPrintable(name));
        QVERIFY2(w->isVisible() && w->isEnabled(), qPrintable(name));
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, wo.isNull() ? w->rect().center() : wo);
        QVERIFY(ruhe());
        QVERIFY(warteschlangeAbarbeiten());
    }
    int abrufe() const { return int(m_u->server().anfragenAn(kPfadMeineTermine).size()); }
    void bilder(const QString& name)
    {
        for (const bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            QVERIFY(warteschlangeAbarbeiten());
            QVERIFY(bildSpeichern(m_fenster.get(),
                                  name + (dunkel ? QStringLiteral("-dunkel.png") : QStringLiteral("-hell.png"))));
        }
        themaSetzen(false);
    }
    // A page with today's appointments: 09:00 over, 11:00 pending (accompanied, no meeting kind), tomorrow confirmed.
    void tagesliste()
    {
        Json begleitet = terminJson(2, QDateTime(kJetzt.date(), QTime(11, 0)));
        begleitet["braucht_mich"] = true;
        begleitet["location"] = "";
        m_u->server().antworte(QStringLiteral("GET"), kPfadMeineTermine,
                               liste({terminJson(1, QDateTime(kJetzt.date(), QTime(8, 0)), QStringLiteral("confirmed")),
                                      begleitet, terminJson(3, kJetzt.addDays(1), QStringLiteral("confirmed"))}));
        m_u->server().antworte(QStringLiteral("POST"), kAntwortPfad,
                               TestServer::Antwort::json(R"({"success": true, "message": "ok"})"));
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(vertraueTestAutoritaet());
        QVERIFY(m_u->aufbauen());
        m_dienst = std::make_unique<TerminService>(&m_u->api(), &m_u->geraete());
    }
    void cleanup()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Dienste::setze<TerminService>(nullptr);
        m_fenster.reset();
        m_kalender = nullptr;
        if (m_dienst)
            QVERIFY(ruhe());
        m_dienst.reset();
        m_u.reset();
        themaSetzen(false);
        Responsive::setSystemTextFaktor(1.0);
    }

    void spalten_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("spalten");
        QTest::addColumn<int>("liste");
        QTest::newRow("759") << 759 << 1 << 759;
        QTest::newRow("760") << 760 << 2 << 360;
        QTest::newRow("1099") << 1099 << 2 << 360;
        QTest::newRow("1100") << 1100 << 3 << 400;
    }
    void spalten()
    {
        QFETCH(int, breite);
        QFETCH(int, spalten);
        QFETCH(int, liste);
        tagesliste();
        bauen(breite);
        QCOMPARE(m_kalender->spalten(), spalten);
        QCOMPARE(m_kalender->listenBreite(), liste);
        QCOMPARE(finde(QStringLiteral("termine-detail"))->isVisible(), spalten >= 2);
        QCOMPARE(finde(QStringLiteral("termine-kartenspalte"))->isVisible(), spalten == 3);
        // The wide layouts show the large card's appointment beside the list.
        QCOMPARE(finde(QStringLiteral("termin-ansicht-2-null")) != nullptr, spalten >= 2);
        QVERIFY(finde(QStringLiteral("termin-gross-2-null")));
        QVERIFY(finde(QStringLiteral("termin-klein-1-null")));
        QVERIFY(allesBenannt(m_fenster.get()));
        if (spalten == 3)
            QVERIFY(test::einmalPerTastatur(m_fenster.get()));
    }

    // The clock's minute tick rebuilds the cards: the focus stays on the button it was on.
    void fokusBleibtBeimUhrTick_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::newRow("de") << "de";
        QTest::newRow("ar") << "ar";
    }
    void fokusBleibtBeimUhrTick()
    {
        QFETCH(QString, sprache);
        AppLocalizations::setCurrentLocale(sprache);
        tagesliste();
        bauen(1100);
        m_fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
        QAbstractButton* knopf = nullptr;
        for (auto* k : m_nav->findChildren<QAbstractButton*>(QStringLiteral("termin-2-zusagen")))
            if (k->isVisible())
                knopf = k;
        QVERIFY(knopf);
        knopf->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 3; ++i) {
            m_u->uhr().vorspulen(60 * 1000);
            QVERIFY(ruhe());
            QVERIFY(warteschlangeAbarbeiten());
        }
        QWidget* jetzt = QApplication::focusWidget();
        QVERIFY(jetzt);
        QCOMPARE(jetzt->objectName(), QStringLiteral("termin-2-zusagen"));
    }

    // Reply bar: the reply given is left out; the pill of a given reply comes first.
    void knoepfe_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QStringList>("knoepfe");
        QTest::addColumn<bool>("pille");
        QTest::newRow("confirmed") << "confirmed" << QStringList{"absagen", "verschieben"} << true;
        QTest::newRow("pending") << "pending" << QStringList{"zusagen", "absagen", "verschieben"} << false;
        QTest::newRow("none") << QString() << QStringList{"zusagen", "absagen", "verschieben"} << false;
        QTest::newRow("declined") << "declined" << QStringList{"zusagen", "verschieben"} << true;
        QTest::newRow("rescheduling") << "rescheduling" << QStringList{"zusagen", "absagen"} << true;
    }
    void knoepfe()
    {
        QFETCH(QString, antwort);
        QFETCH(QStringList, knoepfe);
        QFETCH(bool, pille);
        Termin t = Termin::ausJson(terminJson(7, kJetzt.addDays(1)));
        if (!antwort.isEmpty())
            t.response = antwort;
        Mitschrift m;
        TerminKnoepfe leiste(t, m.aktionen(), true);
        QStringList gezeigt;
        for (const QString& k : {QStringLiteral("zusagen"), QStringLiteral("absagen"), QStringLiteral("verschieben")})
            if (leiste.findChild<QAbstractButton*>(QStringLiteral("termin-7-") + k))
                gezeigt << k;
        QCOMPARE(gezeigt, knoepfe);
        auto* erste = leiste.layout()->itemAt(0)->widget();
        QCOMPARE(qobject_cast<TerminStatusPille*>(erste) != nullptr, pille);
        // Plain buttons in a card never carry the pill.
        TerminKnoepfe karte(t, m.aktionen(), false);
        QVERIFY(!karte.findChild<TerminStatusPille*>());
        leiste.resize(400, 100);
        leiste.show();
        for (const QString& k : gezeigt)
            QTest::mouseClick(leiste.findChild<QAbstractButton*>(QStringLiteral("termin-7-") + k), Qt::LeftButton);
        QVERIFY(warteschlangeAbarbeiten());
        QStringList erwartet;
        for (const QString& k : gezeigt)
            erwartet << (k == QLatin1String("zusagen")   ? QStringLiteral("7 confirmed")
                         : k == QLatin1String("absagen") ? QStringLiteral("7 declined")
                                                         : QStringLiteral("7 verschieben"));
        QCOMPARE(m.aufrufe, erwartet);
    }

    // The detail's bar only while the reply is open: scheduled and still to start.
    void leiste_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("minuten");
        QTest::addColumn<bool>("leiste");
        QTest::newRow("scheduled ahead") << "scheduled" << 30 << true;
        QTest::newRow("cancelled") << "cancelled" << 30 << false;
        QTest::newRow("started") << "scheduled" << -1 << false;
    }
    void leiste()
    {
        QFETCH(QString, status);
        QFETCH(int, minuten);
        QFETCH(bool, leiste);
        Termin t = Termin::ausJson(terminJson(8, kJetzt.addSecs(minuten * 60)));
        t.status = status;
        Mitschrift m;
        TerminAnsicht ansicht(t, kJetzt, QStringLiteral("M10001"), m.aktionen());
        QCOMPARE(ansicht.findChild<TerminKnoepfe*>() != nullptr, leiste);
    }

    // A small card puts its status under the detail line until it is broad.
    void kleineKarte_data()
    {
        QTest::addColumn<double>("faktor");
        QTest::addColumn<int>("innen");
        QTest::addColumn<bool>("breit");
        QTest::newRow("320") << 1.0 << 320 << false;
        QTest::newRow("330") << 1.0 << 330 << true;
        QTest::newRow("395 at 1.2") << 1.2 << 395 << false;
        QTest::newRow("396 at 1.2") << 1.2 << 396 << true;
    }
    void kleineKarte()
    {
        QFETCH(double, faktor);
        QFETCH(int, innen);
        QFETCH(bool, breit);
        QCOMPARE(KleinerTerminKasten::istBreit(innen, faktor), breit);
        Responsive::setSystemTextFaktor(faktor);
        Mitschrift m;
        KartenKontext k{kJetzt, QStringLiteral("M10001"), m.aktionen(), {}, {}};
        QWidget fenster;
        fenster.resize(800, 900);
        auto* l = new QVBoxLayout(&fenster);
        auto* karte = new KleinerTerminKasten(Termin::ausJson(terminJson(9, kJetzt.addDays(2))), k, false);
        l->addWidget(karte, 0, Qt::AlignLeft | Qt::AlignTop);
        karte->setFixedWidth(innen + 28);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QCOMPARE(karte->breit(), breit);
        const QRect status = karte->status()->geometry();
        const QRect detail = karte->detailZeile()->geometry();
        if (breit)
            QVERIFY(status.left() >= detail.right());
        else
            QVERIFY(status.top() >= detail.bottom());
    }

    // Reschedule: blanks keep the dialog open; a reason goes out trimmed.
    void verschieben()
    {
        tagesliste();
        bauen(700);
        klicken(QStringLiteral("termin-2-verschieben"));
        QTRY_VERIFY(finde(QStringLiteral("termin-verschieben-dialog")));
        QVERIFY(feldSetzen(QStringLiteral("termin-verschieben-grund"), QStringLiteral("   ")));
        klicken(QStringLiteral("termin-verschieben-senden"));
        QVERIFY(finde(QStringLiteral("termin-verschieben-dialog")));
        const AppLocalizations& t = AppLocalizations::get();
        QTRY_VERIFY(snackText().contains(t.pleaseProvideReason()));
        QCOMPARE(m_u->server().anfragenAn(kAntwortPfad).size(), 0);
        QVERIFY(feldSetzen(QStringLiteral("termin-verschieben-grund"), QStringLiteral("  Arzttermin  ")));
        const int vorher = abrufe();
        klicken(QStringLiteral("termin-verschieben-senden"));
        QVERIFY(ruhe());
        QTRY_VERIFY(!finde(QStringLiteral("termin-verschieben-dialog")));
        QTRY_COMPARE(abrufe(), vorher + 1);
        const QList<TestServer::Anfrage> gesendet = m_u->server().anfragenAn(kAntwortPfad);
        QCOMPARE(gesendet.size(), 1);
        const Json body = *json::parsen(gesendet.first().body);
        QCOMPARE(json::text(body, "response"), std::optional<QString>(QStringLiteral("rescheduling")));
        QCOMPARE(json::text(body, "reason"), std::optional<QString>(QStringLiteral("Arzttermin")));
        QCOMPARE(json::ganzzahl(body, "termin_id"), std::optional<qint64>(2));
        // The bars queue, each for its 4 s on the program's clock.
        m_u->uhr().vorspulen(4500);
        QTRY_VERIFY(snackText().contains(t.terminRescheduleRequested()));
        // Cancelling sends nothing.
        klicken(QStringLiteral("termin-2-verschieben"));
        QTRY_VERIFY(finde(QStringLiteral("termin-verschieben-dialog")));
        klicken(QStringLiteral("termin-verschieben-abbrechen"));
        QTRY_VERIFY(!finde(QStringLiteral("termin-verschieben-dialog")));
        QCOMPARE(m_u->server().anfragenAn(kAntwortPfad).size(), 1);
    }

    // Confirm and decline go to the server unless the ergotherapy hook answers them.
    void antworten_data()
    {
        QTest::addColumn<bool>("ergo");
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("antwort");
        QTest::newRow("confirm") << false << "zusagen"
                                 << "confirmed";
        QTest::newRow("decline") << false << "absagen"
                                 << "declined";
        QTest::newRow("ergotherapy confirm") << true << "zusagen" << QString();
        QTest::newRow("ergotherapy reschedule") << true << "verschieben" << QString();
    }
    void antworten()
    {
        QFETCH(bool, ergo);
        QFETCH(QString, knopf);
        QFETCH(QString, antwort);
        tagesliste();
        bauen(700);
        QList<bool> gefragt;
        m_kalender->setErgoHaken([&gefragt, ergo](QWidget*, Termin, bool ja) -> QCoro::Task<bool> {
            gefragt << ja;
            co_return ergo;
        });
        const int vorher = abrufe();
        klicken(QStringLiteral("termin-2-") + knopf);
        QTRY_COMPARE(abrufe(), vorher + 1);
        QVERIFY(ruhe());
        QCOMPARE(gefragt, QList<bool>{knopf == QLatin1String("zusagen")});
        QVERIFY(!finde(QStringLiteral("termin-verschieben-dialog")));
        const QList<TestServer::Anfrage> gesendet = m_u->server().anfragenAn(kAntwortPfad);
        QCOMPARE(gesendet.size(), antwort.isEmpty() ? 0 : 1);
        if (!antwort.isEmpty())
            QCOMPARE(json::text(*json::parsen(gesendet.first().body), "response"), std::optional<QString>(antwort));
        QCOMPARE(abrufe(), vorher + 1);
    }

    // A reply the server refuses shows its message and reloads nothing.
    void antwortAbgelehnt()
    {
        tagesliste();
        m_u->server().antworte(QStringLiteral("POST"), kAntwortPfad,
                               TestServer::Antwort::json(R"({"success": false, "message": "Zu spät"})"));
        bauen(700);
        m_kalender->setErgoHaken([](QWidget*, Termin, bool) -> QCoro::Task<bool> { co_return false; });
        const int vorher = abrufe();
        klicken(QStringLiteral("termin-2-zusagen"));
        QTRY_VERIFY(snackText().contains(AppLocalizations::get().error(QStringLiteral("Zu spät"))));
        QVERIFY(ruhe());
        QCOMPARE(abrufe(), vorher);
    }

    // The filter chips, the refresh button and the choice of a card.
    void filterUndWahl()
    {
        tagesliste();
        bauen(1100);
        QVERIFY(finde(QStringLiteral("termin-ansicht-2-null")));
        klicken(QStringLiteral("termin-klein-3-null"), QPoint(20, 20));
        QCOMPARE(m_kalender->zustand()->auswahl(), std::optional<QString>(QStringLiteral("3-null")));
        QVERIFY(finde(QStringLiteral("termin-ansicht-3-null")));
        auto* gewaehlt = finde<KleinerTerminKasten>(QStringLiteral("termin-klein-3-null"));
        QVERIFY(gewaehlt && gewaehlt->ausgewaehlt());
        int n = abrufe();
        klicken(QStringLiteral("termine-neuladen"));
        QCOMPARE(abrufe(), ++n);
        QCOMPARE(m_kalender->zustand()->auswahl(), std::optional<QString>(QStringLiteral("3-null")));
        // Past: the list comes reversed, nothing is large, the choice is gone.
        m_u->server().antworte(QStringLiteral("GET"), kPfadMeineTermine,
                               liste({terminJson(5, kJetzt.addDays(-3)), terminJson(6, kJetzt.addDays(-1))}));
        klicken(QStringLiteral("termine-filter-past"));
        QCOMPARE(abrufe(), ++n);
        QCOMPARE(m_kalender->zustand()->filter(), QStringLiteral("past"));
        QVERIFY(!m_kalender->zustand()->auswahl());
        QVERIFY(!m_nav->findChild<GrosserTerminKasten*>());
        QVERIFY(finde(QStringLiteral("termin-ansicht-6-null")));
        auto* spaeter = finde(QStringLiteral("termin-klein-6-null"));
        auto* frueher = finde(QStringLiteral("termin-klein-5-null"));
        QVERIFY(spaeter && frueher);
        QVERIFY(spaeter->mapTo(m_kalender, QPoint()).y() < frueher->mapTo(m_kalender, QPoint()).y());
        bilder(QStringLiteral("termine-vergangen"));
        // The chosen chip again does nothing.
        klicken(QStringLiteral("termine-filter-past"));
        QCOMPARE(abrufe(), n);
        // Back to upcoming; an empty answer shows the empty state.
        m_u->server().antworte(QStringLiteral("GET"), kPfadMeineTermine,
                               TestServer::Antwort::json(R"({"success": true})"));
        klicken(QStringLiteral("termine-filter-upcoming"));
        QCOMPARE(abrufe(), ++n);
        QVERIFY(finde(QStringLiteral("termine-leer"))->isVisible());
        QVERIFY(finde(QStringLiteral("termine-hinweis"))->isVisible());
        bilder(QStringLiteral("termine-leer"));
    }

    // Pulling the list down from a heading loads it in full.
    void ziehen()
    {
        tagesliste();
        bauen(600);
        auto* kopf = finde(QStringLiteral("termin-tag-2026-03-03"));
        QVERIFY(kopf);
        const int n = abrufe();
        const QPoint start = kopf->rect().center();
        QTest::mousePress(kopf, Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(kopf, start + QPoint(0, 40));
        QTest::mouseMove(kopf, start + QPoint(0, 100));
        QTest::mouseRelease(kopf, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 100));
        QVERIFY(ruhe());
        QCOMPARE(abrufe(), n + 1);
    }

    // Narrow: a tap opens the page of the appointment and leaves the choice alone.
    void seite()
    {
        tagesliste();
        bauen(600);
        bilder(QStringLiteral("termine-schmal"));
        klicken(QStringLiteral("termin-klein-3-null"), QPoint(20, 20));
        QVERIFY(!m_kalender->zustand()->auswahl());
        auto* seite = finde<TerminSeite>(QStringLiteral("termin-seite"));
        QVERIFY(seite);
        QCOMPARE(seite->aktuell().id, qint64(3));
        // No place and no meeting point: no map, the space under the back button.
        QCOMPARE(seite->kartenFlag(), std::optional<bool>(false));
        QVERIFY(finde(QStringLiteral("termin-seite-platz"))->isVisible());
        QCOMPARE(finde(QStringLiteral("termin-seite-platz"))->height(), TerminSeite::obenFrei() + 56);
        bilder(QStringLiteral("termin-seite"));
        // The appointment leaves the list: the page keeps it.
        m_u->server().antworte(QStringLiteral("GET"), kPfadMeineTermine, liste({terminJson(1, kJetzt.addDays(4))}));
        m_kalender->zustand()->losschicken(m_kalender->zustand()->_loadTermine());
        QVERIFY(ruhe());
        QCOMPARE(m_kalender->zustand()->termine().size(), 1);
        QCOMPARE(seite->aktuell().id, qint64(3));
        QVERIFY(finde(QStringLiteral("termin-ansicht-3-null")));
        klicken(QStringLiteral("termin-zurueck"));
        QTRY_VERIFY(!finde(QStringLiteral("termin-seite")));
        QCOMPARE(m_nav->depth(), 1);
    }

    // The page follows the list; the map's report of false gives the space instead.
    void seiteFolgt()
    {
        Json ort = terminJson(4, kJetzt.addDays(1));
        ort["location"] = "Seydelstraße 2, 10117 Berlin";
        TerminListe liste;
        liste.setzen({Termin::ausJson(ort)});
        Mitschrift m;
        TerminSeite seite(Termin::ausJson(ort), &liste, QStringLiteral("M10001"), m.aktionen());
        seite.resize(500, 800);
        seite.show();
        QVERIFY(!seite.kartenFlag());
        QVERIFY(seite.karte());
        seite._kartenMeldung(false);
        QCOMPARE(seite.kartenFlag(), std::optional<bool>(false));
        QVERIFY(!seite.karte()->isVisible());
        QVERIFY(seite.findChild<QWidget*>(QStringLiteral("termin-seite-platz"))->isVisible());
        seite._kartenMeldung(true);
        QVERIFY(seite.karte()->isVisible());
        ort["title"] = "Neu";
        liste.setzen({Termin::ausJson(ort)});
        QCOMPARE(seite.aktuell().title, QStringLiteral("Neu"));
    }

    // One id, two participants: the on-my-way and the route boxes get keys of their own.
    void zweiTeilnehmer()
    {
        Mitschrift m;
        QStringList schluessel;
        for (const qint64 teilnehmer : {qint64(1007), qint64(1008)}) {
            Json j = terminJson(12, kJetzt.addDays(1));
            j["braucht_mich"] = true;
            j["participant_user_id"] = teilnehmer;
            j["unterwegs_ich"] = Json{{"status", "offen"}};
            Termin t = Termin::ausJson(j);
            if (!t.unterwegsIch)
                t.unterwegsIch = UnterwegsIch{};
            TerminAnsicht ansicht(t, kJetzt, QStringLiteral("M10001"), m.aktionen());
            for (const QString& vorne : {QStringLiteral("unterwegs-ich-kasten-"), QStringLiteral("anreise-kasten-")}) {
                const QString name = vorne + QStringLiteral("12-") + QString::number(teilnehmer);
                QVERIFY2(ansicht.findChild<QWidget*>(name), qPrintable(name));
                schluessel << name;
            }
        }
        QCOMPARE(QSet<QString>(schluessel.begin(), schluessel.end()).size(), 4);
    }

    // The meeting-point controls of the detail hand the choice back.
    void treffpunkt()
    {
        Json j = terminJson(13, kJetzt.addDays(1));
        j["braucht_mich"] = true;
        j["treffpunkt_art"] = "bahnhof";
        j["treffpunkt_frage_offen"] = 1;
        Mitschrift m;
        TerminAnsicht ansicht(Termin::ausJson(j), kJetzt, QStringLiteral("M10001"), m.aktionen());
        ansicht.resize(500, 900);
        ansicht.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ansicht));
        auto* aendern = ansicht.findChild<QAbstractButton*>(QStringLiteral("treffpunkt-aendern"));
        auto* frage = ansicht.findChild<QAbstractButton*>(QStringLiteral("treffpunkt-frage"));
        QVERIFY(aendern && frage);
        QVERIFY(frage->mapTo(&ansicht, QPoint()).y() > aendern->mapTo(&ansicht, QPoint()).y());
        QTest::mouseClick(aendern, Qt::LeftButton);
        QTest::mouseClick(frage, Qt::LeftButton);
        QVERIFY(warteschlangeAbarbeiten());
        QCOMPARE(m.aufrufe, (QStringList{"13 treffpunkt", "13 treffpunkt"}));
        // Once started: the line without the change button, no question.
        TerminAnsicht spaeter(Termin::ausJson(j), kJetzt.addDays(1).addSecs(60), QStringLiteral("M10001"),
                              m.aktionen());
        QVERIFY(spaeter.findChild<QWidget*>(QStringLiteral("termin-treffpunkt-zeile")));
        QVERIFY(!spaeter.findChild<QWidget*>(QStringLiteral("treffpunkt-aendern")));
        QVERIFY(!spaeter.findChild<QWidget*>(QStringLiteral("treffpunkt-frage")));
    }

    // An attendance answer given on a card completes while the clock rebuilds the list:
    // one request, the thank-you, the result line, and the focus still on the card.
    void alleinAntwortUeberstehtUhr_data()
    {
        QTest::addColumn<bool>("nein");
        QTest::newRow("nein, Grund nach der Uhr") << true;
        QTest::newRow("ja, Uhr während der Antwort") << false;
    }
    void alleinAntwortUeberstehtUhr()
    {
        QFETCH(bool, nein);
        Json frage = terminJson(60, QDateTime(kJetzt.date(), QTime(8, 0)), QStringLiteral("confirmed"));
        frage["feedback_status"] = "offen";
        frage["mitglied_gefragt_am"] = "2026-03-02 09:00:00";
        m_u->server().antworte(QStringLiteral("GET"), kPfadMeineTermine, liste({frage}));
        m_u->server().antworte(
            QStringLiteral("POST"), kAlleinPfad,
            TestServer::Antwort::json(R"({"success":true,"feedback_status":"nicht_wahrgenommen",)"
                                      R"("markiert_weg":"app","markiert_am":"2026-03-02 10:00:00"})"));
        // The box of an older build asked the program's client.
        Dienste::setze<TerminService>(std::shared_ptr<TerminService>(m_dienst.get(), [](TerminService*) {}));
        bauen(500);
        m_fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
        const QString k = QStringLiteral("60-null");
        if (nein) {
            // As a member at the keyboard: the focus on the button, then space.
            auto* knopf = finde<QAbstractButton>(QStringLiteral("allein-nein-") + k);
            QVERIFY(knopf);
            knopf->setFocus();
            QTest::keyClick(knopf, Qt::Key_Space);
            QVERIFY(ruhe());
            QVERIFY(warteschlangeAbarbeiten());
            QCOMPARE(m_nav->current()->objectName(), QStringLiteral("allein-grund-blatt"));
            m_u->uhr().vorspulen(16000);
            QVERIFY(ruhe());
            QVERIFY(warteschlangeAbarbeiten());
            klicken(QStringLiteral("allein-grund-krankheit"));
            klicken(QStringLiteral("allein-grund-senden"));
        } else {
            // The clock ticks while the answer is on its way.
            m_u->uhr().vorspulen(KalenderSteuerung::uhrMs - 1);
            QVERIFY(warteschlangeAbarbeiten());
            auto* ja = finde<QAbstractButton>(QStringLiteral("allein-ja-") + k);
            QVERIFY(ja);
            ja->setFocus();
            QTest::mouseClick(ja, Qt::LeftButton);
            m_u->uhr().vorspulen(1);
            // Still busy after the rebuild: a second press sends nothing.
            auto* nochmal = finde<QAbstractButton>(QStringLiteral("allein-ja-") + k);
            QVERIFY(nochmal && !nochmal->isEnabled());
        }
        QVERIFY(ruhe());
        QVERIFY(warteschlangeAbarbeiten());
        QCOMPARE(m_u->server().anfragenAn(kAlleinPfad).size(), 1);
        QCOMPARE(m_nav->snackBars()->aktuellerText(), AppLocalizations::get(m_kalender).alleinDanke());
        auto* zeile = finde(QStringLiteral("allein-ergebnis-") + k);
        QVERIFY(zeile && zeile->isVisible());
        QWidget* karte = finde(QStringLiteral("termin-klein-") + k);
        QWidget* fokus = QApplication::focusWidget();
        QString kette;
        for (QWidget* w = fokus; w; w = w->parentWidget())
            kette += w->objectName() + QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className())
                     + QLatin1Char(' ');
        QVERIFY2(karte && fokus && (fokus == karte || karte->isAncestorOf(fokus)), qPrintable(kette));
    }

private:
    QString snackText() const
    {
        QStringList texte;
        for (QLabel* l : m_nav->findChildren<QLabel*>())
            if (l->isVisible())
                texte << l->text();
        return texte.join(QLatin1Char('\n'));
    }
    bool feldSetzen(const QString& name, const QString& text)
    {
        auto* feld = finde<TextFeld>(name);
        if (!feld || !feld->mehrzeilig())
            return false;
        feld->mehrzeilig()->setPlainText(text);
        return true;
    }

    // A title longer than its lines ends the last one in an ellipsis; a short one is drawn as it is.
    void titelZeilen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<bool>("gekuerzt");
        QTest::newRow("short") << "Zahnarzt" << 1 << false;
        QTest::newRow("two lines exactly") << "Physiotherapie Praxis" << 2 << false;
        QTest::newRow("runs on")
            << "Kontrolltermin in der orthopädischen Gemeinschaftspraxis am Marktplatz mit Röntgenaufnahme" << 2
            << true;
    }
    void titelZeilen()
    {
        QFETCH(QString, text);
        QFETCH(int, zeilen);
        QFETCH(bool, gekuerzt);
        const QFont schrift = QApplication::font();
        const QFontMetrics fm(schrift);
        const int breite = fm.horizontalAdvance(QStringLiteral("Physiotherapie")) + 4;
        const QStringList gezeichnet = BegrenztesLabel::zeilen(text, schrift, breite, 2);
        QCOMPARE(gezeichnet.size(), zeilen);
        for (const QString& z : gezeichnet)
            QVERIFY2(fm.horizontalAdvance(z) <= breite, qPrintable(z));
        QCOMPARE(gezeichnet.last().endsWith(QChar(0x2026)), gekuerzt);
        if (!gekuerzt)
            QCOMPARE(gezeichnet.join(QLatin1Char(' ')), text);
    }
};

QTEST_MAIN(TestMemberCalendarView)
#include "test_membercalendarview.moc"
