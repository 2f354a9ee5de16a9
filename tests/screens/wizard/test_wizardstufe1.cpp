#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "FakeDatumswahl.h"
#include "Fenster.h"
#include "ServerPfade.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/wizard/WizardStufe1aScreen.h"
#include "screens/wizard/WizardStufe1b1Screen.h"
#include "screens/wizard/WizardStufe1bScreen.h"
#include "screens/wizard/WizardStufe1cScreen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/wizard/WizardService.h"
#include "services/wizard/WizardSteuerung.h"
#include "services/network/HttpClientFactory.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/TextFeld.h"
#include "utils/Json.h"
#include "widgets/wizard/WizardFormTeile.h"
#include "widgets/wizard/WizardStepShell.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

// Steps 1a to 1c on their own, against the local server: the checks under
// the fields, what each step sends, and what it hands to the host.
class TestWizardStufe1 : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_env;
    std::shared_ptr<WizardService> m_dienst;
    std::shared_ptr<FakeDatumswahl> m_datum;
    // The wizard the shown step saves through.
    std::unique_ptr<WizardSteuerung> m_steuerung;
    std::unique_ptr<Navigator> m_nav;

    TestServer& server() { return m_env->server(); }
    void antworte(const QString& datei, const QByteArray& body, int status = 200)
    {
        server().antworte("POST", kPfadWizard + datei, TestServer::Antwort::json(body, status));
    }
    int anfragen(const QString& datei) const { return m_env->server().anfragenAn(kPfadWizard + datei).size(); }
    // The "data" of the n-th save.
    Json gespeichert(int n = 0)
    {
        const Json body =
            json::parsen(server().anfragenAn(kPfadWizard + "save_step.php").value(n).body).value_or(Json());
        const Json* d = json::feld(body, "data");
        return d ? *d : Json();
    }
    QString gespeicherterSchritt(int n = 0)
    {
        const Json body =
            json::parsen(server().anfragenAn(kPfadWizard + "save_step.php").value(n).body).value_or(Json());
        return json::text(body, "step").value_or(QString());
    }
    template <typename T>
    T* zeigen(T* seite)
    {
        if (auto* form = qobject_cast<WizardFormSeite*>(seite)) {
            m_steuerung = std::make_unique<WizardSteuerung>(*m_dienst);
            form->setSteuerung(m_steuerung.get());
        }
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(420, 900);
        m_nav->setRoot(seite);
        m_nav->show();
        (void)QTest::qWaitForWindowExposed(m_nav.get());
        return seite;
    }
    // Scrolls the row into view and taps it.
    static bool tippen(QWidget* seite, const QString& key)
    {
        QWidget* w = seite->findChild<QWidget*>(key);
        if (auto* flaeche = seite->findChild<QScrollArea*>(QStringLiteral("wizard-inhalt")); flaeche && w)
            flaeche->ensureWidgetVisible(w);
        return Fenster::klicken(w);
    }
    static bool weiter(QWidget* seite) { return Fenster::klicken(seite->findChild<QWidget*>("wizard-weiter")); }
    static TextFeld* feld(QWidget* seite, const QString& key)
    {
        // The key names the field and its editor: the field is the editor's ancestor.
        for (TextFeld* f : seite->findChildren<TextFeld*>())
            if (f->objectName() == key)
                return f;
        return nullptr;
    }
    static bool ersetzen(QWidget* seite, const QString& key, const QString& text)
    {
        QLineEdit* e = feld(seite, key)->zeile();
        e->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(e, Qt::Key_Delete);
            return e->text().isEmpty();
        }
        return Fenster::tippen(e, text);
    }
    QString snackText() const
    {
        SnackBarHost* h = SnackBarHost::von(m_nav.get());
        return h ? h->aktuellerText() : QString();
    }
    bool ruhig() { return m_env->ruheAbwarten(); }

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
        m_datum = std::make_shared<FakeDatumswahl>();
        Plattform::setze<Datumswahl>(m_datum);
        abwarten(schluessel::wizardAnonymousId.schreiben(m_env->speicher(), kWizardId16));
        antworte(QStringLiteral("save_step.php"), R"({"success":true})");
        themaSetzen(false);
    }
    void cleanup()
    {
        m_nav.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Dienste::setze<WizardService>(nullptr);
        m_dienst.reset();
        m_env.reset();
    }

    // Every field with its check, shown under the field; nothing is sent while one fails.
    void einsAPruefungen()
    {
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardStufe1aScreen(
            {{QStringLiteral("vorname"), QStringLiteral("Alex")}, {QStringLiteral("nachname"), 7}},
            [&] { ++weiterGerufen; }, {}));
        QCOMPARE(feld(s, "stufe1a-vorname")->text(), QStringLiteral("Alex"));
        QCOMPARE(feld(s, "stufe1a-nachname")->text(), QString());
        QTRY_VERIFY(feld(s, "stufe1a-vorname")->zeile()->hasFocus());
        QCOMPARE(feld(s, "stufe1a-vorname")->zeile()->maxLength(), 100);
        QCOMPARE(s->findChild<QLabel*>("stufe1a-vorname-zaehler")->text(), QStringLiteral("4/100"));
        QVERIFY(!s->findChild<QLabel*>("stufe1a-vorname2-zaehler")->isVisible());
        QVERIFY(ersetzen(s, "stufe1a-vorname", "A"));
        QVERIFY(ersetzen(s, "stufe1a-vorname2", "   "));
        QVERIFY(ersetzen(s, "stufe1a-vorname3", "Maria2"));
        QVERIFY(ersetzen(s, "stufe1a-geburtsname", "  "));
        QVERIFY(weiter(s));
        QCOMPARE(feld(s, "stufe1a-vorname")->fehler(), QStringLiteral("Zu kurz (mindestens 2 Zeichen)"));
        QCOMPARE(feld(s, "stufe1a-vorname2")->fehler(), QString());
        QCOMPARE(feld(s, "stufe1a-vorname3")->fehler(),
                 QStringLiteral("Nur Buchstaben, Leerzeichen, Bindestriche und Apostroph"));
        QCOMPARE(feld(s, "stufe1a-nachname")->fehler(), QStringLiteral("Dieses Feld ist erforderlich"));
        QVERIFY(ruhig());
        QCOMPARE(anfragen("save_step.php"), 0);

        // Fixed: the five keys, trimmed, empty optional ones as ""; two quick presses send once.
        QVERIFY(ersetzen(s, "stufe1a-vorname", QString::fromUtf8(" Anne-Marie ")));
        QVERIFY(ersetzen(s, "stufe1a-vorname3", ""));
        QVERIFY(ersetzen(s, "stufe1a-nachname", "O'Neill"));
        QVERIFY(weiter(s));
        auto zweiter = s->_submit();
        Q_UNUSED(zweiter);
        QTRY_COMPARE(weiterGerufen, 1);
        QVERIFY(ruhig());
        QCOMPARE(anfragen("save_step.php"), 1);
        QCOMPARE(gespeicherterSchritt(), QStringLiteral("1a"));
        QCOMPARE(json::schreiben(gespeichert()),
                 QByteArray("{\"vorname\":\"Anne-Marie\",\"vorname2\":\"\",\"vorname3\":\"\",\"nachname\":"
                            "\"O'Neill\",\"geburtsname\":\"\"}"));
        QCOMPARE(feld(s, "stufe1a-vorname")->fehler(), QString());
    }

    // Names with combining marks pass and travel composed; a digit still fails.
    void einsAZeichen()
    {
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardStufe1aScreen({}, [&] { ++weiterGerufen; }, {}));
        // Text as an input method or a paste leaves it (keys cannot type these letters).
        const auto setzen = [&](const char* key, const QString& text) { feld(s, key)->zeile()->setText(text); };
        setzen("stufe1a-vorname", QStringLiteral("Jos3"));
        setzen("stufe1a-nachname", QString::fromUtf8("مُحَمَّد"));
        QVERIFY(weiter(s));
        QCOMPARE(feld(s, "stufe1a-vorname")->fehler(),
                 QStringLiteral("Nur Buchstaben, Leerzeichen, Bindestriche und Apostroph"));
        QCOMPARE(feld(s, "stufe1a-nachname")->fehler(), QString());
        QVERIFY(ruhig());
        QCOMPARE(anfragen("save_step.php"), 0);
        setzen("stufe1a-vorname", QStringLiteral("Jose\u0301"));
        setzen("stufe1a-vorname2", QString::fromUtf8("राहुल"));
        QVERIFY(weiter(s));
        QTRY_COMPARE(weiterGerufen, 1);
        QCOMPARE(feld(s, "stufe1a-vorname")->fehler(), QString());
        QCOMPARE(json::text(gespeichert(), "vorname").value_or(QString()), QStringLiteral("Jos\u00e9"));
        QCOMPARE(json::text(gespeichert(), "vorname2").value_or(QString()), QString::fromUtf8("राहुल"));
        // Composed, the Arabic marks stand in their canonical order.
        QCOMPARE(json::text(gespeichert(), "nachname").value_or(QString()),
                 QString::fromUtf8("مُحَمَّد").normalized(QString::NormalizationForm_C));
    }

    // A failed save keeps every input, shows the save-failed bar for 4 s and lets next work again.
    void speichernFehlgeschlagen()
    {
        antworte(QStringLiteral("save_step.php"), R"({"success":false})", 500);
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardStufe1aScreen({{QStringLiteral("vorname"), QStringLiteral("Alex")},
                                                  {QStringLiteral("nachname"), QStringLiteral("Beispiel")}},
                                                 [&] { ++weiterGerufen; }, {}));
        QVERIFY(weiter(s));
        QTRY_COMPARE(snackText(), AppLocalizations::get().wizardErrSaveFailed());
        QVERIFY(!s->busy());
        QCOMPARE(weiterGerufen, 0);
        QCOMPARE(feld(s, "stufe1a-nachname")->text(), QStringLiteral("Beispiel"));
        m_env->uhr().vorspulen(3999);
        QCOMPARE(snackText(), AppLocalizations::get().wizardErrSaveFailed());
        m_env->uhr().vorspulen(1500);
        QTRY_COMPARE(snackText(), QString());
        QVERIFY(s->findChild<QWidget*>("wizard-weiter")->isEnabled());
    }

    void einsBOhneDatum()
    {
        int berichte = 0;
        auto* s = zeigen(
            new WizardStufe1bScreen({{QStringLiteral("geburtsort"), QStringLiteral("Berlin")}},
                                    [&](WizardAgeStatus, std::optional<WizardDuplicateAction>) { ++berichte; }, {}));
        QVERIFY(feld(s, "stufe1b-geburtsdatum")->text().isEmpty());
        QVERIFY(weiter(s));
        QTRY_COMPARE(snackText(), QString::fromUtf8("Geburtsdatum: Dieses Feld ist erforderlich"));
        // The bar stays above the next button, which stays free to press.
        {
            SnackBarHost* h = SnackBarHost::von(m_nav.get());
            QWidget* fuss = s->shell()->fussleiste();
            QVERIFY(h && fuss && fuss->isVisible());
            const int barUnten = h->mapToGlobal(QPoint(0, h->height())).y();
            QVERIFY2(barUnten <= fuss->mapToGlobal(QPoint(0, 0)).y(),
                     qPrintable(QStringLiteral("%1 > %2").arg(barUnten).arg(fuss->mapToGlobal(QPoint(0, 0)).y())));
        }
        QVERIFY(ruhig());
        QVERIFY(server().anfragen().isEmpty());
        QCOMPARE(berichte, 0);
        // A place with parentheses fails under the field before the date is asked for.
        QVERIFY(ersetzen(s, "stufe1b-geburtsort", "Halle (Saale)"));
        QVERIFY(weiter(s));
        QCOMPARE(feld(s, "stufe1b-geburtsort")->fehler(),
                 QStringLiteral("Nur Buchstaben, Leerzeichen, Bindestriche und Apostroph"));
    }

    // The age check's answers: too young saves nothing and reports at once; a duplicate action
    // saves first and then reports; no answer shows the save-failed bar.
    void einsBAlter_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("bericht"); // WizardAgeStatus, -1: none
        QTest::addColumn<int>("aktion");  // WizardDuplicateAction, -1: none
        QTest::addColumn<int>("gespeichert");
        QTest::newRow("too young") << QByteArray(R"({"success":true,"status":"too_young"})") << 200
                                   << int(WizardAgeStatus::tooYoung) << -1 << 0;
        QTest::newRow("duplicate") << QByteArray(R"({"success":true,"status":"ok","mitgliedernummer":"M1",)"
                                                 R"("duplicate":{"found":true,"action":"recently_withdrawn"}})")
                                   << 200 << int(WizardAgeStatus::ok) << int(WizardDuplicateAction::recentlyWithdrawn)
                                   << 1;
        QTest::newRow("minor") << QByteArray(R"({"success":true,"status":"minor","mitgliedernummer":"M1"})") << 200
                               << int(WizardAgeStatus::minor) << -1 << 1;
        QTest::newRow("no answer") << QByteArray(R"({"success":false})") << 500 << -1 << -1 << 0;
    }
    void einsBAlter()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(int, status);
        QFETCH(int, bericht);
        QFETCH(int, aktion);
        QFETCH(int, gespeichert);
        antworte(QStringLiteral("check_age.php"), antwort, status);
        int berichte = 0;
        int statusGemeldet = -1;
        int aktionGemeldet = -1;
        int gespeichertBeimBericht = -1;
        auto* s =
            zeigen(new WizardStufe1bScreen({{QStringLiteral("geburtsdatum"), QStringLiteral("2008-03-07")},
                                            {QStringLiteral("geburtsort"), QStringLiteral(" St. Gallen, Schweiz ")}},
                                           [&](WizardAgeStatus st, std::optional<WizardDuplicateAction> a) {
                                               ++berichte;
                                               statusGemeldet = int(st);
                                               aktionGemeldet = a ? int(*a) : -1;
                                               gespeichertBeimBericht = anfragen("save_step.php");
                                           },
                                           {}));
        QCOMPARE(feld(s, "stufe1b-geburtsdatum")->text(), QString::fromUtf8("7. März 2008"));
        QVERIFY(weiter(s));
        if (bericht < 0) {
            QTRY_COMPARE(snackText(), AppLocalizations::get().wizardErrSaveFailed());
        } else {
            QTRY_COMPARE(berichte, 1);
            QCOMPARE(statusGemeldet, bericht);
            QCOMPARE(aktionGemeldet, aktion);
            QCOMPARE(gespeichertBeimBericht, gespeichert);
        }
        QVERIFY(ruhig());
        QCOMPARE(anfragen("check_age.php"), 1);
        const Json alter =
            json::parsen(server().anfragenAn(kPfadWizard + "check_age.php").value(0).body).value_or(Json());
        QCOMPARE(json::text(alter, "geburtsdatum"), QStringLiteral("2008-03-07"));
        QCOMPARE(anfragen("save_step.php"), gespeichert);
        if (gespeichert) {
            QCOMPARE(gespeicherterSchritt(), QStringLiteral("1b"));
            QCOMPARE(json::schreiben(this->gespeichert()),
                     QByteArray(R"({"geburtsdatum":"2008-03-07","geburtsort":"St. Gallen, Schweiz"})"));
        }
        QVERIFY(!s->busy());
    }

    // The picker: its range, its start on a 29 February without a date, its title and locale;
    // the chosen day shows in the app language's long form; dismissing changes nothing.
    void einsBKalender_data()
    {
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<QDate>("anfang");
        QTest::newRow("29 February, year 25 back has none") << QDate(2028, 2, 29) << QDate(2003, 3, 1);
        QTest::newRow("28 February") << QDate(2029, 2, 28) << QDate(2004, 2, 28);
        QTest::newRow("ordinary day") << QDate(2026, 7, 15) << QDate(2001, 7, 15);
    }
    void einsBKalender()
    {
        QFETCH(QDate, heute);
        QFETCH(QDate, anfang);
        m_env->uhr().setzeZeit(QDateTime(heute, QTime(9, 0)));
        auto* s = zeigen(new WizardStufe1bScreen({}, [](WizardAgeStatus, std::optional<WizardDuplicateAction>) {}, {}));
        m_datum->naechste(QDate(2008, 3, 7));
        QVERIFY(Fenster::klicken(feld(s, "stufe1b-geburtsdatum")->zeile()));
        QTRY_COMPARE(m_datum->aufrufe().size(), 1);
        const FakeDatumswahl::Aufruf a = m_datum->aufrufe().value(0);
        QCOMPARE(a.anfang, anfang);
        QCOMPARE(a.erster, QDate(heute.year() - 120, 1, 1));
        QCOMPARE(a.letzter, heute);
        QCOMPARE(a.titel, QStringLiteral("Geburtsdatum"));
        QCOMPARE(a.locale.value_or(QLocale::c()).language(), QLocale::German);
        QTRY_COMPARE(feld(s, "stufe1b-geburtsdatum")->text(), QString::fromUtf8("7. März 2008"));
        QCOMPARE(s->geburtsdatum(), std::optional(QDate(2008, 3, 7)));
        // Opened again on the chosen day; dismissed, the day stays.
        QTest::keyClick(feld(s, "stufe1b-geburtsdatum")->zeile(), Qt::Key_Space);
        QTRY_COMPARE(m_datum->aufrufe().size(), 2);
        QCOMPARE(m_datum->aufrufe().value(1).anfang, QDate(2008, 3, 7));
        QCOMPARE(s->geburtsdatum(), std::optional(QDate(2008, 3, 7)));
    }

    // In English the field shows the English long form.
    void einsBEnglisch()
    {
        auto sprache = std::make_shared<LanguageService>();
        abwarten(sprache->setLanguage(QStringLiteral("en")));
        Dienste::setze<LanguageService>(sprache);
        auto* s = zeigen(new WizardStufe1bScreen({{QStringLiteral("geburtsdatum"), QStringLiteral("2008-03-07")}},
                                                 [](WizardAgeStatus, std::optional<WizardDuplicateAction>) {}, {}));
        QCOMPARE(feld(s, "stufe1b-geburtsdatum")->text(), QStringLiteral("March 7, 2008"));
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    // Typing filter and length of the guardian's phone; its check; the relation rows.
    void einsB1()
    {
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardStufe1b1Screen({{QStringLiteral("parent_hint_vorname"), QStringLiteral("Sam")},
                                                   {QStringLiteral("parent_hint_nachname"), QStringLiteral("Beispiel")},
                                                   {QStringLiteral("parent_hint_relation"), QStringLiteral("oma")}},
                                                  [&] { ++weiterGerufen; }, {}));
        QLineEdit* tel = feld(s, "stufe1b1-telefon")->zeile();
        QVERIFY(Fenster::tippen(tel, QStringLiteral("0a1b2c3")));
        QCOMPARE(tel->text(), QStringLiteral("0123"));
        QVERIFY(weiter(s));
        QCOMPARE(feld(s, "stufe1b1-telefon")->fehler(), QStringLiteral("Ungültige Telefonnummer"));
        QVERIFY(ruhig());
        QCOMPARE(anfragen("save_step.php"), 0);
        QVERIFY(Fenster::tippen(tel, QStringLiteral("4 (56) 78-90/12345678xyz")));
        QCOMPARE(tel->text(), QStringLiteral("01234 (56) 78-90/123"));
        QCOMPARE(tel->text().size(), 20);
        // No row is marked for the stored relation outside the four; it is sent again as it was.
        for (const char* r : {"mutter", "vater", "sorgeberechtigter", "andere"})
            QVERIFY(
                !s->findChild<WizardWahlZeile*>(QStringLiteral("stufe1b1-relation-") + QLatin1String(r))->gewaehlt());
        QVERIFY(weiter(s));
        QTRY_COMPARE(weiterGerufen, 1);
        QCOMPARE(gespeicherterSchritt(), QStringLiteral("1b1"));
        QCOMPARE(json::schreiben(gespeichert()),
                 QByteArray(R"({"parent_hint_vorname":"Sam","parent_hint_nachname":"Beispiel",)"
                            R"("parent_hint_telefon":"01234 (56) 78-90/123","parent_hint_relation":"oma"})"));
        // A tap on a row chooses it.
        auto* vater = s->findChild<WizardWahlZeile*>("stufe1b1-relation-vater");
        QVERIFY(tippen(s, QStringLiteral("stufe1b1-relation-vater")));
        QVERIFY(vater->gewaehlt());
        QCOMPARE(s->relation(), std::optional(QStringLiteral("vater")));
        QVERIFY(weiter(s));
        QTRY_COMPARE(weiterGerufen, 2);
        QCOMPARE(json::text(gespeichert(1), "parent_hint_relation"), QStringLiteral("vater"));
    }

    void einsB1OhneRelation()
    {
        auto* s = zeigen(new WizardStufe1b1Screen({{QStringLiteral("parent_hint_vorname"), QStringLiteral("Sam")},
                                                   {QStringLiteral("parent_hint_nachname"), QStringLiteral("Ba")},
                                                   {QStringLiteral("parent_hint_telefon"), QStringLiteral("-----")}},
                                                  [] {}, {}));
        QVERIFY(weiter(s));
        QTRY_COMPARE(snackText(), QString::fromUtf8("Verhältnis zum Kind: Dieses Feld ist erforderlich"));
        QCOMPARE(feld(s, "stufe1b1-telefon")->fehler(), QString());
        QVERIFY(ruhig());
        QCOMPARE(anfragen("save_step.php"), 0);
    }

    void einsCVorauswahl_data()
    {
        QTest::addColumn<QString>("geschlecht");
        QTest::addColumn<QString>("familienstand");
        QTest::addColumn<QString>("code");  // "" none
        QTest::addColumn<QString>("stand"); // "" none
        QTest::newRow("männlich") << QString::fromUtf8("männlich") << "verwitwet"
                                  << "M"
                                  << "verwitwet";
        QTest::newRow("F, unknown status") << " F "
                                           << "verlobt"
                                           << "W"
                                           << "";
        QTest::newRow("ohne_angabe") << "ohne_angabe"
                                     << "eheaehnliche_gemeinschaft"
                                     << "X"
                                     << "eheaehnliche_gemeinschaft";
        QTest::newRow("unknown gender") << "q"
                                        << ""
                                        << ""
                                        << "";
    }
    void einsCVorauswahl()
    {
        QFETCH(QString, geschlecht);
        QFETCH(QString, familienstand);
        QFETCH(QString, code);
        QFETCH(QString, stand);
        auto* s = zeigen(new WizardStufe1cScreen(
            {{QStringLiteral("geschlecht"), geschlecht}, {QStringLiteral("familienstand"), familienstand}}, [] {}, {}));
        QCOMPARE(s->geschlecht().value_or(QString()), code);
        QCOMPARE(s->familienstand().value_or(QString()), stand);
        const auto zeilen = s->findChildren<WizardWahlZeile*>();
        QCOMPARE(zeilen.size(), 11);
        for (WizardWahlZeile* z : zeilen) {
            const bool erwartet = z->objectName() == QStringLiteral("stufe1c-geschlecht-") + code
                                  || z->objectName() == QStringLiteral("stufe1c-familienstand-") + stand;
            QCOMPARE(z->gewaehlt(), erwartet);
        }
    }

    // Rows in their order with their labels; without both choices the required bar; then the two codes.
    void einsC()
    {
        int weiterGerufen = 0;
        auto* s = zeigen(new WizardStufe1cScreen({}, [&] { ++weiterGerufen; }, {}));
        QStringList keys;
        for (WizardWahlZeile* z : s->findChildren<WizardWahlZeile*>())
            keys << z->wert();
        QCOMPARE(keys, (QStringList{"M", "W", "D", "X", "ledig", "verheiratet", "eingetragene_lebenspartnerschaft",
                                    "getrennt_lebend", "geschieden", "verwitwet", "eheaehnliche_gemeinschaft"}));
        QCOMPARE(s->findChild<WizardWahlZeile*>("stufe1c-geschlecht-D")->label(), QStringLiteral("Divers"));
        QCOMPARE(s->findChild<WizardWahlZeile*>("stufe1c-familienstand-eheaehnliche_gemeinschaft")->label(),
                 QString::fromUtf8("Eheähnliche Gemeinschaft"));
        QVERIFY(tippen(s, QStringLiteral("stufe1c-geschlecht-W")));
        QVERIFY(weiter(s));
        QTRY_COMPARE(snackText(), QString::fromUtf8("Familienstand: Dieses Feld ist erforderlich"));
        QVERIFY(ruhig());
        QCOMPARE(anfragen("save_step.php"), 0);
        QVERIFY(tippen(s, QStringLiteral("stufe1c-geschlecht-X")));
        QVERIFY(!s->findChild<WizardWahlZeile*>("stufe1c-geschlecht-W")->gewaehlt());
        QVERIFY(tippen(s, QStringLiteral("stufe1c-familienstand-geschieden")));
        QVERIFY(weiter(s));
        QTRY_COMPARE(weiterGerufen, 1);
        QCOMPARE(gespeicherterSchritt(), QStringLiteral("1c"));
        QCOMPARE(json::schreiben(gespeichert()), QByteArray(R"({"geschlecht":"X","familienstand":"geschieden"})"));
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("hell") << false;
        QTest::newRow("dunkel") << true;
    }
    void bilder()
    {
        QFETCH(bool, dunkel);
        themaSetzen(dunkel);
        const QString t = dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell");
        auto* a = zeigen(new WizardStufe1aScreen(
            {{QStringLiteral("vorname"), QStringLiteral("A")}}, [] {}, [] {}));
        QVERIFY(weiter(a));
        QVERIFY(bildSpeichern(m_nav.get(), QStringLiteral("wizard-stufe1a-formular-%1.png").arg(t)));
        zeigen(new WizardStufe1bScreen(
            {{QStringLiteral("geburtsdatum"), QStringLiteral("2008-03-07")}},
            [](WizardAgeStatus, std::optional<WizardDuplicateAction>) {}, [] {}));
        QVERIFY(bildSpeichern(m_nav.get(), QStringLiteral("wizard-stufe1b-%1.png").arg(t)));
        zeigen(new WizardStufe1b1Screen(
            {{QStringLiteral("parent_hint_relation"), QStringLiteral("mutter")}}, [] {}, [] {}));
        QVERIFY(bildSpeichern(m_nav.get(), QStringLiteral("wizard-stufe1b1-%1.png").arg(t)));
        zeigen(new WizardStufe1cScreen(
            {{QStringLiteral("geschlecht"), QStringLiteral("W")}}, [] {}, [] {}));
        QVERIFY(bildSpeichern(m_nav.get(), QStringLiteral("wizard-stufe1c-%1.png").arg(t)));
        themaSetzen(false);
    }
};

QTEST_MAIN(TestWizardStufe1)
#include "test_wizardstufe1.moc"
