#include "ApiTestUmgebung.h"
#include "AppTexte.h"
#include "Bildschirmfoto.h"
#include "DebugMitschrift.h"
#include "FakeToasts.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "widgets/termine/TerminJetzt.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/termine/AlleinFrage.h"
#include "services/termine/AlleinFrageBeantwortet.h"
#include "services/termine/TerminService.h"
#include "toolkit/Animation.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "widgets/termine/AlleinFrageFenster.h"
#include "widgets/termine/AlleinFrageKasten.h"
#include "widgets/termine/AuswahlZeile.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kListe = QStringLiteral("/api/termine/my_termine.php");
const QString kAntwort = QStringLiteral("/api/termin_allein/mitglied.php");
using norvana::test::termine::kJetzt;

// An appointment of today at 8:00 without a companion that the server asked about.
Json frage(qint64 id, const QString& titel = QStringLiteral("Hausarzt Dr. Brandt"))
{
    return Json{{"id", id},
                {"title", json::s(titel)},
                {"termin_date", "2026-03-02 08:00:00"},
                {"duration_minutes", 30},
                {"created_by", 12},
                {"status", "scheduled"},
                {"feedback_status", "offen"},
                {"mitglied_gefragt_am", "2026-03-02 09:00:00"},
                {"braucht_mich", false}};
}

Termin termin(qint64 id)
{
    return Termin::ausJson(frage(id));
}

QCoro::Task<bool> bisEnde(QCoro::Task<> t)
{
    co_await t;
    co_return true;
}

} // namespace

