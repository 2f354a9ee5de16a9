#include "screens/MitgliedDashboard.h"
#include "toolkit/Routen.h"
#include "models/account/AustrittAntwort.h"
#include "utils/AppColors.h"
#include "services/account/AustrittText.h"
#include "services/account/ProfilSteuerung.h"
#include "widgets/account/AustrittKnoepfe.h"
#include "basis/LoggerService.h"
#include "l10n/AppLocalizations.h"
#include "screens/aufgaben/AufgabeOeffnen.h"
#include "screens/signatur/SignaturScreen.h"
#include "screens/werkzeug/FotoBearbeitenStart.h"
#include "screens/werkzeug/PdfBilderScreen.h"
#include "screens/werkzeug/PdfWerkzeugScreen.h"
#include "screens/aufgaben/MeineAufgabenScreen.h"
#include "screens/calls/NativeCallScreen.h"
#include "screens/calls/VideoCallScreen.h"
#include "services/Dienste.h"
#include "services/dashboard/DashboardDienste.h"
#include "services/account/KontaktLink.h"
#include "services/aufgaben/AufgabeLink.h"
#include "services/calls/AnrufKlingel.h"
#include "services/calls/AnrufRueckweg.h"
#include "services/calls/AnrufSystemkarte.h"
#include "services/calls/SdpText.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/NrvKlingel.h"
#include "services/platform/Plattform.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "services/sitzung/PopupKette.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Typo.h"
#include "utils/StartFarben.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"
#include "widgets/Tastflaeche.h"
#include "widgets/account/MitgliedProfileDialog.h"
#include "widgets/account/PersonalDataDialog.h"
#include "widgets/aufgaben/AufgabeStartFrage.h"
#include "widgets/calls/AnrufOverlay.h"
#include "widgets/calls/Sonderberechtigung.h"
#include "widgets/dashboard/DashboardFragen.h"
#include "widgets/dashboard/MitgliedExtrasDialog.h"
#include "widgets/dashboard/StartAktionen.h"
#include "widgets/dashboard/StartSeite.h"
#include "widgets/dashboard/TicketsSeite.h"
#include "widgets/dashboard/TrialWarningBanner.h"
#include "widgets/dashboard/UpdatePruefung.h"
#include "widgets/beitrag/BeitragBlatt.h"
#include "widgets/remote/Fernsitzung.h"
#include "widgets/remote/RemoteConsentDialog.h"
#include "widgets/termine/CheckinStartBereich.h"
#include "widgets/termine/MemberCalendarView.h"
#include "widgets/update/UpdateDialog.h"
#include "widgets/eastern/SeasonalBackground.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace norvana {

namespace {

const QString tagCall = QStringLiteral("CALL");

// The active voice call as one route: the call screen is built anew on
// every call-state and ICE change, each toggle and each second of the call.
class AnrufHalter final : public QWidget
{
public:
    AnrufHalter(QString anrufer, MitgliedSitzung* zustand) : m_anrufer(std::move(anrufer)), m_sitzung(zustand)
    {
        setObjectName(QStringLiteral("anrufschirm"));
        m_lage = new QVBoxLayout(this);
        m_lage->setContentsMargins(0, 0, 0, 0);
        VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
        connect(&anruf, &VoiceCallService::callStateStream, this, [this] { neu(); });
        connect(&anruf, &VoiceCallService::iceConnectionStateStream, this, [this](const QString& zustand) {
            m_ice = zustand;
            neu();
        });
        connect(zustand, &MitgliedSitzung::anrufDauerGeaendert, this, [this] { neu(); });
        neu();
    }

    NativeCallScreen* schirm() const { return m_schirm; }

