#include "ApiTestUmgebung.h"
#include "MitzaehlenderClient.h"
#include "Bildschirmfoto.h"
#include "FakeStandort.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/network/HttpClientFactory.h"
#include "services/karte/KarteDienst.h"
#include "services/termine/AnreiseBeantwortet.h"
#include "services/termine/AnreiseKastenSteuerung.h"
#include "services/termine/AnreiseWege.h"
#include "services/termine/TerminService.h"
#include "toolkit/Animation.h"
#include "toolkit/AppBar.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "services/termine/TerminTeile.h"
#include "widgets/karte/TerminKarte.h"
#include "widgets/termine/AnreiseKarteSeite.h"
#include "widgets/termine/AnreiseKasten.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kWahl = QStringLiteral("/api/termin_anreise/wahl.php");
const QString kWeg = QStringLiteral("/api/termin_anreise/weg.php");
const QDateTime kJetztAnreisekasten(QDate(2026, 3, 2), QTime(10, 0));

Json anreiseTerminJson(qint64 id, const QDateTime& beginn)
{
    return Json{{"id", id},
                {"title", "Jobcenter Mitte"},
                {"termin_date", json::s(beginn.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))},
                {"duration_minutes", 60},
                {"location", "Seydelstraße 2, 10117 Berlin"},
                {"created_by", 12},
                {"status", "scheduled"},
                {"braucht_mich", true}};
}

Json schritte(int zahl)
{
    Json s = Json::array();
    for (int i = 0; i < zahl; ++i)
        s.push_back(Json{{"text", json::s(QStringLiteral("Schritt %1").arg(i + 1))}, {"meter", 120}, {"zeichen", 0}});
    return s;
}

Json fussWeg(int zahl = 3)
{
    return Json{
        {"art", "fuss"},    {"abfahrt", "2026-03-02 11:10:00"}, {"ankunft", "2026-03-02 11:50:00"}, {"meter", 3100.0},
        {"sekunden", 2280}, {"schritte", schritte(zahl)}};
}

Json oepnvWeg()
{
    return Json{{"art", "oepnv"},
                {"abfahrt", "2026-03-02 11:20:00"},
                {"ankunft", "2026-03-02 11:50:00"},
                {"fahrt", Json{{"abschnitte", Json::array({Json{{"art", "fuss"},
                                                                {"von", "Zuhause"},
                                                                {"nach", "Turmstr."},
                                                                {"ab", "2026-03-02 11:20:00"},
                                                                {"an", "2026-03-02 11:26:00"},
                                                                {"minuten", 6}},
                                                           Json{{"art", "bus"},
                                                                {"linie", "M41"},
                                                                {"richtung", "Sonnenallee"},
                                                                {"von", "Turmstr."},
                                                                {"von_gleis", "3"},
                                                                {"nach", "Hauptbahnhof"},
                                                                {"ab", "2026-03-02 11:26:00"},
                                                                {"an", "2026-03-02 11:50:00"},
                                                                {"minuten", 24}}})}}}};
}

TestServer::Antwort erfolg(const Json& weg, int verzoegerung = 0)
{
    TestServer::Antwort a = TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"weg", weg}}));
    a.verzoegerungMs = verzoegerung;
    return a;
}

} // namespace

