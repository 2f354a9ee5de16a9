// Every route of the route table and every dialog, walked by keys alone in German and in
// Arabic: as it opens, before any key, the focus is on one of its controls and shows (its
// first answer, never its close while it has others); the focus starts in its first field,
// Tab comes round through
// every stop in reading order, each stop shows its ring and has a name, every control is
// named for a screen reader, and Escape leaves where the screen has a way back.
#include "Abwarten.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "FakeAdressOeffner.h"
#include "FakeDatumswahl.h"
#include "Fenster.h"
#include "KartenSchreiber.h"
#include "MitgliedUmgebung.h"
#include "Tastaturweg.h"
#include "TestVertrauen.h"

#include "app/Routen.h"
#include "basis/LoggerService.h"
#include "l10n/AppLocalizations.h"
#include "models/account/AustrittStand.h"
#include "models/termine/AnreiseLink.h"
#include "models/termine/WetterLage.h"
#include "models/tickets/Ticket.h"
#include "models/wizard/WizardStep.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "models/datenpruefung/DatenPruefung.h"
#include "screens/MitgliedDashboard.h"
#include "screens/ProblemHelpScreen.h"
#include "screens/LanguageSelectionScreen.h"
#include "screens/ProblemReportScreen.h"
#include "models/Versionsverlauf.h"
#include "services/update/UpdateInfo.h"
#include "widgets/dashboard/MitgliedExtrasDialog.h"
#include "widgets/update/ChangelogDialog.h"
#include "widgets/update/UpdateDialog.h"
#include "widgets/vollmacht/KkVollmachtAblehnenDialog.h"
#include "widgets/dashboard/VereinInfoBlatt.h"
#include "widgets/telemetry/DiagnosticConsentDialog.h"
#include "widgets/welcome/ApprovalWaitingDialog.h"
#include "widgets/wizard/WizardExitSheet.h"
#include "services/Programmfassung.h"
#include "services/platform/Einstellungen.h"
#include "services/remote/RemoteAgentService.h"
#include "services/remote_input/InputInjector.h"
#include "services/update/UpdateService.h"
#include "utils/Uhr.h"
#include "widgets/dashboard/UpdatePruefung.h"
#include "screens/anfrage/ErgoAnfrageScreen.h"
#include "screens/befreiung/BefreiungAntragScreen.h"
#include "services/aufgaben/AufgabenDienst.h"
#include "services/aufgaben/au/AuFrageSteuerung.h"
#include "services/vollmacht/KkVollmachtDienst.h"
#include "models/vollmacht/KkVollmachtAnfrage.h"
#include "services/datenpruefung/DatenPruefungService.h"
#include "widgets/aufgaben/AufgabeArten.h"
#include "widgets/datenpruefung/DatenPruefungDialog.h"
#include "screens/WizardScreen.h"
#include "screens/aufgaben/MeineAufgabenScreen.h"
#include "services/Dienste.h"
#include "services/api/ApiChat.h"
#include "services/chat/ChatBildVorschau.h"
#include "services/chat/ChatService.h"
#include "services/chat/SchnellantwortenMitgliedService.h"
#include "services/calls/VoiceCallService.h"
#include "services/LanguageService.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/werkzeuge/RechnerSteuerung.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "services/tickets/AnliegenFrageService.h"
#include "services/tickets/AnliegenSchritteService.h"
#include "services/tickets/TicketService.h"
#include "services/webchat/WebChatBestaetigung.h"
#include "services/wetter/WetterHinweiseSteuerung.h"
#include "services/wizard/WizardService.h"
#include "services/wizard/WizardSteuerung.h"
#include "services/network/HttpClientFactory.h"
#include "toolkit/Animation.h"
#include "toolkit/Fokusring.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Routen.h"
#include "toolkit/Tastatur.h"
#include "utils/Json.h"
#include "widgets/FileViewer.h"
#include "widgets/account/MitgliedProfileDialog.h"
#include "widgets/account/PersonalDataDialog.h"
#include "services/verifizierung/VerifizierungTabSteuerung.h"
#include "widgets/account/VerifizierungTab.h"
#include "widgets/chat/LiveChatDialog.h"
#include "widgets/nachfragen/NachfrageRahmen.h"
#include "widgets/nachfragen/WebChatBestaetigungDialog.h"
#include "widgets/rechner/RechnerDialog.h"
#include "widgets/termine/AnreiseFrageDialog.h"
#include "widgets/termine/AnreiseKarteSeite.h"
#include "widgets/termine/TerminAnsicht.h"
#include "services/termine/KalenderSteuerung.h"
#include "widgets/karte/MapView.h"
#include "widgets/karte/TerminKarte.h"
#include "services/karte/KarteDienst.h"
#include "models/termine/Termin.h"
#include "widgets/wetter/WetterHinweiseDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QScrollArea>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

using namespace norvana;
using namespace norvana::test;