    void neu()
    {
        VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
        NativeCallScreen::Felder f;
        f.callerName = m_anrufer;
        f.isConnected = true;
        if (m_sitzung)
            f.callDuration = m_sitzung->callDuration();
        f.isMuted = anruf.isMuted();
        f.isSpeakerOn = anruf.isSpeakerOn();
        f.networkQuality = MitgliedSitzung::_mapIceQuality(m_ice);
        f.onToggleMute = [this] {
            Dienste::hole<VoiceCallService>().toggleMute();
            neu();
        };
        f.onToggleSpeaker = [this] {
            Dienste::hole<VoiceCallService>().toggleSpeaker();
            neu();
        };
        f.onHangUp = [this] {
            Dienste::hole<VoiceCallService>().endCall();
            Navigator::schliessen(this);
        };
        if (m_schirm) {
            // May be rebuilt from inside one of its own clicks.
            m_schirm->hide();
            m_schirm->setParent(nullptr);
            m_schirm->deleteLater();
        }
        m_schirm = new NativeCallScreen(std::move(f), this);
        m_lage->addWidget(m_schirm);
        m_schirm->show();
    }

private:
    QString m_anrufer;
    QPointer<MitgliedSitzung> m_sitzung;
    std::optional<QString> m_ice;
    QPointer<NativeCallScreen> m_schirm;
    QVBoxLayout* m_lage;
};

} // namespace

MitgliedDashboard::MitgliedDashboard(QString name, QString mitgliedernummer, QString email, QString status,
                                     QWidget* parent)
    : MitgliedDashboard(AnmeldeMitglied{std::move(name), std::move(mitgliedernummer), std::move(email), std::move(status)},
                        parent)
{
}

MitgliedDashboard::MitgliedDashboard(AnmeldeMitglied mitglied, QWidget* parent)
    : QWidget(parent), m_sitzungBesitz(MitgliedSitzung::anmelden(std::move(mitglied))),
      m_sitzung(m_sitzungBesitz.get()), m_updatePruefung(new UpdatePruefung(this))
{
    setObjectName(QStringLiteral("MitgliedDashboard"));

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    // The body: banners over the page, with the season's decoration drawn over them (the
    // remote-support strip stands above every route, in the main window).
    auto* koerper = new QWidget;
    m_spalte = new QVBoxLayout(koerper);
    m_spalte->setContentsMargins(0, 0, 0, 0);
    m_spalte->setSpacing(0);
    m_banner = new TrialWarningBanner(koerper);
    m_spalte->addWidget(m_banner);
    m_seiten = new QStackedWidget(koerper);
    m_startHalter = new QWidget;
    auto* startL = new QVBoxLayout(m_startHalter);
    startL->setContentsMargins(0, 0, 0, 0);
    // The calendar lives while its page is chosen.
    m_termineSeite = new QWidget;
    m_termineSeite->setObjectName(QStringLiteral("termine-seite"));
    auto* termineL = new QVBoxLayout(m_termineSeite);
    termineL->setContentsMargins(0, 0, 0, 0);
    m_ticketHalter = new QWidget;
    auto* ticketL = new QVBoxLayout(m_ticketHalter);
    ticketL->setContentsMargins(0, 0, 0, 0);
    m_seiten->addWidget(m_startHalter);
    m_seiten->addWidget(m_termineSeite);
    m_seiten->addWidget(m_ticketHalter);
    m_spalte->addWidget(m_seiten, 1);
    l->addWidget(koerper, 1);
    m_saison = new SeasonalBackground(koerper, false);

    connect(m_sitzung, &MitgliedSitzung::geaendert, this, &MitgliedDashboard::aktualisieren);
    connect(m_updatePruefung, &UpdatePruefung::geaendert, this, &MitgliedDashboard::aktionenBauen);
    connect(m_sitzung, &MitgliedSitzung::updatePruefungFaellig, this, &MitgliedDashboard::_checkForUpdates);
    connect(m_sitzung, &MitgliedSitzung::klingelschirmGezeigt, this, &MitgliedDashboard::_klingelschirmZeigen);
    connect(m_sitzung, &MitgliedSitzung::klingelschirmGeschlossen, this,
            &MitgliedDashboard::klingelschirmSchliessen);
    connect(m_sitzung, &MitgliedSitzung::anruferHatAufgelegt, this, [this] { _anrufWeggemeldet(); });
    connect(m_sitzung, &MitgliedSitzung::anrufAngenommen, this,
            [this](const QString& anrufer) { _anrufSchirmZeigen(anrufer, true); });
    // The system call card asks for the call-window permission (mobile builds).
    connect(&Dienste::hole<AnrufSystemkarte>(), &AnrufSystemkarte::anruffensterFragenGeaendert, this,
            [this](bool fragen) {
                if (!fragen)
                    return;
                auto t = anruffensterHinweisZeigen(this);
                Q_UNUSED(t);
            });
    connect(m_sitzung, &MitgliedSitzung::einwilligungGefragt, this, &MitgliedDashboard::einwilligungZeigen);
    // Queued: going back to the sign-in deletes this window and its session.
    connect(m_sitzung, &MitgliedSitzung::tokensGeloescht, this, &MitgliedDashboard::_zurAnmeldung,
            Qt::QueuedConnection);
    connect(m_sitzung, &MitgliedSitzung::einwilligungGeschlossen, this,
            &MitgliedDashboard::einwilligungSchliessen);
    // The floating call card follows the calls of this session.
    AnrufOverlay::aktivieren();
    m_sitzung->initState();
    aktualisieren();
}

