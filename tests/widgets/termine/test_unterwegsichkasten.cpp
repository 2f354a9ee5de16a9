#include "ApiTestUmgebung.h"
#include "MitzaehlenderClient.h"
#include "Bildschirmfoto.h"
#include "FakeOrtKanal.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/network/HttpClientFactory.h"
#include "services/standort/OrtDienst.h"
#include "services/standort/WegTeilen.h"
#include "services/termine/TerminService.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "services/termine/UnterwegsIchSteuerung.h"
#include "widgets/termine/UnterwegsIchKasten.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kUnterwegs = QStringLiteral("/api/termin_anreise/unterwegs.php");
const QDateTime kJetztUnterwegsichkasten(QDate(2026, 3, 2), QTime(10, 0));

Json terminJsonUnterwegsichkasten(qint64 id, Json ich)
{
    Json j{{"id", id},
           {"title", "Jobcenter Mitte"},
           {"termin_date", "2026-03-02 12:00:00"},
           {"duration_minutes", 60},
           {"location", "Seydelstraße 2, 10117 Berlin"},
           {"created_by", 12},
           {"status", "scheduled"},
           {"braucht_mich", true}};
    if (!ich.is_null())
        j["unterwegs_ich"] = std::move(ich);
    return j;
}

} // namespace

