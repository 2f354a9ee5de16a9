#include "Tastaturweg.h"
#include "Bedienbarkeit.h"
#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "DebugMitschrift.h"
#include "FakeToasts.h"
#include "MitzaehlenderClient.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/karte/KarteDienst.h"
#include "services/network/HttpClientFactory.h"
#include "services/termine/AnreiseBeantwortet.h"
#include "services/termine/AnreiseWegGesehen.h"
#include "services/termine/TerminService.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/dashboard/DashboardFragen.h"
#include "widgets/termine/AlleinFrageFenster.h"
#include "widgets/termine/AnreiseFenster.h"
#include "widgets/termine/AnreiseFrageDialog.h"
#include "widgets/termine/AnreiseKarteSeite.h"
#include "widgets/termine/AnreiseKasten.h"
#include "widgets/termine/AnreiseTeile.h"
#include "widgets/termine/AnreiseWegDialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kFrage = QStringLiteral("/api/termin_anreise/frage.php");
const QString kListeAnreisefenster = QStringLiteral("/api/termine/my_termine.php");
const QDateTime kJetztAnreisefenster(QDate(2026, 3, 2), QTime(10, 0));

Json wahlen(std::initializer_list<const char*> worte)
{
    Json a = Json::array();
    for (const char* w : worte)
        a.push_back(Json{{"wert", w}, {"text", std::string("Option ") + w}});
    return a;
}

Json stand(bool offen, std::initializer_list<const char*> worte, const char* gewaehlt = nullptr)
{
    Json s{{"offen", offen}, {"optionen", wahlen(worte)}};
    if (gewaehlt)
        s["gewaehlt"] = gewaehlt;
    return s;
}

Json frageAnreisefenster(qint64 id, std::optional<bool> tpOffen, std::optional<bool> wieOffen)
{
    Json f{{"termin_id", id},
           {"titel", "Jobcenter Mitte"},
           {"termin_date", "2026-03-03 10:30:00"},
           {"ort", "Seydelstraße 2"},
           {"sprache", "de"},
           {"texte", Json{{"titel", "Wie kommen Sie hin?"},
                          {"titel_tp", "Wo treffen wir uns?"},
                          {"titel_wie", "Wie reisen Sie an?"},
                          {"schritt1", "Schritt 1 von 2"},
                          {"schritt2", "Schritt 2 von 2"},
                          {"danke", "Danke!"},
                          {"spaeter", "Später geht auch."},
                          {"tp_fest", "Der Treffpunkt steht fest."},
                          {"begleitung", "Mit Begleitung"}}}};
    if (tpOffen)
        f["treffpunkt"] = stand(*tpOffen, {"bahnhof", "haltestelle"});
    if (wieOffen)
        f["wie"] = stand(*wieOffen, {"oepnv", "fuss", "auto"});
    return f;
}

Json hinweis(qint64 id, const char* gesendet)
{
    return Json{{"termin_id", id},
                {"gesendet_am", gesendet},
                {"titel", "Jobcenter Mitte"},
                {"termin_date", "2026-03-03 10:30:00"},
                {"titel_weg", "Ihr Weg"}};
}

Json linkWeg(qint64 id, const char* wie, bool details = true)
{
    Json texte{{"wie_wechseln", "Lieber anders?"}, {"kein_weg", "Kein Weg."}, {"umsteigen", "Umsteigen"}};
    if (details)
        texte["fuss_details"] = "Fußweg";
    return Json{
        {"success", true},
        {"termin_id", id},
        {"sprache", "de"},
        {"wie", wie},
        {"aenderbar", true},
        {"optionen", wahlen({"oepnv", "fuss", "auto"})},
        {"weg",
         Json{{"art", wie},
              {"titel", "Ihr Weg mit Bus und Bahn"},
              {"los", "Gehen Sie um 9:32 los."},
              {"kopf", "Mit dem Bus"},
              {"zeilen", Json::array({Json{{"icon", "🚶"},
                                           {"text", "zur Haltestelle"},
                                           {"zeit", "9:32"},
                                           {"schritte", Json::array({Json{{"pfeil", "↘"}, {"text", "Schräg rechts"}},
                                                                     Json{{"pfeil", "→"}, {"text", "Rechts"}}})}},
                                      Json{{"icon", "🚆"}, {"text", "S-Bahn"}, {"umsteigen", true}},
                                      Json{{"icon", "🚶"},
                                           {"text", "zum Eingang"},
                                           {"am_ziel", true},
                                           {"schritte", Json::array({Json{{"pfeil", "⚑"}, {"text", "Ziel"}}})}}})}}},
        {"texte", texte}};
}

} // namespace