MitgliedDashboard::~MitgliedDashboard()
{
    m_updatePruefung->dispose();
    // What the session's end tells (ring screen and consent closed) must not reach a window that is going.
    disconnect(m_sitzung, nullptr, this, nullptr);
    m_sitzung->abmelden();
}

QString MitgliedDashboard::name() const
{
    return m_sitzung->name();
}

QString MitgliedDashboard::mitgliedernummer() const
{
    return m_sitzung->mitgliedernummer();
}

QString MitgliedDashboard::email() const
{
    return m_sitzung->email();
}

QString MitgliedDashboard::status() const
{
    return m_sitzung->status();
}

PopupKette& MitgliedDashboard::popupKette()
{
    return m_sitzung->popupKette();
}

TrialWarningBanner* MitgliedDashboard::trialBanner() const
{
    return m_banner->isVisibleTo(this) ? m_banner : nullptr;
}

MemberCalendarView* MitgliedDashboard::kalender() const
{
    return m_kalender;
}

QWidget* MitgliedDashboard::aktuelleSeite() const
{
    QWidget* w = m_seiten->currentWidget();
    if (w == m_startHalter)
        return m_start;
    if (w == m_ticketHalter)
        return m_tickets;
    return w;
}

void MitgliedDashboard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_sitzung->didChangeDependencies();
        aktualisieren();
    }
    QWidget::changeEvent(event);
}

void MitgliedDashboard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), StartFarben::von(this).page);
}

void MitgliedDashboard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    // After the first frame, not inside it.
    pushSignaleVerbinden();
    QTimer::singleShot(0, this, &MitgliedDashboard::ersterFrame);
}

void MitgliedDashboard::ersterFrame()
{
    if (!m_sitzung->mounted())
        return;
    m_updatePruefung->einmalAmTag(this);
    QPointer<MitgliedSitzung> sitzung(m_sitzung);
    auto neuLaden = [sitzung]() -> QCoro::Task<> {
        if (!sitzung)
            return []() -> QCoro::Task<> { co_return; }();
        return sitzung->_loadAufgaben();
    };
    // A page over the dashboard (the travel map, a confirmation) holds the next question back.
    QPointer<QWidget> fenster(this);
    m_sitzung->popupKette().setVorDemSchritt([fenster] { return Navigator::bisObenauf(fenster); });
    m_sitzung->popupKetteAblaufen(PopupKette::dashboardSchritte(DashboardFragen::fuer(this, neuLaden)));
    // Task links: the one that waited for the dashboard, then each new one.
    connect(&Dienste::hole<aufgaben::AufgabeLink>(), &aufgaben::AufgabeLink::zielGeaendert, this,
            [this] { aufgabeLinkAbholen(); });
    aufgabeLinkAbholen();
    // Contact codes the same way: the profile dialog confirms them.
    connect(&Dienste::hole<KontaktLink>(), &KontaktLink::offenerCodeGeaendert, this, [this] { _codeAusLinkZeigen(); });
    _codeAusLinkZeigen();
}

void MitgliedDashboard::_codeAusLinkZeigen()
{
    if (!m_sitzung->mounted())
        return;
    if (std::optional<KontaktCodeAusLink> code = Dienste::hole<KontaktLink>().abholen())
        _showProfileDialog(std::move(code));
}

void MitgliedDashboard::aufgabenNeuLaden()
{
    m_sitzung->losschicken(m_sitzung->_loadAufgaben());
}