namespace {

QCoro::Task<bool> rundgangBisEnde(QCoro::Task<> t)
{
    co_await t;
    co_return true;
}

// What a draft at that step holds from the steps before.
QByteArray wizardDaten(const QString& schritt)
{
    if (schritt == QLatin1String("intro") || schritt == QLatin1String("1a"))
        return "{}";
    return R"({"vorname":"Anna","nachname":"Berg","geburtsdatum":"1990-05-17","geburtsort":"Berlin",)"
           R"("strasse":"Hauptstraße","hausnummer":"12","plz":"10115","ort":"Berlin","land":"Deutschland"})";
}

Json anreiseWahl(bool offen, std::initializer_list<const char*> worte, const char* gewaehlt = nullptr)
{
    Json s{{"offen", offen}, {"optionen", Json::array()}};
    for (const char* w : worte)
        s["optionen"].push_back(Json{{"wert", w}, {"text", std::string("Option ") + w}});
    if (gewaehlt)
        s["gewaehlt"] = gewaehlt;
    return s;
}

// A travel question about appointment 812: where to meet (open or answered), then how to come.
Json anreiseFrage(bool treffpunktOffen)
{
    return Json{{"termin_id", 812},
                {"titel", "Jobcenter Mitte"},
                {"termin_date", "2026-03-03 10:30:00"},
                {"ort", "Seydelstraße 2"},
                {"sprache", json::s(AppLocalizations::get().localeName())},
                {"texte", Json{{"titel", "Wie kommen Sie hin?"},
                               {"titel_tp", "Wo treffen wir uns?"},
                               {"titel_wie", "Wie reisen Sie an?"},
                               {"schritt1", "Schritt 1 von 2"},
                               {"schritt2", "Schritt 2 von 2"},
                               {"danke", "Danke!"},
                               {"spaeter", "Später geht auch."},
                               {"tp_fest", "Der Treffpunkt steht fest."},
                               {"begleitung", "Mit Begleitung"}}},
                {"treffpunkt", treffpunktOffen ? anreiseWahl(true, {"bahnhof", "haltestelle"})
                                               : anreiseWahl(false, {"bahnhof", "haltestelle"}, "bahnhof")},
                {"wie", anreiseWahl(true, {"oepnv", "fuss", "auto"})}};
}

Ticket rundgangTicket()
{
    Ticket t;
    t.id = 1042;
    t.subject = QStringLiteral("Antrag auf Wohngeld");
    t.message = QStringLiteral("Ich brauche Hilfe beim Antrag.");
    t.status = QStringLiteral("in_progress");
    t.priority = QStringLiteral("high");
    t.categoryName = QStringLiteral("Behörden");
    t.adminName = QStringLiteral("Frau Berger");
    t.createdAt = QDateTime(QDate(2026, 2, 20), QTime(10, 0));
    t.updatedAt = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
    return t;
}

} // namespace

class TestTastaturRundgang : public QObject
{
    Q_OBJECT

    std::unique_ptr<MitgliedUmgebung> m_u;
    std::unique_ptr<MitgliedSitzung> m_sitzung;
    std::unique_ptr<Navigator> m_nav;
    QWidget* m_start = nullptr;
    std::vector<std::unique_ptr<Laufend<bool>>> m_laeufe;
    QPointer<MitgliedDashboard> m_dashboard;
    QTemporaryDir m_ordner;
    // The calendar's list behind an appointment's page.
    std::unique_ptr<TerminListe> m_terminListe;

    TestServer& server() { return m_u->server(); }
    static QString sprache() { return AppLocalizations::get().localeName(); }
    void laufen(QCoro::Task<> t) { m_laeufe.push_back(std::make_unique<Laufend<bool>>(rundgangBisEnde(std::move(t)))); }
    // The route on top once it is there and no longer loading.
    QWidget* oben(const std::function<bool(QWidget*)>& fertig = {})
    {
        QWidget* r = nullptr;
        if (!bisWahr([&] {
                r = m_nav->current();
                return r && r != m_start && (!fertig || fertig(r));
            }))
            return nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        return r;
    }
    QWidget* gezeigt(QWidget* route, Route art = {})
    {
        m_nav->push(route, std::move(art));
        return oben();
    }