class TestAnreiseFenster : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    test::FakeToasts m_toasts;
    std::shared_ptr<int> m_termine;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    Json m_offen;
    std::function<TestServer::Antwort(const Json&)> m_antwort;
    std::function<TestServer::Antwort(const Json&)> m_weg;
    Json m_liste = Json::array();

    bool ruhe()
    {
        return stillAbwarten(
            [this] { return *m_termine == 0 && m_u->laufendeAnfragen() == 0 && m_u->server().ruhig(); });
    }
    QList<Json> koerper(const char* aktion) const
    {
        QList<Json> k;
        for (const TestServer::Anfrage& a : m_u->server().anfragenAn(kFrage)) {
            const Json j = json::parsen(a.body).value_or(Json());
            if (json::text(j, "action") == QString::fromLatin1(aktion))
                k << j;
        }
        return k;
    }
    template <typename T = QWidget>
    T* finde(const QString& name) const
    {
        return m_nav->findChild<T*>(name);
    }
    bool klicken(const QString& name)
    {
        auto* w = finde<QAbstractButton>(name);
        if (!w || !w->isVisibleTo(m_fenster.get()) || !w->isEnabled()) {
            qWarning() << "not clickable:" << name;
            return false;
        }
        QTest::mouseClick(w, Qt::LeftButton);
        return warteschlangeAbarbeiten();
    }
    QString oben() const { return m_nav->current() ? m_nav->current()->objectName() : QString(); }
    QStringList texte() const
    {
        QStringList t;
        if (QWidget* w = m_nav->current())
            for (QLabel* l : w->findChildren<QLabel*>())
                if (l->isVisibleTo(w) && !l->text().isEmpty())
                    t << l->text();
        return t;
    }
    // Starts a run; the returned flag turns true when it ends.
    std::shared_ptr<bool> starten()
    {
        auto fertig = std::make_shared<bool>(false);
        [](QCoro::Task<> t, std::shared_ptr<bool> f) -> QCoro::Task<> {
            co_await t;
            *f = true;
        }(AnreiseFenster::zeigenFallsNoetig(m_nav), fertig);
        return fertig;
    }
    AnreiseFrageDialog* frageDialog(QList<Json> fragen)
    {
        QList<AnreiseLinkFrage> liste;
        for (const Json& f : fragen)
            liste << *AnreiseLinkFrage::ausJson(f);
        auto* d = new AnreiseFrageDialog(liste);
        Route r = Route::dialog(true, QStringLiteral("anreise-frage-fenster"));
        r.maxBreite = 480;
        m_nav->push(d, r);
        return d;
    }
    AnreiseWegDialog* wegDialog(const Json& weg)
    {
        auto* d = new AnreiseWegDialog(*AnreiseWegHinweis::ausJson(hinweis(812, "2026-03-02 09:00:00")),
                                       *AnreiseLinkWeg::ausJson(weg));
        Route r = Route::dialog(true, QStringLiteral("anreise-weg-fenster"));
        r.maxBreite = 480;
        m_nav->push(d, r);
        return d;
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
        m_u->uhr().setzeZeit(kJetztAnreisefenster);
        auto client = std::make_unique<MitzaehlenderClient>(HttpClientFactory::createPinnedHttpClient());
        m_termine = client->laufend();
        Dienste::setze<TerminService>(std::make_shared<TerminService>(&m_u->api(), &m_u->geraete(), std::move(client)));
        Dienste::setze<KarteDienst>(std::make_shared<KarteDienst>(&m_u->api()));
        auto meldungen = std::make_shared<NotificationService>(&m_toasts);
        abwarten(meldungen->initialize());
        Dienste::setze<NotificationService>(meldungen);
        m_offen = Json{{"success", true}, {"fragen", Json::array()}, {"wege", Json::array()}};
        m_antwort = [](const Json&) { return TestServer::Antwort::json(R"({"success":false})", 500); };
        m_weg = [](const Json& k) {
            return TestServer::Antwort::json(
                json::schreiben(linkWeg(json::ganzzahl(k, "termin_id").value_or(0),
                                        json::text(k, "wie").value_or(QStringLiteral("oepnv")).toUtf8().constData())));
        };
        m_liste = Json::array();
        m_u->server().antworteMit(QStringLiteral("POST"), kFrage, [this](const TestServer::Anfrage& a) {
            const Json k = json::parsen(a.body).value_or(Json());
            const QString aktion = json::text(k, "action").value_or(QString());
            if (aktion == QLatin1String("offen"))
                return TestServer::Antwort::json(json::schreiben(m_offen));
            if (aktion == QLatin1String("weg"))
                return m_weg(k);
            return m_antwort(k);
        });
        m_u->server().antworteMit(QStringLiteral("GET"), kListeAnreisefenster, [this](const TestServer::Anfrage&) {
            return TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"termine", m_liste}}));
        });
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(600, 900);
        m_nav = new Navigator(m_fenster.get());
        m_nav->resize(600, 900);
        m_nav->setRoot(new QWidget);
        m_fenster->show();
    }
    void cleanup()
    {
        if (m_nav)
            QVERIFY(ruhe());
        m_fenster.reset();
        m_nav = nullptr;
        QVERIFY(ruhe());
        Dienste::setze<TerminService>(nullptr);
        Dienste::setze<KarteDienst>(nullptr);
        Dienste::setze<NotificationService>(nullptr);
        m_u.reset();
        themaSetzen(false);
    }

    void symbole()
    {
        for (const char* wort : {"termin_ort", "bahnhof", "haltestelle", "oepnv", "fuss", "auto", "x"})
            QVERIFY2(MaterialIcons::bekannt(anreiseWahlSinnbild(QString::fromLatin1(wort))), wort);
        for (const char* pfeil : {"←", "↖", "↑", "↗", "→", "⟳", "↶", "⚑"})
            QVERIFY2(MaterialIcons::bekannt(*AnreiseWegDialog::_pfeilSinnbild(QString::fromUtf8(pfeil))), pfeil);
        QVERIFY(!AnreiseWegDialog::_pfeilSinnbild(QStringLiteral("↘")));
        for (const char* bild : {"🚶", "🚋", "🚆", "🚌"})
            QVERIFY(MaterialIcons::bekannt(AnreiseWegDialog::_fahrtSinnbild(QString::fromUtf8(bild))));
        for (const char* name :
             {"close", "check", "check_circle", "error_outline", "schedule", "event", "place", "person",
              "warning_amber", "local_parking", "flag", "swap_horiz", "expand_more", "expand_less", "map"})
            QVERIFY2(MaterialIcons::bekannt(QString::fromLatin1(name)), name);
    }

    void richtung()
    {
        for (const char* s : {"ar", "fa", "he", "ur"})
            QCOMPARE(anreiseRichtung(QString::fromLatin1(s)), Qt::RightToLeft);
        for (const char* s : {"de", "en", "tr", ""})
            QCOMPARE(anreiseRichtung(QString::fromLatin1(s)), Qt::LeftToRight);
    }

    // Two quick calls share one run and one request; nothing open shows nothing.
    void einLauf()
    {
        auto a = starten();
        std::shared_ptr<AnreiseFenster::Lauf> lauf = AnreiseFenster::laufend();
        QVERIFY(lauf);
        auto b = starten();
        QCOMPARE(AnreiseFenster::laufend(), lauf);
        QVERIFY(ruhe());
        QVERIFY(*a && *b);
        QCOMPARE(koerper("offen").size(), 1);
        QVERIFY(!AnreiseFenster::laufend());
        QCOMPARE(oben(), QString());
    }

    // A run that starts while the attendance run is pending asks nothing before that run ends.
    void wartetAufAllein()
    {
        TestServer::Antwort langsam = TestServer::Antwort::json(R"({"success":true,"termine":[]})");
        langsam.verzoegerungMs = 200;
        m_u->server().antworteMit(QStringLiteral("GET"), kListeAnreisefenster,
                                  [langsam](const TestServer::Anfrage&) { return langsam; });
        auto allein = std::make_shared<bool>(false);
        [](QCoro::Task<> t, std::shared_ptr<bool> f) -> QCoro::Task<> {
            co_await t;
            *f = true;
        }(AlleinFrageFenster::zeigenFallsNoetig(m_nav, QStringLiteral("M-1")), allein);
        QVERIFY(AlleinFrageFenster::laufend());
        m_offen["fragen"] = Json::array({frageAnreisefenster(812, std::nullopt, true)});
        auto fertig = starten();
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(koerper("offen").isEmpty());
        QVERIFY(bisWahr([&] { return *allein; }));
        QVERIFY(bisWahr([&] { return oben() == QLatin1String("anreise-frage-fenster"); }));
        QCOMPARE(koerper("offen").size(), 1);
        QVERIFY(!*fertig);
        QVERIFY(klicken(QStringLiteral("anreise-schliessen")));
        QVERIFY(ruhe());
        QVERIFY(*fertig);
    }

    // The dashboard's travel step runs the pop-ups.
    void ausDemDashboard()
    {
        m_offen["fragen"] = Json::array({frageAnreisefenster(812, false, true)});
        auto fertig = std::make_shared<bool>(false);
        [](QCoro::Task<> t, std::shared_ptr<bool> f) -> QCoro::Task<> {
            co_await t;
            *f = true;
        }(DashboardFragen::zeigen(PopupKette::Frage::anreise, m_nav), fertig);
        QVERIFY(ruhe());
        QCOMPARE(oben(), QStringLiteral("anreise-frage-fenster"));
        QVERIFY(AnreiseFenster::laufend());
        QVERIFY(klicken(QStringLiteral("anreise-schliessen")));
        QVERIFY(ruhe());
        QVERIFY(*fertig);
        QVERIFY(!AnreiseFenster::laufend());
    }

    // Only questions with an open part are asked; with only the mode open, no step labels.
    void auswahl()
    {
        m_offen["fragen"] =
            Json::array({frageAnreisefenster(811, false, false), frageAnreisefenster(812, false, true)});
        auto fertig = starten();
        QVERIFY(ruhe());
        QCOMPARE(oben(), QStringLiteral("anreise-frage-fenster"));
        QVERIFY(finde(QStringLiteral("anreise-frage-812")));
        QVERIFY(!finde(QStringLiteral("anreise-schritt-label")));
        QVERIFY(finde(QStringLiteral("anreise-wie-fuss")));
        QVERIFY(!finde(QStringLiteral("anreise-tp-bahnhof")));
        QVERIFY(finde(QStringLiteral("anreise-spaeter")));
        QVERIFY(klicken(QStringLiteral("anreise-schliessen")));
        QVERIFY(ruhe());
        QVERIFY(*fertig);
    }

    // Meeting point, then mode; thanks for 2.5 s, then the next question; after the last the dialog closes.
    void zweiSchritte()
    {
        m_offen["fragen"] =
            Json::array({frageAnreisefenster(812, true, true), frageAnreisefenster(813, std::nullopt, true)});
        int schritt = 0;
        m_antwort = [&](const Json& k) {
            ++schritt;
            Json f = frageAnreisefenster(json::ganzzahl(k, "termin_id").value_or(0), false, true);
            if (json::text(k, "wie"))
                f["wie"] = stand(false, {"oepnv", "fuss", "auto"}, "fuss");
            if (json::ganzzahl(k, "termin_id") == 812)
                f["treffpunkt"] = stand(false, {"bahnhof", "haltestelle"}, "bahnhof");
            return TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"frage", f}}));
        };
        const int vorher = anreiseBeantwortet().wert();
        auto fertig = starten();
        QVERIFY(ruhe());
        QCOMPARE(oben(), QStringLiteral("anreise-frage-fenster"));
        QVERIFY(texte().contains(QStringLiteral("Schritt 1 von 2")));
        QVERIFY(finde(QStringLiteral("anreise-tp-bahnhof")));
        QVERIFY(!finde(QStringLiteral("anreise-wie-fuss")));
        for (const bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            QVERIFY(warteschlangeAbarbeiten());
            QVERIFY(
                bildSpeichern(m_fenster.get(), QStringLiteral("anreise-frage-%1.png").arg(dunkel ? "dunkel" : "hell")));
        }
        themaSetzen(false);
        QVERIFY(klicken(QStringLiteral("anreise-tp-bahnhof")));
        QVERIFY(ruhe());
        QCOMPARE(json::text(koerper("antworten").first(), "treffpunkt"), QStringLiteral("bahnhof"));
        QVERIFY(!finde(QStringLiteral("anreise-danke")));
        QVERIFY(texte().contains(QStringLiteral("Schritt 2 von 2")));
        QVERIFY(finde<QAbstractButton>(QStringLiteral("anreise-tp-bahnhof"))->isChecked());
        QVERIFY(!finde<QAbstractButton>(QStringLiteral("anreise-tp-bahnhof"))->isEnabled());
        QVERIFY(klicken(QStringLiteral("anreise-wie-fuss")));
        QVERIFY(ruhe());
        QCOMPARE(anreiseBeantwortet().wert(), vorher + 2);
        QVERIFY(finde(QStringLiteral("anreise-danke")));
        QVERIFY(!finde<QAbstractButton>(QStringLiteral("anreise-wie-oepnv"))->isEnabled());
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(bildSpeichern(m_fenster.get(), QStringLiteral("anreise-frage-danke.png")));
        m_u->uhr().vorspulen(2499);
        QVERIFY(finde(QStringLiteral("anreise-frage-812")));
        m_u->uhr().vorspulen(1);
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(finde(QStringLiteral("anreise-frage-813")));
        QVERIFY(!finde(QStringLiteral("anreise-frage-812")));
        DebugMitschrift mitschrift;
        QVERIFY(klicken(QStringLiteral("anreise-wie-oepnv")));
        QVERIFY(ruhe());
        m_u->uhr().vorspulen(2500);
        QVERIFY(ruhe());
        QVERIFY(*fertig);
        QCOMPARE(oben(), QString());
        QCOMPARE(mitschrift.mit(QStringLiteral("[Notification] anreiseMeldungEntfernen")).size(), 1);
        QCOMPARE(schritt, 3);
    }

    void antwortFehler_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("auflegen");
        QTest::addColumn<QString>("ergebnis"); // fest, fehler, weiter
        QTest::newRow("409 fest") << 409 << QByteArray(R"({"success":false,"fehler":"fest"})") << false << "fest";
        QTest::newRow("500") << 500 << QByteArray(R"({"success":false})") << false << "fehler";
        QTest::newRow("keine Antwort") << 0 << QByteArray() << true << "fehler";
        QTest::newRow("404") << 404 << QByteArray(R"({"success":false})") << false << "weiter";
        QTest::newRow("409 anders") << 409 << QByteArray(R"({"success":false,"fehler":"abgelaufen"})") << false
                                    << "weiter";
        QTest::newRow("200 ohne Stand") << 200 << QByteArray(R"({"success":true})") << false << "weiter";
    }
    void antwortFehler()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(bool, auflegen);
        QFETCH(QString, ergebnis);
        m_antwort = [=](const Json&) {
            TestServer::Antwort a = TestServer::Antwort::json(antwort, status ? status : 200);
            a.auflegen = auflegen;
            return a;
        };
        const int vorher = anreiseBeantwortet().wert();
        AnreiseFrageDialog* d = frageDialog({frageAnreisefenster(812, true, true)});
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(klicken(QStringLiteral("anreise-tp-bahnhof")));
        QVERIFY(ruhe());
        if (ergebnis == QLatin1String("fest")) {
            QVERIFY(d->tpFest());
            QVERIFY(texte().contains(QStringLiteral("Der Treffpunkt steht fest.")));
            QVERIFY(!finde(QStringLiteral("anreise-tp-bahnhof")));
            QVERIFY(finde(QStringLiteral("anreise-wie-fuss")));
            QVERIFY(!finde(QStringLiteral("anreise-danke")));
        } else if (ergebnis == QLatin1String("fehler")) {
            QVERIFY(d->fehler());
            QVERIFY(texte().contains(AppLocalizations::get().errorConnection()));
            QVERIFY(!finde(QStringLiteral("anreise-danke")));
            QVERIFY(finde<QAbstractButton>(QStringLiteral("anreise-tp-bahnhof"))->isEnabled());
            QCOMPARE(anreiseBeantwortet().wert(), vorher);
        } else {
            QCOMPARE(oben(), QString());
            QCOMPARE(anreiseBeantwortet().wert(), vorher + 1);
        }
    }

    // Fixed meeting point for a question without a mode: thanks, then done.
    void festOhneWie()
    {
        m_antwort = [](const Json&) { return TestServer::Antwort::json(R"({"success":false,"fehler":"fest"})", 409); };
        frageDialog({frageAnreisefenster(812, true, std::nullopt)});
        QVERIFY(klicken(QStringLiteral("anreise-tp-haltestelle")));
        QVERIFY(ruhe());
        QVERIFY(finde(QStringLiteral("anreise-danke")));
        m_u->uhr().vorspulen(2500);
        QVERIFY(ruhe());
        QCOMPARE(oben(), QString());
    }

    // Not changeable: disabled options, the chosen one checked; Arabic lays it out right to left.
    void nichtAenderbarUndRtl()
    {
        Json f = frageAnreisefenster(812, std::nullopt, true);
        f["aenderbar"] = false;
        f["sprache"] = "ar";
        f["wie"]["gewaehlt"] = "auto";
        AnreiseFrageDialog* d = frageDialog({f});
        QVERIFY(warteschlangeAbarbeiten());
        QCOMPARE(d->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(finde(QStringLiteral("anreise-wie-fuss"))->layoutDirection(), Qt::RightToLeft);
        for (const char* w : {"oepnv", "fuss", "auto"})
            QVERIFY(!finde<QAbstractButton>(QStringLiteral("anreise-wie-") + QString::fromLatin1(w))->isEnabled());
        QVERIFY(finde<QAbstractButton>(QStringLiteral("anreise-wie-auto"))->isChecked());
        QVERIFY(!finde<QAbstractButton>(QStringLiteral("anreise-wie-fuss"))->isChecked());
        // Announced as a button, selected when selected.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(finde(QStringLiteral("anreise-wie-auto")));
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Button);
        QVERIFY(a->state().checked);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Option auto"));
        QVERIFY(!QAccessible::queryAccessibleInterface(finde(QStringLiteral("anreise-wie-fuss")))->state().checked);
        QVERIFY(bildSpeichern(m_fenster.get(), QStringLiteral("anreise-frage-rtl.png")));
        QVERIFY(allesBenannt(m_fenster.get()));
    }

    // By keys: the meeting point's answer rebuilds the dialog with the way's choices; the focus
    // goes on to the first of them (the meeting points are no choice any more), not to the close
    // button, and no disabled control is a stop of the Tab cycle.
    void treffpunktPerTastatur_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<int>("taste");
        QTest::newRow("de Space") << QStringLiteral("de") << int(Qt::Key_Space);
        QTest::newRow("ar Enter") << QStringLiteral("ar") << int(Qt::Key_Return);
    }
    void treffpunktPerTastatur()
    {
        QFETCH(QString, sprache);
        QFETCH(int, taste);
        // In the program's look, which draws the ring.
        themaSetzen(false);
        m_antwort = [sprache](const Json& k) {
            Json f = frageAnreisefenster(json::ganzzahl(k, "termin_id").value_or(0), false, true);
            f["treffpunkt"] = stand(false, {"bahnhof", "haltestelle"}, "bahnhof");
            f["sprache"] = json::s(sprache);
            return TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"frage", f}}));
        };
        Json frage = frageAnreisefenster(812, true, true);
        frage["sprache"] = json::s(sprache);
        AnreiseFrageDialog* d = frageDialog({frage});
        QVERIFY(warteschlangeAbarbeiten());
        m_fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
        QVERIFY(test::tabBis(m_fenster.get(), QStringLiteral("anreise-tp-bahnhof")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(taste));
        QVERIFY(ruhe());
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(texte().contains(QStringLiteral("Schritt 2 von 2")));
        QCOMPARE(json::text(koerper("antworten").value(0), "treffpunkt"), QStringLiteral("bahnhof"));
        QVERIFY(!finde<QAbstractButton>(QStringLiteral("anreise-tp-bahnhof"))->isEnabled());
        QWidget* fokus = QApplication::focusWidget();
        QVERIFY2(fokus && d->isAncestorOf(fokus),
                 fokus ? qPrintable(fokus->objectName() + u' ' + QString::fromLatin1(fokus->metaObject()->className()))
                       : "none");
        QCOMPARE(fokus->objectName(), QStringLiteral("anreise-wie-oepnv"));
        const test::Tastaturweg weg = test::tastaturWeg(m_fenster.get());
        QVERIFY2(weg, qPrintable(weg.fehler.join(QLatin1Char('\n'))));
        for (const QWidget* w : weg.stopps) {
            QVERIFY(w);
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
            QVERIFY2(!w->objectName().startsWith(QLatin1String("anreise-tp-")), qPrintable(w->objectName()));
        }
        QStringList namen;
        for (const QWidget* w : weg.stopps)
            namen << w->objectName();
        for (const char* name : {"anreise-wie-fuss", "anreise-wie-auto", "anreise-schliessen"})
            QVERIFY2(namen.contains(QLatin1String(name)), qPrintable(namen.join(u' ')));
    }

    // Seen routes are keyed by id and sending time; a seen one is not fetched, a failed one is tried again.
    void gesehen()
    {
        QCOMPARE(AnreiseWegGesehen::eintrag(812, QStringLiteral("2025-03-04 17:05:11")),
                 QStringLiteral("812|2025-03-04 17:05:11"));
        abwarten(AnreiseWegGesehen::merken(QStringLiteral("812|2025-03-04 17:05:11")));
        m_offen["wege"] = Json::array({hinweis(812, "2025-03-04 17:05:11"), hinweis(813, "2025-03-05 08:00:00")});
        m_weg = [](const Json&) { return TestServer::Antwort::json(R"({"success":false})", 500); };
        auto fertig = starten();
        QVERIFY(ruhe());
        QVERIFY(*fertig);
        QCOMPARE(koerper("weg").size(), 1);
        QCOMPARE(json::ganzzahl(koerper("weg").first(), "termin_id"), std::optional<qint64>(813));
        QVERIFY(!abwarten(AnreiseWegGesehen::laden()).contains(QStringLiteral("813|2025-03-05 08:00:00")));
        // The next run fetches it again, shows it and marks it.
        m_weg = [](const Json& k) {
            return TestServer::Antwort::json(
                json::schreiben(linkWeg(json::ganzzahl(k, "termin_id").value_or(0), "oepnv")));
        };
        fertig = starten();
        QVERIFY(ruhe());
        QCOMPARE(oben(), QStringLiteral("anreise-weg-fenster"));
        QVERIFY(abwarten(AnreiseWegGesehen::laden()).contains(QStringLiteral("813|2025-03-05 08:00:00")));
        for (const bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            QVERIFY(warteschlangeAbarbeiten());
            QVERIFY(
                bildSpeichern(m_fenster.get(), QStringLiteral("anreise-weg-%1.png").arg(dunkel ? "dunkel" : "hell")));
        }
        themaSetzen(false);
        QVERIFY(klicken(QStringLiteral("anreise-schliessen")));
        QVERIFY(ruhe());
        QVERIFY(*fertig);
        // Shown once: a third run shows nothing.
        m_u->server().leeren();
        fertig = starten();
        QVERIFY(ruhe());
        QVERIFY(*fertig);
        QVERIFY(koerper("weg").isEmpty());
    }

    // The route dialog: the shown mode sends nothing, a change fetches, 409 locks quietly.
    void wegWechseln()
    {
        AnreiseWegDialog* d = wegDialog(linkWeg(812, "oepnv"));
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(finde(QStringLiteral("anreise-weg-oepnv")));
        QVERIFY(klicken(QStringLiteral("anreise-weg-art-oepnv")));
        QVERIFY(ruhe());
        QVERIFY(koerper("weg").isEmpty());
        m_weg = [](const Json& k) {
            TestServer::Antwort a = TestServer::Antwort::json(
                json::schreiben(linkWeg(812, json::text(k, "wie").value_or(QString()).toUtf8().constData())));
            a.verzoegerungMs = 100;
            return a;
        };
        const int vorher = anreiseBeantwortet().wert();
        QVERIFY(klicken(QStringLiteral("anreise-weg-art-fuss")));
        QCOMPARE(d->rechnet(), std::optional<QString>(QStringLiteral("fuss")));
        QVERIFY(finde(QStringLiteral("anreise-weg-rechnet")));
        QVERIFY(texte().contains(AppLocalizations::get().fotoEditWirdBerechnet()));
        QCOMPARE(d->deckkraft(), AnreiseWegDialog::blass);
        QVERIFY(finde<QAbstractButton>(QStringLiteral("anreise-weg-art-fuss"))->isChecked());
        QVERIFY(!finde<QAbstractButton>(QStringLiteral("anreise-weg-art-auto"))->isEnabled());
        QVERIFY(ruhe());
        QCOMPARE(json::text(koerper("weg").first(), "wie"), QStringLiteral("fuss"));
        QVERIFY(finde(QStringLiteral("anreise-weg-fuss")));
        QCOMPARE(d->deckkraft(), 1.0);
        QCOMPARE(anreiseBeantwortet().wert(), vorher + 1);
        m_weg = [](const Json&) { return TestServer::Antwort::json(R"({"success":false})", 409); };
        QVERIFY(klicken(QStringLiteral("anreise-weg-art-auto")));
        QVERIFY(ruhe());
        QVERIFY(d->gesperrt());
        QVERIFY(!d->fehler());
        QVERIFY(!texte().contains(AppLocalizations::get().errorConnection()));
        QVERIFY(!finde<QAbstractButton>(QStringLiteral("anreise-weg-art-oepnv"))->isEnabled());
        QVERIFY(finde(QStringLiteral("anreise-weg-fuss")));
    }

    void wegFehler()
    {
        wegDialog(linkWeg(812, "oepnv"));
        m_weg = [](const Json&) { return TestServer::Antwort::json(R"({"success":false})", 500); };
        QVERIFY(klicken(QStringLiteral("anreise-weg-art-auto")));
        QVERIFY(ruhe());
        QVERIFY(texte().contains(AppLocalizations::get().errorConnection()));
        QVERIFY(finde<QAbstractButton>(QStringLiteral("anreise-weg-art-auto"))->isEnabled());
        QVERIFY(finde(QStringLiteral("anreise-weg-oepnv")));
    }

    // Arrows without an icon show as themselves; walking steps fold except at the goal.
    void fahrten()
    {
        wegDialog(linkWeg(812, "oepnv"));
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(!finde(QStringLiteral("anreise-fahrt-0-schritte")));
        QVERIFY(finde(QStringLiteral("anreise-fahrt-2-schritte")));
        QVERIFY(texte().contains(QStringLiteral("Umsteigen")));
        QVERIFY(klicken(QStringLiteral("anreise-fahrt-0-details")));
        QVERIFY(finde(QStringLiteral("anreise-fahrt-0-schritte")));
        auto* zeichen = finde<QLabel>(QStringLiteral("anreise-pfeil-zeichen"));
        QVERIFY(zeichen);
        QCOMPARE(zeichen->text(), QStringLiteral("↘"));
        QVERIFY(klicken(QStringLiteral("anreise-fahrt-0-details")));
        QVERIFY(!finde(QStringLiteral("anreise-fahrt-0-schritte")));
        Navigator::schliessen(m_nav->current());
        QVERIFY(warteschlangeAbarbeiten());
        // Without the unfold text every row shows its steps.
        wegDialog(linkWeg(812, "oepnv", false));
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(finde(QStringLiteral("anreise-fahrt-0-schritte")));
        QVERIFY(!finde(QStringLiteral("anreise-fahrt-0-details")));
        Navigator::schliessen(m_nav->current());
        QVERIFY(warteschlangeAbarbeiten());
        Json ohne = linkWeg(812, "oepnv");
        ohne.erase("weg");
        wegDialog(ohne);
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(finde(QStringLiteral("anreise-kein-weg")));
        QCOMPARE(finde<QLabel>(QStringLiteral("anreise-kein-weg"))->text(), QStringLiteral("Kein Weg."));
    }

    // The map: disabled while the appointment loads; missing from the day's list: the warning; found: the map page.
    void karte()
    {
        TestServer::Antwort leer = TestServer::Antwort::json(R"({"success":true,"termine":[]})");
        leer.verzoegerungMs = 100;
        m_u->server().antworteMit(QStringLiteral("GET"), kListeAnreisefenster,
                                  [leer](const TestServer::Anfrage&) { return leer; });
        wegDialog(linkWeg(812, "oepnv"));
        QVERIFY(klicken(QStringLiteral("anreise-weg-karte")));
        QVERIFY(!finde<QAbstractButton>(QStringLiteral("anreise-weg-karte"))->isEnabled());
        QVERIFY(ruhe());
        const QList<TestServer::Anfrage> listen = m_u->server().anfragenAn(kListeAnreisefenster);
        QCOMPARE(listen.size(), 1);
        QCOMPARE(listen[0].query.queryItemValue(QStringLiteral("from")), QStringLiteral("2026-03-03"));
        QCOMPARE(listen[0].query.queryItemValue(QStringLiteral("to")), QStringLiteral("2026-03-03"));
        QVERIFY(texte().contains(AppLocalizations::get().errorConnection()));
        QCOMPARE(oben(), QStringLiteral("anreise-weg-fenster"));
        m_liste = Json::array(
            {Json{{"id", 811}, {"created_by", 12}, {"title", "Anderer"}, {"termin_date", "2026-03-03 08:00:00"}},
             Json{{"id", 812},
                  {"created_by", 12},
                  {"title", "Jobcenter Mitte"},
                  {"termin_date", "2026-03-03 10:30:00"},
                  {"location", "Seydelstraße 2"},
                  {"status", "scheduled"}}});
        m_u->server().antworteMit(QStringLiteral("GET"), kListeAnreisefenster, [this](const TestServer::Anfrage&) {
            return TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"termine", m_liste}}));
        });
        QVERIFY(klicken(QStringLiteral("anreise-weg-karte")));
        QVERIFY(ruhe());
        QCOMPARE(oben(), QStringLiteral("anreise-karte-seite"));
        auto* seite = finde<AnreiseKarteSeite>(QStringLiteral("anreise-karte-seite"));
        QVERIFY(seite);
        QCOMPARE(seite->kasten()->_schluessel(), QStringLiteral("812-null"));
        QVERIFY(test::einmalPerTastatur(m_fenster.get()));
    }
};

QTEST_MAIN(TestAnreiseFenster)
#include "test_anreisefenster.moc"