QCoro::Task<> MitgliedDashboard::aufgabeLinkAbholen()
{
    const std::optional<aufgaben::AufgabeLinkZiel> ziel = Dienste::hole<aufgaben::AufgabeLink>().abholen();
    if (!ziel)
        co_return;
    QPointer<MitgliedDashboard> self(this);
    auto t = aufgabeAusLinkOeffnen(this, DashboardDienste::standard().aufgaben(), *ziel, [self] {
        if (self)
            self->aufgabenNeuLaden();
    });
    co_await t;
    if (!self)
        co_return;
    aufgabenNeuLaden();
}

// ---- navigation and openers -----------------------------------------------------

void MitgliedDashboard::_zielGewaehlt(Ziel ziel)
{
    switch (ziel) {
    case Ziel::start:
        m_sitzung->seiteWaehlen(0);
        break;
    case Ziel::termine:
        m_sitzung->seiteWaehlen(2);
        break;
    case Ziel::tickets:
        _ticketsOeffnen();
        break;
    case Ziel::chat:
        _showLiveChatDialog();
        break;
    case Ziel::profil:
        _showProfileDialog();
        break;
    }
}

void MitgliedDashboard::_ticketsOeffnen()
{
    // Reloads at once and restarts the 30 s poll, also when the page shows already.
    m_sitzung->ticketsSeiteOeffnen();
}

QCoro::Task<> MitgliedDashboard::_showLiveChatDialog()
{
    Dienste::hole<LoggerService>().info(QStringLiteral("DASH"), QStringLiteral("Dashboard: Opening Live Chat for ")
                                                                  + m_sitzung->mitgliedernummer());
    auto chat = routen::chatOeffnen(this, m_sitzung);
    co_await chat;
}

void MitgliedDashboard::_showProfileDialog(std::optional<KontaktCodeAusLink> codeAusLink, int startReiter)
{
    QPointer<MitgliedDashboard> self(this);
    QPointer<MitgliedSitzung> zustand(m_sitzung);
    MitgliedProfileDialog::Felder felder;
    felder.name = name();
    felder.mitgliedernummer = mitgliedernummer();
    felder.email = m_sitzung->currentEmail();
    felder.status = status();
    felder.onEmailChanged = [zustand](const QString& neu) {
        if (zustand)
            zustand->setCurrentEmail(neu);
    };
    felder.codeAusLink = std::move(codeAusLink);
    felder.startReiter = startReiter;
    felder.persoenlicheDaten = [self] {
        if (self)
            self->_showPersonalDataDialog();
    };
    MitgliedProfileDialog* dialog = MitgliedProfileDialog::zeigen(this, std::move(felder));
    if (!dialog)
        return;
    m_profilDialog = dialog;
    connect(dialog->steuerung(), &ProfilSteuerung::austrittBeantwortet, this,
            [this](const AustrittAntwort& antwort, bool gezeigt) {
                if (!gezeigt)
                    m_sitzung->losschicken(_austrittZeigen(antwort));
            });
    connect(dialog, &QObject::destroyed, m_sitzung, [zustand] {
        if (zustand && zustand->mounted())
            zustand->losschicken(zustand->_loadVerifizierungsStand());
    });
}

void MitgliedDashboard::_showPersonalDataDialog()
{
    PersonalDataDialog* dialog = PersonalDataDialog::zeigen(this, name(), mitgliedernummer());
    if (!dialog)
        return;
    // A saved name shows at once: in the greeting and in an open profile, also when the
    // dialog was closed while it saved; then the window tells the outcome.
    QPointer<MitgliedSitzung> zustand(m_sitzung);
    QPointer<MitgliedProfileDialog> profil(m_profilDialog);
    connect(dialog->steuerung(), &ProfilSteuerung::persoenlichGespeichert, this,
            [this, zustand, profil](const SpeicherErgebnis& ergebnis, bool gezeigt) {
                if (ergebnis.gespeichert) {
                    if (zustand && zustand->mounted())
                        zustand->losschicken(zustand->_mitgliedNeuLaden());
                    if (profil)
                        profil->kontoNeuLaden();
                }
                if (gezeigt)
                    return;
                const AppLocalizations& l = AppLocalizations::get(this);
                SnackBar bar;
                bar.dauerMs = 4000;
                bar.textFarbe = &AppColors::onSolid;
                bar.schluessel = QStringLiteral("personal-meldung");
                bar.text = ergebnis.gespeichert
                               ? l.dataSavedSuccess()
                               : (ergebnis.fehler ? ergebnis.fehler->text(l, l.errorSaving()) : l.errorSaving());
                bar.hintergrund = ergebnis.gespeichert ? &AppColors::successSolid : &AppColors::errorSolid;
                SnackBarHost::zeigen(this, std::move(bar));
            });
}