class TestUnterwegsIchKasten : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<FakeOrtKanal> m_kanal;
    std::unique_ptr<QWidget> m_fenster;
    QVBoxLayout* m_spalte = nullptr;
    TestServer::Antwort m_antwort = TestServer::Antwort::json(R"({"success":true})");

    std::shared_ptr<int> m_termine;
    // Until neither the appointment client nor the server has anything under way.
    bool ruhe()
    {
        return stillAbwarten(
            [this] { return *m_termine == 0 && m_u->laufendeAnfragen() == 0 && m_u->server().ruhig(); });
    }
    QList<Json> koerper() const
    {
        QList<Json> k;
        for (const TestServer::Anfrage& a : m_u->server().anfragenAn(kUnterwegs))
            k << json::parsen(a.body).value_or(Json());
        return k;
    }
    UnterwegsIchKasten* kasten(const Termin& t)
    {
        auto* k = new UnterwegsIchKasten(t, kJetztUnterwegsichkasten);
        m_spalte->insertWidget(m_spalte->count() - 1, k);
        k->show();
        return k;
    }
    template <typename T = QWidget>
    T* finde(QWidget* in, const char* name) const
    {
        return in->findChild<T*>(QString::fromLatin1(name));
    }
    bool klicken(QWidget* in, const char* name)
    {
        auto* w = finde<QAbstractButton>(in, name);
        if (!w || !w->isVisibleTo(m_fenster.get()) || !w->isEnabled()) {
            qWarning() << "not clickable:" << name;
            return false;
        }
        QTest::mouseClick(w, Qt::LeftButton);
        return warteschlangeAbarbeiten();
    }
    // Which of the four states shows.
    QString zustand(QWidget* in) const
    {
        if (finde(in, "unterwegs-ich-teilt"))
            return QStringLiteral("teilt");
        if (finde(in, "unterwegs-ich-da"))
            return QStringLiteral("da");
        if (finde(in, "unterwegs-ich-gesagt"))
            return QStringLiteral("gesagt");
        if (finde(in, "unterwegs-ich-1"))
            return QStringLiteral("frage");
        return {};
    }
    QString gesagt(QWidget* in) const
    {
        auto* z = finde(in, "unterwegs-ich-gesagt");
        if (!z)
            return {};
        QStringList t;
        for (QLabel* l : z->findChildren<QLabel*>())
            t << l->text();
        return t.join('|');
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
        m_u->uhr().setzeZeit(kJetztUnterwegsichkasten);
        m_kanal = std::make_unique<FakeOrtKanal>();
        Dienste::setze<OrtDienst>(std::make_shared<OrtDienst>());
        Dienste::setze<WegTeilen>(std::make_shared<WegTeilen>());
        auto client = std::make_unique<MitzaehlenderClient>(HttpClientFactory::createPinnedHttpClient());
        m_termine = client->laufend();
        Dienste::setze<TerminService>(std::make_shared<TerminService>(&m_u->api(), &m_u->geraete(), std::move(client)));
        m_antwort = TestServer::Antwort::json(R"({"success":true})");
        m_u->server().antworteMit(QStringLiteral("POST"), kUnterwegs,
                                  [this](const TestServer::Anfrage&) { return m_antwort; });
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(480, 700);
        m_spalte = new QVBoxLayout(m_fenster.get());
        m_spalte->addStretch(1);
        m_fenster->show();
    }
    void cleanup()
    {
        if (m_fenster)
            QVERIFY(ruhe());
        m_fenster.reset();
        Dienste::setze<WegTeilen>(nullptr);
        Dienste::setze<OrtDienst>(nullptr);
        Dienste::setze<TerminService>(nullptr);
        m_kanal.reset();
        m_u.reset();
        themaSetzen(false);
    }

    void symbole()
    {
        for (const char* name :
             {"directions_walk", "schedule", "close", "edit", "flag", "share_location", "stop", "info_outline"})
            QVERIFY2(MaterialIcons::bekannt(QString::fromLatin1(name)), name);
    }

    void zeigen_data()
    {
        QTest::addColumn<bool>("begleitet");
        QTest::addColumn<bool>("mitStand");
        QTest::addColumn<bool>("teilt");
        QTest::addColumn<bool>("zeigen");
        QTest::addColumn<QString>("phase"); // of the check-in; empty for none
        QTest::newRow("Stand") << true << true << false << true << QString();
        QTest::newRow("nichts") << true << false << false << false << QString();
        QTest::newRow("teilt") << true << false << true << true << QString();
        QTest::newRow("allein") << false << true << false << false << QString();
        QTest::newRow("eingecheckt") << true << true << false << true << QStringLiteral("laeuft");
        // A finished appointment asks no more.
        QTest::newRow("ausgecheckt") << true << true << false << false << QStringLiteral("fertig");
        QTest::newRow("ausgecheckt, teilt") << true << false << true << false << QStringLiteral("fertig");
        QTest::newRow("von selbst geschlossen") << true << true << false << false << QStringLiteral("auto_geschlossen");
    }
    void zeigen()
    {
        QFETCH(bool, begleitet);
        QFETCH(bool, mitStand);
        QFETCH(bool, teilt);
        QFETCH(bool, zeigen);
        QFETCH(QString, phase);
        Json j = terminJsonUnterwegsichkasten(700, mitStand ? Json{{"frage_offen", true}} : Json());
        j["braucht_mich"] = begleitet;
        if (!phase.isEmpty())
            j["checkin"] = Json{{"phase", json::s(phase)}};
        if (teilt)
            Dienste::hole<WegTeilen>()._setzen(700, std::nullopt, WegTeilenStand{QStringLiteral("700-null"), 5, false});
        QCOMPARE(unterwegsIchZeigen(Termin::ausJson(j)), zeigen);
    }

    // On a page of the navigator, as the appointment's page holds the box: the three answers stand
    // in their order in the language's direction (in Arabic the first at the right), and Tab goes
    // through them in that order.
    void antwortenInLeserichtung_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::newRow("de") << QStringLiteral("de");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    void antwortenInLeserichtung()
    {
        QFETCH(QString, sprache);
        AppLocalizations::setCurrentLocale(sprache);
        const auto zurueck = qScopeGuard([] { AppLocalizations::setCurrentLocale(QStringLiteral("de")); });
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(900, 700);
        auto* nav = new Navigator(m_fenster.get());
        nav->resize(900, 700);
        auto* seite = new QWidget;
        auto* spalte = new QVBoxLayout(seite);
        auto* k = new UnterwegsIchKasten(
            Termin::ausJson(terminJsonUnterwegsichkasten(712, Json{{"frage_offen", true}})), kJetztUnterwegsichkasten);
        spalte->addWidget(k);
        spalte->addStretch(1);
        nav->setRoot(seite);
        m_fenster->show();
        m_fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
        QVERIFY(warteschlangeAbarbeiten());
        QCOMPARE(k->isRightToLeft(), sprache == QLatin1String("ar"));
        QList<QWidget*> wahl;
        for (const char* name : {"unterwegs-ich-1", "unterwegs-ich-2", "unterwegs-ich-3"})
            wahl << finde(k, name);
        for (qsizetype i = 0; i + 1 < wahl.size(); ++i) {
            QVERIFY(wahl[i] && wahl[i + 1]);
            const QRect a = wahl[i]->geometry();
            const QRect b = wahl[i + 1]->geometry();
            QCOMPARE(a.top(), b.top());
            QVERIFY2(k->isRightToLeft() ? b.right() < a.left() : b.left() > a.right(),
                     qPrintable(wahl[i + 1]->objectName()));
        }
        wahl[0]->setFocus(Qt::TabFocusReason);
        for (QWidget* w : wahl.mid(1)) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w);
        }
    }

    // An open question shows highlighted even with an answer stored.
    void offeneFrage()
    {
        UnterwegsIchKasten* k = kasten(
            Termin::ausJson(terminJsonUnterwegsichkasten(701, Json{{"frage_offen", true}, {"antwort", "spaeter"}})));
        QVERIFY(finde(k, "unterwegs-ich-701-null"));
        QCOMPARE(zustand(k), QStringLiteral("frage"));
        QVERIFY(finde(k, "unterwegs-ich-offen"));
        UnterwegsIchKasten* ruhig =
            kasten(Termin::ausJson(terminJsonUnterwegsichkasten(702, Json{{"frage_offen", false}})));
        QCOMPARE(zustand(ruhig), QStringLiteral("frage"));
        QVERIFY(!finde(ruhig, "unterwegs-ich-offen"));
    }

    // Yes sends the start call without consent and never the answer call.
    void ja()
    {
        UnterwegsIchKasten* k = kasten(Termin::ausJson(terminJsonUnterwegsichkasten(703, Json{{"frage_offen", true}})));
        QVERIFY(klicken(k, "unterwegs-ich-1"));
        QVERIFY(ruhe());
        const QList<Json> k1 = koerper();
        QCOMPARE(k1.size(), 1);
        QCOMPARE(json::text(k1[0], "action"), QStringLiteral("start"));
        QCOMPARE(json::wahrheit(k1[0], "freigabe"), std::optional<bool>(false));
        QCOMPARE(zustand(k), QStringLiteral("gesagt"));
        QVERIFY(gesagt(k).contains(AppLocalizations::get().unterwegsIchGesagtJa()));
        QVERIFY(k->_ich()->laeuft);
    }

    // Later sends the answer 2; a reload with the old state keeps the new answer for 90 s.
    void spaeterUndMerken()
    {
        const Termin alt = Termin::ausJson(terminJsonUnterwegsichkasten(704, Json{{"frage_offen", true}}));
        UnterwegsIchKasten* k = kasten(alt);
        QVERIFY(klicken(k, "unterwegs-ich-2"));
        QVERIFY(ruhe());
        QCOMPARE(koerper().size(), 1);
        QCOMPARE(json::text(koerper()[0], "action"), QStringLiteral("antworten"));
        QCOMPARE(json::ganzzahl(koerper()[0], "nummer"), std::optional<qint64>(2));
        QVERIFY(gesagt(k).contains(AppLocalizations::get().unterwegsIchGesagtSpaeter()));
        m_u->uhr().vorspulen(89'000);
        k->setzen(alt, kJetztUnterwegsichkasten);
        QCOMPARE(zustand(k), QStringLiteral("gesagt"));
        m_u->uhr().vorspulen(2'000);
        k->setzen(alt, kJetztUnterwegsichkasten);
        QCOMPARE(zustand(k), QStringLiteral("frage"));
        QVERIFY(finde(k, "unterwegs-ich-offen"));
    }

    // The answer is the controller's: a box built anew while it runs shows it busy, then the answer.
    void neuerKastenFolgtDerAntwort()
    {
        UnterwegsIchSteuerung steuerung;
        const Termin t = Termin::ausJson(terminJsonUnterwegsichkasten(711, Json{{"frage_offen", true}}));
        auto* alt = new UnterwegsIchKasten(t, kJetztUnterwegsichkasten, nullptr, &steuerung);
        m_spalte->insertWidget(m_spalte->count() - 1, alt);
        alt->show();
        QTest::mouseClick(finde<QAbstractButton>(alt, "unterwegs-ich-2"), Qt::LeftButton);
        delete alt;
        auto* neu = new UnterwegsIchKasten(t, kJetztUnterwegsichkasten, nullptr, &steuerung);
        m_spalte->insertWidget(m_spalte->count() - 1, neu);
        neu->show();
        QVERIFY(neu->beschaeftigt());
        QVERIFY(!finde<QAbstractButton>(neu, "unterwegs-ich-3")->isEnabled());
        QVERIFY(bisWahr([&] { return steuerung.laufend() == 0; }));
        QVERIFY(ruhe());
        QCOMPARE(koerper().size(), 1);
        QVERIFY(!neu->beschaeftigt());
        QVERIFY(gesagt(neu).contains(AppLocalizations::get().unterwegsIchGesagtSpaeter()));
    }

    // A server state that agrees wins at once.
    void serverStimmtZu()
    {
        UnterwegsIchKasten* k = kasten(Termin::ausJson(terminJsonUnterwegsichkasten(705, Json{{"frage_offen", true}})));
        QVERIFY(klicken(k, "unterwegs-ich-3"));
        QVERIFY(ruhe());
        QVERIFY(gesagt(k).contains(AppLocalizations::get().unterwegsIchGesagtNicht()));
        k->setzen(
            Termin::ausJson(terminJsonUnterwegsichkasten(705, Json{{"antwort", "kommt_nicht"}, {"angekommen", true}})),
            kJetztUnterwegsichkasten);
        QCOMPARE(zustand(k), QStringLiteral("da"));
    }

    // Change: the question again; the new answer replaces the old.
    void aendern()
    {
        UnterwegsIchKasten* k =
            kasten(Termin::ausJson(terminJsonUnterwegsichkasten(706, Json{{"antwort", "unterwegs"}})));
        QCOMPARE(zustand(k), QStringLiteral("gesagt"));
        QVERIFY(klicken(k, "unterwegs-ich-aendern"));
        QCOMPARE(zustand(k), QStringLiteral("frage"));
        QVERIFY(klicken(k, "unterwegs-ich-3"));
        QVERIFY(ruhe());
        QCOMPARE(zustand(k), QStringLiteral("gesagt"));
        QVERIFY(gesagt(k).contains(AppLocalizations::get().unterwegsIchGesagtNicht()));
    }

    void fehlschlag_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::newRow("500") << 500 << QByteArray(R"({"success":true})");
        QTest::newRow("success false") << 200 << QByteArray(R"({"success":false})");
    }
    // A failure shows the hint until the next press; while busy every button is off.
    void fehlschlag()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        m_antwort = TestServer::Antwort::json(antwort, status);
        UnterwegsIchKasten* k = kasten(Termin::ausJson(terminJsonUnterwegsichkasten(707, Json{{"frage_offen", true}})));
        QVERIFY(klicken(k, "unterwegs-ich-2"));
        QVERIFY(ruhe());
        QCOMPARE(zustand(k), QStringLiteral("frage"));
        auto* hinweis = finde(k, "unterwegs-ich-hinweis");
        QVERIFY(hinweis);
        QVERIFY(hinweis->findChild<QLabel*>()->text() == AppLocalizations::get().unterwegsIchNichtGesendet());
        m_antwort = TestServer::Antwort::json(R"({"success":true})");
        m_antwort.verzoegerungMs = 200;
        QVERIFY(klicken(k, "unterwegs-ich-1"));
        QVERIFY(k->beschaeftigt());
        QVERIFY(!finde(k, "unterwegs-ich-hinweis"));
        QVERIFY(finde(k, "unterwegs-ich-laedt"));
        for (const char* name : {"unterwegs-ich-1", "unterwegs-ich-2", "unterwegs-ich-3"})
            QVERIFY2(!finde<QAbstractButton>(k, name)->isEnabled(), name);
        QTest::mouseClick(finde<QAbstractButton>(k, "unterwegs-ich-3"), Qt::LeftButton);
        QVERIFY(ruhe());
        QCOMPARE(koerper().size(), 2);
        QVERIFY(!k->beschaeftigt());
        QCOMPARE(zustand(k), QStringLiteral("gesagt"));
    }

    // A running share: the band, at least 1 minute, and its stop ends it with the server told.
    void teilen()
    {
        Json j = terminJsonUnterwegsichkasten(708, Json{{"laeuft", true}, {"antwort", "unterwegs"}});
        j["participant_user_id"] = 4711;
        Dienste::hole<WegTeilen>()._setzen(708, 4711, WegTeilenStand{QStringLiteral("708-4711"), 0, false});
        Dienste::hole<OrtDienst>().m_plaetze = {{OrtDienst::platzTeilen, OrtMeldung{"Teilen", "Läuft", "Unterwegs"}}};
        UnterwegsIchKasten* k = kasten(Termin::ausJson(j));
        QCOMPARE(zustand(k), QStringLiteral("teilt"));
        auto* min = finde<QLabel>(k, "unterwegs-ich-min");
        QVERIFY(min);
        QCOMPARE(min->text(), AppLocalizations::get().unterwegsIchTeiltMin(1));
        for (const bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            QVERIFY(warteschlangeAbarbeiten());
            QVERIFY(bildSpeichern(m_fenster.get(),
                                  QStringLiteral("unterwegs-ich-teilt-%1.png").arg(dunkel ? "dunkel" : "hell")));
        }
        themaSetzen(false);
        QVERIFY(klicken(k, "unterwegs-ich-stop"));
        QVERIFY(ruhe());
        QVERIFY(!Dienste::hole<WegTeilen>().stand());
        QCOMPARE(koerper().size(), 1);
        QCOMPARE(json::text(koerper()[0], "action"), QStringLiteral("stop"));
        QCOMPARE(json::ganzzahl(koerper()[0], "participant_user_id"), std::optional<qint64>(4711));
        QCOMPARE(m_kanal->aufrufe().size(), 1);
        QCOMPARE(m_kanal->aufrufe()[0].first, QStringLiteral("beenden"));
        QCOMPARE(zustand(k), QStringLiteral("gesagt"));
        QVERIFY(!k->_ich()->laeuft);
    }

    // Arrival while sharing: the band gives way to the arrived row.
    void ankunftBeimTeilen()
    {
        Dienste::hole<WegTeilen>()._setzen(709, std::nullopt, WegTeilenStand{QStringLiteral("709-null"), 12, false});
        UnterwegsIchKasten* k = kasten(Termin::ausJson(terminJsonUnterwegsichkasten(709, Json{{"laeuft", true}})));
        QCOMPARE(zustand(k), QStringLiteral("teilt"));
        Dienste::hole<WegTeilen>()._setzen(709, std::nullopt, WegTeilenStand{QStringLiteral("709-null"), 12, true});
        QCOMPARE(zustand(k), QStringLiteral("da"));
    }

    void beendenOhneServer()
    {
        Dienste::hole<WegTeilen>()._setzen(710, std::nullopt, WegTeilenStand{QStringLiteral("710-null"), 3, false});
        QVERIFY(Dienste::hole<WegTeilen>().laeuftFuer(QStringLiteral("710-null")));
        QVERIFY(!Dienste::hole<WegTeilen>().laeuftFuer(QStringLiteral("711-null")));
        QSignalSpy geaendert(&Dienste::hole<WegTeilen>(), &WegTeilen::geaendert);
        abwarten(Dienste::hole<WegTeilen>().beenden({.server = false}));
        QVERIFY(ruhe());
        QVERIFY(koerper().isEmpty());
        QCOMPARE(geaendert.size(), 1);
        QVERIFY(!Dienste::hole<WegTeilen>().laeuftFuer(QStringLiteral("710-null")));
    }

    void ortDienstAb_data()
    {
        QTest::addColumn<QStringList>("plaetze");
        QTest::addColumn<QString>("methode");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("oeffentlich");
        QTest::newRow("nur teilen") << QStringList{"teilen"} << "beenden" << QString() << QString();
        QTest::newRow("ghidare bleibt") << QStringList{"teilen", "ghidare"} << "melden"
                                        << "Titel ghidare"
                                        << "Offen ghidare";
        QTest::newRow("anderer bleibt") << QStringList{"x", "teilen", "y"} << "melden"
                                        << "Titel x"
                                        << "Offen x · Offen y";
        QTest::newRow("kein teilen") << QStringList{"ghidare"} << QString() << QString() << QString();
    }
    void ortDienstAb()
    {
        QFETCH(QStringList, plaetze);
        QFETCH(QString, methode);
        QFETCH(QString, titel);
        QFETCH(QString, oeffentlich);
        OrtDienst& d = Dienste::hole<OrtDienst>();
        d.m_plaetze.clear();
        for (const QString& p : plaetze)
            d.m_plaetze.append({p, OrtMeldung{QStringLiteral("Titel ") + p, QStringLiteral("Text ") + p,
                                              QStringLiteral("Offen ") + p}});
        abwarten(d.ab());
        if (methode.isEmpty()) {
            QVERIFY(m_kanal->aufrufe().isEmpty());
            return;
        }
        QCOMPARE(m_kanal->aufrufe().size(), 1);
        QCOMPARE(m_kanal->aufrufe()[0].first, methode);
        const QVariantMap a = m_kanal->aufrufe()[0].second;
        if (methode == QLatin1String("beenden")) {
            QVERIFY(a.isEmpty());
            return;
        }
        QCOMPARE(a.value("titel").toString(), titel);
        QCOMPARE(a.value("text").toString(), QString(titel).replace("Titel", "Text"));
        QCOMPARE(a.value("laut"), QVariant(false));
        QCOMPARE(a.value("oeffentlich").toString(), oeffentlich);
    }

    void oeffentlichReihe()
    {
        OrtDienst& d = Dienste::hole<OrtDienst>();
        d.m_plaetze = {{"x", OrtMeldung{"", "", "A"}},
                       {"teilen", OrtMeldung{"", "", "B"}},
                       {"ghidare", OrtMeldung{"", "", "A"}},
                       {"y", OrtMeldung{"", "", ""}}};
        QCOMPARE(d._oeffentlich(), QStringLiteral("A · B"));
        QCOMPARE(d._erster(), std::optional<QString>(QStringLiteral("ghidare")));
    }

    // The desktop's side answers false; without any side the call fails quietly.
    void kanal()
    {
        m_kanal.reset();
        QCOMPARE(abwarten(Dienste::hole<OrtDienst>()._rufen(QStringLiteral("melden"), {})), false);
        Methodenkanal::setzen(OrtKanal::name, nullptr);
        QCOMPARE(abwarten(Dienste::hole<OrtDienst>()._rufen(QStringLiteral("beenden"), {})), false);
        m_kanal = std::make_unique<FakeOrtKanal>();
        QCOMPARE(abwarten(Dienste::hole<OrtDienst>()._rufen(QStringLiteral("melden"), {})), true);
        m_kanal->setzeAntwort(false);
        QCOMPARE(abwarten(Dienste::hole<OrtDienst>()._rufen(QStringLiteral("melden"), {})), false);
    }

    void bilder()
    {
        kasten(Termin::ausJson(terminJsonUnterwegsichkasten(720, Json{{"frage_offen", true}})));
        kasten(Termin::ausJson(terminJsonUnterwegsichkasten(721, Json{{"antwort", "spaeter"}})));
        UnterwegsIchKasten* f =
            kasten(Termin::ausJson(terminJsonUnterwegsichkasten(722, Json{{"frage_offen", false}})));
        m_antwort = TestServer::Antwort::json(R"({"success":false})");
        QVERIFY(klicken(f, "unterwegs-ich-2"));
        QVERIFY(ruhe());
        for (const bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            QVERIFY(warteschlangeAbarbeiten());
            QVERIFY(
                bildSpeichern(m_fenster.get(), QStringLiteral("unterwegs-ich-%1.png").arg(dunkel ? "dunkel" : "hell")));
        }
    }
};

QTEST_MAIN(TestUnterwegsIchKasten)
#include "test_unterwegsichkasten.moc"
