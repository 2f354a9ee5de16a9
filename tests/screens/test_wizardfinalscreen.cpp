#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "ApiTestUmgebung.h"
#include "Bedienbarkeit.h"
#include "Fenster.h"
#include "ServerPfade.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/AnonymousChatScreen.h"
#include "screens/WizardFinalScreen.h"
#include "screens/wizard/WizardStufe1aScreen.h"
#include "screens/wizard/WizardStufe1bScreen.h"
#include "screens/wizard/WizardStufe1cScreen.h"
#include "screens/wizard/WizardStufe1dScreen.h"
#include "screens/wizard/WizardStufe1eScreen.h"
#include "screens/wizard/WizardStufe1fScreen.h"
#include "screens/wizard/WizardStufe2Screen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/wizard/WizardFinalSteuerung.h"
#include "services/wizard/WizardService.h"
#include "services/network/HttpClientFactory.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/Icon.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "services/account/MitgliedFelder.h"
#include "widgets/wizard/WizardStufenBlatt.h"

#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <norvana/BuildSettings.h>

using namespace norvana;
using namespace norvana::test;

namespace {

using S = WizardFinalSteuerung;

QByteArray ja(const char* funktion = "Vorsitz")
{
    return QByteArray(R"({"decision":"geprueft","approver_funktion":")") + funktion
           + R"(","approved_at":"2026-03-07 09:05:00"})";
}
QByteArray nein(const char* funktion = "Kasse")
{
    return QByteArray(R"({"decision":"abgelehnt","approver_funktion":")") + funktion + R"("})";
}
QByteArray stufe(int n, const char* status, const QByteArray& approvals = {}, const QByteArray& extra = {})
{
    return QByteArray(R"({"stufe":)") + QByteArray::number(n) + R"(,"status":")" + status
           + R"(","ausgefuellt_am":"2026-03-02 08:00:00","approvals":[)" + approvals + "]" + extra + "}";
}
QByteArray probe(const QByteArrayList& stufen, const char* status = "neu", bool aktiv = false)
{
    QByteArray s = status ? QByteArray(R"("status":")") + status + "\"," : QByteArray();
    return QByteArray(R"({"success":true,"mitgliedernummer":"M20001","user_id":9,)") + s + R"("is_active":)"
           + (aktiv ? "true" : "false") + R"(,"is_minor":false,"stufen":[)" + stufen.join(',') + "]}";
}
QByteArrayList alleGeprueft()
{
    QByteArrayList l;
    for (int n = 1; n <= 8; ++n)
        l << stufe(n, "geprueft", ja() + "," + ja("Kasse"));
    return l;
}

QString text(QWidget* w, const QString& key)
{
    auto* l = w->findChild<QLabel*>(key);
    return l ? l->text() : QStringLiteral("<none>");
}

// Scrolls w into view, then clicks it.
bool klick(QWidget* w)
{
    if (!w)
        return false;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* s = qobject_cast<QScrollArea*>(p)) {
            s->ensureWidgetVisible(w, 0, 0);
            break;
        }
    return Fenster::klicken(w);
}

QVariantMap karte(std::initializer_list<std::pair<const char*, const char*>> werte)
{
    QVariantMap m;
    for (const auto& [k, v] : werte)
        m.insert(QLatin1String(k), QString::fromUtf8(v));
    return m;
}

} // namespace

class TestWizardFinalScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_env;
    std::shared_ptr<WizardService> m_dienst;
    std::unique_ptr<Navigator> m_nav;

    TestServer& server() { return m_env->server(); }
    FakeUhr& uhr() { return m_env->uhr(); }
    void antworte(const QString& datei, const QByteArray& body, int status = 200)
    {
        server().antworte("POST", kPfadWizard + datei, TestServer::Antwort::json(body, status));
    }
    int anfragen(const QString& datei) const { return m_env->server().anfragenAn(kPfadWizard + datei).size(); }
    // The page over a start page, as the welcome screen pushes it.
    WizardFinalScreen* zeigen(bool minor = false, const char* nummer = "M20001")
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(420, 900);
        m_nav->setRoot(new QWidget);
        auto* seite = new WizardFinalScreen({QString::fromUtf8(nummer), QStringLiteral("neu"), minor, {}});
        m_nav->push(seite);
        m_nav->show();
        (void)QTest::qWaitForWindowExposed(m_nav.get());
        return seite;
    }
    bool warteAuf(const QString& datei, int n)
    {
        return QTest::qWaitFor([&] { return anfragen(datei) >= n; }, echteGrenzeMs) && anfragen(datei) == n;
    }
    // Lets the answers of the requests under way arrive.
    void ruhe() { QTest::qWait(50); }
    WizardStufenBlatt* blattOeffnen(WizardFinalScreen* seite)
    {
        if (!klick(seite->findChild<QWidget*>(QStringLiteral("antrag-statuskarte"))))
            return nullptr;
        (void)QTest::qWaitFor([&] { return seite->blatt() != nullptr; }, 2000);
        return seite->blatt();
    }
    // A tap on a row; the sheet builds anew after it.
    static QWidget* reihe(WizardStufenBlatt* b, int n)
    {
        return b->findChild<QWidget*>(QStringLiteral("antrag-stufe-%1").arg(n));
    }
    static bool tippen(WizardStufenBlatt* b, int n)
    {
        QWidget* r = reihe(b, n);
        if (!klick(r))
            return false;
        return QTest::qWaitFor([&] { return reihe(b, n) != r; }, 2000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void init()
    {
        Animation::setAktiv(false);
        m_env = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_env->aufbauen());
        m_dienst = std::make_shared<WizardService>(HttpClientFactory::createPinnedHttpClient(), &m_env->geraete());
        Dienste::setze<WizardService>(m_dienst);
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        abwarten(schluessel::wizardAnonymousId.schreiben(m_env->speicher(), kWizardId16));
        antworte(QStringLiteral("get_state.php"), R"({"success":true,"current_step":"done","data":{}})");
        themaSetzen(false);
    }
    void cleanup()
    {
        m_nav.reset();
        Dienste::setze<WizardService>(nullptr);
        m_dienst.reset();
        m_env.reset();
    }

    // One check at once and one every 30 s; a probe without a status keeps the old one;
    // activation ends the checks and the account-status pill.
    void polling()
    {
        antworte(QStringLiteral("check_status.php"), probe({}, "verifizierung"));
        WizardFinalScreen* seite = zeigen();
        QVERIFY(warteAuf(QStringLiteral("check_status.php"), 1));
        QTRY_COMPARE(seite->state().zustand().accountStatus, QStringLiteral("verifizierung"));
        QWidget* pill = seite->findChild<QWidget*>(QStringLiteral("antrag-kontostatus-verifizierung"));
        QVERIFY(pill->isVisibleTo(seite));
        QCOMPARE(text(seite, QStringLiteral("antrag-kontostatus-text")), QStringLiteral("Verifizierung"));
        QVERIFY(seite->state().pollt());
        // In the background the checks go on.
        AppLebenszyklus& leben = Dienste::hole<AppLebenszyklus>();
        leben.setHauptfenster(Hauptfensterzustand::verborgen);
        QVERIFY(!leben.imVordergrund());
        uhr().vorspulen(29000);
        ruhe();
        QCOMPARE(anfragen(QStringLiteral("check_status.php")), 1);
        antworte(QStringLiteral("check_status.php"), probe({}, nullptr));
        uhr().vorspulen(1000);
        QVERIFY(warteAuf(QStringLiteral("check_status.php"), 2));
        ruhe();
        QCOMPARE(seite->state().zustand().accountStatus, QStringLiteral("verifizierung"));
        antworte(QStringLiteral("check_status.php"), probe({}, "Verifizierung"));
        uhr().vorspulen(30000);
        QVERIFY(warteAuf(QStringLiteral("check_status.php"), 3));
        QTRY_COMPARE(seite->state().zustand().accountStatus, QStringLiteral("Verifizierung"));
        QVERIFY(!pill->isVisibleTo(seite));
        antworte(QStringLiteral("check_status.php"), probe({}, "verifizierung", true));
        uhr().vorspulen(30000);
        QVERIFY(warteAuf(QStringLiteral("check_status.php"), 4));
        QTRY_VERIFY(seite->state().zustand().activated);
        QVERIFY(!pill->isVisibleTo(seite));
        QCOMPARE(text(seite, QStringLiteral("antrag-status-zeile")), QStringLiteral("Konto aktiviert"));
        QVERIFY(!seite->state().pollt());
        uhr().vorspulen(120000);
        ruhe();
        QCOMPARE(anfragen(QStringLiteral("check_status.php")), 4);
        // The draft was loaded once, at the start.
        QCOMPARE(anfragen(QStringLiteral("get_state.php")), 1);
    }

    void minderjaehrig()
    {
        antworte(QStringLiteral("check_status.php"), probe({}));
        WizardFinalScreen* seite = zeigen(true);
        QVERIFY(!seite->findChild<QWidget*>(QStringLiteral("antrag-statuskarte")));
        QCOMPARE(text(seite, QStringLiteral("antrag-titel")), QStringLiteral("Deine Anfrage wurde verschickt 📨"));
        QVERIFY(seite->findChild<QWidget*>(QStringLiteral("antrag-minderjaehrig")));
        QVERIFY(warteAuf(QStringLiteral("check_status.php"), 1));
        uhr().vorspulen(30000);
        QVERIFY(warteAuf(QStringLiteral("check_status.php"), 2));
        QVERIFY(Fenster::bild(m_nav.get(), QStringLiteral("antrag-minderjaehrig-hell")));
    }

    void statusKarte_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("pille");
        QTest::addColumn<bool>("haken");
        QTest::addColumn<double>("balken");
        QTest::newRow("no probe yet") << QByteArray() << 500 << "Vorstand prüft · meist 1 Werktag, max. 7"
                                      << "0/8" << false << 0.0;
        QTest::newRow("all approved") << probe(alleGeprueft()) << 200 << "Vorstand prüft · meist 1 Werktag, max. 7"
                                      << "8/8" << true << 1.0;
        QByteArrayList eine = alleGeprueft();
        eine[2] = stufe(3, "abgelehnt", ja() + "," + nein());
        QTest::newRow("rejected while active")
            << probe(eine, "aktiv", true) << 200 << "1 Schritt braucht eine Korrektur"
            << "7/8" << false << 0.875;
        QByteArrayList nurAblehnung = alleGeprueft();
        nurAblehnung[1] = stufe(2, "ausgefuellt", nein());
        QTest::newRow("a rejecting approval counts") << probe(nurAblehnung) << 200 << "1 Schritt braucht eine Korrektur"
                                                     << "7/8" << false << 0.875;
        QTest::newRow("activated") << probe({}, "aktiv", true) << 200 << "Konto aktiviert"
                                   << "0/8" << false << 0.0;
    }
    void statusKarte()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(int, status);
        QFETCH(QString, zeile);
        QFETCH(QString, pille);
        QFETCH(bool, haken);
        QFETCH(double, balken);
        antworte(QStringLiteral("check_status.php"), antwort, status);
        WizardFinalScreen* seite = zeigen();
        QVERIFY(warteAuf(QStringLiteral("check_status.php"), 1));
        QTRY_COMPARE(text(seite, QStringLiteral("antrag-status-pille-text")), pille);
        QTRY_COMPARE(text(seite, QStringLiteral("antrag-status-zeile")), zeile);
        QCOMPARE(seite->findChild<QWidget*>(QStringLiteral("antrag-status-pille-haken"))->isVisibleTo(seite), haken);
        QCOMPARE(seite->findChild<Fortschrittsbalken*>(QStringLiteral("antrag-status-balken"))->wert(),
                 std::optional<double>(balken));
        QCOMPARE(text(seite, QStringLiteral("antrag-status-schritte")),
                 AppLocalizations::get().wizardFinalStatusStepsValidated(pille.left(1).toInt()));
        QCOMPARE(text(seite, QStringLiteral("antrag-mitgliedsnummer")), QStringLiteral("M20001"));
    }

    // The withdrawal: dismissed, failed, nothing to withdraw; a back request does nothing.
    void zurueckziehen()
    {
        antworte(QStringLiteral("check_status.php"), probe({}));
        WizardFinalScreen* seite = zeigen();
        QVERIFY(warteAuf(QStringLiteral("check_status.php"), 1));
        QTest::keyClick(seite, Qt::Key_Escape);
        ruhe();
        QCOMPARE(m_nav->depth(), 2);

        QWidget* link = seite->findChild<QWidget*>(QStringLiteral("antrag-zurueckziehen"));
        QWidget* menue = seite->findChild<QWidget*>(QStringLiteral("antrag-hauptmenue"));
        QVERIFY(klick(link));
        QTRY_COMPARE(m_nav->depth(), 3);
        QWidget* dialog = m_nav->current();
        QCOMPARE(Fenster::texte(dialog).value(0), QStringLiteral("Antrag zurückziehen?"));
        QCOMPARE(Fenster::text(dialog->findChild<QWidget*>(QStringLiteral("antrag-zurueckziehen-nein"))),
                 QStringLiteral("Nein, ich warte"));
        QCOMPARE(Fenster::text(dialog->findChild<QWidget*>(QStringLiteral("antrag-zurueckziehen-ja"))),
                 QStringLiteral("Ja, zurückziehen"));
        // A tap beside the dialog: nothing is sent.
        QWidget* rahmen = dialog;
        while (rahmen && rahmen->objectName() != QLatin1String("route"))
            rahmen = rahmen->parentWidget();
        QTest::mouseClick(rahmen, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_COMPARE(m_nav->depth(), 2);
        // "Nein, ich warte" neither.
        QVERIFY(klick(link));
        QTRY_COMPARE(m_nav->depth(), 3);
        QVERIFY(klick(m_nav->current()->findChild<QWidget*>(QStringLiteral("antrag-zurueckziehen-nein"))));
        QTRY_COMPARE(m_nav->depth(), 2);
        ruhe();
        QCOMPARE(anfragen(QStringLiteral("withdraw.php")), 0);

        // Failed: the snack bar for 4 s, both buttons usable again.
        antworte(QStringLiteral("withdraw.php"), R"({"success":false})", 500);
        QVERIFY(klick(link));
        QTRY_COMPARE(m_nav->depth(), 3);
        QVERIFY(klick(m_nav->current()->findChild<QWidget*>(QStringLiteral("antrag-zurueckziehen-ja"))));
        QVERIFY(warteAuf(QStringLiteral("withdraw.php"), 1));
        const QString fehler = QStringLiteral("Speichern fehlgeschlagen. Verbindung prüfen und erneut versuchen.");
        QTRY_VERIFY(Fenster::texte(m_nav.get()).contains(fehler));
        QVERIFY(link->isEnabled());
        QVERIFY(menue->isEnabled());
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(Fenster::bild(m_nav.get(), QStringLiteral("antrag-zurueckziehen-fehler-hell")));
        uhr().vorspulen(4500);
        QTRY_VERIFY(!Fenster::texte(m_nav.get()).contains(fehler));
        QVERIFY(seite->state().pollt());

        // Nothing left to withdraw: like ok, the local identity goes and so does the page.
        server().antworte("POST", kPfadWizard + "withdraw.php", TestServer::Antwort::mitTyp(404, {}, {}));
        QVERIFY(klick(link));
        QTRY_COMPARE(m_nav->depth(), 3);
        QVERIFY(klick(m_nav->current()->findChild<QWidget*>(QStringLiteral("antrag-zurueckziehen-ja"))));
        QTRY_COMPARE(m_nav->depth(), 1);
        QCOMPARE(anfragen(QStringLiteral("withdraw.php")), 2);
        QVERIFY(!abwarten(schluessel::wizardAnonymousId.lesen(m_env->speicher())));
    }

    // Leaving: polling stops, auto-resume is suppressed, the page goes with true.
    void hauptmenue()
    {
        antworte(QStringLiteral("check_status.php"), probe({}));
        WizardFinalScreen* seite = zeigen();
        QVERIFY(warteAuf(QStringLiteral("check_status.php"), 1));
        // The chat card opens the chat with the board over the page.
        QVERIFY(klick(seite->findChild<QWidget*>(QStringLiteral("antrag-chat"))));
        QTRY_VERIFY(qobject_cast<AnonymousChatScreen*>(m_nav->current()));
        QVERIFY(Navigator::schliessen(m_nav->current()));
        QTRY_COMPARE(m_nav->current(), seite);
        QVERIFY(klick(seite->findChild<QWidget*>(QStringLiteral("antrag-hauptmenue"))));
        QTRY_COMPARE(m_nav->depth(), 1);
        QCOMPARE(schluessel::wizardResumeSuppressed.lesen(m_env->basis().einstellungen()), true);
        uhr().vorspulen(60000);
        ruhe();
        QCOMPARE(anfragen(QStringLiteral("check_status.php")), 1);
    }

    // With a callback the page leaves it to the caller.
    void verlassenMitRueckruf()
    {
        antworte(QStringLiteral("check_status.php"), probe({}));
        m_nav = std::make_unique<Navigator>();
        m_nav->push(new QWidget);
        int gerufen = 0;
        auto* seite = new WizardFinalScreen({}, [&gerufen] { ++gerufen; });
        m_nav->push(seite);
        seite->verlassen();
        QTRY_COMPARE(gerufen, 1);
        QCOMPARE(m_nav->depth(), 2);
        // Leaving lifts the back guard: the caller may now close the page.
        QTest::keyClick(seite, Qt::Key_Escape);
        QTRY_COMPARE(m_nav->depth(), 1);
    }

    // The sheet without a probe, then with approvals and a rejection; reopening keeps the row.
    void blatt()
    {
        antworte(QStringLiteral("check_status.php"), {}, 500);
        WizardFinalScreen* seite = zeigen();
        QVERIFY(warteAuf(QStringLiteral("check_status.php"), 1));
        ruhe();
        WizardStufenBlatt* b = blattOeffnen(seite);
        QVERIFY(b);
        QCOMPARE(text(b, QStringLiteral("antrag-blatt-titel")), QStringLiteral("Antragsdetails"));
        for (int n = 1; n <= 8; ++n) {
            QCOMPARE(text(b, QStringLiteral("antrag-stufe-%1-status-text").arg(n)), QStringLiteral("Übersprungen"));
            for (const char* p : {"-punkt-1", "-punkt-2"})
                QCOMPARE(b->findChild<Icon*>(QStringLiteral("antrag-stufe-%1%2").arg(n).arg(QLatin1String(p)))->name(),
                         QStringLiteral("radio_button_unchecked"));
        }
        QCOMPARE(text(b, QStringLiteral("antrag-stufe-1-titel")), QStringLiteral("Identität"));
        QCOMPARE(text(b, QStringLiteral("antrag-stufe-7-titel")), QStringLiteral("Datenschutzerklärung"));
        QCOMPARE(b->findChild<QWidget*>(QStringLiteral("antrag-stufe-6-pfeil"))->property("winkel").toDouble(), 0.0);
        QVERIFY(tippen(b, 6));
        QCOMPARE(b->findChild<QWidget*>(QStringLiteral("antrag-stufe-6-pfeil"))->property("winkel").toDouble(), 180.0);
        QCOMPARE(Fenster::texte(b->findChild<QWidget*>(QStringLiteral("antrag-stufe-6-vorschau"))),
                 (QStringList{QStringLiteral("Gelesen am:"), QStringLiteral("—")}));
        QVERIFY(tippen(b, 2));
        QVERIFY(!b->findChild<QWidget*>(QStringLiteral("antrag-stufe-6-vorschau")));
        QCOMPARE(text(b, QStringLiteral("antrag-stufe-2-keine-daten")),
                 QStringLiteral("Daten sind noch nicht verfügbar."));
        QVERIFY(tippen(b, 2));
        QVERIFY(!b->findChild<QWidget*>(QStringLiteral("antrag-stufe-2-vorschau")));
        Navigator::schliessen(b);
        QTRY_VERIFY(!seite->blatt());

        antworte(QStringLiteral("check_status.php"),
                 probe({stufe(1, "ausgefuellt", ja()),
                        stufe(2, "abgelehnt", ja() + "," + ja("Kasse") + "," + nein("Schrift"),
                              R"(,"notiz":"Name: passt nicht\nBitte prüfen")"),
                        stufe(3, "geprueft", ja() + "," + ja("Kasse"),
                              R"(,"geprueft_am":"2026-03-07 09:05:00","geprueft_von_funktion":"Kassenwart")"),
                        stufe(4, "ausgefuellt", R"({"decision":"vielleicht"})"), stufe(6, "abgelehnt", nein())}));
        uhr().vorspulen(30000);
        QVERIFY(warteAuf(QStringLiteral("check_status.php"), 2));
        QTRY_COMPARE(seite->state().zustand().stufen.size(), 5);
        b = blattOeffnen(seite);
        QVERIFY(b);
        QVERIFY(tippen(b, 1));
        QCOMPARE(text(b, QStringLiteral("antrag-stufe-1-status-text")), QStringLiteral("Wartet auf Prüfung"));
        QCOMPARE(text(b, QStringLiteral("antrag-stufe-1-bestaetigungen-titel")),
                 QStringLiteral("Vorstand-Bestätigungen (1/2)"));
        QCOMPARE(text(b, QStringLiteral("antrag-stufe-1-zustimmung-1")), QStringLiteral("Vorsitz"));
        QCOMPARE(text(b, QStringLiteral("antrag-stufe-1-zustimmung-1-zeit")), QStringLiteral("07.03.2026 09:05:00"));
        QCOMPARE(text(b, QStringLiteral("antrag-stufe-1-wartet")), QStringLiteral("Warten auf 2. Vorstand"));
        QCOMPARE(text(b, QStringLiteral("antrag-stufe-1-datum")), QStringLiteral("Ausgefüllt am: 02.03.2026 08:00:00"));
        QVERIFY(!b->findChild<QWidget*>(QStringLiteral("antrag-stufe-1-korrigieren")));

        QVERIFY(tippen(b, 2));
        QVERIFY(reihe(b, 2)->property("abgelehnt").toBool());
        QCOMPARE(text(b, QStringLiteral("antrag-stufe-2-bestaetigungen-titel")),
                 QStringLiteral("Vorstand-Bestätigungen (2/2)"));
        QVERIFY(!b->findChild<QWidget*>(QStringLiteral("antrag-stufe-2-wartet")));
        QCOMPARE(text(b, QStringLiteral("antrag-stufe-2-ablehnung-1")), QStringLiteral("Schrift"));
        QCOMPARE(text(b, QStringLiteral("antrag-stufe-2-ablehnung-1-abgelehnt")), QStringLiteral("ABGELEHNT"));
        QCOMPARE(text(b, QStringLiteral("antrag-stufe-2-notiz-1-label")), QStringLiteral("Name:"));
        QCOMPARE(text(b, QStringLiteral("antrag-stufe-2-notiz-1")), QStringLiteral("passt nicht"));
        QCOMPARE(text(b, QStringLiteral("antrag-stufe-2-notiz-2")), QStringLiteral("Bitte prüfen"));
        QVERIFY(b->findChild<QWidget*>(QStringLiteral("antrag-stufe-2-korrigieren")));
        QCOMPARE(b->findChild<Icon*>(QStringLiteral("antrag-stufe-2-punkt-1"))->name(), QStringLiteral("check_circle"));
        QCOMPARE(b->findChild<Icon*>(QStringLiteral("antrag-stufe-2-punkt-2"))->name(), QStringLiteral("check_circle"));

        QCOMPARE(text(b, QStringLiteral("antrag-stufe-3-von")), QStringLiteral("von Kassenwart"));
        QCOMPARE(text(b, QStringLiteral("antrag-stufe-3-datum")), QStringLiteral("Geprüft am: 07.03.2026 09:05:00"));
        QCOMPARE(text(b, QStringLiteral("antrag-stufe-3-status-text")), QStringLiteral("Geprüft"));
        // A decision neither approving nor rejecting: a green dot, no line.
        QCOMPARE(b->findChild<Icon*>(QStringLiteral("antrag-stufe-4-punkt-1"))->name(), QStringLiteral("check_circle"));
        // Documents get no correction; a row with a rejecting approval only is not framed as rejected.
        QVERIFY(reihe(b, 6)->property("abgelehnt").toBool());
        QVERIFY(!b->findChild<QWidget*>(QStringLiteral("antrag-stufe-6-korrigieren")));
        QCOMPARE(b->findChild<Icon*>(QStringLiteral("antrag-stufe-6-punkt-1"))->name(), QStringLiteral("cancel"));

        QVERIFY(Fenster::bild(m_nav.get(), QStringLiteral("antrag-blatt-hell")));
        themaSetzen(true);
        b->aufbauen();
        QVERIFY(Fenster::bild(m_nav.get(), QStringLiteral("antrag-blatt-dunkel")));
        themaSetzen(false);
        Navigator::schliessen(b);
        QTRY_VERIFY(!seite->blatt());
        b = blattOeffnen(seite);
        QVERIFY(b);
        QVERIFY(reihe(b, 2)->property("offen").toBool());
        QVERIFY(b->findChild<QWidget*>(QStringLiteral("antrag-stufe-2-vorschau")));
    }

    void ausJsonAblehnung()
    {
        QByteArrayList l = alleGeprueft();
        l[0] = stufe(1, "ausgefuellt", nein());
        antworte(QStringLiteral("check_status.php"), probe(l));
        WizardFinalScreen* seite = zeigen();
        QTRY_COMPARE(seite->state().zustand().stufen.size(), 8);
        WizardStufenBlatt* b = blattOeffnen(seite);
        QVERIFY(b);
        QVERIFY(!reihe(b, 1)->property("abgelehnt").toBool());
        QVERIFY(!b->findChild<QWidget*>(QStringLiteral("antrag-stufe-1-korrigieren")));
        QCOMPARE(seite->state()._rejectedStufen().size(), 1);
    }

    void notiz_data()
    {
        QTest::addColumn<QString>("notiz");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("gruende");
        QTest::newRow("label and plain line") << "  Name : passt nicht  \n\n Bitte neu: " << QStringList{"Name", ""}
                                              << QStringList{"passt nicht", "Bitte neu:"};
        QTest::newRow("no label") << "Alles falsch" << QStringList{""} << QStringList{"Alles falsch"};
        QTest::newRow("colon at the end") << "Bitte ergänzen:" << QStringList{""} << QStringList{"Bitte ergänzen:"};
        QTest::newRow("first colon") << "Ort: Berlin: Mitte" << QStringList{"Ort"} << QStringList{"Berlin: Mitte"};
    }
    void notiz()
    {
        QFETCH(QString, notiz);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, gruende);
        const QList<S::NotizZeile> z = S::_parseNotiz(notiz);
        QCOMPARE(z.size(), labels.size());
        for (int i = 0; i < z.size(); ++i) {
            QCOMPARE(z[i].label, labels[i]);
            QCOMPARE(z[i].grund, gruende[i]);
        }
    }

    void vorschau_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QVariantMap>("daten");
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QStringList>("erwartet"); // label=value
        const QString domain = QString::fromUtf8(build::mailDomain);
        QTest::newRow("no data") << 3 << QVariantMap() << "M20001" << QStringList{};
        QTest::newRow("4 fee-free minor") << 4 << karte({{"finanzielle_situation", "minderjaehrig"}}) << ""
                                          << QStringList{"Zahlung=Unter 18 — beitragsfrei"};
        QTest::newRow("4 reduced") << 4 << karte({{"finanzielle_situation", "buergergeld"}}) << ""
                                   << QStringList{"Zahlung=Ermäßigung beantragt"};
        QTest::newRow("4 paying") << 4
                                  << karte({{"finanzielle_situation", "erwerbstaetig"},
                                            {"zahlungsmethode", "sepa_lastschrift"},
                                            {"zahlungstag", "15"}})
                                  << "" << QStringList{"Zahlungsmethode=SEPA-Lastschrift", "Zahlungstag=15"};
        QTest::newRow("5 custom date") << 5
                                       << karte({{"mitgliedschaftsbeginn_option", "anderes_datum"},
                                                 {"mitgliedschaftsbeginn_datum", "2026-04-01"}})
                                       << "" << QStringList{"Beginn=Anderes Datum (01.04.2026)"};
        QTest::newRow("5 custom without date") << 5 << karte({{"mitgliedschaftsbeginn_option", "anderes_datum"}}) << ""
                                               << QStringList{"Beginn=Anderes Datum"};
        QTest::newRow("5 unknown option")
            << 5 << karte({{"mitgliedschaftsbeginn_option", "morgen"}}) << "" << QStringList{"Beginn=morgen"};
        const QVariantMap eins = karte({{"vorname", " Ada "},
                                        {"nachname", "Muster"},
                                        {"geburtsdatum", "1990-05-07T00:00:00"},
                                        {"geburtsort", "Berlin"},
                                        {"strasse", "Weg"},
                                        {"plz", "10115"},
                                        {"ort", "Berlin"},
                                        {"telefon_fix", ""},
                                        {"email", "ada@example.org"}});
        QTest::newRow("1 with mailbox") << 1 << eins << "M20001"
                                        << QStringList{"Vorname=Ada",
                                                       "Familienname=Muster",
                                                       "Geburtsdatum=07.05.1990",
                                                       "Geburtsort=Berlin",
                                                       "Geschlecht=",
                                                       "Familienstand=",
                                                       "Staatsangehörigkeit=",
                                                       "Aufenthaltsstatus (optional)=",
                                                       "Muttersprache=",
                                                       "Straße=Weg",
                                                       "PLZ=10115 Berlin",
                                                       "Land=",
                                                       "Mobilnummer=",
                                                       "Deine Mitglieder-E-Mail=20001@" + domain};
        QStringList kurz{"Vorname=Ada",
                         "Familienname=Muster",
                         "Geburtsdatum=07.05.1990",
                         "Geburtsort=Berlin",
                         "Geschlecht=",
                         "Familienstand=",
                         "Staatsangehörigkeit=",
                         "Aufenthaltsstatus (optional)=",
                         "Muttersprache=",
                         "Straße=Weg",
                         "PLZ=10115 Berlin",
                         "Land=",
                         "Mobilnummer=",
                         "Deine Mitglieder-E-Mail=ada@example.org"};
        QTest::newRow("1 one-character number") << 1 << eins << "M" << kurz;
        QTest::newRow("1 empty number") << 1 << eins << "" << kurz;
    }
    void vorschau()
    {
        QFETCH(int, n);
        QFETCH(QVariantMap, daten);
        QFETCH(QString, nummer);
        QFETCH(QStringList, erwartet);
        QStringList ist;
        for (const S::VorschauEintrag& e :
             S::_previewEntriesFor(n, daten, {}, vereinsMailAusMitgliedsnummer(nummer), AppLocalizations::get()))
            ist << e.label + QLatin1Char('=') + e.wert;
        QCOMPARE(ist, erwartet);
    }

    void formate()
    {
        QCOMPARE(S::_fmtDateTime(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 0))), QStringLiteral("07.03.2026 09:05:00"));
        QCOMPARE(S::_fmtBirthdate(QString()), QString());
        QCOMPARE(S::_fmtBirthdate(QStringLiteral("1990-5-7")), QStringLiteral("1990-5-7"));
        QCOMPARE(S::_fmtBirthdate(QStringLiteral("07.05.1990")), QStringLiteral("07.05.1990"));
        QCOMPARE(S::_fmtBirthdate(QStringLiteral("1990-02-30")), QStringLiteral("1990-02-30"));
        QCOMPARE(S::_fmtBirthdate(QStringLiteral("1990-05-07")), QStringLiteral("07.05.1990"));
        QCOMPARE(S::_mitgliedschaftsbeginnLabel(QStringLiteral("gruendungsdatum"), AppLocalizations::get()),
                 QStringLiteral("Gründungsdatum (rückwirkend)"));
        QCOMPARE(S::_mitgliedschaftsbeginnLabel(QStringLiteral("ab_verifizierung"), AppLocalizations::get()),
                 QStringLiteral("Beginn ab Verifizierung"));
    }

    // Stage 2: a double tap starts one correction; back closes the screen; one check and one reload follow.
    void korrekturStufe2()
    {
        antworte(QStringLiteral("check_status.php"), probe({stufe(2, "abgelehnt", nein())}));
        antworte(QStringLiteral("get_state.php"),
                 R"({"success":true,"current_step":"done","data":{"mitgliedsart":"foerdermitglied"}})");
        WizardFinalScreen* seite = zeigen();
        QTRY_COMPARE(seite->state().zustand().stufen.size(), 1);
        QVERIFY(warteAuf(QStringLiteral("get_state.php"), 1));
        WizardStufenBlatt* b = blattOeffnen(seite);
        QVERIFY(b);
        QWidget* knopf = b->findChild<QWidget*>(QStringLiteral("antrag-stufe-2-korrigieren"));
        QVERIFY(klick(knopf));
        QTest::mouseClick(knopf, Qt::LeftButton);
        QTRY_VERIFY(dynamic_cast<WizardStufe2Screen*>(m_nav->current()));
        auto* zwei = dynamic_cast<WizardStufe2Screen*>(m_nav->current());
        QCOMPARE(zwei->gewaehlt(), std::optional<QString>(QStringLiteral("foerdermitglied")));
        QVERIFY(seite->state().zustand().correcting);
        QCOMPARE(m_nav->depth(), 3);
        QCOMPARE(anfragen(QStringLiteral("get_state.php")), 2);
        const int vorher = anfragen(QStringLiteral("check_status.php"));
        QVERIFY(Fenster::klicken(zwei->findChild<QWidget*>(QStringLiteral("wizard-zurueck"))));
        QTRY_VERIFY(!seite->state().zustand().correcting);
        QCOMPARE(m_nav->depth(), 2);
        QCOMPARE(anfragen(QStringLiteral("check_status.php")), vorher + 1);
        QCOMPARE(anfragen(QStringLiteral("get_state.php")), 3);
        QCOMPARE(seite->state().zustand().draftData.value(QStringLiteral("mitgliedsart")).toString(),
                 QStringLiteral("foerdermitglied"));
    }

    // Stage 1: 1a to 1f one after another, each on freshly fetched data; back on 1c ends the chain.
    void korrekturStufe1()
    {
        antworte(QStringLiteral("check_status.php"), probe({stufe(1, "abgelehnt", nein())}));
        WizardFinalScreen* seite = zeigen();
        QTRY_COMPARE(seite->state().zustand().stufen.size(), 1);
        QVERIFY(warteAuf(QStringLiteral("get_state.php"), 1));
        WizardStufenBlatt* b = blattOeffnen(seite);
        QVERIFY(b);
        QVERIFY(klick(b->findChild<QWidget*>(QStringLiteral("antrag-stufe-1-korrigieren"))));
        QTRY_VERIFY(qobject_cast<WizardStufe1aScreen*>(m_nav->current()));
        QCOMPARE(m_nav->depth(), 3);
        const QList<std::function<bool(QWidget*)>> folge{
            [](QWidget* w) { return qobject_cast<WizardStufe1bScreen*>(w) != nullptr; },
            [](QWidget* w) { return qobject_cast<WizardStufe1cScreen*>(w) != nullptr; },
            [](QWidget* w) { return qobject_cast<WizardStufe1dScreen*>(w) != nullptr; },
            [](QWidget* w) { return dynamic_cast<WizardStufe1eScreen*>(w) != nullptr; },
            [](QWidget* w) { return dynamic_cast<WizardStufe1fScreen*>(w) != nullptr; },
        };
        for (int i = 0; i < folge.size(); ++i) {
            const int geholt = anfragen(QStringLiteral("get_state.php"));
            auto t = seite->advance(i, {});
            Q_UNUSED(t);
            QTRY_VERIFY2(folge[i](m_nav->current()), qPrintable(QString::number(i)));
            QCOMPARE(m_nav->depth(), 3);
            QVERIFY(anfragen(QStringLiteral("get_state.php")) > geholt);
            if (i == 0)
                QTRY_VERIFY(!seite->state().zustand().correcting);
        }
        // After 1f the chain ends: the page shows again.
        auto ende = seite->advance(5, {});
        Q_UNUSED(ende);
        QTRY_COMPARE(m_nav->depth(), 2);
        QVERIFY(!qobject_cast<WizardStufe1aScreen*>(m_nav->current()));

        // Again, and the back key on 1c: no 1d.
        b = blattOeffnen(seite);
        QVERIFY(b);
        QVERIFY(klick(b->findChild<QWidget*>(QStringLiteral("antrag-stufe-1-korrigieren"))));
        QTRY_VERIFY(qobject_cast<WizardStufe1aScreen*>(m_nav->current()));
        auto a = seite->advance(0, {});
        Q_UNUSED(a);
        QTRY_VERIFY(qobject_cast<WizardStufe1bScreen*>(m_nav->current()));
        auto bb = seite->advance(1, {});
        Q_UNUSED(bb);
        QTRY_VERIFY(qobject_cast<WizardStufe1cScreen*>(m_nav->current()));
        QTest::keyClick(m_nav->current(), Qt::Key_Escape);
        QTRY_COMPARE(m_nav->depth(), 2);
        QTest::qWait(100);
        QCOMPARE(m_nav->depth(), 2);
        QCOMPARE(m_nav->current(), seite);
    }

    // A change of language reaches the page and its open sheet.
    void sprache()
    {
        antworte(QStringLiteral("check_status.php"), probe({}));
        WizardFinalScreen* seite = zeigen();
        QVERIFY(warteAuf(QStringLiteral("check_status.php"), 1));
        WizardStufenBlatt* b = blattOeffnen(seite);
        QVERIFY(b);
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        QEvent wechsel(QEvent::LanguageChange);
        QCoreApplication::sendEvent(seite, &wechsel);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QCOMPARE(text(seite, QStringLiteral("antrag-titel")), QStringLiteral("All set! You're registered 🎉"));
        QCOMPARE(text(seite, QStringLiteral("antrag-status-titel")), QStringLiteral("APPLICATION STATUS"));
        QCOMPARE(text(b, QStringLiteral("antrag-blatt-titel")), QStringLiteral("Application details"));
    }

    void bilder()
    {
        QByteArrayList l = alleGeprueft();
        l[2] = stufe(3, "abgelehnt", ja() + "," + nein(), R"(,"notiz":"Nachweis: fehlt")");
        antworte(QStringLiteral("check_status.php"), probe(l, "verifizierung"));
        WizardFinalScreen* seite = zeigen();
        m_nav->resize(420, 1700);
        QTRY_COMPARE(seite->state().zustand().stufen.size(), 8);
        QVERIFY(Fenster::bild(m_nav.get(), QStringLiteral("antrag-seite-hell")));
        QVERIFY(test::allesBenannt(m_nav.get()));
        m_nav.reset();
        themaSetzen(true);
        seite = zeigen();
        m_nav->resize(420, 1700);
        QTRY_COMPARE(seite->state().zustand().stufen.size(), 8);
        QVERIFY(Fenster::bild(m_nav.get(), QStringLiteral("antrag-seite-dunkel")));
        themaSetzen(false);
    }
};

QTEST_MAIN(TestWizardFinalScreen)
#include "test_wizardfinalscreen.moc"