// An exit request whose tab went meanwhile: its message here, then the farewell
// page when the member has left.
QCoro::Task<> MitgliedDashboard::_austrittZeigen(AustrittAntwort antwort)
{
    QPointer<MitgliedDashboard> self(this);
    auto mitteilung = austrittMitteilung(this, austrittErgebnisText(AppLocalizations::get(this), antwort));
    co_await mitteilung;
    if (!self || !antwort.austritt || !antwort.austritt->ausgetreten)
        co_return;
    if (Navigator* nav = Navigator::von(this))
        nav->pushAndRemoveUntil(routen::abschied(*antwort.austritt), Navigator::keine());
}

void MitgliedDashboard::_zurAnmeldung()
{
    Navigator* nav = Navigator::von(this);
    if (!nav)
        return;
    const QString hinweis = AppLocalizations::get(this).sitzungAbgemeldetHinweis();
    QWidget* anmeldung = routen::anmeldungNachAbmeldung();
    // Every route of the session goes with it: its dialogs, the call screens, this window, and the
    // session's snack bars.
    QPointer<SnackBarHost> host(SnackBarHost::von(this));
    if (host)
        host->alleEntfernen();
    nav->pushAndRemoveUntil(anmeldung, Navigator::keine());
    SnackBar bar;
    bar.text = hinweis;
    bar.dauerMs = 4000;
    bar.schluessel = QStringLiteral("sitzung-beendet-hinweis");
    SnackBarHost::zeigen(anmeldung, std::move(bar));
    // The hint is about the sign-in page: it goes with that page.
    if (host)
        connect(anmeldung, &QObject::destroyed, host, [host] {
            if (host && host->aktuelle() && host->aktuelle()->objectName() == QLatin1String("sitzung-beendet-hinweis"))
                host->aktuelleEntfernen();
        });
}

void MitgliedDashboard::_showExtrasDialog()
{
    QPointer<MitgliedDashboard> self(this);
    MitgliedExtrasDialog::zeigen(
        this, [self] { if (self) self->_openPdfWerkzeug(); }, [self] { if (self) self->_openPdfBilder(); },
        [self] { if (self) self->_openFotoBearbeiten(); });
}

QCoro::Task<> MitgliedDashboard::_showTicketDetails(Ticket ticket)
{
    QPointer<MitgliedDashboard> self(this);
    auto details = routen::ticketDetails(this, std::move(ticket), m_sitzung);
    co_await details;
    if (!self)
        co_return;
    // Whatever the dialog did, the list is read again.
    m_sitzung->losschicken(m_sitzung->_loadTickets());
}

QCoro::Task<> MitgliedDashboard::_aufgabenOeffnen()
{
    Navigator* n = Navigator::von(this);
    if (!n)
        co_return;
    QPointer<MitgliedDashboard> self(this);
    auto* liste = new MeineAufgabenScreen(DashboardDienste::standard().aufgaben(), [self] {
        if (self)
            self->aufgabenNeuLaden();
    });
    auto t = n->push<bool>(liste, Route::seite());
    co_await t;
    if (!self)
        co_return;
    aufgabenNeuLaden();
}

QCoro::Task<> MitgliedDashboard::_aufgabeOeffnen(MitgliedAufgabe aufgabe)
{
    QPointer<MitgliedDashboard> self(this);
    auto t = aufgabeSeiteOeffnen(this, DashboardDienste::standard().aufgaben(), std::move(aufgabe));
    co_await t;
    if (!self)
        co_return;
    aufgabenNeuLaden();
}

void MitgliedDashboard::_openSignaturen()
{
    auto t = _signaturenOeffnen();
    Q_UNUSED(t)
}

