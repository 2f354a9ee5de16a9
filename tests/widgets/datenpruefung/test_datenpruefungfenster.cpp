#include "ApiTestUmgebung.h"
#include "Tastaturweg.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "DebugMitschrift.h"
#include "FakeToasts.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/datenpruefung/DatenPruefungService.h"
#include "toolkit/Animation.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/TextFeld.h"
#include "toolkit/ZeilenListe.h"
#include "widgets/datenpruefung/DatenPruefungDialog.h"
#include "widgets/datenpruefung/DatenPruefungFenster.h"
#include "widgets/datenpruefung/DatenPruefungListe.h"
#include "widgets/termine/AuswahlZeile.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kPfad = QStringLiteral("/api/daten_pruefung/mitglied.php");

Json texteDatenpruefungfenster()
{
    return Json{{"titel", "Ihre Daten prüfen"},
                {"bitte", "Bitte prüfen Sie Ihre gespeicherten Angaben."},
                {"ablauf", "Wir fragen nacheinander nach jedem Wert."},
                {"los", "Los geht's"},
                {"spaeter", "Später"},
                {"speichern", "Speichern"},
                {"zurueck", "Zurück"},
                {"fehler", "Das hat nicht geklappt."},
                {"suchen", "Suchen"},
                {"keine_treffer", "Nichts gefunden."},
                {"spaeter_info", "Sie finden die Prüfung später wieder."}};
}

Json schritt(const char* id, int nr = 1, int von = 4)
{
    return Json{{"id", id},
                {"nr", nr},
                {"von", von},
                {"fortschritt", "Schritt " + std::to_string(nr) + " von " + std::to_string(von)},
                {"frage", "Stimmt Ihre E-Mail-Adresse noch?"},
                {"wert", "max@beispiel.de"},
                {"ja", "Ja, stimmt"},
                {"nein", "Ändern"},
                {"zurueck_moeglich", true},
                {"eingabe", Json{{"typ", "email"}, {"etikett", "E-Mail"}, {"wert", "max@beispiel.de"}}}};
}

Json codeTeil(int warten = 0, bool eingabe = true)
{
    return Json{{"kanal", "email"},
                {"ziel", "neu@beispiel.de"},
                {"text", "Wir haben einen Code an neu@beispiel.de geschickt."},
                {"etikett", "Code"},
                {"knopf", "Bestätigen"},
                {"erneut", "Neuen Code senden"},
                {"andere", "Andere Adresse"},
                {"warten_sekunden", warten},
                {"eingabe", eingabe}};
}

Json anfrage(Json s, bool begonnen = false)
{
    Json a{{"id", 7}, {"richtung", "ltr"}, {"begonnen", begonnen}, {"texte", texteDatenpruefungfenster()}};
    if (!s.is_null())
        a["schritt"] = std::move(s);
    return a;
}

Json fertig()
{
    return Json{
        {"titel", "Danke!"},
        {"text", "Ihre Daten sind jetzt aktuell."},
        {"liste_titel", "Geändert"},
        {"aenderungen", Json::array({Json{{"feld", "E-Mail"}, {"alt", "max@beispiel.de"}, {"neu", "neu@beispiel.de"}},
                                     Json{{"feld", "Telefon"}, {"alt", "  "}, {"neu", "+49 30 1234"}}})},
        {"schliessen", "Schließen"}};
}

DatenPruefungAnfrage gelesen(const Json& j)
{
    return *DatenPruefungAnfrage::ausJson(&j);
}

QCoro::Task<bool> bisEnde(QCoro::Task<> t)
{
    co_await t;
    co_return true;
}

} // namespace