class TestAlleinFrage : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    test::FakeToasts m_toasts;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QVBoxLayout* m_seite = nullptr;
    QList<Json> m_termine;
    TestServer::Antwort m_antwort = TestServer::Antwort::json(
        R"({"success":true,"feedback_status":"wahrgenommen","markiert_weg":"app","markiert_am":"2026-03-02 10:00:00"})");

    bool ruhe() { return m_u->ruheAbwarten(); }
    template <typename T = QWidget>
    T* finde(const QString& name) const
    {
        return m_nav->findChild<T*>(name);
    }
    bool klicken(const QString& name)
    {
        auto* w = finde<QAbstractButton>(name);
        if (!w || !w->isVisible() || !w->isEnabled()) {
            qWarning() << "not clickable:" << name;
            return false;
        }
        QTest::mouseClick(w, Qt::LeftButton);
        return warteschlangeAbarbeiten();
    }
    QList<Json> antworten() const
    {
        QList<Json> koerper;
        for (const TestServer::Anfrage& a : m_u->server().anfragenAn(kAntwort))
            koerper << json::parsen(a.body).value_or(Json());
        return koerper;
    }
    bool dialogOffen() const { return m_nav->current() && m_nav->current()->objectName() == "allein-fenster"; }
    // A box alone on the first page, as the calendar cards hold it.
    AlleinFrageKasten* kastenAufSeite(qint64 id, int* fertig, std::optional<QString> kind = std::nullopt)
    {
        auto* k = new AlleinFrageKasten(termin(id), std::move(kind), [fertig]() -> QCoro::Task<> {
            ++*fertig;
            co_return;
        });
        m_seite->insertWidget(m_seite->count() - 1, k);
        k->show();
        return k;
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
        Dienste::setze<TerminService>(std::make_shared<TerminService>(&m_u->api(), &m_u->geraete()));
        auto meldungen = std::make_shared<NotificationService>(&m_toasts);
        abwarten(meldungen->initialize());
        Dienste::setze<NotificationService>(meldungen);
        m_termine = {frage(50)};
        m_antwort = TestServer::Antwort::json(R"({"success":true,"feedback_status":"wahrgenommen",)"
                                              R"("markiert_weg":"app","markiert_am":"2026-03-02 10:00:00"})");
        m_u->server().antworteMit(QStringLiteral("GET"), kListe, [this](const TestServer::Anfrage&) {
            Json liste = Json::array();
            for (const Json& t : m_termine)
                liste.push_back(t);
            return TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"termine", liste}}));
        });
        m_u->server().antworteMit(QStringLiteral("POST"), kAntwort,
                                  [this](const TestServer::Anfrage&) { return m_antwort; });
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(600, 900);
        m_nav = new Navigator(m_fenster.get());
        m_nav->resize(600, 900);
        auto* wurzel = new QWidget;
        m_seite = new QVBoxLayout(wurzel);
        m_seite->addStretch(1);
        m_nav->setRoot(wurzel);
        m_fenster->show();
    }
    void cleanup()
    {
        if (m_nav)
            QVERIFY(ruhe());
        m_fenster.reset();
        m_nav = nullptr;
        Dienste::setze<TerminService>(nullptr);
        Dienste::setze<NotificationService>(nullptr);
        m_u.reset();
        themaSetzen(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void symbole()
    {
        for (const char* name :
             {"help", "check", "close", "check_circle", "cancel", "radio_button_checked", "radio_button_unchecked"})
            QVERIFY2(MaterialIcons::bekannt(QString::fromLatin1(name)), name);
    }

    void frageZeigen_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("zeigen");
        QTest::newRow("heute, gefragt") << QString() << QString() << true;
        QTest::newRow("gestern") << "termin_date"
                                 << "2026-03-01 14:00:00" << false;
        QTest::newRow("morgen") << "termin_date"
                                << "2026-03-03 08:00:00" << false;
        QTest::newRow("heute spaet") << "termin_date"
                                     << "2026-03-02 23:30:00" << true;
        QTest::newRow("begleitet") << "braucht_mich"
                                   << "true" << false;
        QTest::newRow("abgesagt") << "status"
                                  << "cancelled" << false;
        QTest::newRow("wahrgenommen") << "feedback_status"
                                      << "wahrgenommen" << false;
        QTest::newRow("nicht gefragt") << "mitglied_gefragt_am"
                                       << "" << false;
    }
    void frageZeigen()
    {
        QFETCH(QString, feld);
        QFETCH(QString, wert);
        QFETCH(bool, zeigen);
        Json t = frage(60);
        if (feld == QLatin1String("braucht_mich"))
            t[feld.toStdString()] = true;
        else if (wert.isEmpty() && !feld.isEmpty())
            t.erase(feld.toStdString());
        else if (!feld.isEmpty())
            t[feld.toStdString()] = json::s(wert);
        QCOMPARE(alleinFrageZeigen(Termin::ausJson(t), kJetzt), zeigen);
    }

    void ergebnisText_data()
    {
        QTest::addColumn<QDateTime>("am");
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("da");
        QTest::addColumn<QString>("text");
        QTest::newRow("gleicher Tag") << QDateTime(QDate(2026, 3, 2), QTime(9, 5)) << "sms" << QString() << true
                                      << "Sie waren beim Termin · Antwort per SMS, 09:05";
        QTest::newRow("spaeterer Tag") << QDateTime(QDate(2026, 3, 4), QTime(18, 30)) << "app" << QString() << false
                                       << "Sie waren nicht beim Termin · Antwort in der App, 04.03. 18:30";
        QTest::newRow("Kind per Link") << QDateTime(QDate(2026, 3, 2), QTime(11, 0)) << "link"
                                       << "Lena" << true << "Lena war beim Termin · Antwort über den Link, 11:00";
        QTest::newRow("fremder Weg") << QDateTime(QDate(2026, 3, 2), QTime(11, 0)) << "fax"
                                     << "Lena" << false << "Lena war nicht beim Termin";
        QTest::newRow("ohne Zeit") << QDateTime() << "mail" << QString() << true << "Sie waren beim Termin";
    }
    void ergebnisText()
    {
        QFETCH(QDateTime, am);
        QFETCH(QString, weg);
        QFETCH(QString, kind);
        QFETCH(bool, da);
        QFETCH(QString, text);
        const std::optional<QDateTime> markiert = am.isValid() ? std::optional<QDateTime>(am) : std::nullopt;
        const std::optional<QString> name = kind.isEmpty() ? std::nullopt : std::optional<QString>(kind);
        QCOMPARE(alleinErgebnisText(texte(), markiert, name, QDateTime(QDate(2026, 3, 2), QTime(8, 0)), da, weg), text);
    }

    // Two calls while the list still loads: one request, one dialog, one run.
    void zweiAufrufeEinLauf()
    {
        Laufend<bool> erst(bisEnde(AlleinFrageFenster::zeigenFallsNoetig(m_nav, QStringLiteral("M10001"))));
        const auto lauf = AlleinFrageFenster::laufend();
        QVERIFY(lauf);
        Laufend<bool> zweit(bisEnde(AlleinFrageFenster::zeigenFallsNoetig(m_nav, QStringLiteral("M10001"))));
        QVERIFY(AlleinFrageFenster::laufend() == lauf);
        QVERIFY(bisWahr([&] { return dialogOffen(); }));
        QVERIFY(ruhe());
        QCOMPARE(m_u->server().anfragenAn(kListe).size(), 1);
        const TestServer::Anfrage a = m_u->server().anfragenAn(kListe).first();
        QCOMPARE(a.query.queryItemValue("filter"), QStringLiteral("upcoming"));
        QCOMPARE(a.query.queryItemValue("from"), QStringLiteral("2026-03-02"));
        QCOMPARE(a.query.queryItemValue("to"), QStringLiteral("2026-03-02"));
        QVERIFY(dialogOffen());
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(!erst.fertig() && !zweit.fertig());
        QVERIFY(klicken(QStringLiteral("allein-fenster-schliessen")));
        QVERIFY(erst.abwarten() && zweit.abwarten());
        QVERIFY(!AlleinFrageFenster::laufend());
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(antworten().size(), 0);
    }

    // Only today's open question of an unaccompanied appointment the server asked about shows.
    void nurOffeneFragenVonHeute()
    {
        Json gestern = frage(51), begleitet = frage(52), abgesagt = frage(53), entschieden = frage(54),
             ungefragt = frage(55);
        gestern["termin_date"] = "2026-03-01 08:00:00";
        begleitet["braucht_mich"] = true;
        abgesagt["status"] = "cancelled";
        entschieden["feedback_status"] = "wahrgenommen";
        ungefragt.erase("mitglied_gefragt_am");
        m_termine = {gestern, begleitet, frage(56, QStringLiteral("Bürgeramt")), abgesagt, entschieden, ungefragt};
        Laufend<bool> lauf(bisEnde(AlleinFrageFenster::zeigenFallsNoetig(m_nav, QStringLiteral("M10001"))));
        QVERIFY(bisWahr([&] { return dialogOffen(); }));
        const QList<AlleinFrageKasten*> kaesten = m_nav->current()->findChildren<AlleinFrageKasten*>();
        QCOMPARE(kaesten.size(), 1);
        QCOMPARE(kaesten.first()->objectName(), QStringLiteral("allein-fenster-kasten-56-null"));
        QCOMPARE(Fenster::text(finde(QStringLiteral("allein-fenster-zeile-56-null"))),
                 QStringLiteral("08:00 · Bürgeramt"));
        QCOMPARE(m_nav->current()->width() <= 480, true);
        // A tap beside the dialog dismisses it.
        QWidget* daneben = m_nav->childAt(QPoint(5, 5));
        QVERIFY(daneben && daneben != m_nav->current());
        QTest::mouseClick(daneben, Qt::LeftButton, {}, daneben->mapFrom(m_nav, QPoint(5, 5)));
        QVERIFY(lauf.abwarten());
        QCOMPARE(m_nav->depth(), 1);
    }

    void nichtsFaelligKeinDialog()
    {
        m_termine = {};
        abwarten(AlleinFrageFenster::zeigenFallsNoetig(m_nav, QStringLiteral("M10001")));
        QCOMPARE(m_nav->depth(), 1);
        // A broken appointment ends the run quietly, with the line on the console.
        Json kaputt = frage(57);
        kaputt["id"] = "x";
        m_termine = {kaputt};
        DebugMitschrift mitschrift;
        abwarten(AlleinFrageFenster::zeigenFallsNoetig(m_nav, QStringLiteral("M10001")));
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(mitschrift.mit(QStringLiteral("[AlleinFrageFenster] ")).size(), 1);
        QVERIFY(!AlleinFrageFenster::laufend());
    }

    // The only question answered: thanks for 4 s in the success colour, the
    // counter up by 1, the notice removed, the dialog gone 1.2 s later.
    void einzigeFrageBeantwortet()
    {
        const int vorher = alleinFrageBeantwortet().wert();
        Laufend<bool> lauf(bisEnde(AlleinFrageFenster::zeigenFallsNoetig(m_nav, QStringLiteral("M10001"))));
        QVERIFY(bisWahr([&] { return dialogOffen(); }));
        themaSetzen(false);
        QVERIFY(bildSpeichern(m_nav, QStringLiteral("allein-fenster-hell.png")));
        themaSetzen(true);
        QVERIFY(bildSpeichern(m_nav, QStringLiteral("allein-fenster-dunkel.png")));
        themaSetzen(false);
        auto* ja = finde<Knopf>(QStringLiteral("allein-ja-50-null"));
        QCOMPARE(ja->text(), texte().alleinJa());
        QCOMPARE(finde<Knopf>(QStringLiteral("allein-nein-50-null"))->text(), texte().qtNein());
        QCOMPARE(Fenster::text(finde(QStringLiteral("allein-frage"))), texte().alleinFrage());
        DebugMitschrift mitschrift;
        QVERIFY(klicken(QStringLiteral("allein-ja-50-null")));
        QVERIFY(bisWahr([&] { return finde(QStringLiteral("allein-ergebnis-50-null")) != nullptr; }));
        QCOMPARE(antworten().size(), 1);
        QCOMPARE(jsonText(antworten().first()), QByteArray(R"({"action":"antworten","termin_id":50,"antwort":1})"));
        QCOMPARE(m_nav->snackBars()->aktuellerText(), texte().alleinDanke());
        QCOMPARE(alleinFrageBeantwortet().wert(), vorher + 1);
        QCOMPARE(mitschrift.mit(QStringLiteral("[Notification] terminFrageEntfernen")).size(), 1);
        auto* zeile = finde<AlleinErgebnisZeile>(QStringLiteral("allein-ergebnis-50-null"));
        QVERIFY(zeile && zeile->isVisible() && zeile->wahrgenommen());
        QCOMPARE(zeile->text(), QStringLiteral("Sie waren beim Termin · Antwort in der App, 10:00"));
        QVERIFY(bildSpeichern(m_nav, QStringLiteral("allein-fenster-beantwortet.png")));
        m_u->uhr().vorspulen(1199);
        QVERIFY(dialogOffen());
        m_u->uhr().vorspulen(1);
        QVERIFY(lauf.abwarten());
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(m_nav->snackBars()->aktuellerText(), texte().alleinDanke());
        m_u->uhr().vorspulen(2800);
        QVERIFY(m_nav->snackBars()->aktuellerText().isEmpty());
    }

    // The question opens by itself after sign-in: the focus is on its first answer, with
    // the ring, not on the close button above it.
    void oeffnetAufDerErstenAntwort()
    {
        Fokusring::setzeEingabe(Fokusring::Eingabe::keine);
        m_nav->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_nav->window()));
        Laufend<bool> lauf(bisEnde(AlleinFrageFenster::zeigenFallsNoetig(m_nav, QStringLiteral("M10001"))));
        QVERIFY(bisWahr([&] { return dialogOffen(); }));
        QWidget* ja = finde(QStringLiteral("allein-ja-50-null"));
        QVERIFY(bisWahr([&] { return QApplication::focusWidget() == ja; }));
        QVERIFY(Fokusring::sichtbar(ja));
        QVERIFY(klicken(QStringLiteral("allein-fenster-schliessen")));
        QVERIFY(lauf.abwarten());
    }

    void zweiFragenBleibtOffen()
    {
        m_termine = {frage(61), frage(62, QStringLiteral("Bürgeramt"))};
        const int vorher = alleinFrageBeantwortet().wert();
        Laufend<bool> lauf(bisEnde(AlleinFrageFenster::zeigenFallsNoetig(m_nav, QStringLiteral("M10001"))));
        QVERIFY(bisWahr([&] { return dialogOffen(); }));
        QVERIFY(klicken(QStringLiteral("allein-ja-61-null")));
        QVERIFY(bisWahr([&] { return alleinFrageBeantwortet().wert() == vorher + 1; }));
        m_u->uhr().vorspulen(5000);
        QVERIFY(dialogOffen());
        QVERIFY(!lauf.fertig());
        QVERIFY(klicken(QStringLiteral("allein-ja-62-null")));
        QVERIFY(bisWahr([&] { return alleinFrageBeantwortet().wert() == vorher + 2; }));
        m_u->uhr().vorspulen(1200);
        QVERIFY(lauf.abwarten());
        QCOMPARE(m_nav->depth(), 1);
    }

    // What each answer outcome does to the box, the counter and the snack bar.
    void ausgaenge_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("zeigt"); // "weg", "zeile" or "frage"
        QTest::addColumn<QString>("text");  // of the result line or the snack bar
        QTest::addColumn<int>("fertig");
        QTest::newRow("nicht gefragt") << 409 << QByteArray(R"({"success":false,"fehler":"nicht_gefragt"})") << "weg"
                                       << QString() << 1;
        QTest::newRow("abgelaufen") << 409 << QByteArray(R"({"success":false,"fehler":"abgelaufen"})") << "weg"
                                    << QString() << 1;
        QTest::newRow("fremd") << 403 << QByteArray(R"({"success":false})") << "weg" << QString() << 1;
        QTest::newRow("schon entschieden")
            << 409
            << QByteArray(R"({"success":false,"fehler":"schon_entschieden","feedback_status":"nicht_wahrgenommen"})")
            << "zeile"
            << "Sie waren nicht beim Termin" << 1;
        QTest::newRow("schon entschieden ohne Stand")
            << 409 << QByteArray(R"({"success":false,"fehler":"schon_entschieden"})") << "frage"
            << "Diese Frage ist schon beantwortet." << 1;
        QTest::newRow("Serverfehler") << 500 << QByteArray("{}") << "frage" << texte().errorConnection() << 0;
        QTest::newRow("ohne success") << 200 << QByteArray(R"({"success":"ja"})") << "frage"
                                      << texte().errorConnection() << 0;
    }
    void ausgaenge()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, zeigt);
        QFETCH(QString, text);
        QFETCH(int, fertig);
        static qint64 id = 70;
        ++id;
        const QString k = QStringLiteral("%1-null").arg(id);
        m_antwort = TestServer::Antwort::json(body, status);
        int fertigGerufen = 0, zweiteGerufen = 0;
        AlleinFrageKasten* kasten = kastenAufSeite(id, &fertigGerufen);
        // The same appointment in a second place (a calendar card).
        AlleinFrageKasten* zweiter = kastenAufSeite(id, &zweiteGerufen);
        const int vorher = alleinFrageBeantwortet().wert();
        QVERIFY(klicken(QStringLiteral("allein-ja-") + k));
        QVERIFY(bisWahr([&] { return antworten().size() == 1 && !kasten->beschaeftigt(); }));
        QVERIFY(ruhe());
        QCOMPARE(fertigGerufen, fertig);
        QCOMPARE(alleinFrageBeantwortet().wert(), vorher);
        QVERIFY(!kasten->beschaeftigt());
        auto* frageKasten = kasten->findChild<QWidget*>(QStringLiteral("allein-frage-kasten-") + k);
        auto* zweiterKasten = zweiter->findChild<QWidget*>(QStringLiteral("allein-frage-kasten-") + k);
        if (zeigt == QLatin1String("weg")) {
            QVERIFY(!frageKasten->isVisible() && !zweiterKasten->isVisible());
            QCOMPARE(kasten->height(), 0);
            QVERIFY(alleinNichtFuerMich().enthaelt(k));
            QVERIFY(!alleinFrageZeigen(termin(id), kJetzt));
            QVERIFY(m_nav->snackBars()->aktuellerText().isEmpty());
        } else if (zeigt == QLatin1String("zeile")) {
            auto* zeile = kasten->findChild<AlleinErgebnisZeile*>(QStringLiteral("allein-ergebnis-") + k);
            QVERIFY(zeile && zeile->isVisible() && !zeile->wahrgenommen());
            QCOMPARE(zeile->text(), text);
            QVERIFY(!frageKasten->isVisible());
            QCOMPARE(m_nav->snackBars()->aktuellerText(), texte().alleinSchonBeantwortet());
        } else {
            QVERIFY(frageKasten->isVisible());
            QVERIFY(kasten->findChild<Knopf*>(QStringLiteral("allein-ja-") + k)->isEnabled());
            QCOMPARE(m_nav->snackBars()->aktuellerText(), text);
            QVERIFY(!alleinNichtFuerMich().enthaelt(k));
        }
        QCOMPARE(zweiteGerufen, 0);
    }

    // The box is busy while its answer is on its way: buttons off, progress bar on.
    void beschaeftigtWaehrendDerAntwort()
    {
        int fertig = 0;
        AlleinFrageKasten* kasten = kastenAufSeite(90, &fertig, QStringLiteral("Lena"));
        QCOMPARE(Fenster::text(kasten->findChild<QWidget*>(QStringLiteral("allein-frage"))),
                 texte().alleinFrageKind(QStringLiteral("Lena")));
        QCOMPARE(kasten->findChild<Knopf*>(QStringLiteral("allein-ja-90-null"))->text(), texte().qtJa());
        QTest::mouseClick(finde<Knopf>(QStringLiteral("allein-ja-90-null")), Qt::LeftButton);
        QVERIFY(kasten->beschaeftigt());
        QVERIFY(!finde<Knopf>(QStringLiteral("allein-ja-90-null"))->isEnabled());
        QVERIFY(!finde<Knopf>(QStringLiteral("allein-nein-90-null"))->isEnabled());
        QVERIFY(finde(QStringLiteral("allein-laedt-90-null"))->isVisible());
        // A second tap sends nothing.
        kasten->_senden(1);
        QVERIFY(bisWahr([&] { return antworten().size() == 1 && !kasten->beschaeftigt(); }));
        QCOMPARE(antworten().size(), 1);
        QCOMPARE(fertig, 1);
        QVERIFY(!kasten->beschaeftigt());
        QVERIFY(!finde(QStringLiteral("allein-laedt-90-null"))->isVisible());
        QCOMPARE(kasten->findChild<AlleinErgebnisZeile*>()->text(),
                 QStringLiteral("Lena war beim Termin · Antwort in der App, 10:00"));
    }

    // The reason sheet: what each way through it sends.
    void grundBlatt_data()
    {
        QTest::addColumn<QStringList>("schritte"); // rows to tap, "text:" to type, "ohne" for the other button
        QTest::addColumn<QByteArray>("gesendet");
        QTest::newRow("Grund")
            << QStringList{"krankheit"}
            << QByteArray(R"({"action":"antworten","termin_id":%1,"antwort":2,"grund":"krankheit","grund_text":null})");
        QTest::newRow("sonstiges mit Notiz")
            << QStringList{"sonstiges", "text:  Bus fiel aus  "}
            << QByteArray(
                   R"({"action":"antworten","termin_id":%1,"antwort":2,"grund":"sonstiges","grund_text":"Bus fiel aus"})");
        QTest::newRow("sonstiges mit Leerzeichen")
            << QStringList{"sonstiges", "text:    "}
            << QByteArray(R"({"action":"antworten","termin_id":%1,"antwort":2,"grund":"sonstiges","grund_text":null})");
        QTest::newRow("Notiz, dann anderer Grund")
            << QStringList{"sonstiges", "text:Bus", "angst"}
            << QByteArray(R"({"action":"antworten","termin_id":%1,"antwort":2,"grund":"angst","grund_text":null})");
        QTest::newRow("ohne Grund")
            << QStringList{"vergessen", "ohne"}
            << QByteArray(R"({"action":"antworten","termin_id":%1,"antwort":2,"grund":null,"grund_text":null})");
    }
    void grundBlatt()
    {
        QFETCH(QStringList, schritte);
        QFETCH(QByteArray, gesendet);
        static qint64 id = 100;
        ++id;
        const QString k = QStringLiteral("%1-null").arg(id);
        m_antwort = TestServer::Antwort::json(R"({"success":true})");
        int fertig = 0;
        kastenAufSeite(id, &fertig);
        QVERIFY(klicken(QStringLiteral("allein-nein-") + k));
        QCOMPARE(m_nav->current()->objectName(), QStringLiteral("allein-grund-blatt"));
        QWidget* blatt = m_nav->current();
        auto* senden = blatt->findChild<Knopf*>(QStringLiteral("allein-grund-senden"));
        auto* notiz = blatt->findChild<QWidget*>(QStringLiteral("allein-grund-text"));
        QVERIFY(!senden->isEnabled());
        QVERIFY(!notiz->isVisible());
        QCOMPARE(blatt->findChildren<AuswahlZeile*>().size(), 10);
        bool ohne = false;
        for (const QString& s : schritte) {
            if (s == QLatin1String("ohne")) {
                ohne = true;
            } else if (s.startsWith(QLatin1String("text:"))) {
                auto* e = blatt->findChild<QPlainTextEdit*>(QStringLiteral("allein-grund-text"));
                QVERIFY(e && e->isVisible());
                e->setFocus();
                QTest::keyClicks(e, s.mid(5));
            } else {
                QVERIFY(klicken(QStringLiteral("allein-grund-") + s));
                QVERIFY(blatt->findChild<AuswahlZeile*>(QStringLiteral("allein-grund-") + s)->gewaehlt());
                QCOMPARE(notiz->isVisible(), s == QLatin1String("sonstiges"));
                QVERIFY(senden->isEnabled());
            }
        }
        if (id == 102) {
            QVERIFY(bildSpeichern(m_nav, QStringLiteral("allein-grund-blatt-hell.png")));
            themaSetzen(true);
            QVERIFY(bildSpeichern(m_nav, QStringLiteral("allein-grund-blatt-dunkel.png")));
            themaSetzen(false);
        }
        QVERIFY(klicken(ohne ? QStringLiteral("allein-ohne-grund") : QStringLiteral("allein-grund-senden")));
        QVERIFY(bisWahr([&] { return fertig == 1; }));
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(antworten().size(), 1);
        QCOMPARE(jsonText(antworten().first()), QString::fromLatin1(gesendet).arg(id).toUtf8());
        QCOMPARE(fertig, 1);
        QVERIFY(finde<AlleinErgebnisZeile>(QStringLiteral("allein-ergebnis-") + k));
    }

    // Dismissing the sheet sends nothing; the note takes 300 characters at most and counts them.
    void grundBlattVerworfenUndNotizGrenze()
    {
        int fertig = 0;
        kastenAufSeite(120, &fertig);
        QVERIFY(klicken(QStringLiteral("allein-nein-120-null")));
        QWidget* blatt = m_nav->current();
        QVERIFY2(Fenster::texte(blatt).contains(QStringLiteral("Hausarzt Dr. Brandt · Mo., 2.3., 08:00 – 08:30")),
                 qPrintable(Fenster::texte(blatt).join(QLatin1Char('|'))));
        QVERIFY(klicken(QStringLiteral("allein-grund-sonstiges")));
        auto* e = blatt->findChild<QPlainTextEdit*>(QStringLiteral("allein-grund-text"));
        e->setPlainText(QString(305, QLatin1Char('a')));
        QCOMPARE(e->toPlainText().size(), 300);
        QVERIFY(Fenster::texte(blatt).contains(QStringLiteral("300/300")));
        // Accessibility: each row a radio button with its state, in a grouping.
        auto* zeile = blatt->findChild<AuswahlZeile*>(QStringLiteral("allein-grund-sonstiges"));
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(zeile);
        QVERIFY(zugang);
        QCOMPARE(zugang->role(), QAccessible::RadioButton);
        QVERIFY(zugang->state().checkable && zugang->state().checked);
        QAccessibleInterface* anderer = QAccessible::queryAccessibleInterface(
            blatt->findChild<AuswahlZeile*>(QStringLiteral("allein-grund-angst")));
        QVERIFY(!anderer->state().checked);
        QCOMPARE(zugang->parent()->role(), QAccessible::Grouping);
        QVERIFY(m_nav->pop());
        QVERIFY(ruhe());
        QCOMPARE(antworten().size(), 0);
        QCOMPARE(fertig, 0);
        QVERIFY(finde(QStringLiteral("allein-frage-kasten-120-null"))->isVisible());
    }
};

QTEST_MAIN(TestAlleinFrage)
#include "test_alleinfrage.moc"