QCoro::Task<> MitgliedDashboard::_signaturenOeffnen()
{
    Navigator* n = Navigator::von(this);
    if (!n)
        co_return;
    QPointer<MitgliedDashboard> self(this);
    auto t = n->push<bool>(new SignaturScreen(DashboardDienste::standard().signaturAnfragen()),
                           Route::seite(QStringLiteral("signatur")));
    co_await t;
    if (!self)
        co_return;
    // The badge counts what is still open.
    m_sitzung->losschicken(m_sitzung->_loadOffeneSignaturen());
}

void MitgliedDashboard::_beitragDetailsZeigen()
{
    if (!m_sitzung->beitrag())
        return;
    QPointer<MitgliedDashboard> self(this);
    auto zahlen = [self] {
        if (!self)
            return;
        // The details sheet goes first; the how-to-pay sheet takes its place.
        if (QWidget* blatt = self->findBeitragBlatt())
            Navigator::schliessen(blatt);
        self->_beitragZahlenZeigen();
    };
    auto aendern = [self] {
        if (self)
            self->_beitragZahlungstagAendern();
    };
    zeigeBeitragDetails(this, zahlen, aendern, *m_sitzung->beitrag());
}

void MitgliedDashboard::_beitragZahlenZeigen()
{
    if (!m_sitzung->beitrag())
        return;
    QPointer<MitgliedDashboard> self(this);
    auto chat = [self] {
        if (!self)
            return;
        if (QWidget* blatt = self->findBeitragBlatt())
            Navigator::schliessen(blatt);
        self->_showLiveChatDialog();
    };
    auto aendern = [self] {
        if (self)
            self->_beitragZahlungstagAendern();
    };
    zeigeBeitragZahlen(this, chat, aendern, *m_sitzung->beitrag());
}

QWidget* MitgliedDashboard::findBeitragBlatt() const
{
    Navigator* nav = Navigator::von(this);
    if (!nav)
        return nullptr;
    for (const char* name : {"beitrag-blatt-details", "beitrag-blatt-zahlen"})
        if (QWidget* w = nav->findChild<QWidget*>(QLatin1String(name)))
            return w;
    return nullptr;
}

QCoro::Task<> MitgliedDashboard::_beitragZahlungstagAendern()
{
    if (!m_sitzung->beitrag())
        co_return;
    QPointer<MitgliedDashboard> self(this);
    const BeitragStand stand = *m_sitzung->beitrag();
    auto zumChat = [self]() -> QCoro::Task<> {
        auto frage = zahlungstagUeberChat(self);
        const bool ja = co_await frage;
        if (!self || !ja)
            co_return;
        if (QWidget* blatt = self->findBeitragBlatt())
            Navigator::schliessen(blatt);
        self->_showLiveChatDialog();
    };
    if (!stand.zahlungstagAenderbar) {
        auto chat = zumChat();
        co_await chat;
        co_return;
    }
    auto wahl = waehleZahlungstag(this, stand.zahlungstag);
    const std::optional<int> tag = co_await wahl;
    if (!self || !tag)
        co_return;
    const AppLocalizations& t = AppLocalizations::get(this);
    auto setzen = m_sitzung->zahlungstagSetzen(*tag);
    const MitgliedSitzung::Zahlungstag ergebnis = co_await setzen;
    if (!self)
        co_return;
    if (ergebnis == MitgliedSitzung::Zahlungstag::gespeichert) {
        if (QWidget* blatt = findBeitragBlatt())
            Navigator::schliessen(blatt);
        SnackBarHost::zeigen(this, {.text = t.beitragGespeichert(), .dauerMs = 4000});
    } else if (ergebnis == MitgliedSitzung::Zahlungstag::ueberChat) {
        auto chat = zumChat();
        co_await chat;
    } else {
        SnackBarHost::zeigen(this, {.text = t.beitragNichtGespeichert(), .dauerMs = 4000});
    }
}

void MitgliedDashboard::_openPdfWerkzeug()
{
    if (Navigator* n = Navigator::von(this))
        n->push(new PdfWerkzeugScreen(DashboardDienste::standard().pdfWerkzeug()),
                Route::seite(QStringLiteral("pdf-werkzeug")));
}

void MitgliedDashboard::_openPdfBilder()
{
    if (Navigator* n = Navigator::von(this))
        n->push(new PdfBilderScreen, Route::seite(QStringLiteral("pdf-bilder")));
}

void MitgliedDashboard::_openFotoBearbeiten()
{
    fotoBearbeitenStarten(this);
}

