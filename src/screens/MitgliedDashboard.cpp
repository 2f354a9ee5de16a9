#include "screens/MitgliedDashboard.h"
#include "l10n/AppLocalizations.h"
#include "screens/PlatzhalterSeite.h"
#include "services/Dienste.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/telemetry/LoggerService.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "widgets/account/MitgliedProfileDialog.h"
#include "widgets/chat/ChatFenster.h"
#include "widgets/chat/LiveChatDialog.h"
#include "widgets/dashboard/MitgliedDashboardZustand.h"
#include "widgets/dashboard/MitgliedExtrasDialog.h"
#include "widgets/dashboard/PopupKette.h"
#include "widgets/dashboard/TrialWarningBanner.h"
#include "widgets/dashboard/UpdatePruefung.h"
#include "widgets/dashboard/VereinInfoBlatt.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace norvana {

namespace {
QLabel* zeile(QWidget* eltern, const char* schluessel)
{
    auto* l = new QLabel(eltern);
    l->setObjectName(QString::fromLatin1(schluessel));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignHCenter);
    l->setWordWrap(true);
    return l;
}

Knopf* knopf(const QString& text, const char* schluessel, const char* icon, Knopf::Art art = Knopf::Art::text)
{
    auto* k = new Knopf(text, art);
    k->setObjectName(QString::fromLatin1(schluessel));
    k->setIconName(QString::fromLatin1(icon));
    return k;
}
} // namespace