class TestAnreiseKasten : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::shared_ptr<FakeStandort> m_ort;
    std::unique_ptr<QWidget> m_fenster;
    QVBoxLayout* m_spalte = nullptr;
    Json m_gespeichert = Json::object(); // appointment id -> "wie"
    std::function<TestServer::Antwort(const Json&)> m_weg;

    std::shared_ptr<int> m_termine;
    // Until neither the appointment client nor the server has anything under way.
    bool ruhe()
    {
        return stillAbwarten(
            [this] { return *m_termine == 0 && m_u->laufendeAnfragen() == 0 && m_u->server().ruhig(); });
    }
    QList<Json> koerper(const QString& pfad) const
    {
        QList<Json> k;
        for (const TestServer::Anfrage& a : m_u->server().anfragenAn(pfad))
            k << json::parsen(a.body).value_or(Json());
        return k;
    }
    QList<Json> wahlen(const char* aktion) const
    {
        QList<Json> k;
        for (const Json& j : koerper(kWahl))
            if (json::text(j, "action") == QString::fromLatin1(aktion))
                k << j;
        return k;
    }
    AnreiseKasten* kasten(const Termin& t, const QDateTime& jetzt = kJetztAnreisekasten)
    {
        auto* k = new AnreiseKasten(t, jetzt);
        m_spalte->insertWidget(m_spalte->count() - 1, k);
        k->show();
        return k;
    }
    template <typename T = QWidget>
    T* finde(QWidget* in, const QString& name) const
    {
        return in->findChild<T*>(name);
    }
    bool klicken(QWidget* in, const QString& name)
    {
        auto* w = finde<QAbstractButton>(in, name);
        if (!w || !w->isVisibleTo(m_fenster.get()) || !w->isEnabled()) {
            qWarning() << "not clickable:" << name;
            return false;
        }
        QTest::mouseClick(w, Qt::LeftButton);
        return warteschlangeAbarbeiten();
    }
    QStringList texte(QWidget* in) const
    {
        QStringList t;
        for (QLabel* l : in->findChildren<QLabel*>())
            if (l->isVisibleTo(m_fenster.get()) && !l->text().isEmpty())
                t << l->text();
        return t;
    }
    bool gewaehlt(QWidget* in, const char* wort)
    {
        auto* chip = finde<QAbstractButton>(in, QStringLiteral("anreise-art-") + QString::fromLatin1(wort));
        return chip && chip->isChecked();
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
        m_u->uhr().setzeZeit(kJetztAnreisekasten);
        auto client = std::make_unique<MitzaehlenderClient>(HttpClientFactory::createPinnedHttpClient());
        m_termine = client->laufend();
        Dienste::setze<TerminService>(std::make_shared<TerminService>(&m_u->api(), &m_u->geraete(), std::move(client)));
        m_ort = std::make_shared<FakeStandort>();
        Dienste::setze<Standort>(m_ort);
        Dienste::setze<KarteDienst>(std::make_shared<KarteDienst>(&m_u->api()));
        AnreiseKastenSteuerung::_gemerkt().clear();
        m_gespeichert = Json::object();
        m_weg = [](const Json& k) {
            return json::text(k, "art") == QStringLiteral("oepnv") ? erfolg(oepnvWeg()) : erfolg(fussWeg());
        };
        m_u->server().antworteMit(QStringLiteral("POST"), kWahl, [this](const TestServer::Anfrage& a) {
            const Json k = json::parsen(a.body).value_or(Json());
            if (json::text(k, "action") == QStringLiteral("lesen"))
                return TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"anreise", m_gespeichert}}));
            return TestServer::Antwort::json(R"({"success":true})");
        });
        m_u->server().antworteMit(QStringLiteral("POST"), kWeg, [this](const TestServer::Anfrage& a) {
            return m_weg(json::parsen(a.body).value_or(Json()));
        });
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(480, 900);
        m_spalte = new QVBoxLayout(m_fenster.get());
        m_spalte->addStretch(1);
        m_fenster->show();
    }
    void cleanup()
    {
        if (m_fenster)
            QVERIFY(ruhe());
        m_fenster.reset();
        Dienste::setze<TerminService>(nullptr);
        Dienste::setze<Standort>(nullptr);
        Dienste::setze<KarteDienst>(nullptr);
        m_u.reset();
        themaSetzen(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void symbole()
    {
        for (const qint64 z : {-98, -8, -7, -6, -3, -2, -1, 0, 1, 2, 3, 4, 6, 7, 8})
            QVERIFY2(MaterialIcons::bekannt(AnreiseKasten::_zeichenIcon(z)),
                     qPrintable(AnreiseKasten::_zeichenIcon(z)));
        for (const char* name : {"directions_bus", "directions_walk", "directions_car", "tram", "train", "home",
                                 "info_outline", "refresh", "route", "warning_amber"})
            QVERIFY2(MaterialIcons::bekannt(QString::fromLatin1(name)), name);
    }

    void zeigen_data()
    {
        QTest::addColumn<int>("tage");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("minuten");
        QTest::addColumn<bool>("zeigen");
        QTest::newRow("30 Tage") << 30 << "scheduled" << 0 << true;
        QTest::newRow("31 Tage") << 31 << "scheduled" << 0 << false;
        QTest::newRow("abgesagt") << 3 << "cancelled" << 0 << false;
        QTest::newRow("begonnen") << 0 << "scheduled" << -5 << false;
        QTest::newRow("gleich") << 0 << "scheduled" << 5 << true;
    }
    void zeigen()
    {
        QFETCH(int, tage);
        QFETCH(QString, status);
        QFETCH(int, minuten);
        QFETCH(bool, zeigen);
        Json j = anreiseTerminJson(1, kJetztAnreisekasten.addDays(tage).addSecs(minuten * 60));
        j["status"] = json::s(status);
        QCOMPARE(anreiseZeigen(Termin::ausJson(j), kJetztAnreisekasten), zeigen);
    }

    // A stored car for today computes at once; for tomorrow it waits for the press.
    void gespeicherteArt()
    {
        m_gespeichert["812"] = Json{{"wie", Json{{"offen", false}, {"nummer", 3}}}};
        m_weg = [](const Json&) {
            Json w = fussWeg();
            w["art"] = "auto";
            return erfolg(w);
        };
        AnreiseKasten* heute = kasten(Termin::ausJson(anreiseTerminJson(812, kJetztAnreisekasten.addSecs(3 * 3600))));
        QVERIFY(ruhe());
        QVERIFY(gewaehlt(heute, "auto"));
        QCOMPARE(koerper(kWeg).size(), 1);
        QCOMPARE(json::text(koerper(kWeg).first(), "art"), QStringLiteral("auto"));
        QVERIFY(heute->weg());
        QVERIFY(finde(heute, "anreise-kopf"));
        QCOMPARE(AnreiseWege::fuer(QStringLiteral("812-null")).wert()->art.art(), QStringLiteral("auto"));

        m_u->server().leeren();
        m_gespeichert["813"] = Json{{"wie", Json{{"offen", false}, {"nummer", 3}}}};
        AnreiseKasten* morgen = kasten(Termin::ausJson(anreiseTerminJson(813, kJetztAnreisekasten.addDays(1))));
        QVERIFY(ruhe());
        QVERIFY(gewaehlt(morgen, "auto"));
        QVERIFY(koerper(kWeg).isEmpty());
        QVERIFY(finde(morgen, "anreise-zeigen"));
        QVERIFY(klicken(morgen, "anreise-zeigen"));
        QVERIFY(ruhe());
        QCOMPARE(koerper(kWeg).size(), 1);
        QVERIFY(morgen->weg());
    }

    // The second press wins, even when the first answer comes last.
    void neuesteGewinnt()
    {
        m_weg = [](const Json& k) {
            return json::text(k, "art") == QStringLiteral("oepnv") ? erfolg(oepnvWeg(), 300) : erfolg(fussWeg());
        };
        AnreiseKasten* k = kasten(Termin::ausJson(anreiseTerminJson(820, kJetztAnreisekasten.addDays(2))));
        QVERIFY(ruhe());
        QVERIFY(klicken(k, "anreise-art-oepnv"));
        QVERIFY(finde(k, "anreise-laedt"));
        QVERIFY(klicken(k, "anreise-art-fuss"));
        QVERIFY(ruhe());
        QCOMPARE(koerper(kWeg).size(), 2);
        QVERIFY(k->weg());
        QCOMPARE(k->weg()->art.art(), QStringLiteral("fuss"));
        QVERIFY(gewaehlt(k, "fuss"));
        QVERIFY(!gewaehlt(k, "oepnv"));
        QVERIFY(finde(k, "anreise-schritt-0"));
        // The choices went to the server: the first answers the open question only when it was open.
        const QList<Json> w = wahlen("waehlen");
        QCOMPARE(w.size(), 2);
        QCOMPARE(json::ganzzahl(w[1], "nummer"), std::optional<qint64>(2));
        // The chosen mode again while its route shows: nothing.
        m_u->server().leeren();
        QVERIFY(klicken(k, "anreise-art-fuss"));
        QVERIFY(ruhe());
        QVERIFY(koerper(kWeg).isEmpty());
        QVERIFY(gewaehlt(k, "fuss"));
        // The mode is remembered for a new box of the same appointment.
        AnreiseKasten* neu = kasten(Termin::ausJson(anreiseTerminJson(820, kJetztAnreisekasten.addDays(2))));
        QVERIFY(ruhe());
        QVERIFY(gewaehlt(neu, "fuss"));
    }

    void schrittText_data()
    {
        QTest::addColumn<double>("meter");
        QTest::addColumn<int>("zeichen");
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("text");
        QTest::newRow("37.5 m") << 37.5 << 0 << "de" << QStringLiteral("Links · 40 m");
        QTest::newRow("35 m") << 35.0 << 0 << "de" << QStringLiteral("Links · 40 m");
        QTest::newRow("999 m") << 999.0 << 0 << "de" << QStringLiteral("Links · 1000 m");
        QTest::newRow("1234 m de") << 1234.0 << 0 << "de" << QStringLiteral("Links · 1,2 km");
        QTest::newRow("1234 m en") << 1234.0 << 0 << "en" << QStringLiteral("Links · 1.2 km");
        QTest::newRow("12345 m de") << 12345.0 << 0 << "de" << QStringLiteral("Links · 12,3 km");
        QTest::newRow("0.4 m") << 0.4 << 0 << "de" << QStringLiteral("Links");
        QTest::newRow("Ziel") << 300.0 << 4 << "de" << QStringLiteral("Links");
    }
    void schrittText()
    {
        QFETCH(double, meter);
        QFETCH(int, zeichen);
        QFETCH(QString, sprache);
        QFETCH(QString, text);
        QCOMPARE(AnreiseKasten::_schrittText(AnreiseSchritt{QStringLiteral("Links"), meter, zeichen}, sprache), text);
    }

    void kmOhneGruppen()
    {
        QCOMPARE(AnreiseKasten::_km(1234567, QStringLiteral("de")), QStringLiteral("1234,6"));
        QCOMPARE(AnreiseKasten::_km(1234567, QStringLiteral("en")), QStringLiteral("1234.6"));
        QCOMPARE(AnreiseKasten::_km(40, QStringLiteral("de")), QStringLiteral("0,0"));
    }

    // A car route with traffic: 60 minutes and 42,3 km after "from home".
    void autoZusammenfassung()
    {
        m_gespeichert["830"] = Json{{"wie", Json{{"offen", false}, {"nummer", 3}}}};
        m_weg = [](const Json&) {
            return erfolg(Json{{"art", "auto"}, {"meter", 42300}, {"sekunden", 3599}, {"verkehr", true}});
        };
        AnreiseKasten* k = kasten(Termin::ausJson(anreiseTerminJson(830, kJetztAnreisekasten.addSecs(5 * 3600))));
        QVERIFY(ruhe());
        auto* summe = finde<QLabel>(k, "anreise-summe");
        QVERIFY(summe);
        const AppLocalizations& t = AppLocalizations::get();
        QCOMPARE(summe->text(), t.anreiseVonZuhause() + QStringLiteral(" · ")
                                    + t.anreiseDauer(60, QStringLiteral("42,3")) + QLatin1Char(' ')
                                    + t.anreiseMitVerkehr());
        QVERIFY(summe->text().contains(QStringLiteral("60")));
        QVERIFY(summe->text().contains(QStringLiteral("42,3")));
        // Without both times no head line.
        QVERIFY(!finde(k, "anreise-kopf"));
    }

    // Nine steps show six and the button with 9; after its press all nine.
    void alleSchritte()
    {
        m_weg = [](const Json&) { return erfolg(fussWeg(9)); };
        AnreiseKasten* k = kasten(Termin::ausJson(anreiseTerminJson(840, kJetztAnreisekasten.addDays(1))));
        QVERIFY(ruhe());
        QVERIFY(klicken(k, "anreise-art-fuss"));
        QVERIFY(ruhe());
        QVERIFY(finde(k, "anreise-schritt-5"));
        QVERIFY(!finde(k, "anreise-schritt-6"));
        auto* alle = finde<QAbstractButton>(k, "anreise-alle");
        QVERIFY(alle);
        QCOMPARE(alle->text(), AppLocalizations::get().anreiseAlleSchritte(9));
        QVERIFY(klicken(k, "anreise-alle"));
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(finde(k, "anreise-schritt-8"));
        QVERIFY(!finde(k, "anreise-alle"));
        // A refresh computes again.
        m_u->server().leeren();
        QVERIFY(klicken(k, "anreise-neu"));
        QVERIFY(ruhe());
        QCOMPARE(koerper(kWeg).size(), 1);
    }

    // Chosen by keys on a page of the navigator (as the start page holds the box): the box
    // rebuilds with the way, and the focus stays in the box, on the chosen kind or after it.
    void wahlPerTastaturBehaeltFokus_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::newRow("de") << "de";
        QTest::newRow("ar") << "ar";
    }
    void wahlPerTastaturBehaeltFokus()
    {
        QFETCH(QString, sprache);
        AppLocalizations::setCurrentLocale(sprache);
        m_fenster.reset();
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(480, 900);
        auto* nav = new Navigator(m_fenster.get());
        nav->resize(480, 900);
        auto* seite = new QWidget;
        auto* spalte = new QVBoxLayout(seite);
        auto* davor = new QPushButton(QStringLiteral("Aufgaben"), seite);
        davor->setObjectName(QStringLiteral("davor"));
        spalte->addWidget(davor);
        auto* k = new AnreiseKasten(Termin::ausJson(anreiseTerminJson(850, kJetztAnreisekasten.addDays(1))),
                                    kJetztAnreisekasten);
        spalte->addWidget(k);
        spalte->addStretch(1);
        nav->setRoot(seite);
        m_fenster->show();
        m_fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
        QVERIFY(ruhe());
        QVERIFY(warteschlangeAbarbeiten());
        auto* oepnv = finde<QAbstractButton>(k, QStringLiteral("anreise-art-oepnv"));
        QVERIFY(oepnv);
        // The choices stand in their order in the language's direction (in Arabic the first at
        // the right), and Tab goes through them in that order.
        QCOMPARE(k->isRightToLeft(), sprache == QLatin1String("ar"));
        QList<QWidget*> wahl{oepnv};
        for (const char* art : {"fuss", "auto"})
            wahl << finde<QAbstractButton>(k, QStringLiteral("anreise-art-") + QLatin1String(art));
        for (qsizetype i = 0; i + 1 < wahl.size(); ++i) {
            QVERIFY(wahl[i + 1]);
            const QRect a = wahl[i]->geometry();
            const QRect b = wahl[i + 1]->geometry();
            QCOMPARE(a.top(), b.top());
            QVERIFY2(k->isRightToLeft() ? b.right() < a.left() : b.left() > a.right(),
                     qPrintable(wahl[i + 1]->objectName()));
        }
        oepnv->setFocus(Qt::TabFocusReason);
        for (QWidget* w : wahl.mid(1)) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w);
        }
        oepnv->setFocus(Qt::TabFocusReason);
        QTest::keyClick(oepnv, Qt::Key_Space);
        QVERIFY(ruhe());
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(gewaehlt(k, "oepnv"));
        QWidget* jetzt = QApplication::focusWidget();
        QVERIFY(jetzt);
        QVERIFY2(k->isAncestorOf(jetzt), qPrintable(jetzt->objectName()));
    }

    // Public transport: the walk and the line with direction and platform.
    void abschnitte()
    {
        AnreiseKasten* k = kasten(Termin::ausJson(anreiseTerminJson(850, kJetztAnreisekasten.addDays(1))));
        QVERIFY(ruhe());
        QVERIFY(klicken(k, "anreise-art-oepnv"));
        QVERIFY(ruhe());
        const AppLocalizations& t = AppLocalizations::get();
        const QStringList da = texte(k);
        QVERIFY(da.contains(t.anreiseZuFussBis(6, QStringLiteral("Turmstr."))));
        QVERIFY(da.contains(t.anreiseRichtung(QStringLiteral("M41"), QStringLiteral("Sonnenallee"))));
        QVERIFY2(da.contains(QStringLiteral("11:26 Turmstr., ") + t.anreiseGleis(QStringLiteral("3"))),
                 qPrintable(da.join('|')));
        QVERIFY(da.contains(QStringLiteral("11:50 Hauptbahnhof")));
        QVERIFY(da.contains(t.anreiseLosAn(QStringLiteral("11:20"), QStringLiteral("11:50"))));
    }

    void fehler_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("verborgen");
        QTest::addColumn<QString>("text");
        const AppLocalizations& t = AppLocalizations::get();
        QTest::newRow("Termin") << 404 << QByteArray(R"({"success":false,"message":"Termin nicht gefunden."})") << true
                                << QString();
        QTest::newRow("You are not") << 403 << QByteArray(R"({"success":false,"message":"You are not a participant"})")
                                     << true << QString();
        QTest::newRow("fahrplan_aus") << 200 << QByteArray(R"({"success":false,"grund":"fahrplan_aus"})") << false
                                      << QStringLiteral(
                                             "Der Fahrplan antwortet gerade nicht. Versuchen Sie es später.");
        QTest::newRow("start") << 200 << QByteArray(R"({"success":false,"grund":"start_unbekannt"})") << false
                               << t.anreiseFehlerStart();
        QTest::newRow("sonst") << 500 << QByteArray(R"({"success":false,"message":"Fehler"})") << false
                               << t.anreiseFehlerSonst();
        QTest::newRow("unlesbar") << 200 << QByteArray(R"({"success":true,"weg":{"art":"rakete"}})") << false
                                  << t.anreiseFehlerSonst();
    }
    void fehler()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(bool, verborgen);
        QFETCH(QString, text);
        m_weg = [=](const Json&) { return TestServer::Antwort::json(antwort, status); };
        AnreiseKasten* k = kasten(Termin::ausJson(anreiseTerminJson(812, kJetztAnreisekasten.addDays(1))));
        QVERIFY(ruhe());
        QVERIFY(finde(k, "anreise-812-null"));
        QVERIFY(klicken(k, "anreise-art-oepnv"));
        QVERIFY(ruhe());
        QVERIFY(!AnreiseWege::fuer(QStringLiteral("812-null")).wert());
        if (verborgen) {
            QVERIFY(k->nichts());
            QCOMPARE(k->height(), 0);
            QVERIFY(!finde(k, "anreise-art-oepnv"));
            QVERIFY(!finde(k, "anreise-812-null"));
            return;
        }
        QVERIFY(texte(k).contains(text));
        m_weg = [](const Json&) { return erfolg(oepnvWeg()); };
        QVERIFY(klicken(k, "anreise-neu"));
        QVERIFY(ruhe());
        QVERIFY(k->weg());
        QVERIFY(!texte(k).contains(text));
    }

    // A pick-up at home only says so and never asks the server.
    void abholung()
    {
        Json j = anreiseTerminJson(860, kJetztAnreisekasten.addSecs(3600));
        j["treffpunkt_art"] = "abholung";
        AnreiseKasten* k = kasten(Termin::ausJson(j));
        QVERIFY(ruhe());
        QVERIFY(texte(k).contains(AppLocalizations::get().anreiseAbholung()));
        QVERIFY(!finde(k, "anreise-art-oepnv"));
        QVERIFY(m_u->server().anfragen().isEmpty());
        anreiseBeantwortet().erhoehen();
        QVERIFY(ruhe());
        QVERIFY(m_u->server().anfragen().isEmpty());
    }

    // An answer in the travel pop-ups reads the stored mode again.
    void vonAussen()
    {
        Json j = anreiseTerminJson(870, kJetztAnreisekasten.addSecs(3600));
        j["participant_user_id"] = 4711;
        AnreiseKasten* k = kasten(Termin::ausJson(j));
        QVERIFY(ruhe());
        QVERIFY(finde(k, "anreise-870-4711"));
        QVERIFY(!k->art());
        QVERIFY(koerper(kWeg).isEmpty());
        m_gespeichert["870"] = Json{{"wie", Json{{"offen", false}, {"nummer", 2}}}};
        anreiseBeantwortet().erhoehen();
        QVERIFY(ruhe());
        QVERIFY(gewaehlt(k, "fuss"));
        QCOMPARE(koerper(kWeg).size(), 1);
        QCOMPARE(json::ganzzahl(koerper(kWeg).first(), "participant_user_id"), std::optional<qint64>(4711));
        // A moved meeting point computes again.
        m_u->server().leeren();
        j["treffpunkt_lat"] = 52.5;
        j["treffpunkt_lon"] = 13.4;
        k->setzen(Termin::ausJson(j), kJetztAnreisekasten);
        QVERIFY(ruhe());
        QCOMPARE(koerper(kWeg).size(), 1);
        // An unchanged appointment does not.
        m_u->server().leeren();
        k->setzen(Termin::ausJson(j), kJetztAnreisekasten);
        QVERIFY(ruhe());
        QVERIFY(koerper(kWeg).isEmpty());
    }

    void bilder()
    {
        AnreiseKasten* k = kasten(Termin::ausJson(anreiseTerminJson(880, kJetztAnreisekasten.addDays(1))));
        QVERIFY(ruhe());
        QVERIFY(klicken(k, "anreise-art-oepnv"));
        QVERIFY(ruhe());
        AnreiseKasten* f = kasten(Termin::ausJson(anreiseTerminJson(881, kJetztAnreisekasten.addDays(1))));
        m_weg = [](const Json&) {
            Json w = fussWeg(8);
            w["zu_spaet"] = true;
            return erfolg(w);
        };
        QVERIFY(ruhe());
        QVERIFY(klicken(f, "anreise-art-fuss"));
        QVERIFY(ruhe());
        for (const bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            QVERIFY(warteschlangeAbarbeiten());
            QVERIFY(bildSpeichern(m_fenster.get(),
                                  QStringLiteral("anreise-kasten-%1.png").arg(dunkel ? "dunkel" : "hell")));
        }
    }

    // The travel map page: the map (a place is known) above the route box, which works there too.
    void kartenSeite()
    {
        Json j = anreiseTerminJson(890, kJetztAnreisekasten.addDays(1));
        j["treffpunkt_lat"] = 52.5251;
        j["treffpunkt_lon"] = 13.3694;
        Navigator nav;
        nav.resize(480, 900);
        nav.setRoot(new QWidget);
        nav.show();
        nav.push(new AnreiseKarteSeite(Termin::ausJson(j)), Route::seite());
        QVERIFY(warteschlangeAbarbeiten());
        auto* seite = nav.findChild<AnreiseKarteSeite*>(QStringLiteral("anreise-karte-seite"));
        QVERIFY(seite);
        QVERIFY(seite->karte());
        QCOMPARE(seite->karte()->height(), 280);
        QVERIFY(seite->kasten());
        QVERIFY(ruhe());
        auto* chip = seite->findChild<QAbstractButton*>(QStringLiteral("anreise-art-fuss"));
        QVERIFY(chip);
        QTest::mouseClick(chip, Qt::LeftButton);
        QVERIFY(ruhe());
        QVERIFY(seite->kasten()->weg());
        for (const bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            QVERIFY(warteschlangeAbarbeiten());
            QVERIFY(bildSpeichern(&nav, QStringLiteral("anreise-karte-seite-%1.png").arg(dunkel ? "dunkel" : "hell")));
        }
        themaSetzen(false);
        // The back arrow leaves the page.
        auto* zurueck = seite->findChild<AppBar*>()->findChild<IconKnopf*>();
        QVERIFY(zurueck && zurueck->isVisible());
        QTest::mouseClick(zurueck, Qt::LeftButton);
        QVERIFY(ruhe());
        QVERIFY(!nav.findChild<AnreiseKarteSeite*>(QStringLiteral("anreise-karte-seite")));
        // Without a place: no map.
        Json ohne = anreiseTerminJson(891, kJetztAnreisekasten.addDays(1));
        ohne["location"] = "";
        AnreiseKarteSeite leer(Termin::ausJson(ohne));
        QVERIFY(!leer.karte());
        QVERIFY(ruhe());
    }
};

QTEST_MAIN(TestAnreiseKasten)
#include "test_anreisekasten.moc"