// ---- update check --------------------------------------------------------------

void MitgliedDashboard::_checkForUpdates()
{
    // The start and the 6-hour period may meet: one run at a time.
    if (m_updateLaeuft)
        return;
    m_updateLaeuft = true;
    QPointer<MitgliedDashboard> self(this);
    const QString nummer = m_sitzung->mitgliedernummer();
    Zeitgeber::einmal(this, 500, [self, nummer]() {
        [](QPointer<MitgliedDashboard> self, QString nummer) -> QCoro::Task<> {
            try {
                if (self && self->m_sitzung->mounted()) {
                    auto pruefen = UpdateDialog::checkAndShowUpdateDialog(self.data());
                    co_await pruefen;
                }
            } catch (...) {
                Dienste::hole<LoggerService>().error(QStringLiteral("UPDATE"),
                                                     QStringLiteral("Update check failed: ") +
                                                         LoggerService::fehlerFuerLog(std::current_exception()));
            }
            if (self)
                self->m_updateLaeuft = false;
            // Also when the dashboard has closed meanwhile.
            auto senden = Dienste::hole<LoggerService>().pushToServer(nummer);
            co_await senden;
        }(self, nummer);
    });
}

// ---- calls and remote support ---------------------------------------------------

void MitgliedDashboard::_klingelschirmZeigen(const CallOfferEvent& angebot)
{
    Navigator* nav = Navigator::von(this);
    if (!nav || m_klingelschirm)
        return;
    QPointer<MitgliedDashboard> self(this);
    auto annehmen = [self, angebot] {
        if (!self)
            return;
        LoggerService& log = Dienste::hole<LoggerService>();
        log.info(tagCall, QStringLiteral("🟢🟢🟢 ACCEPT BUTTON PRESSED!"));
        log.info(tagCall, QStringLiteral("🟢 Event from conv %1").arg(angebot.conversationId));
        log.info(tagCall, QStringLiteral("🟢 SDP Type: ") + angebot.sdpType);
        log.info(tagCall, QStringLiteral("🟢 SDP Length: %1 chars").arg(angebot.sdp.size()));
        log.info(tagCall, QStringLiteral("🟢 Calling _acceptCall()..."));
        self->m_sitzung->_acceptCall(angebot, [self](CallStartFailure grund) {
            if (!self)
                return;
            self->m_sitzung->klingelschirmSchliessen();
            self->_anrufWeggemeldet(grund);
        });
        log.info(tagCall, QStringLiteral("🟢 _acceptCall() returned"));
    };
    auto ablehnen = [self] {
        if (!self)
            return;
        Dienste::hole<LoggerService>().info(tagCall, QStringLiteral("MitgliedDash: Call rejected"));
        self->m_sitzung->klingelschirmSchliessen();
        Dienste::hole<VoiceCallService>().rejectCall();
    };
    NativeCallScreen::Felder felder;
    felder.callerName = angebot.callerName;
    felder.isIncoming = true;
    felder.isVideo = _offerSendsVideo(angebot.sdp);
    felder.onAccept = annehmen;
    felder.onReject = ablehnen;
    auto* schirm = new NativeCallScreen(std::move(felder));
    schirm->setObjectName(QStringLiteral("klingelschirm"));
    // The own ring screen replaces the native one.
    auto verbergen = Plattform::hole<NrvKlingel>().verbergen();
    Q_UNUSED(verbergen);
    m_klingelschirm = schirm;
    // Gone by whatever way (popped, replaced by the call screen): no longer open.
    connect(schirm, &QObject::destroyed, m_sitzung, [self, schirm] {
        if (!self)
            return;
        if (self->m_klingelschirm == schirm)
            self->m_klingelschirm = nullptr;
        self->m_sitzung->klingelschirmSchliessen();
        auto abraeumen = Dienste::hole<AnrufKlingel>().abraeumen();
        Q_UNUSED(abraeumen);
    });
    nav->push(schirm, Route::vollbildDialog(QStringLiteral("klingelschirm")));
}

void MitgliedDashboard::klingelschirmSchliessen()
{
    // The state closed it (caller hung up, rejected, failed): the route goes.
    if (m_klingelschirm && !m_anrufSchirm) {
        Navigator::schliessen(m_klingelschirm);
        m_klingelschirm = nullptr;
    }
}