class TestDatenPruefungFenster : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    test::FakeToasts m_toasts;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    // What the server answers per action; "offen" defaults to nothing open.
    QHash<QString, std::function<TestServer::Antwort(const Json&)>> m_antworten;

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
            qWarning() << "not clickable:" << name << bool(w) << (w && w->isVisible()) << (w && w->isEnabled());
            return false;
        }
        QTest::mouseClick(w, Qt::LeftButton);
        return warteschlangeAbarbeiten();
    }
    QList<Json> gesendet(const char* aktion) const
    {
        QList<Json> koerper;
        for (const TestServer::Anfrage& a : m_u->server().anfragenAn(kPfad)) {
            Json j = json::parsen(a.body).value_or(Json());
            if (j.value("action", std::string()) == aktion)
                koerper << j;
        }
        return koerper;
    }
    void antworte(const QString& aktion, Json body, int status = 200)
    {
        const QByteArray text = json::schreiben(body);
        m_antworten.insert(aktion, [text, status](const Json&) { return TestServer::Antwort::json(text, status); });
    }
    void antworteRoh(const QString& aktion, TestServer::Antwort antwort)
    {
        m_antworten.insert(aktion, [antwort](const Json&) { return antwort; });
    }
    DatenPruefungDialog* dialog() const { return finde<DatenPruefungDialog>(QStringLiteral("daten-pruefung-fenster")); }
    // Opens the dialog directly over the page, as the opener does.
    DatenPruefungDialog* oeffnen(const Json& a)
    {
        auto* d = new DatenPruefungDialog(gelesen(a));
        Route art = Route::dialog(false, QStringLiteral("daten-pruefung-fenster"));
        art.maxBreite = 480;
        m_nav->push(d, art);
        warteschlangeAbarbeiten();
        return d;
    }
    QString text(const QString& name) const { return Fenster::text(finde(name)); }
    // A picture once the layout has settled.
    bool bild(const QString& name)
    {
        warteschlangeAbarbeiten();
        return bildSpeichern(m_nav, name);
    }
    bool sichtbar(const QString& name) const
    {
        QWidget* w = finde(name);
        return w && w->isVisible();
    }
    bool tippen(const QString& name, const QString& text)
    {
        auto* zeile = finde<QLineEdit>(name);
        if (!zeile)
            return false;
        zeile->setFocus();
        QTest::keyClicks(zeile, text);
        return warteschlangeAbarbeiten();
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        qRegisterMetaType<DatenPruefungEnde>();
    }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(vertraueTestAutoritaet());
        QVERIFY(m_u->aufbauen());
        Dienste::setze<DatenPruefungService>(std::make_shared<DatenPruefungService>(&m_u->api(), &m_u->geraete()));
        auto meldungen = std::make_shared<NotificationService>(&m_toasts);
        abwarten(meldungen->initialize());
        Dienste::setze<NotificationService>(meldungen);
        DatenPruefungFenster::setSpaeterGewaehlt(false);
        m_antworten.clear();
        antworte(QStringLiteral("offen"), Json{{"success", true}, {"anfrage", nullptr}});
        m_u->server().antworteMit(QStringLiteral("POST"), kPfad, [this](const TestServer::Anfrage& a) {
            const Json body = json::parsen(a.body).value_or(Json::object());
            const QString aktion = json::q(body.value("action", std::string()));
            if (auto f = m_antworten.value(aktion))
                return f(body);
            return TestServer::Antwort::json(R"({"success":false})", 400);
        });
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(600, 900);
        m_nav = new Navigator(m_fenster.get());
        m_nav->resize(600, 900);
        auto* wurzel = new QWidget;
        new QVBoxLayout(wurzel);
        m_nav->setRoot(wurzel);
        m_fenster->show();
    }
    void cleanup()
    {
        if (m_nav)
            QVERIFY(ruhe());
        m_fenster.reset();
        m_nav = nullptr;
        Dienste::setze<DatenPruefungService>(nullptr);
        Dienste::setze<NotificationService>(nullptr);
        m_u.reset();
        themaSetzen(false);
        DatenPruefungFenster::setSpaeterGewaehlt(false);
    }

    void symbole()
    {
        for (const char* name : {"checklist", "check_circle", "check", "edit", "error_outline", "refresh", "search",
                                 "arrow_forward", "radio_button_checked", "radio_button_unchecked"})
            QVERIFY2(MaterialIcons::bekannt(QString::fromLatin1(name)), name);
    }

    // Later: the member is not asked again until a push resets the flag; the
    // info shows as a snack bar in the request's direction.
    void spaeterFragtNichtMehr()
    {
        Json a = anfrage(schritt("email"));
        a["richtung"] = "rtl";
        antworte(QStringLiteral("offen"), Json{{"success", true}, {"anfrage", a}});
        Laufend<bool> lauf(bisEnde(DatenPruefungFenster::zeigenFallsNoetig(m_nav)));
        QVERIFY(bisWahr([&] { return dialog() != nullptr; }));
        QCOMPARE(dialog()->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(dialog()->ansicht(), DatenPruefungDialog::Ansicht::start);
        QVERIFY(klicken(QStringLiteral("dp-spaeter")));
        QVERIFY(lauf.abwarten());
        QVERIFY(DatenPruefungFenster::spaeterGewaehlt());
        QVERIFY(!DatenPruefungFenster::laufend());
        auto* bar = finde(QStringLiteral("daten-pruefung-spaeter-info"));
        QVERIFY(bar);
        QCOMPARE(m_nav->snackBars()->aktuellerText(), QStringLiteral("Sie finden die Prüfung später wieder."));
        auto* barText = bar->findChild<QLabel*>(QStringLiteral("snackbar-text"));
        QCOMPARE(barText->layoutDirection(), Qt::RightToLeft);
        const int fragen = int(gesendet("offen").size());
        QCOMPARE(fragen, 1);
        abwarten(DatenPruefungFenster::zeigenFallsNoetig(m_nav));
        QVERIFY(ruhe());
        QCOMPARE(gesendet("offen").size(), 1);
        // The push handler resets the flag; the server is asked again.
        DatenPruefungFenster::setSpaeterGewaehlt(false);
        antworte(QStringLiteral("offen"), Json{{"success", true}, {"anfrage", nullptr}});
        abwarten(DatenPruefungFenster::zeigenFallsNoetig(m_nav));
        QCOMPARE(gesendet("offen").size(), 2);
    }

    void zweiAufrufeEinDialog()
    {
        antworte(QStringLiteral("offen"), Json{{"success", true}, {"anfrage", anfrage(schritt("email"))}});
        Laufend<bool> erst(bisEnde(DatenPruefungFenster::zeigenFallsNoetig(m_nav)));
        const auto lauf = DatenPruefungFenster::laufend();
        QVERIFY(lauf);
        Laufend<bool> zweit(bisEnde(DatenPruefungFenster::zeigenFallsNoetig(m_nav)));
        QVERIFY(DatenPruefungFenster::laufend() == lauf);
        QVERIFY(bisWahr([&] { return dialog() != nullptr; }));
        QVERIFY(ruhe());
        QCOMPARE(gesendet("offen").size(), 1);
        QCOMPARE(m_nav->findChildren<DatenPruefungDialog*>().size(), 1);
        QVERIFY(!erst.fertig() && !zweit.fertig());
        QVERIFY(klicken(QStringLiteral("dp-spaeter")));
        QVERIFY(erst.abwarten() && zweit.abwarten());
    }

    void oeffnerEndet_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("entfernt");
        QTest::newRow("nothing open removes the notice") << QByteArray(R"({"success":true,"anfrage":null})") << true;
        QTest::newRow("no key: unknown, notice kept") << QByteArray(R"({"success":true})") << false;
        QTest::newRow("summary only: no dialog")
            << json::schreiben(Json{{"success", true}, {"anfrage", Json{{"id", 7}, {"fertig", fertig()}}}}) << false;
        QTest::newRow("server error") << QByteArray("<html>500</html>") << false;
    }
    void oeffnerEndet()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(bool, entfernt);
        if (antwort.startsWith('<'))
            antworteRoh(QStringLiteral("offen"), TestServer::Antwort::mitTyp(500, "text/html", antwort));
        else
            antworteRoh(QStringLiteral("offen"), TestServer::Antwort::json(antwort));
        DebugMitschrift mitschrift;
        abwarten(DatenPruefungFenster::zeigenFallsNoetig(m_nav));
        QVERIFY(ruhe());
        QVERIFY(!dialog());
        QVERIFY(!DatenPruefungFenster::spaeterGewaehlt());
        QCOMPARE(mitschrift.mit(QStringLiteral("[Notification] datenPruefungEntfernen")).size(), entfernt ? 1 : 0);
    }

    // The check closes with the summary's button and removes the notice.
    void ganzerWeg()
    {
        antworte(QStringLiteral("offen"), Json{{"success", true}, {"anfrage", anfrage(schritt("email"))}});
        Json mitCode = schritt("email");
        mitCode["code"] = codeTeil(0);
        antworte(QStringLiteral("antworten"), Json{{"success", true}, {"anfrage", anfrage(mitCode, true)}});
        Json ende = anfrage(nullptr, true);
        ende["fertig"] = fertig();
        antworte(QStringLiteral("code_pruefen"), Json{{"success", true}, {"anfrage", ende}});
        Laufend<bool> lauf(bisEnde(DatenPruefungFenster::zeigenFallsNoetig(m_nav)));
        QVERIFY(bisWahr([&] { return dialog() != nullptr; }));
        QCOMPARE(text(QStringLiteral("dp-los")), QStringLiteral("Los geht's"));
        QVERIFY(bild(QStringLiteral("daten-pruefung-start-hell.png")));
        QVERIFY(klicken(QStringLiteral("dp-los")));
        QVERIFY(gesendet("antworten").isEmpty());
        QCOMPARE(dialog()->ansicht(), DatenPruefungDialog::Ansicht::frage);
        QVERIFY(sichtbar(QStringLiteral("dp-ja")) && sichtbar(QStringLiteral("dp-nein")));
        QVERIFY(!sichtbar(QStringLiteral("dp-meldung")));
        QVERIFY(bild(QStringLiteral("daten-pruefung-frage-hell.png")));
        themaSetzen(true);
        QVERIFY(bild(QStringLiteral("daten-pruefung-frage-dunkel.png")));
        themaSetzen(false);
        QVERIFY(klicken(QStringLiteral("dp-nein")));
        QCOMPARE(dialog()->ansicht(), DatenPruefungDialog::Ansicht::eingabe);
        QVERIFY(finde(QStringLiteral("dp-eingabe-email")));
        auto* feld = finde<QLineEdit>(QStringLiteral("dp-feld"));
        QCOMPARE(feld->text(), QStringLiteral("max@beispiel.de"));
        // Back keeps what was typed.
        feld->clear();
        QVERIFY(tippen(QStringLiteral("dp-feld"), QStringLiteral(" neu@beispiel.de ")));
        QVERIFY(klicken(QStringLiteral("dp-zurueck")));
        QCOMPARE(dialog()->ansicht(), DatenPruefungDialog::Ansicht::frage);
        QVERIFY(klicken(QStringLiteral("dp-nein")));
        // The change answer fills the input from the step again.
        feld = finde<QLineEdit>(QStringLiteral("dp-feld"));
        feld->clear();
        QVERIFY(tippen(QStringLiteral("dp-feld"), QStringLiteral(" neu@beispiel.de ")));
        QVERIFY(klicken(QStringLiteral("dp-speichern")));
        QVERIFY(bisWahr([&] { return dialog()->ansicht() == DatenPruefungDialog::Ansicht::code; }));
        QCOMPARE(
            jsonText(gesendet("antworten").first()),
            QByteArray(
                R"({"action":"antworten","anfrage_id":7,"schritt":"email","antwort":"neu","wert":"neu@beispiel.de"})"));
        QVERIFY(text(QStringLiteral("dp-code-text"))
                    .contains(QStringLiteral("neu@beispiel.de").replace(u' ', QChar(0xA0))));
        QVERIFY(bild(QStringLiteral("daten-pruefung-code-hell.png")));
        themaSetzen(true);
        QVERIFY(bild(QStringLiteral("daten-pruefung-code-dunkel.png")));
        themaSetzen(false);
        // Five digits keep confirm off; the sixth sends at once.
        QVERIFY(tippen(QStringLiteral("dp-code"), QStringLiteral("12345")));
        QVERIFY(!finde<Knopf>(QStringLiteral("dp-code-ok"))->isEnabled());
        QVERIFY(gesendet("code_pruefen").isEmpty());
        QVERIFY(tippen(QStringLiteral("dp-code"), QStringLiteral("6")));
        QVERIFY(bisWahr([&] { return dialog()->ansicht() == DatenPruefungDialog::Ansicht::fertig; }));
        QCOMPARE(gesendet("code_pruefen").size(), 1);
        QCOMPARE(jsonText(gesendet("code_pruefen").first()),
                 QByteArray(R"({"action":"code_pruefen","anfrage_id":7,"schritt":"email","code":"123456"})"));
        // Summary: a blank old value is a dash, not struck through.
        QCOMPARE(text(QStringLiteral("dp-aenderung-1-alt")), QStringLiteral("—"));
        QVERIFY(!finde<QLabel>(QStringLiteral("dp-aenderung-1-alt"))->font().strikeOut());
        QVERIFY(finde<QLabel>(QStringLiteral("dp-aenderung-0-alt"))->font().strikeOut());
        QVERIFY(!sichtbar(QStringLiteral("dp-spaeter")));
        QVERIFY(bild(QStringLiteral("daten-pruefung-fertig-hell.png")));
        themaSetzen(true);
        QVERIFY(bild(QStringLiteral("daten-pruefung-fertig-dunkel.png")));
        // A theme switch sets the fonts anew and keeps the strike-through.
        QVERIFY(finde<QLabel>(QStringLiteral("dp-aenderung-0-alt"))->font().strikeOut());
        themaSetzen(false);
        DebugMitschrift mitschrift;
        QVERIFY(klicken(QStringLiteral("dp-schliessen")));
        QVERIFY(lauf.abwarten());
        QVERIFY(!DatenPruefungFenster::spaeterGewaehlt());
        QCOMPARE(mitschrift.mit(QStringLiteral("[Notification] datenPruefungEntfernen")).size(), 1);
    }

    // How replies change the dialog.
    void nachAntwort()
    {
        // "begonnen" opens in the step's view.
        oeffnen(anfrage(schritt("email"), true));
        QCOMPARE(dialog()->ansicht(), DatenPruefungDialog::Ansicht::frage);
        QVERIFY(klicken(QStringLiteral("dp-nein")));
        auto* feld = finde<QLineEdit>(QStringLiteral("dp-feld"));
        feld->clear();
        QVERIFY(tippen(QStringLiteral("dp-feld"), QStringLiteral("getippt@beispiel.de")));
        // A transport failure keeps the typed value and shows the request's error text.
        antworteRoh(QStringLiteral("antworten"), TestServer::Antwort::mitTyp(502, "text/html", "<html>502</html>"));
        QVERIFY(klicken(QStringLiteral("dp-speichern")));
        QVERIFY(bisWahr([&] { return !dialog()->sendet(); }));
        QCOMPARE(dialog()->ansicht(), DatenPruefungDialog::Ansicht::eingabe);
        QCOMPARE(finde<QLineEdit>(QStringLiteral("dp-feld"))->text(), QStringLiteral("getippt@beispiel.de"));
        QVERIFY(sichtbar(QStringLiteral("dp-meldung")));
        QCOMPARE(text(QStringLiteral("dp-meldung-text")), QStringLiteral("Das hat nicht geklappt."));
        // A refusal with the same step shows its message.
        antworte(
            QStringLiteral("antworten"),
            Json{{"success", false}, {"meldung", "Adresse ungültig."}, {"anfrage", anfrage(schritt("email"), true)}},
            422);
        QVERIFY(klicken(QStringLiteral("dp-speichern")));
        QVERIFY(
            bisWahr([&] { return text(QStringLiteral("dp-meldung-text")) == QStringLiteral("Adresse ungültig."); }));
        QCOMPARE(dialog()->ansicht(), DatenPruefungDialog::Ansicht::eingabe);
        // "anfrage" null closes with vorbei.
        antworte(QStringLiteral("antworten"), Json{{"success", true}, {"anfrage", nullptr}});
        QVERIFY(klicken(QStringLiteral("dp-speichern")));
        QVERIFY(bisWahr([&] { return dialog() == nullptr; }));
    }

    void codeAntworten()
    {
        Json mitCode = schritt("email");
        mitCode["code"] = codeTeil(0);
        oeffnen(anfrage(mitCode, true));
        QCOMPARE(dialog()->ansicht(), DatenPruefungDialog::Ansicht::code);
        QCOMPARE(text(QStringLiteral("dp-code-erneut")), QStringLiteral("Neuen Code senden"));
        QVERIFY(finde<Knopf>(QStringLiteral("dp-code-erneut"))->isEnabled());
        // "warten": back in the code view with the countdown, the code emptied.
        antworte(QStringLiteral("code_pruefen"),
                 Json{{"success", false},
                      {"fehler", "warten"},
                      {"meldung", "Bitte warten."},
                      {"warten_sekunden", 125},
                      {"anfrage", anfrage(mitCode, true)}},
                 429);
        QVERIFY(tippen(QStringLiteral("dp-code"), QStringLiteral("111111")));
        QVERIFY(bisWahr([&] { return dialog()->warten() == 125; }));
        QCOMPARE(dialog()->ansicht(), DatenPruefungDialog::Ansicht::code);
        QCOMPARE(finde<QLineEdit>(QStringLiteral("dp-code"))->text(), QString());
        QCOMPARE(text(QStringLiteral("dp-code-erneut")), QStringLiteral("Neuen Code senden (2:05)"));
        QVERIFY(!finde<Knopf>(QStringLiteral("dp-code-erneut"))->isEnabled());
        m_u->uhr().vorspulen(1000);
        QCOMPARE(text(QStringLiteral("dp-code-erneut")), QStringLiteral("Neuen Code senden (2:04)"));
        m_u->uhr().vorspulen(124'000);
        QCOMPARE(dialog()->warten(), 0);
        QCOMPARE(text(QStringLiteral("dp-code-erneut")), QStringLiteral("Neuen Code senden"));
        QVERIFY(finde<Knopf>(QStringLiteral("dp-code-erneut"))->isEnabled());
        // A refusal whose step lost its code part moves to the input view.
        antworte(
            QStringLiteral("code_erneut"),
            Json{{"success", false}, {"meldung", "Bitte neu eingeben."}, {"anfrage", anfrage(schritt("email"), true)}},
            409);
        QVERIFY(klicken(QStringLiteral("dp-code-erneut")));
        QVERIFY(bisWahr([&] { return dialog()->ansicht() == DatenPruefungDialog::Ansicht::eingabe; }));
        QCOMPARE(text(QStringLiteral("dp-meldung-text")), QStringLiteral("Bitte neu eingeben."));
        QCOMPARE(gesendet("code_erneut").size(), 1);
    }

    // After a failed send the code stays; the confirm button sends it again.
    void codeBestaetigenNachFehler()
    {
        Json mitCode = schritt("email");
        mitCode["code"] = codeTeil(0);
        oeffnen(anfrage(mitCode, true));
        antworteRoh(QStringLiteral("code_pruefen"), TestServer::Antwort::mitTyp(502, "text/html", "<html>502</html>"));
        QVERIFY(tippen(QStringLiteral("dp-code"), QStringLiteral("123456")));
        QVERIFY(bisWahr([&] { return gesendet("code_pruefen").size() == 1 && !dialog()->sendet(); }));
        QCOMPARE(finde<QLineEdit>(QStringLiteral("dp-code"))->text(), QStringLiteral("123456"));
        QCOMPARE(text(QStringLiteral("dp-meldung-text")), QStringLiteral("Das hat nicht geklappt."));
        Json ende = anfrage(nullptr, true);
        ende["fertig"] = fertig();
        antworte(QStringLiteral("code_pruefen"), Json{{"success", true}, {"anfrage", ende}});
        QVERIFY(klicken(QStringLiteral("dp-code-ok")));
        QVERIFY(bisWahr([&] { return dialog()->ansicht() == DatenPruefungDialog::Ansicht::fertig; }));
        QCOMPARE(gesendet("code_pruefen").size(), 2);
    }

    // A code part the member cannot type: only its messages, resend and other value.
    void codeOhneEingabe()
    {
        Json s = schritt("email");
        s["code"] = codeTeil(0, false);
        s["code"]["meldung"] = "Zu viele Versuche.";
        oeffnen(anfrage(s, true));
        QVERIFY(!finde(QStringLiteral("dp-code")));
        QVERIFY(!finde(QStringLiteral("dp-code-ok")));
        QVERIFY(sichtbar(QStringLiteral("dp-code-meldung")));
        QVERIFY(sichtbar(QStringLiteral("dp-code-erneut")) && sichtbar(QStringLiteral("dp-code-andere")));
        QVERIFY(klicken(QStringLiteral("dp-code-andere")));
        QCOMPARE(dialog()->ansicht(), DatenPruefungDialog::Ansicht::eingabe);
    }

    // The later button closes even while a request runs; its reply is dropped.
    void spaeterWaehrendSenden()
    {
        TestServer::Antwort langsam =
            TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"anfrage", nullptr}}));
        langsam.verzoegerungMs = 300;
        antworteRoh(QStringLiteral("antworten"), langsam);
        oeffnen(anfrage(schritt("email"), true));
        QVERIFY(klicken(QStringLiteral("dp-ja")));
        QVERIFY(dialog()->sendet());
        QVERIFY(!finde<Knopf>(QStringLiteral("dp-ja"))->isEnabled());
        QVERIFY(!finde<Knopf>(QStringLiteral("dp-nein"))->isEnabled());
        QVERIFY(klicken(QStringLiteral("dp-spaeter")));
        QVERIFY(!dialog());
        QVERIFY(bisWahr([&] { return !gesendet("antworten").isEmpty(); }));
        m_u->uhr().vorspulen(300);
        QVERIFY(ruhe());
        QCOMPARE(jsonText(gesendet("antworten").first()),
                 QByteArray(R"({"action":"antworten","anfrage_id":7,"schritt":"email","antwort":"ja"})"));
    }

    // A new step starts at the top; an error on the same step keeps the position.
    void rollPosition()
    {
        m_nav->resize(600, 360);
        Json lang = schritt("email");
        lang["unter"] = std::string(40, 'x') + std::string("\n") + std::string(2000, 'y');
        oeffnen(anfrage(lang, true));
        auto* rolle = dialog()->findChild<QScrollArea*>();
        QVERIFY(rolle && rolle->verticalScrollBar()->maximum() > 0);
        rolle->verticalScrollBar()->setValue(rolle->verticalScrollBar()->maximum());
        const int unten = rolle->verticalScrollBar()->value();
        QVERIFY(unten > 0);
        antworte(QStringLiteral("antworten"),
                 Json{{"success", false}, {"meldung", "Nein."}, {"anfrage", anfrage(lang, true)}}, 422);
        QVERIFY(klicken(QStringLiteral("dp-ja")));
        QVERIFY(bisWahr([&] { return !dialog()->sendet(); }));
        warteschlangeAbarbeiten();
        QVERIFY(rolle->verticalScrollBar()->value() > 0);
        Json weiter = lang;
        weiter["id"] = "telefon";
        antworte(QStringLiteral("antworten"), Json{{"success", true}, {"anfrage", anfrage(weiter, true)}});
        QVERIFY(klicken(QStringLiteral("dp-ja")));
        QVERIFY(bisWahr([&] { return !dialog()->sendet(); }));
        warteschlangeAbarbeiten();
        QCOMPARE(rolle->verticalScrollBar()->value(), 0);
    }

    void fortschritt_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<int>("von");
        QTest::addColumn<double>("wert");
        QTest::newRow("first of four") << 1 << 4 << 0.0;
        QTest::newRow("four of four") << 4 << 4 << 0.75;
        QTest::newRow("no count") << 3 << 0 << 0.0;
        QTest::newRow("beyond the count") << 9 << 4 << 1.0;
    }
    void fortschritt()
    {
        QFETCH(int, nr);
        QFETCH(int, von);
        QFETCH(double, wert);
        oeffnen(anfrage(schritt("email", nr, von), true));
        auto* balken = finde(QStringLiteral("dp-fortschritt"))->findChild<Fortschrittsbalken*>();
        QVERIFY(balken && balken->wert());
        QCOMPARE(*balken->wert(), wert);
    }

    void antwortKnoepfe()
    {
        Json s = schritt("email");
        s.erase("nein");
        oeffnen(anfrage(s, true));
        QVERIFY(sichtbar(QStringLiteral("dp-ja")));
        QVERIFY(!finde(QStringLiteral("dp-nein")));
        Navigator::schliessen(dialog());
        warteschlangeAbarbeiten();
        s.erase("ja");
        oeffnen(anfrage(s, true));
        QVERIFY(!finde(QStringLiteral("dp-ja")) && !finde(QStringLiteral("dp-nein")));
        QVERIFY(sichtbar(QStringLiteral("dp-spaeter")));
    }

    // Right to left: a Latin value runs left to right, aligned right; an Arabic one keeps the direction.
    void richtung()
    {
        Json a = anfrage(schritt("email"), true);
        a["richtung"] = "rtl";
        oeffnen(a);
        QCOMPARE(dialog()->layoutDirection(), Qt::RightToLeft);
        auto* wert = finde<QLabel>(QStringLiteral("dp-wert-text"));
        QCOMPARE(wert->layoutDirection(), Qt::LeftToRight);
        QVERIFY(wert->alignment() & Qt::AlignRight);
        QCOMPARE(wert->text(), QStringLiteral("max@\u200Bbeispiel.de"));
        QVERIFY(bild(QStringLiteral("daten-pruefung-rtl-hell.png")));
        QVERIFY(allesBenannt(m_nav));
        QVERIFY(test::einmalPerTastatur(m_nav));
        QVERIFY(klicken(QStringLiteral("dp-nein")));
        auto* feld = finde<QLineEdit>(QStringLiteral("dp-feld"));
        QCOMPARE(feld->layoutDirection(), Qt::LeftToRight);
        QVERIFY(feld->alignment() & Qt::AlignRight);
        Navigator::schliessen(dialog());
        warteschlangeAbarbeiten();
        Json arabisch = schritt("name");
        arabisch["wert"] = "محمد";
        arabisch.erase("eingabe");
        Json b = anfrage(arabisch, true);
        b["richtung"] = "rtl";
        oeffnen(b);
        QCOMPARE(finde<QLabel>(QStringLiteral("dp-wert-text"))->layoutDirection(), Qt::RightToLeft);
        // A phone number never breaks.
        Navigator::schliessen(dialog());
        warteschlangeAbarbeiten();
        Json telefon = schritt("telefon");
        telefon["wert"] = "+49 30 1234";
        telefon["eingabe"] = Json{{"typ", "telefon"}};
        oeffnen(anfrage(telefon, true));
        QCOMPARE(finde<QLabel>(QStringLiteral("dp-wert-text"))->text(), QStringLiteral("+49\u00A030\u00A01234"));
    }

    void adresse()
    {
        Json s = schritt("adresse");
        s["modus"] = "eingabe";
        s["wert"] = nullptr;
        s["wert_zeilen"] = Json::array({"Hauptstraße 5", "10115 Berlin"});
        s["eingabe"] =
            Json{{"typ", "adresse"},
                 {"felder", Json::array({Json{{"name", "strasse"}, {"etikett", "Straße"}, {"wert", "Hauptstraße"}},
                                         Json{{"name", "hausnummer"}, {"etikett", "Nr."}, {"wert", "5"}},
                                         Json{{"name", "plz"}, {"etikett", "PLZ"}, {"wert", 10115}, {"typ", "plz"}},
                                         Json{{"name", "ort"}, {"etikett", "Ort"}, {"wert", "Berlin"}},
                                         Json{{"name", "zusatz"}, {"etikett", "Zusatz"}}})}};
        oeffnen(anfrage(s, true));
        QCOMPARE(dialog()->ansicht(), DatenPruefungDialog::Ansicht::eingabe);
        // No back button where the step asks for input directly.
        QVERIFY(!finde(QStringLiteral("dp-zurueck")));
        auto* strasse = finde(QStringLiteral("dp-feld-strasse"));
        auto* nummer = finde(QStringLiteral("dp-feld-hausnummer"));
        auto* plz = finde(QStringLiteral("dp-feld-plz"));
        auto* ort = finde(QStringLiteral("dp-feld-ort"));
        auto* zusatz = finde(QStringLiteral("dp-feld-zusatz"));
        QVERIFY(strasse && nummer && plz && ort && zusatz);
        QCOMPARE(strasse->y(), nummer->y());
        QCOMPARE(plz->y(), ort->y());
        QVERIFY(plz->y() > strasse->y() && zusatz->y() > plz->y());
        QCOMPARE(double(strasse->width()) / double(strasse->width() + nummer->width()), 0.7);
        QVERIFY(qAbs(double(plz->width()) / double(plz->width() + ort->width()) - 0.4) < 0.02);
        QVERIFY(bild(QStringLiteral("daten-pruefung-adresse-hell.png")));
        themaSetzen(true);
        QVERIFY(bild(QStringLiteral("daten-pruefung-adresse-dunkel.png")));
        themaSetzen(false);
        auto* ortZeile = finde<QLineEdit>(QStringLiteral("dp-feld-ort"));
        ortZeile->clear();
        QVERIFY(tippen(QStringLiteral("dp-feld-ort"), QStringLiteral(" Potsdam ")));
        antworte(QStringLiteral("antworten"), Json{{"success", true}, {"anfrage", nullptr}});
        QVERIFY(klicken(QStringLiteral("dp-speichern")));
        QVERIFY(bisWahr([&] { return dialog() == nullptr; }));
        QCOMPARE(
            jsonText(gesendet("antworten").first()),
            QByteArray(R"({"action":"antworten","anfrage_id":7,"schritt":"adresse","antwort":"neu","wert":)"
                       R"({"strasse":"Hauptstraße","hausnummer":"5","plz":"10115","ort":"Potsdam","zusatz":""}})"));
    }

    void adresseOhnePaare()
    {
        Json s = schritt("adresse");
        s["modus"] = "eingabe";
        s["eingabe"] = Json{{"typ", "adresse"},
                            {"felder", Json::array({Json{{"name", "ort"}, {"etikett", "Ort"}},
                                                    Json{{"name", "strasse"}, {"etikett", "Straße"}}})}};
        oeffnen(anfrage(s, true));
        auto* ort = finde(QStringLiteral("dp-feld-ort"));
        auto* strasse = finde(QStringLiteral("dp-feld-strasse"));
        QVERIFY(strasse->y() > ort->y());
        QCOMPARE(ort->width(), strasse->width());
    }

    void wahl()
    {
        Json s = schritt("familienstand");
        s["eingabe"] = Json{{"typ", "wahl"},
                            {"wert", "ledig"},
                            {"legende", "Familienstand"},
                            {"optionen", Json::array({Json{{"wert", "ledig"}, {"text", "ledig"}},
                                                      Json{{"wert", "verheiratet"}, {"text", "verheiratet"}}})}};
        oeffnen(anfrage(s, true));
        QVERIFY(klicken(QStringLiteral("dp-nein")));
        QVERIFY(finde<AuswahlZeile>(QStringLiteral("dp-wahl-ledig"))->gewaehlt());
        QVERIFY(klicken(QStringLiteral("dp-wahl-verheiratet")));
        QVERIFY(finde<AuswahlZeile>(QStringLiteral("dp-wahl-verheiratet"))->gewaehlt());
        QVERIFY(!finde<AuswahlZeile>(QStringLiteral("dp-wahl-ledig"))->gewaehlt());
        antworte(QStringLiteral("antworten"), Json{{"success", true}, {"anfrage", nullptr}});
        QVERIFY(klicken(QStringLiteral("dp-speichern")));
        QVERIFY(bisWahr([&] { return dialog() == nullptr; }));
        QCOMPARE(gesendet("antworten").first().value("wert", std::string()), std::string("verheiratet"));
    }

    void trenner_data()
    {
        QTest::addColumn<QList<bool>>("haeufig");
        QTest::addColumn<QString>("suche");
        QTest::addColumn<int>("trenner");
        QTest::newRow("after the last frequent") << QList<bool>{true, true, false, false} << QString() << 1;
        QTest::newRow("none with a query") << QList<bool>{true, true, false, false} << QStringLiteral("l") << -1;
        QTest::newRow("none frequent") << QList<bool>{false, false, false} << QString() << -1;
    }
    void trenner()
    {
        QFETCH(QList<bool>, haeufig);
        QFETCH(QString, suche);
        QFETCH(int, trenner);
        QList<DatenPruefungWahl> quelle;
        for (int i = 0; i < haeufig.size(); ++i)
            quelle.append(
                DatenPruefungWahl{QStringLiteral("l%1").arg(i), QStringLiteral("Land %1").arg(i), haeufig[i]});
        int gefunden = -2;
        DatenPruefungListe::filtern(quelle, suche, &gefunden);
        QCOMPARE(gefunden, trenner);
    }

    // The long list: fetched, searched as typed, chosen, and sent.
    void liste()
    {
        Json s = schritt("staat");
        s["modus"] = "eingabe";
        s["eingabe"] =
            Json{{"typ", "liste"}, {"liste", "staaten"}, {"etikett", "Land suchen"}, {"keine_treffer", "Kein Land."}};
        TestServer::Antwort langsam = TestServer::Antwort::json(json::schreiben(
            Json{{"success", true},
                 {"optionen", Json::array({Json{{"wert", "DE"}, {"text", "Deutschland"}, {"haeufig", true}},
                                           Json{{"wert", "TR"}, {"text", "Türkei"}, {"haeufig", true}},
                                           Json{{"wert", "CI"}, {"text", "Côte d'Ivoire (Elfenbeinküste)"}},
                                           Json{{"wert", "GB"}, {"text", "Großbritannien"}},
                                           Json{{"wert", "SY"}, {"text", "Syrien"}, {"haeufig", true}}})}}));
        langsam.verzoegerungMs = 200;
        antworteRoh(QStringLiteral("liste"), langsam);
        oeffnen(anfrage(s, true));
        QVERIFY(sichtbar(QStringLiteral("dp-liste-laedt")));
        QVERIFY(bisWahr([&] { return sichtbar(QStringLiteral("dp-liste")); }));
        QCOMPARE(jsonText(gesendet("liste").first()), QByteArray(R"({"action":"liste","art":"staaten"})"));
        auto* liste = dialog()->findChild<DatenPruefungListe*>();
        QVERIFY(liste);
        QCOMPARE(liste->gezeigt(), (QStringList{"DE", "TR", "CI", "GB", "SY"}));
        // Only the last option frequent after the first two: no divider at the end.
        QCOMPARE(liste->trennerNach(), 4);
        QVERIFY(bild(QStringLiteral("daten-pruefung-liste-hell.png")));
        themaSetzen(true);
        QVERIFY(bild(QStringLiteral("daten-pruefung-liste-dunkel.png")));
        themaSetzen(false);
        QVERIFY(tippen(QStringLiteral("dp-suche"), QStringLiteral("elf")));
        QCOMPARE(liste->gezeigt(), QStringList{"CI"});
        QCOMPARE(liste->trennerNach(), -1);
        // Choose the row by its key.
        ZeilenListe* zeilen = liste->liste();
        const QModelIndex ci = zeilen->zeileMit(QStringLiteral("dp-wahl-CI"));
        QVERIFY(ci.isValid());
        QTest::mouseClick(zeilen->viewport(), Qt::LeftButton, {}, zeilen->visualRect(ci).center());
        warteschlangeAbarbeiten();
        QVERIFY(tippen(QStringLiteral("dp-suche"), QStringLiteral("xyz")));
        QVERIFY(liste->gezeigt().isEmpty());
        QVERIFY(sichtbar(QStringLiteral("dp-keine-treffer")));
        QCOMPARE(text(QStringLiteral("dp-keine-treffer")), QStringLiteral("Kein Land."));
        QVERIFY(klicken(QStringLiteral("dp-suchen")));
        antworte(QStringLiteral("antworten"), Json{{"success", true}, {"anfrage", nullptr}});
        QVERIFY(klicken(QStringLiteral("dp-speichern")));
        QVERIFY(bisWahr([&] { return dialog() == nullptr; }));
        // The choice stays while it is filtered out.
        QCOMPARE(gesendet("antworten").first().value("wert", std::string()), std::string("CI"));
    }

    void listeFehlschlag()
    {
        Json s = schritt("staat");
        s["modus"] = "eingabe";
        s["eingabe"] = Json{{"typ", "liste"}, {"liste", "staaten"}};
        antworteRoh(QStringLiteral("liste"), TestServer::Antwort::mitTyp(500, "text/html", "<html/>"));
        oeffnen(anfrage(s, true));
        QVERIFY(bisWahr([&] { return sichtbar(QStringLiteral("dp-keine-treffer")); }));
        QCOMPARE(text(QStringLiteral("dp-keine-treffer")), QStringLiteral("Das hat nicht geklappt."));
    }
};

QTEST_MAIN(TestDatenPruefungFenster)
#include "test_datenpruefungfenster.moc"