MitgliedDashboard::MitgliedDashboard(QString name, QString mitgliedernummer, QString email, QString status,
                                     QWidget* parent)
    : QWidget(parent), m_name(std::move(name)), m_nummer(std::move(mitgliedernummer)), m_email(std::move(email)),
      m_status(std::move(status)),
      m_zustand(new MitgliedDashboardZustand(m_name, m_nummer, m_email, m_status, this)),
      m_updatePruefung(new UpdatePruefung(this))
{
    setObjectName(QStringLiteral("MitgliedDashboard"));
    QPointer<MitgliedDashboard> self(this);
    m_kette = new PopupKette(
        this,
        [self] {
            PopupKette::Lage lage;
            lage.mounted = self && self->m_zustand->mounted();
            if (auto* leben = Dienste::vorhanden<AppLebenszyklus>())
                lage.lebenszustand = leben->zustand();
            if (auto* anruf = Dienste::vorhanden<VoiceCallService>())
                lage.anruf = anruf->callState();
            // The ring screen is the live events' to tell; until they are
            // part of the window no ring screen is known here.
            lage.klingelschirmOffen = false;
            return lage;
        },
        this);
    const AppLocalizations* texte = AppLocalizations::of(this);
    auto text = [texte](QString (AppLocalizations::*f)() const) { return texte ? (texte->*f)() : QString(); };

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    // Stands in for the navigation bar until it is built: one button a destination.
    auto* oben = new QHBoxLayout;
    oben->setContentsMargins(8, 4, 8, 4);
    auto* zielStart = knopf(QStringLiteral("NORVANA e.V."), "dashboard-ziel-start", "home");
    auto* zielTermine = knopf(text(&AppLocalizations::newAppointmentsTitle), "dashboard-ziel-termine", "event");
    auto* anliegen = knopf(text(&AppLocalizations::myTickets), "dashboard-tickets", "confirmation_number");
    auto* chat = knopf(QStringLiteral("Chat"), "dashboard-ziel-chat", "chat");
    // The way into the profile.
    auto* profil = knopf(texte ? texte->startZielProfil() : QString(), "dashboard-profil", "person", Knopf::Art::tonal);
    connect(zielStart, &Knopf::clicked, this, [this] { _zielGewaehlt(Ziel::start); });
    connect(zielTermine, &Knopf::clicked, this, [this] { _zielGewaehlt(Ziel::termine); });
    connect(anliegen, &Knopf::clicked, this, [this] { _zielGewaehlt(Ziel::tickets); });
    connect(chat, &Knopf::clicked, this, [this] { _zielGewaehlt(Ziel::chat); });
    connect(profil, &Knopf::clicked, this, [this] { _zielGewaehlt(Ziel::profil); });
    for (Knopf* k : {zielStart, zielTermine, anliegen, chat})
        oben->addWidget(k);
    oben->addStretch(1);
    oben->addWidget(profil);
    l->addLayout(oben);

    m_banner = new TrialWarningBanner(this);
    l->addWidget(m_banner);

    m_seiten = new QStackedWidget(this);
    // Stands in for the start page until it is built.
    m_startSeite = new QWidget;
    auto* start = new QVBoxLayout(m_startSeite);
    start->setContentsMargins(0, 0, 0, 0);
    start->addWidget(new PlatzhalterSeite(QStringLiteral("NORVANA e.V."),
                                          QStringLiteral("Angemeldet als %1 (%2)").arg(m_name, m_nummer), false,
                                          m_startSeite),
                     1);
    m_aufgaben = zeile(m_startSeite, "dashboard-aufgaben");
    m_wetter = zeile(m_startSeite, "dashboard-wetter");
    m_beitrag = zeile(m_startSeite, "dashboard-beitrag");
    m_termine = zeile(m_startSeite, "dashboard-termine");
    for (QLabel* z : {m_aufgaben, m_termine, m_wetter, m_beitrag})
        start->addWidget(z);
    // Stands in for the member's calendar until appointments are built.
    m_termineSeite = new PlatzhalterSeite(text(&AppLocalizations::newAppointmentsTitle), m_nummer, false);
    // Stands in for the tickets page until it is built.
    m_ticketSeite = new QWidget;
    auto* tickets = new QVBoxLayout(m_ticketSeite);
    m_anliegen = zeile(m_ticketSeite, "dashboard-anliegen");
    tickets->addWidget(m_anliegen);
    tickets->addStretch(1);
    m_seiten->addWidget(m_startSeite);
    m_seiten->addWidget(m_termineSeite);
    m_seiten->addWidget(m_ticketSeite);
    l->addWidget(m_seiten, 1);

    // Stands in for the action bar until it is built: extras and information.
    auto* unten = new QHBoxLayout;
    unten->setContentsMargins(8, 4, 8, 8);
    auto* extras = knopf(text(&AppLocalizations::extrasTitel), "dashboard-extras", "auto_awesome");
    m_update = knopf(QStringLiteral("NORVANA e.V."), "dashboard-info", "info");
    connect(extras, &Knopf::clicked, this, &MitgliedDashboard::_showExtrasDialog);
    connect(m_update, &Knopf::clicked, this, [this] { zeigeVereinInfo(m_update, m_updatePruefung); });
    unten->addStretch(1);
    unten->addWidget(extras);
    unten->addWidget(m_update);
    unten->addStretch(1);
    l->addLayout(unten);

    connect(m_zustand, &MitgliedDashboardZustand::geaendert, this, &MitgliedDashboard::aktualisieren);
    connect(m_updatePruefung, &UpdatePruefung::geaendert, this, &MitgliedDashboard::aktualisieren);
    m_zustand->initState();
    aktualisieren();
}

MitgliedDashboard::~MitgliedDashboard()
{
    m_updatePruefung->dispose();
    m_zustand->dispose();
}

TrialWarningBanner* MitgliedDashboard::trialBanner() const
{
    return m_banner->isVisibleTo(this) ? m_banner : nullptr;
}

void MitgliedDashboard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_zustand->didChangeDependencies();
        aktualisieren();
    }
    QWidget::changeEvent(event);
}

void MitgliedDashboard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    // After the first frame, not inside it.
    QTimer::singleShot(0, this, &MitgliedDashboard::ersterFrame);
}

void MitgliedDashboard::ersterFrame()
{
    if (!m_zustand->mounted())
        return;
    m_updatePruefung->einmalAmTag(this);
    m_kette->ablaufen(PopupKette::dashboardSchritte());
}