void MitgliedDashboard::_anrufSchirmZeigen(const QString& callerName, bool ersetzen)
{
    if (!m_sitzung->mounted())
        return;
    Navigator* nav = Navigator::von(this);
    if (!nav)
        return;
    if (m_anrufSchirm)
        return;
    QWidget* schirm = _buildActiveCallScreen(callerName);
    m_anrufSchirm = schirm;
    QPointer<MitgliedDashboard> self(this);
    // The card leads back here while the call runs on.
    Dienste::hole<AnrufRueckweg>().setzen([self, callerName] {
        if (self)
            self->_anrufSchirmZeigen(callerName);
    });
    // No floating card over the full call screen.
    AnrufOverlay::unterdruecken(true);
    connect(schirm, &QObject::destroyed, [] { AnrufOverlay::unterdruecken(false); });
    const Route art = Route::vollbildDialog(QStringLiteral("anrufschirm"));
    if (ersetzen && m_klingelschirm && nav->current() == m_klingelschirm) {
        nav->replace(schirm, art);
        m_klingelschirm = nullptr;
        // Replaced, the ring screen is gone.
        m_sitzung->klingelschirmSchliessen();
    } else {
        // Something lies over the ring screen: it goes all the same.
        if (ersetzen && m_klingelschirm) {
            Navigator::schliessen(m_klingelschirm);
            m_klingelschirm = nullptr;
            m_sitzung->klingelschirmSchliessen();
        }
        nav->push(schirm, art);
    }
}

QWidget* MitgliedDashboard::_buildActiveCallScreen(const QString& callerName)
{
    // A video call has its own screen, which closes itself when the call ends.
    if (Dienste::hole<VoiceCallService>().isVideoCall()) {
        auto* video = new VideoCallScreen(callerName);
        video->setObjectName(QStringLiteral("anrufschirm"));
        return video;
    }
    auto* schirm = new AnrufHalter(callerName, m_sitzung);
    // The screen closes itself when the call ends.
    QPointer<QWidget> s(schirm);
    connect(&Dienste::hole<VoiceCallService>(), &VoiceCallService::callStateStream, schirm, [s](CallState zustand) {
        if (zustand == CallState::idle && s)
            QTimer::singleShot(0, s, [s] {
                if (s)
                    Navigator::schliessen(s);
            });
    });
    return schirm;
}

void MitgliedDashboard::_anrufWeggemeldet(std::optional<CallStartFailure> fehler)
{
    if (!m_sitzung->mounted())
        return;
    if (fehler == CallStartFailure::micPermissionDenied) {
        mikrofonGesperrtZeigen(this);
        return;
    }
    const AppLocalizations* t = AppLocalizations::of(this);
    SnackBarHost::zeigen(this, {.text = t ? t->callEnded() : QStringLiteral("Anruf beendet"),
                                .dauerMs = 3000,
                                .schluessel = QStringLiteral("anruf-weggemeldet")});
}

void MitgliedDashboard::einwilligungZeigen(const RemoteOfferEvent& angebot)
{
    Navigator* nav = Navigator::von(this);
    if (!nav || m_einwilligung)
        return;
    // The offer made the agent: the banner and the touch overlay follow it from now on.
    Fernsitzung::ansagen();
    QPointer<MitgliedSitzung> zustand(m_sitzung);
    auto antworten = [zustand](bool erlaubt) {
        if (zustand)
            zustand->einwilligungBeantwortet(erlaubt);
    };
    // Draws its own barrier; neither a tap outside nor Escape closes it.
    auto* dialog = new RemoteConsentDialog(angebot.controllerName, [antworten] { antworten(true); },
                                           [antworten] { antworten(false); });
    m_einwilligung = dialog;
    QPointer<MitgliedDashboard> self(this);
    connect(dialog, &QObject::destroyed, m_sitzung, [self, antworten] {
        if (self)
            self->m_einwilligung = nullptr;
        antworten(false);
    });
    nav->push(dialog, Route::vollbildDialog());
}

void MitgliedDashboard::einwilligungSchliessen()
{
    if (m_einwilligung) {
        Navigator::schliessen(m_einwilligung);
        m_einwilligung = nullptr;
    }
}

} // namespace norvana