    // Opens the route or dialog of that name over a start screen; grund says why it cannot be.
    QWidget* oeffnen(const QString& ziel, QString& grund)
    {
        if (ziel == QLatin1String("registrierung") || ziel.startsWith(QLatin1String("wizard-"))) {
            // A draft that stands at the step.
            const QString schritt = ziel == QLatin1String("registrierung") ? QStringLiteral("intro") : ziel.mid(7);
            const QString basis = QStringLiteral("/api/public/wizard/");
            server().antworte("POST", basis + "start.php",
                              TestServer::Antwort::json(QStringLiteral(R"({"success":true,"anonymous_id":)"
                                                                       R"("abcdefghijklmnop","current_step":"%1"})")
                                                            .arg(schritt)
                                                            .toUtf8()));
            server().antworte("POST", basis + "get_state.php",
                              TestServer::Antwort::json(QStringLiteral(R"({"success":true,"current_step":"%1",)"
                                                                       R"("mitgliedernummer":null,"data":%2})")
                                                            .arg(schritt, QString::fromUtf8(wizardDaten(schritt)))
                                                            .toUtf8()));
            auto* wizard = qobject_cast<WizardScreen*>(routen::registrierung());
            m_nav->push(wizard);
            const WizardStep step = wizardStepFromName(schritt);
            return oben([wizard, step](QWidget*) {
                const WizardSteuerung::Zustand& z = wizard->state().zustand();
                return z.phase == WizardSteuerung::Phase::active && z.step == step && wizard->seite();
            });
        }
        if (ziel == QLatin1String("anmeldung"))
            return gezeigt(routen::anmeldung());
        if (ziel == QLatin1String("anmeldungNachAbmeldung"))
            return gezeigt(routen::anmeldungNachAbmeldung());
        if (ziel == QLatin1String("abschied")) {
            const auto stand = AustrittStand::ausJson(*json::parsen(
                R"({"status":"a","ausgetreten":true,"zum":"2025-12-31","zugang_bis":"2026-03-31","datenkopie_verfuegbar":true})"));
            return gezeigt(routen::abschied(*stand));
        }
        if (ziel == QLatin1String("problemHilfe"))
            return gezeigt(routen::problemHilfe(QStringLiteral("+49 30 23125 998")));
        if (ziel == QLatin1String("webSeiteOeffnen")) {
            grund = QStringLiteral("opens the page in the member's browser, not in a window of the program");
            return nullptr;
        }
        if (ziel == QLatin1String("chatOeffnen") || ziel == QLatin1String("anonymerChat")) {
            m_u->kanalSetzen(MitgliedUmgebung::Kanal::lokal, false);
            m_u->anrufeSetzen(MitgliedUmgebung::Relais::mitZugang);
            Dienste::setze<SchnellantwortenMitgliedService>(SchnellantwortenMitgliedService::standard());
            Dienste::setze<ChatBildVorschau>(std::make_shared<ChatBildVorschau>());
            m_u->antworte(
                QStringLiteral("/api/chat/support_status.php"),
                TestServer::Antwort::json(R"({"success":true,"any_online":true,"online_admins":[{"name":"Eva"}]})"));
            m_u->antworte(QStringLiteral("/api/chat/start.php"),
                          TestServer::Antwort::json(R"({"success":true,"conversation_id":17})"));
            // The staff's letter as a PDF in the history.
            m_u->antworte(QStringLiteral("/api/chat/messages.php"),
                          TestServer::Antwort::json(
                              R"({"success":true,"messages":[)"
                              R"({"id":1,"message":"Hallo, hier ist Ihr Brief.","sender_name":"Eva","is_own":false,)"
                              R"("created_at":"2026-03-02T09:00:00",)"
                              R"("attachments":[{"id":12,"filename":"brief.pdf","size":5,"extension":"pdf"}]}]})"));
            if (ziel == QLatin1String("anonymerChat"))
                return gezeigt(routen::anonymerChat());
            laufen(routen::chatOeffnen(m_start, m_sitzung.get()));
            auto* kern =
                qobject_cast<LiveChatDialog*>(oben() ? m_nav->current()->findChild<LiveChatDialog*>() : nullptr);
            if (!kern || !bisWahr([this] {
                    for (const QString& f : server().wsNachrichten())
                        if (f.contains(QStringLiteral("\"type\":\"auth\"")))
                            return true;
                    return false;
                }))
                return nullptr;
            server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
            if (!bisWahr([kern] { return kern->isConnected() && !kern->isLoading(); }))
                return nullptr;
            QApplication::processEvents();
            return m_nav->current();
        }
        if (ziel == QLatin1String("startseite")) {
            SpeicherEinstellungen& einstellungen = m_u->basis().einstellungen();
            // The daily silent check is done for today; only the dashboard's own check runs.
            UpdatePruefung::letztePruefung.schreiben(einstellungen,
                                                     Uhr::jetzt().toLocalTime().toString(Qt::ISODate).left(10));
            schluessel::autoUpdateEnabled.schreiben(einstellungen, false);
            auto kanal = m_u->kanalSetzen(MitgliedUmgebung::Kanal::abgewiesen, true);
            m_u->anrufeSetzen(MitgliedUmgebung::Relais::mitZugang);
            Dienste::setze<RemoteAgentService>(std::make_shared<RemoteAgentService>(
                kanal.get(), &m_u->rtc(),
                []() -> QCoro::Task<QVariantMap> {
                    co_return QVariantMap{
                        {QStringLiteral("iceServers"),
                         QVariantList{QVariantMap{{QStringLiteral("urls"), QStringLiteral("turn:r")}}}}};
                },
                [] { return std::make_shared<NoopInputInjector>(); }));
            Dienste::hole<Programmfassung>().setzen(QStringLiteral("1.4.2"));
            Dienste::setze<UpdateService>(std::make_shared<UpdateService>());
            const Json tickets{{"success", true},
                               {"tickets", Json::array({Json{{"id", 1},
                                                             {"subject", "Antrag auf Wohngeld"},
                                                             {"message", "Wir melden uns."},
                                                             {"status", "waiting_member"},
                                                             {"priority", "high"},
                                                             {"admin_name", "Frau Berger"},
                                                             {"created_at", "2026-02-10 09:30:00"}}})},
                               {"total", 1}};
            server().antworte("POST", QStringLiteral("/api/tickets/list.php"),
                              TestServer::Antwort::json(json::schreiben(tickets)));
            server().antworte("POST", QStringLiteral("/api/chat/start.php"),
                              TestServer::Antwort::json(R"({"success":false})"));
            m_u->antworte(
                QStringLiteral("/api/member/wetter.php"),
                TestServer::Antwort::json(R"({"success":true,"verfuegbar":true,"ort":"Berlin-Moabit",)"
                                          R"("jetzt":{"temp":11},"heute":{"datum":"2026-03-02","min":6,"max":13}})"));
            m_u->antworte(QStringLiteral("/api/auth/account_status.php"),
                          TestServer::Antwort::json(R"({"success":true,"days_remaining":6})"));
            MitgliedUmgebung::vordergrund();
            m_dashboard = new MitgliedDashboard(QStringLiteral("Erika Muster"), QStringLiteral("M-1"),
                                                QStringLiteral("erika@example.org"), QStringLiteral("active"));
            m_nav->push(m_dashboard);
            QPointer<MitgliedDashboard> d = m_dashboard;
            if (!bisWahr(
                    [d] { return d && d->sitzung().wetter().has_value() && d->sitzung().laufendeArbeiten() == 0; }))
                return nullptr;
            return oben();
        }
        if (ziel.startsWith(QLatin1String("profil-"))) {
            MitgliedProfileDialog::Felder felder;
            felder.name = QStringLiteral("Erika Muster");
            felder.mitgliedernummer = QStringLiteral("M12345");
            felder.email = QStringLiteral("erika@example.org");
            felder.status = QStringLiteral("active");
            felder.startReiter = ziel.mid(7).toInt();
            MitgliedProfileDialog::zeigen(m_start, felder);
            return oben();
        }
        if (ziel == QLatin1String("verifizierungStufe1")) {
            auto* tab = new VerifizierungTab(QStringLiteral("M12345"), std::nullopt);
            QWidget* seite = gezeigt(tab);
            if (!seite || !bisWahr([tab] { return !tab->zustand().laedt(); }) || !m_u->ruhe())
                return nullptr;
            auto* kopf = tab->findChild<QWidget*>(QStringLiteral("verif-stufe-1-kopf"));
            if (auto* liste = tab->findChild<QScrollArea*>(QStringLiteral("verif-liste")); liste && kopf)
                liste->ensureWidgetVisible(kopf, 0, 0);
            QApplication::processEvents();
            if (!Fenster::klicken(kopf) || !tab->findChild<QWidget*>(QStringLiteral("verif-stufe-1-form")))
                return nullptr;
            // The nationalities arrive after the form is built.
            if (!m_u->ruhe())
                return nullptr;
            QApplication::processEvents();
            return seite;
        }
        if (ziel == QLatin1String("auFrageOeffnen")) {
            const Json frage{
                {"id", 102},
                {"typ", "au_frage"},
                {"status", "offen"},
                {"schritt", "start"},
                {"termin",
                 {{"datum", "2026-03-01"}, {"uhrzeit", "09:30"}, {"arzt", "Dr. Weber"}, {"fach", "Orthopädie"}}}};
            laufen([](QWidget* k, AuFrageSteuerung* s) -> QCoro::Task<> {
                auto t = routen::auFrageOeffnen(k, s, std::nullopt);
                co_await t;
            }(m_start, new AuFrageSteuerung(&m_u->api(), *MitgliedAufgabe::ausJson(frage))));
            return oben();
        }
        if (ziel == QLatin1String("videoAnrufOeffnen")) {
            routen::videoAnrufOeffnen(m_start, QStringLiteral("Frau Berg"));
            return oben();
        }
        if (ziel == QLatin1String("vollmachtAnfrageOeffnen")) {
            const auto anfrage = KkVollmachtAnfrage::ausJson(*json::parsen(
                R"({"id":41,"status":"in_arbeit","schritt":4,"daten_ok":true,"kv":"handeln","beitraege":"auskunft",)"
                R"("pflege":"nein","post":true,"widerruf_alt":false,"beginn":"sofort","ende":"widerruf","kasse":"BKK Test"})"));
            routen::vollmachtAnfrageOeffnen(m_start, KkVollmachtDienst(&m_u->api()), *anfrage);
            return oben();
        }
        if (ziel == QLatin1String("ergoTerminImKalender")) {
            grund = QStringLiteral("no screen of its own: it answers the calendar's appointment and opens "
                                   "the ergotherapy request, which the row aufgabe-ergo walks");
            return nullptr;
        }
        if (ziel == QLatin1String("dateiAnsicht")) {
            // The staff's letter from the chat, as the file viewer shows it.
            QByteArray bytes;
            QBuffer puffer(&bytes);
            puffer.open(QIODevice::WriteOnly);
            {
                QPdfWriter schreiber(&puffer);
                QPainter p(&schreiber);
                p.drawText(QPointF(500, 1000), QStringLiteral("Bescheid"));
            }
            QFile datei(m_ordner.filePath(QStringLiteral("brief.pdf")));
            if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size())
                return nullptr;
            datei.close();
            laufen(FileViewer::standard()->open(m_start, datei.fileName(), QStringLiteral("brief.pdf")));
            return oben();
        }
        if (ziel == QLatin1String("problemBericht"))
            return gezeigt(new ProblemReportScreen(QStringLiteral("+49 30 23125 998")));
        if (ziel == QLatin1String("freigabe")) {
            Route art = Route::dialog(false, QStringLiteral("freigabe"));
            art.maxBreite = 460;
            return gezeigt(new ApprovalWaitingDialog(QStringLiteral("r-9"), QStringLiteral("Anna Maria"),
                                                     QStringLiteral("+49 30 1234567")),
                           art);
        }
        if (ziel == QLatin1String("diagnose"))
            return gezeigt(new DiagnosticConsentDialog, Route::bottomSheet(false, false));
        if (ziel == QLatin1String("wizardVerlassen"))
            return gezeigt(new ExitSheet, Route::bottomSheet());
        if (ziel == QLatin1String("vereinInfo")) {
            Route r = Route::bottomSheet();
            r.volleHoehe = true;
            auto* pruefung = new UpdatePruefung(m_start);
            return gezeigt(new VereinInfoBlatt(pruefung, [] {}), r);
        }
        if (ziel == QLatin1String("extras")) {
            MitgliedExtrasDialog::zeigen(
                m_start, [] {}, [] {}, [] {});
            return oben();
        }
        if (ziel == QLatin1String("versionen")) {
            ChangelogDialog::zeigen(m_start, []() -> QCoro::Task<Versionsverlauf> {
                Version v;
                v.version = QStringLiteral("1.4.2");
                v.buildNumber = 42;
                v.releaseDate = QStringLiteral("2026-02-20");
                v.title = QStringLiteral("Kalender");
                v.changes = {{QStringLiteral("Neu"), {QStringLiteral("Termine im Kalender")}}};
                Versionsverlauf verlauf;
                verlauf.versionen = std::vector<Version>{v};
                verlauf.neuesteGelesen = true;
                co_return verlauf;
            });
            return oben();
        }
        if (ziel == QLatin1String("aktualisierung")) {
            UpdateDialog::zeigen(m_start,
                                 UpdateInfo{.version = QStringLiteral("1.5.0"),
                                            .installerUrl = QStringLiteral("https://norvana.example/setup.exe"),
                                            .changelog = QStringLiteral("Neue Termine")});
            return oben();
        }
        if (ziel == QLatin1String("vollmachtAblehnen")) {
            const auto anfrage = KkVollmachtAnfrage::ausJson(
                *json::parsen(R"({"id":41,"status":"offen","schritt":1,"daten_ok":true,"kasse":"BKK Test"})"));
            laufen([](QWidget* k, ApiService* api, KkVollmachtAnfrage a) -> QCoro::Task<> {
                auto t = KkVollmachtAblehnenDialog::zeigen(k, KkVollmachtDienst(api), std::move(a));
                co_await t;
            }(m_start, &m_u->api(), *anfrage));
            return oben();
        }
        if (ziel == QLatin1String("sprachwahl")) {
            // The first start: the screen speaks the system's language, here the row's.
            LanguageSelectionScreen::setzeSystemLocales(QList<QLocale>{QLocale(sprache())});
            return gezeigt(new LanguageSelectionScreen([] {}, false));
        }
        if (ziel == QLatin1String("ticketDetails")) {
            laufen(routen::ticketDetails(m_start, rundgangTicket(), m_sitzung.get()));
            return oben();
        }
        if (ziel.startsWith(QLatin1String("aufgabe-"))) {
            const Json ergo{{"id", 7},
                            {"typ", "ergo_praxis"},
                            {"status", "offen"},
                            {"schritt", "f1"},
                            {"dienstzeit", Json::array({Json{{"wochentag", 1}, {"von", "09:00"}, {"bis", "13:00"}}})},
                            {"praxen", Json::array({Json{{"id", 1}, {"name", "Praxis Nord"}, {"status", "wartet"}}})}};
            const Json aufgabe =
                ziel == QLatin1String("aufgabe-ergo") ? ergo
                : ziel == QLatin1String("aufgabe-befreiung")
                    ? Json{{"id", 103},
                           {"typ", "befreiung_antrag"},
                           {"status", "offen"},
                           {"schritt", "f1_person"},
                           {"jahr", 2026},
                           {"kasse", {{"name", "IGK Isartal"}}},
                           {"vorbelegt",
                            {{"person", {{"vorname", "Anna"}, {"nachname", "Berger"}, {"geburtsdatum", "1968-04-12"}}},
                             {"familienstand", "verwitwet"}}}}
                    : Json{{"id", 100},
                           {"typ", "krankmeldung_au"},
                           {"status", "offen"},
                           {"schritt", "start"},
                           {"kw", "2026-W09"}};
            laufen([](QWidget* k, ApiService* api, MitgliedAufgabe a) -> QCoro::Task<> {
                auto t = routen::aufgabeOeffnen(k, AufgabenDienst(api), std::move(a));
                co_await t;
            }(m_start, &m_u->api(), *MitgliedAufgabe::ausJson(aufgabe)));
            // Once its questions are there (a control besides its close).
            return oben([](QWidget* r) {
                const QList<QWidget*> stopps = Tastatur::lesefolge(r);
                return std::any_of(stopps.begin(), stopps.end(),
                                   [](const QWidget* w) { return !Tastatur::istWegZurueck(w); });
            });
        }
        if (ziel == QLatin1String("datenpruefung")) {
            const Json texte{{"titel", "Ihre Daten prüfen"},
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
            const Json anfrage{{"id", 7},
                               {"richtung", sprache() == QLatin1String("ar") ? "rtl" : "ltr"},
                               {"begonnen", false},
                               {"texte", texte}};
            Route art = Route::dialog(false, QStringLiteral("daten-pruefung-fenster"));
            art.maxBreite = 480;
            return gezeigt(new DatenPruefungDialog(*DatenPruefungAnfrage::ausJson(&anfrage)), art);
        }
        if (ziel == QLatin1String("wetterFrage")) {
            laufen(WetterHinweiseDialog::zeigenFallsNoetig(m_start, new WetterHinweiseSteuerung(&m_u->api())));
            return oben();
        }
        if (ziel == QLatin1String("anreise") || ziel == QLatin1String("anreiseTreffpunktBeantwortet")) {
            auto* d = new AnreiseFrageDialog({*AnreiseLinkFrage::ausJson(anreiseFrage(true))});
            Route r = Route::dialog(true, QStringLiteral("anreise-frage-fenster"));
            r.maxBreite = 480;
            QWidget* offen = gezeigt(d, r);
            if (offen && ziel == QLatin1String("anreiseTreffpunktBeantwortet")) {
                // The member answers by keys: the dialog rebuilds with the next step.
                auto* punkt = offen->findChild<QAbstractButton*>(QStringLiteral("anreise-tp-bahnhof"));
                if (!punkt)
                    return nullptr;
                offen->window()->activateWindow();
                punkt->setFocus(Qt::TabFocusReason);
                QTest::keyClick(punkt, Qt::Key_Space);
                if (!bisWahr([offen] {
                        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                        return Fenster::texte(offen).contains(QStringLiteral("Schritt 2 von 2"));
                    }))
                    return nullptr;
                QApplication::processEvents();
            }
            return offen;
        }
        if (ziel == QLatin1String("anreiseKarte") || ziel == QLatin1String("terminSeite")) {
            // The map on the demo map's tiles.
            const QByteArray archiv = demoKarte::archiv();
            server().antworte("GET", QStringLiteral("/api/karte/info.php"),
                              TestServer::Antwort::json(R"({"karte":"deutschland-20260101.pmtiles"})"));
            server().antworteMit("GET", QStringLiteral("/api/karte/deutschland-20260101.pmtiles"),
                                 [archiv](const TestServer::Anfrage& a) { return bereichsAntwort(archiv, a); });
            server().antworte("GET", QStringLiteral("/api/karte/suche.php"),
                              TestServer::Antwort::json(R"({"treffer":[]})"));
            server().antworte("GET", QStringLiteral("/api/karte/route.php"),
                              TestServer::Antwort::json(R"({"punkte":[[13.405,52.52],[13.41,52.521]]})"));
            Dienste::setze<KarteDienst>(std::make_shared<KarteDienst>(&m_u->api()));
            // Tomorrow's accompanied appointment, not yet answered: the page has its reply
            // buttons, the way's choices and the on-my-way answers too.
            const Termin t = Termin::ausJson(Json{{"id", 812},
                                                  {"braucht_mich", true},
                                                  {"unterwegs_ich", Json{{"frage_offen", true}}},
                                                  {"created_by", 12},
                                                  {"title", "Jobcenter Mitte"},
                                                  {"termin_date", "2026-03-03 10:30:00"},
                                                  {"location", "Seydelstraße 2"},
                                                  {"status", "scheduled"},
                                                  {"response", nullptr},
                                                  {"treffpunkt_lat", 52.52},
                                                  {"treffpunkt_lon", 13.405}});
            TerminKarte* karte = nullptr;
            QWidget* r = nullptr;
            if (ziel == QLatin1String("anreiseKarte")) {
                // The travel page, as the way's dialog opens it.
                auto* seite = new AnreiseKarteSeite(t);
                karte = seite->karte();
                r = gezeigt(seite, Route::seite(QStringLiteral("anreise-karte-seite")));
            } else {
                // The appointment's page, as the calendar opens it.
                m_terminListe = std::make_unique<TerminListe>();
                m_terminListe->setzen({t});
                TerminAktionen aktionen;
                aktionen.antworten = [](Termin, QString) -> QCoro::Task<> { co_return; };
                aktionen.verschieben = [](Termin) -> QCoro::Task<> { co_return; };
                aktionen.treffpunktWaehlen = [](Termin) -> QCoro::Task<> { co_return; };
                auto* seite = new TerminSeite(t, m_terminListe.get(), QStringLiteral("M-1"), aktionen);
                karte = seite->karte();
                r = gezeigt(seite, Route::seite());
            }
            if (!r || !karte || !bisWahr([karte] { return karte->zustand() != TerminKarte::Zustand::laedt; }))
                return nullptr;
            QApplication::processEvents();
            return r;
        }
        if (ziel == QLatin1String("aufgaben")) {
            return gezeigt(new MeineAufgabenScreen(&m_u->api(), [] {}));
        }
        if (ziel == QLatin1String("wetter")) {
            Route route = Route::dialog();
            route.maxBreite = NachfrageRahmen::kBreite;
            const auto hinweise = WetterHinweise::ausJson(*json::parsen(
                R"({"status":"offen","regen":true,"sms":true,"mail":true,"chat":true,"mail_maske":"an••@example.org","ort":"Kiel"})"));
            laufen([](Navigator* n, QWidget* d, Route r) -> QCoro::Task<> {
                auto t = n->push<bool>(d, r);
                co_await t;
            }(m_nav.get(), new WetterHinweiseDialog(new WetterHinweiseSteuerung(&m_u->api()), hinweise, true), route));
            return oben();
        }
        if (ziel == QLatin1String("webchat") || ziel == QLatin1String("webchatDanke")) {
            laufen(webChatBestaetigungPruefen(m_start, false));
            QWidget* d = oben();
            if (d && ziel == QLatin1String("webchatDanke")) {
                if (!Fenster::klicken(d->findChild<QWidget*>(QStringLiteral("webchat-zahl-12"))))
                    return nullptr;
                if (!bisWahr(
                        [d] { return Fenster::sichtbar(d->findChild<QWidget*>(QStringLiteral("webchat-fertig"))); }))
                    return nullptr;
                QApplication::processEvents();
            }
            return d;
        }
        if (ziel == QLatin1String("rechner") || ziel == QLatin1String("rechnerVerlauf")) {
            laufen(zeigeRechner(m_start, new RechnerSteuerung(m_u->api())));
            QWidget* r =
                oben([](QWidget* r) { return r->findChild<RechnerDialog*>() || qobject_cast<RechnerDialog*>(r); });
            if (r && ziel == QLatin1String("rechnerVerlauf")) {
                auto* knopf = r->findChild<QAbstractButton*>(QStringLiteral("rechner-verlauf"));
                auto* liste = r->findChild<QAbstractItemView*>(QStringLiteral("rechner-verlauf-liste"));
                if (!knopf || !liste)
                    return nullptr;
                knopf->click();
                if (!bisWahr([liste] { return liste->isVisible() && liste->model()->rowCount() == 2; }))
                    return nullptr;
            }
            return r;
        }
        if (ziel == QLatin1String("persoenlicheDaten")) {
            PersonalDataDialog::zeigen(m_start, QStringLiteral("Anna Berg"), QStringLiteral("M10001"));
            return oben();
        }
        grund = QStringLiteral("no such route");
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        Animation::setAktiv(false);
        MaterialIcons::laden();
    }