void MitgliedDashboard::_zielGewaehlt(Ziel ziel)
{
    switch (ziel) {
    case Ziel::start:
        m_zustand->seiteWaehlen(0);
        break;
    case Ziel::termine:
        m_zustand->seiteWaehlen(2);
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
    m_zustand->ticketsSeiteOeffnen();
}

QCoro::Task<> MitgliedDashboard::_showLiveChatDialog()
{
    QPointer<MitgliedDashboard> self(this);
    Dienste::hole<LoggerService>().info(QStringLiteral("DASH"), QStringLiteral("Dashboard: Opening Live Chat for ") + m_nummer);
    Navigator* nav = Navigator::von(this);
    if (!nav)
        co_return;
    auto* fenster = new ChatFenster(new LiveChatDialog(m_nummer, m_name));
    fenster->setObjectName(QStringLiteral("chat-fenster"));
    auto offen = nav->push<bool>(fenster, Route::vollbildDialog());
    co_await offen;
    if (!self)
        co_return;
    if (const std::optional<qint64> id = m_zustand->conversationId()) {
        Dienste::hole<ChatService>().joinConversation(*id);
        Dienste::hole<LoggerService>().info(QStringLiteral("DASH"), QStringLiteral("Re-joined conversation %1 after dialog close").arg(*id));
    }
}

void MitgliedDashboard::_showProfileDialog()
{
    MitgliedProfileDialog::zeigen(this);
}

void MitgliedDashboard::_showExtrasDialog()
{
    QPointer<MitgliedDashboard> self(this);
    MitgliedExtrasDialog::zeigen(
        this, [self] { if (self) self->_openPdfWerkzeug(); }, [self] { if (self) self->_openPdfBilder(); },
        [self] { if (self) self->_openFotoBearbeiten(); });
}

void MitgliedDashboard::werkzeugPlatzhalter(const QString& titel)
{
    SnackBarHost::zeigen(this, {.text = titel, .dauerMs = 3000, .schluessel = QStringLiteral("dashboard-werkzeug")});
}

void MitgliedDashboard::_openPdfWerkzeug()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    werkzeugPlatzhalter(l ? l->extrasPdfUnterschreibenTitel() : QString());
}

void MitgliedDashboard::_openPdfBilder()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    werkzeugPlatzhalter(l ? l->extrasPdfBilderTitel() : QString());
}

void MitgliedDashboard::_openFotoBearbeiten()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    werkzeugPlatzhalter(l ? l->extrasFotoEditTitel() : QString());
}

void MitgliedDashboard::aktualisieren()
{
    const MitgliedDashboardZustand& z = *m_zustand;
    const int seite = z.selectedPage();
    m_seiten->setCurrentWidget(seite == 2 ? m_termineSeite : seite == 3 ? m_ticketSeite : m_startSeite);
    // The start page carries its own verification card.
    m_banner->setVisible(z.istNeu() && seite != 0);
    m_banner->setzen(z.daysRemaining(), z.trialEndsAt());

    const AppLocalizations* texte = AppLocalizations::of(this);
    if (!texte)
        return;
    // A failed load never reads as "nothing to do".
    if (z.aufgabenFehler())
        m_aufgaben->setText(texte->aufgLadeFehler());
    else if (z.aufgaben().offen.isEmpty())
        m_aufgaben->setText(texte->aufgNichtsZuTun());
    else
        m_aufgaben->setText(texte->aufgZuTun(QString::number(z.aufgaben().offen.size())));

    m_anliegen->setText(texte->myTickets() + QStringLiteral(": ")
                        + (z.ticketsFehler() ? texte->errorLoading() : QString::number(z.tickets().size())));

    m_termine->setVisible(z.pendingTerminCount() > 0);
    m_termine->setText(texte->newAppointmentsTitle() + QStringLiteral(": ") + QString::number(z.pendingTerminCount()));

    const std::optional<WetterAntwort>& w = z.wetter();
    m_wetter->setVisible(w && w->verfuegbar());
    if (w && w->verfuegbar())
        m_wetter->setText(json::text(*w->lage, "text").value_or(w->ort));

    m_beitrag->setVisible(!z.beitragStatusLaedt() && z.zahlungstag().has_value());
    if (z.zahlungstag())
        m_beitrag->setText(texte->paymentReminderMessage(*z.zahlungstag(),
                                                          z.zahlungsmethodeText().value_or(texte->payment())));
    // The information tile marks a found update.
    m_update->setIconName(m_updatePruefung->verfuegbar() ? QStringLiteral("system_update")
                                                         : QStringLiteral("info"));
}

} // namespace norvana