    void cleanupTestCase()
    {
        Dienste::zuruecksetzen();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QLocale::setDefault(QLocale(QLocale::German));
    }

    void init()
    {
        // As a program that has had no input yet.
        Fokusring::setzeEingabe(Fokusring::Eingabe::keine);
        themaSetzen(false);
        m_u = std::make_unique<MitgliedUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_u->uhr().setzeZeit(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        m_u->dashboardDienste();
        m_u->chatDienste();
        Plattform::setze<AdressOeffner>(std::make_shared<FakeAdressOeffner>());
        Plattform::setze<Datumswahl>(std::make_shared<FakeDatumswahl>());
        Dienste::setze<WizardService>(
            std::make_shared<WizardService>(HttpClientFactory::createPinnedHttpClient(), &m_u->geraete()));
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        abwarten(schluessel::wizardAnonymousId.schreiben(m_u->speicher(), QStringLiteral("abcdefghijklmnop")));
        Dienste::setze<TicketService>(
            std::make_shared<TicketService>(&m_u->api(), &m_u->geraete(), &Dienste::hole<LoggerService>()));
        Dienste::setze<AnliegenSchritteService>(
            std::make_shared<AnliegenSchritteService>(&m_u->api(), &m_u->geraete()));
        Dienste::setze<AnliegenFrageService>(std::make_shared<AnliegenFrageService>(&m_u->api(), &m_u->geraete()));
        ApiChat* chat = &m_u->api().chat();
        Dienste::setze<WebChatBestaetigung>(std::make_shared<WebChatBestaetigung>(
            WebChatBestaetigung::Uhrzeit{}, [chat] { return chat->webChatOffen(); },
            [chat](qint64 id, std::optional<int> zahl) { return chat->webChatAntworten(id, zahl); }));
        server().antworteMit(
            "POST", QStringLiteral("/api/member/web_chat_bestaetigen.php"), [](const TestServer::Anfrage& a) {
                if (a.body.contains("\"offen\""))
                    return TestServer::Antwort::json(R"({"anfrage":{"id":"7","zahlen":[12,"305",999]}})");
                return TestServer::Antwort::json(R"({"success":true,"status":"bestaetigt"})");
            });
        server().antworte(
            "POST", QStringLiteral("/api/member/benachrichtigung.php"),
            TestServer::Antwort::json(
                R"({"success":true,"wetter_fragen":true,"wetter_hinweise":{"status":"offen","regen":true,)"
                R"("sms":true,"mail":true,"chat":true,"mail_maske":"an••@example.org","ort":"Kiel"}})"));
        server().antworte("POST", QStringLiteral("/api/mitglied_aufgabe/member.php"),
                          TestServer::Antwort::json(R"({"success":false})"));
        server().antworteMit("POST", QStringLiteral("/api/termin_anreise/frage.php"), [](const TestServer::Anfrage&) {
            return TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"frage", anreiseFrage(false)}}));
        });
        server().antworte("GET", QStringLiteral("/api/member/verifizierung_list.php"),
                          TestServer::Antwort::json(
                              R"({"success":true,"data":{"stufen":[{"stufe":1,"status":"offen"}],"personal_data":)"
                              R"({"vorname":"Erika","nachname":"Muster","strasse":"Hauptstraße","hausnummer":"5",)"
                              R"("plz":"10115","ort":"Berlin","telefon_mobil":"","staatsangehoerigkeit":"deutsch",)"
                              R"("muttersprache":"Deutsch"}}})"));
        server().antworte(
            "GET", QStringLiteral("/api/member/staatsangehoerigkeiten_list.php"),
            TestServer::Antwort::json(R"({"success":true,"data":[{"bezeichnung":"deutsch","kontinent":"Europa"},)"
                                      R"({"bezeichnung":"syrisch","kontinent":"Asien"}]})"));
        server().antworte("POST", QStringLiteral("/api/auth/get_profile.php"),
                          TestServer::Antwort::json(R"({"success":true,"vorname":"Jan","vorname2":"Ole",)"
                                                    R"("nachname":"Müller","languages":["Deutsch","en"]})"));
        server().antworte("POST", QStringLiteral("/api/tickets/comments/list.php"),
                          TestServer::Antwort::json(R"({"success":true,"comments":[],"attachments":[]})"));
        server().antworte("POST", QStringLiteral("/api/anliegen/schritte.php"),
                          TestServer::Antwort::json(R"({"success":false})"));
        server().antworte("GET", QStringLiteral("/api/anliegen/frage.php"),
                          TestServer::Antwort::json(R"({"success":true,"hat_frage":false})"));
        server().antworte("POST", QStringLiteral("/api/admin/rechner_verlauf.php"),
                          TestServer::Antwort::json(
                              R"({"success":true,"eintraege":[{"id":7,"ausdruck":"1234,5+1","ergebnis":"1.235,5"},)"
                              R"({"id":8,"ausdruck":"2+3","ergebnis":"5"}]})"));
        m_sitzung = std::make_unique<MitgliedSitzung>(AnmeldeMitglied{QStringLiteral("Anna"), QStringLiteral("M-1")});
        routen::eintragen();
        BefreiungAntragScreen::eintragen();
        ErgoAnfrageScreen::eintragen();
        Dienste::setze<DatenPruefungService>(std::make_shared<DatenPruefungService>(&m_u->api(), &m_u->geraete()));
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(1000, 760);
        m_start = new QWidget;
        m_start->setObjectName(QStringLiteral("start"));
        m_nav->setRoot(m_start);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }

    void cleanup()
    {
        if (m_u && m_dashboard)
            QVERIFY(m_u->sitzungBeenden(m_dashboard->sitzung()));
        m_nav.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_laeufe.clear();
        m_terminListe.reset();
        Dienste::setze<KarteDienst>(nullptr);
        if (m_u && m_sitzung)
            QVERIFY(m_u->sitzungBeenden(*m_sitzung));
        m_sitzung.reset();
        m_u.reset();
        routen::setzen({});
        LanguageSelectionScreen::setzeSystemLocales(std::nullopt);
        AufgabeArten::zuruecksetzen();
    }

    void rundgang_data()
    {
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("sprache");
        // Whether the screen has a way back that Escape takes.
        QTest::addColumn<bool>("zurueck");
        const std::pair<const char*, bool> ziele[] = {
            // The route table.
            {"registrierung", true},
            // The registration's steps, each a page of the wizard's route.
            {"wizard-1a", false},
            {"wizard-1b", false},
            {"wizard-1c", false},
            {"wizard-1d", false},
            {"wizard-1e", false},
            {"wizard-1f", false},
            {"wizard-2", false},
            {"wizard-3", false},
            {"wizard-4", false},
            {"wizard-5", false},
            {"wizard-6", false},
            {"anmeldung", true},
            {"anmeldungNachAbmeldung", false},
            {"abschied", false},
            {"problemHilfe", true},
            {"problemBericht", true},
            {"freigabe", false},
            {"diagnose", false},
            {"wizardVerlassen", true},
            {"webSeiteOeffnen", false},
            {"anonymerChat", true},
            {"chatOeffnen", true},
            {"dateiAnsicht", true},
            {"ticketDetails", true},
            {"auFrageOeffnen", true},
            {"videoAnrufOeffnen", false},
            {"vollmachtAnfrageOeffnen", true},
            {"ergoTerminImKalender", false},
            {"aufgabe-befreiung", true},
            {"aufgabe-krankmeldung", true},
            {"aufgabe-ergo", true},
            // The start page and what it opens.
            {"startseite", false},
            {"vereinInfo", true},
            {"extras", true},
            {"versionen", true},
            {"aktualisierung", true},
            // Stays open on Escape, as its own test asks: the member leaves by "Nicht ablehnen".
            {"vollmachtAblehnen", false},
            {"sprachwahl", false},
            {"aufgaben", true},
            {"wetter", true},
            {"wetterFrage", true},
            {"datenpruefung", true},
            {"anreise", true},
            {"anreiseTreffpunktBeantwortet", true},
            {"anreiseKarte", true},
            {"terminSeite", true},
            {"webchat", true},
            {"webchatDanke", true},
            {"rechner", true},
            {"rechnerVerlauf", true},
            {"persoenlicheDaten", true},
            // The profile's tabs: account, devices, verification, warnings, documents,
            // membership, name badge, business card.
            {"profil-0", true},
            {"profil-1", true},
            {"profil-2", true},
            {"profil-3", true},
            {"profil-4", true},
            {"profil-5", true},
            {"profil-6", true},
            {"profil-7", true},
            {"verifizierungStufe1", false},
        };
        for (const auto& [ziel, zurueck] : ziele)
            for (const char* sprache : {"de", "ar"})
                QTest::addRow("%s %s", ziel, sprache)
                    << QString::fromLatin1(ziel) << QString::fromLatin1(sprache) << zurueck;
    }

    void rundgang()
    {
        QFETCH(QString, ziel);
        QFETCH(QString, sprache);
        QFETCH(bool, zurueck);
        AppLocalizations::setCurrentLocale(sprache);
        QLocale::setDefault(QLocale(sprache));
        QString grund;
        QPointer<QWidget> route = oeffnen(ziel, grund);
        if (!grund.isEmpty())
            QSKIP(qPrintable(grund));
        QVERIFY(route);
        QCOMPARE(route->layoutDirection(), sprache == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        QStringList namen = namensFehler(m_nav.get());
        // The file viewer's tooltip is the same German text in every language.
        if (ziel == QLatin1String("dateiAnsicht"))
            namen.removeIf([](const QString& f) { return f.startsWith(QLatin1String("file-viewer-extern")); });
        QVERIFY2(namen.isEmpty(), qPrintable(namen.join(QLatin1Char('\n'))));
        // These two are reached by a click in their screen, which hides the ring until a key.
        if (ziel != QLatin1String("webchatDanke") && ziel != QLatin1String("verifizierungStufe1")) {
            const QStringList beimOeffnen = oeffnungsFehler(route);
            QVERIFY2(beimOeffnen.isEmpty(), qPrintable(beimOeffnen.join(QLatin1Char('\n'))));
        }
        const QStringList fehler = rundgangFehler(route, 120);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QLatin1Char('\n'))));
        // The staff's PDF in the history is a stop of the walk, not only read.
        if (ziel == QLatin1String("chatOeffnen")) {
            // The window's list; the chat's core keeps a hidden one of its own.
            QAbstractItemView* verlauf = nullptr;
            for (auto* v : route->findChildren<QAbstractItemView*>(QStringLiteral("chat-nachrichten")))
                if (v->isVisible())
                    verlauf = v;
            QVERIFY(verlauf);
            QVERIFY(Tastatur::erreichbar(verlauf));
            QVERIFY2(verlauf->accessibleName().contains(QStringLiteral("brief.pdf")),
                     qPrintable(verlauf->accessibleName()));
        }
        // The map is a stop of the walk, named by its place.
        if (ziel == QLatin1String("anreiseKarte") || ziel == QLatin1String("terminSeite")) {
            TerminKarte* kasten = nullptr;
            if (auto* seite = qobject_cast<AnreiseKarteSeite*>(route.data()))
                kasten = seite->karte();
            else if (auto* seite = qobject_cast<TerminSeite*>(route.data()))
                kasten = seite->karte();
            QVERIFY(kasten);
            QCOMPARE(kasten->zustand(), TerminKarte::Zustand::gezeigt);
            MapView* karte = kasten->karte();
            QVERIFY(karte && karte->isVisible());
            QVERIFY(Tastatur::erreichbar(karte));
            QCOMPARE(karte->accessibleName(), QStringLiteral("Seydelstraße 2"));
        }
        if (zurueck)
            QVERIFY(escapeVerlaesst(route));
    }
};

QTEST_MAIN(TestTastaturRundgang)
#include "test_tastaturrundgang.moc"
