#include "screens/WelcomeScreen.h"
#include "l10n/AppLocalizations.h"
#include "models/AntragZiel.h"
#include "screens/AbschiedSeite.h"
#include "screens/MitgliedDashboard.h"
#include "screens/WizardFinalScreen.h"
#include "screens/WizardScreen.h"
#include "services/Dienste.h"
#include "services/account/Anmeldung.h"
#include "services/network/AnfrageAbbruch.h"
#include "services/wizard/WizardService.h"
#include "services/platform/PaketInfo.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/telemetry/DiagnosticService.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Responsive.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "toolkit/Zurueckwache.h"
#include "utils/AppColorsX.h"
#include "utils/Fehler.h"
#include "utils/StartFarben.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"
#include "widgets/Tastflaeche.h"
#include "widgets/telemetry/DiagnosticConsentDialog.h"
#include "widgets/welcome/FortsetzenBanner.h"
#include "widgets/welcome/Fusszeile.h"
#include "widgets/welcome/KelmoAvatar.h"
#include "widgets/welcome/KelmoWelcome.h"
#include "widgets/welcome/NamensBand.h"
#include "widgets/eastern/SeasonalBackground.h"
#include "widgets/welcome/VerlaufsFlaeche.h"
#include "toolkit/TextLabel.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace norvana {

namespace {

constexpr int kZweiSpalten = 900;
constexpr int kPanelBreite = 520;
// The bar's ring moves on this often while the automatic sign-in runs (and only then).
constexpr int kAutomatikTaktMs = 100;

QScrollArea* rollbereich(QWidget* inhalt)
{
    auto* s = new QScrollArea;
    s->setFrameShape(QFrame::NoFrame);
    s->setWidgetResizable(true);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->viewport()->setAutoFillBackground(false);
    inhalt->setAutoFillBackground(false);
    s->setWidget(inhalt);
    // setWidget switches the content's background on; the page shows through.
    inhalt->setAutoFillBackground(false);
    return s;
}

// Centres w and keeps it at most breite wide.
QWidget* mittig(QWidget* w, int breite, int seitlich = 0)
{
    auto* rahmen = new QWidget;
    auto* l = new QHBoxLayout(rahmen);
    l->setContentsMargins(seitlich, 0, seitlich, 0);
    l->addStretch(0);
    w->setMaximumWidth(breite);
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    l->addWidget(w, 1);
    l->addStretch(0);
    return rahmen;
}

} // namespace

WelcomeScreen::WelcomeScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("welcome"));
    m_stapel = new QStackedLayout(this);
    m_stapel->setContentsMargins(0, 0, 0, 0);
    m_laden = ladeAnsicht();
    m_stapel->addWidget(m_laden);
    m_landing = new QWidget;
    m_landing->setObjectName(QStringLiteral("willkommen-seite"));
    auto* seite = new QVBoxLayout(m_landing);
    seite->setContentsMargins(0, 0, 0, 0);
    seite->setSpacing(0);
    seite->addWidget(automatikLeiste());
    m_landingInhalt = new QWidget(m_landing);
    auto* l = new QVBoxLayout(m_landingInhalt);
    l->setContentsMargins(0, 0, 0, 0);
    seite->addWidget(m_landingInhalt, 1);
    m_saison = new SeasonalBackground(m_landingInhalt, false);
    m_stapel->addWidget(m_landing);
    // The avatar's ring has the page colour: a new theme builds the page anew.
    connect(&Thema::instanz(), &Thema::geaendert, this, [this] {
        ++m_themaStand;
        aktualisieren();
        update();
    });
    aktualisieren();
}

WelcomeScreen::WelcomeScreen(Start start, QWidget* parent) : WelcomeScreen(parent)
{
    m_ohneAutomatik = start == Start::ohneAutomatik;
}

WelcomeScreen::~WelcomeScreen() = default;

KelmoWelcome* WelcomeScreen::panel() const
{
    return m_panel;
}

double WelcomeScreen::abstandsFaktor(double breite)
{
    return breite < 360 ? 0.5 : breite < 400 ? 0.75 : 1.0;
}

double WelcomeScreen::schriftFaktor(double breite)
{
    return breite < 360 ? 0.85 : breite < 400 ? 0.95 : 1.0;
}

void WelcomeScreen::starten()
{
    // The member took another way (the sign-in page, help, the emergency sheet): the automatic
    // sign-in would pull that away from under them, so it ends there.
    if (Navigator* nav = Navigator::von(this))
        connect(nav, &Navigator::routesChanged, this, [this, nav = QPointer<Navigator>(nav)] {
            if (m_autoLoginRunning && nav && nav->current() != this)
                automatikAbbrechen();
        });
    checkAutoLogin();
    loadVersion();
}

void WelcomeScreen::automatikAbbrechen()
{
    if (!m_autoLoginRunning)
        return;
    qDebug().noquote() << "[Welcome] Auto-login cancelled";
    if (m_abbruch)
        m_abbruch->ausloesen();
    m_autoLoginRunning = false;
    aktualisieren();
}

QCoro::Task<> WelcomeScreen::checkAutoLogin()
{
    qDebug().noquote() << "[Welcome] _checkAutoLogin called";
    QPointer<WelcomeScreen> self(this);
    {
        auto einwilligung = checkAndShowDiagnosticConsent(this);
        co_await einwilligung;
    }
    if (!self)
        co_return;
    Dienste::hole<DiagnosticService>().setScreen(QStringLiteral("welcome"));

    // Read before anything waits for the network: a first start has no number and nothing to
    // wait for. The start-up may still register the device or check its key; the sign-in waits
    // for that step where it needs it.
    std::optional<QString> nummer;
    try {
        if (!m_ohneAutomatik) {
            auto lesen = Dienste::hole<Anmeldung>().gemerkteNummer();
            nummer = co_await lesen;
        }
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[Welcome] SecureStorage read failed: ") +
                                  fehlerText(std::current_exception());
    }
    if (!self)
        co_return;
    const bool gefunden = nummer && !nummer->isEmpty();
    qDebug().noquote() << QStringLiteral("[Welcome] Saved mitgliedernummer: ") +
                              (gefunden ? QStringLiteral("found") : QStringLiteral("none"));
    // The member's choices show from here on.
    m_ladeansicht = false;
    if (gefunden) {
        qDebug().noquote() << QStringLiteral("[Welcome] AUTO-LOGIN: Attempting passwordless login for ") + *nummer;
        m_autoLoginRunning = true;
        m_automatikSeit = Uhr::monoton();
        aktualisieren();
        auto anmelden = performAutoLogin(*nummer);
        const bool ersetzt = co_await anmelden;
        if (ersetzt || !self)
            co_return;
        m_autoLoginRunning = false;
    }
    aktualisieren();
    {
        auto fortsetzen = resumePendingRegistration();
        co_await fortsetzen;
    }
    if (!self)
        co_return;
    m_checking = false;
    m_autoLoginRunning = false;
    aktualisieren();
}

QCoro::Task<bool> WelcomeScreen::performAutoLogin(QString nummer)
{
    QPointer<WelcomeScreen> self(this);
    auto abbruch = std::make_shared<AnfrageAbbruch>();
    m_abbruch = abbruch;
    // One budget for the wait for the device's key and the request, the one the bar shows.
    auto anfrage = Dienste::hole<Anmeldung>().anmelden(nummer, AnmeldeGrenzen{automatikBudget, abbruch});
    AnmeldeErgebnis ergebnis = co_await anfrage;
    if (!self)
        co_return false;
    m_abbruch.reset();
    // Cancelled: only a sign-in that was already complete (its tokens stored) still counts.
    if (abbruch->istAusgeloest() && ergebnis.art != AnmeldeErgebnis::Art::angemeldet)
        co_return false;
    switch (ergebnis.art) {
    case AnmeldeErgebnis::Art::angemeldet: {
        // Done before the dashboard's push, which would read as the member leaving.
        m_autoLoginRunning = false;
        const AnmeldeMitglied& m = *ergebnis.mitglied;
        Navigator::von(this)->pushAndRemoveUntil(new MitgliedDashboard(m),
                                                 Navigator::keine());
        co_return true;
    }
    case AnmeldeErgebnis::Art::abschied:
        m_autoLoginRunning = false;
        Navigator::von(this)->pushAndRemoveUntil(new AbschiedSeite(std::move(*ergebnis.austritt)),
                                                 Navigator::keine());
        co_return true;
    case AnmeldeErgebnis::Art::freigabeNoetig:
        // Staff approval needs the member at the sign-in page; the start screen stays.
        break;
    case AnmeldeErgebnis::Art::fehler:
        if (ergebnis.ursache)
            qDebug().noquote() << QStringLiteral("[Welcome] Auto-login failed: ") + fehlerText(ergebnis.ursache);
        break;
    }
    co_return false;
}

QCoro::Task<std::optional<WizardStatusProbe>> WelcomeScreen::probePendingRegistration()
{
    try {
        auto pruefen = Dienste::hole<WizardService>().checkUserStatus();
        std::optional<WizardStatusProbe> probe = co_await pruefen;
        if (probe && antragZiel(probe->anyReviewed, probe->status, probe->userId) == AntragZiel::nichts)
            probe.reset();
        co_return probe;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[Welcome] Pending registration probe failed: ") +
                                  fehlerText(std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<> WelcomeScreen::resumePendingRegistration()
{
    QPointer<WelcomeScreen> self(this);
    auto suchen = probePendingRegistration();
    std::optional<WizardStatusProbe> probe = co_await suchen;
    if (!probe || !self)
        co_return;
    // The landing page showed while the probe ran: a member who went elsewhere meanwhile is
    // offered the registration in the banner, not pulled into it.
    const Navigator* nav = Navigator::von(this);
    const bool weg = nav && nav->current() != this;
    if (weg || Dienste::hole<WizardService>().isAutoResumeSuppressed()) {
        m_resumeProbe = probe;
        ++m_probeStand;
        aktualisieren();
        co_return;
    }
    auto oeffnen = openPendingRegistration(*probe);
    co_await oeffnen;
}

QCoro::Task<> WelcomeScreen::openPendingRegistration(WizardStatusProbe probe)
{
    QPointer<WelcomeScreen> self(this);
    Navigator* nav = Navigator::von(this);
    if (antragZiel(probe.anyReviewed, probe.status, probe.userId) == AntragZiel::statusseite) {
        WizardFinalizeResult ergebnis{probe.mitgliedernummer.value_or(QString()), probe.status.value_or(QString()),
                                      probe.isMinor, QString()};
        // Leaving for the start menu asks to close the page as a back action would.
        auto seite = std::make_shared<QPointer<WizardFinalScreen>>();
        auto* final = new WizardFinalScreen(ergebnis, [self, seite] {
            if (self && *seite)
                Zurueckwache::zurueck(*seite);
        });
        *seite = final;
        auto warten = nav->push<bool>(final);
        co_await warten;
    } else {
        auto warten = nav->push<bool>(new WizardScreen);
        co_await warten;
    }
    if (!self)
        co_return;
    auto abgleichen = syncResumeBanner();
    co_await abgleichen;
}

QCoro::Task<> WelcomeScreen::syncResumeBanner()
{
    QPointer<WelcomeScreen> self(this);
    std::optional<WizardStatusProbe> probe;
    if (Dienste::hole<WizardService>().isAutoResumeSuppressed()) {
        auto suchen = probePendingRegistration();
        probe = co_await suchen;
        if (!self)
            co_return;
    }
    m_resumeProbe = probe;
    ++m_probeStand;
    aktualisieren();
}

QCoro::Task<> WelcomeScreen::resumeFromBanner()
{
    QPointer<WelcomeScreen> self(this);
    if (!m_resumeProbe)
        co_return;
    {
        auto freigeben = Dienste::hole<WizardService>().clearAutoResumeSuppression();
        co_await freigeben;
    }
    if (!self || !m_resumeProbe)
        co_return;
    const WizardStatusProbe probe = *m_resumeProbe;
    m_resumeProbe.reset();
    ++m_probeStand;
    aktualisieren();
    auto oeffnen = openPendingRegistration(probe);
    co_await oeffnen;
}

QCoro::Task<> WelcomeScreen::loadVersion()
{
    QPointer<WelcomeScreen> self(this);
    auto lesen = Plattform::hole<PaketInfo>().version();
    const QString version = co_await lesen;
    if (!self)
        co_return;
    m_version = version;
    aktualisieren();
}

QWidget* WelcomeScreen::ladeAnsicht()
{
    auto* flaeche = new VerlaufsFlaeche(VerlaufsFlaeche::heldenVerlauf());
    flaeche->setObjectName(QStringLiteral("willkommen-laden"));
    auto* l = new QVBoxLayout(flaeche);
    l->setSpacing(0);
    l->addStretch(1);
    auto* kreis = new Tastflaeche(Qt::Horizontal, flaeche);
    QColor zehn(Qt::white);
    zehn.setAlphaF(0.1f);
    kreis->setFarben(zehn);
    kreis->setRadius(56);
    kreis->setFixedSize(112, 112);
    kreis->setInnenabstand(0, 0);
    kreis->setNurFlaeche(true);
    kreis->inhalt()->addWidget(new Icon(QStringLiteral("groups"), 56, &AppColors::primary, kreis), 0, Qt::AlignCenter);
    l->addWidget(kreis, 0, Qt::AlignHCenter);
    l->addSpacing(24);
    m_ladeName = new TextLabel(QStringLiteral("NORVANA e.V."), flaeche);
    m_ladeName->setAlignment(Qt::AlignCenter);
    m_ladeName->setLayoutDirection(Qt::LeftToRight);
    l->addWidget(m_ladeName);
    l->addSpacing(8);
    m_ladeStatus = new TextLabel(flaeche);
    m_ladeStatus->setObjectName(QStringLiteral("willkommen-status"));
    m_ladeStatus->setTextFormat(Qt::PlainText);
    m_ladeStatus->setAlignment(Qt::AlignCenter);
    m_ladeStatus->setWordWrap(true);
    l->addWidget(m_ladeStatus);
    l->addSpacing(24);
    auto* ring = new Fortschrittsring(36, flaeche);
    ring->setFarbe(&AppColors::primary);
    ring->setUnbestimmt();
    l->addWidget(ring, 0, Qt::AlignHCenter);
    l->addStretch(1);
    return flaeche;
}

QWidget* WelcomeScreen::automatikLeiste()
{
    m_automatik = new QWidget;
    m_automatik->setObjectName(QStringLiteral("willkommen-automatik"));
    m_automatik->setAutoFillBackground(true);
    m_automatik->hide();
    auto* reihe = new QHBoxLayout(m_automatik);
    reihe->setContentsMargins(20, 8, 12, 8);
    reihe->setSpacing(12);
    m_automatikRing = new Fortschrittsring(22, m_automatik);
    m_automatikRing->setObjectName(QStringLiteral("willkommen-automatik-ring"));
    m_automatikRing->setStrich(3);
    m_automatikRing->setWert(0);
    reihe->addWidget(m_automatikRing, 0, Qt::AlignVCenter);
    m_automatikText = new TextLabel(m_automatik);
    m_automatikText->setObjectName(QStringLiteral("willkommen-automatik-text"));
    m_automatikText->setTextFormat(Qt::PlainText);
    m_automatikText->setWordWrap(true);
    reihe->addWidget(m_automatikText, 1, Qt::AlignVCenter);
    m_automatikAbbrechen = new Knopf({}, Knopf::Art::text, Knopf::Ton::primaer, m_automatik);
    m_automatikAbbrechen->setObjectName(QStringLiteral("willkommen-automatik-abbrechen"));
    connect(m_automatikAbbrechen, &QPushButton::clicked, this, &WelcomeScreen::automatikAbbrechen);
    reihe->addWidget(m_automatikAbbrechen, 0, Qt::AlignVCenter);
    m_automatikTakt = new Zeitgeber(m_automatik);
    m_automatikTakt->setIntervall(kAutomatikTaktMs);
    connect(m_automatikTakt, &Zeitgeber::timeout, this, &WelcomeScreen::automatikZeigen);
    return m_automatik;
}

void WelcomeScreen::automatikZeigen()
{
    const bool an = m_autoLoginRunning && !m_ladeansicht;
    m_automatik->setVisible(an);
    if (!an) {
        m_automatikTakt->stop();
        return;
    }
    const double budget = double(std::chrono::milliseconds(automatikBudget).count());
    m_automatikRing->setWert(double(Uhr::monoton() - m_automatikSeit) / budget);
    if (!m_automatikTakt->isActive())
        m_automatikTakt->start();
}

QWidget* WelcomeScreen::banner()
{
    if (!m_resumeProbe)
        return nullptr;
    auto* b = new FortsetzenBanner(*m_resumeProbe);
    connect(b, &FortsetzenBanner::fortsetzen, this, [this] { resumeFromBanner(); });
    return b;
}

QWidget* WelcomeScreen::einspaltig(double abstand, double schrift)
{
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    const int avatarGroesse = int(84 * schrift);
    auto* kopf = new QWidget(inhalt);
    kopf->setObjectName(QStringLiteral("willkommen-kopf"));
    auto* kl = new QVBoxLayout(kopf);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->setSpacing(0);
    auto* band = new NamensBand(NamensBand::Form::kompakt, schrift, abstand, avatarGroesse, kopf);
    kl->addWidget(band);
    kl->addSpacing(int(avatarGroesse / 2.0 + 14 * abstand));
    // The avatar hangs half over the band's lower edge.
    m_avatar = KelmoWelcome::avatar(this, avatarGroesse, StartFarben::von(this).page);
    m_avatar->setParent(kopf);
    m_kopf = kopf;
    m_band = band;
    kopf->installEventFilter(this);
    spalte->addWidget(kopf);

    m_panel = new KelmoWelcome(schrift, true, banner());
    spalte->addWidget(mittig(m_panel, kPanelBreite, int(22 * abstand)));
    spalte->addStretch(1);
    spalte->addSpacing(int(28 * abstand));
    m_fusszeile = new Fusszeile(Fusszeile::Art::willkommen, schrift, abstand);
    spalte->addWidget(m_fusszeile);

    auto* rollen = rollbereich(inhalt);
    rollen->setObjectName(QStringLiteral("willkommen-einspaltig"));
    rollen->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return rollen;
}

QWidget* WelcomeScreen::zweispaltigBauen()
{
    auto* ganz = new QWidget;
    ganz->setObjectName(QStringLiteral("willkommen-zweispaltig"));
    auto* reihe = new QHBoxLayout(ganz);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(0);
    auto* band = new NamensBand(NamensBand::Form::breit, 1.0, 1.0, 120, ganz);
    reihe->addWidget(band, 1);
    m_avatar = nullptr;
    m_kopf = nullptr;
    m_band = band;

    auto* rechts = new QWidget;
    auto* spalte = new QVBoxLayout(rechts);
    spalte->setContentsMargins(48, 32, 48, 32);
    spalte->setSpacing(0);
    spalte->addStretch(1);
    auto* mitte = new QWidget;
    auto* ml = new QVBoxLayout(mitte);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->setSpacing(0);
    m_panel = new KelmoWelcome(1.1, false, banner());
    ml->addWidget(m_panel);
    ml->addSpacing(36);
    m_fusszeile = new Fusszeile(Fusszeile::Art::willkommen, 1.0, 1.0);
    ml->addWidget(m_fusszeile);
    spalte->addWidget(mittig(mitte, kPanelBreite));
    spalte->addStretch(1);
    reihe->addWidget(rollbereich(rechts), 1);
    return ganz;
}

void WelcomeScreen::landingBauen()
{
    QLayout* l = m_landingInhalt->layout();
    while (QLayoutItem* alt = l->takeAt(0)) {
        if (QWidget* w = alt->widget())
            w->deleteLater();
        delete alt;
    }
    QWidget* neu = m_gebaut.zweispaltig ? zweispaltigBauen() : einspaltig(m_gebaut.abstand, m_gebaut.schrift);
    l->addWidget(neu);
}

void WelcomeScreen::aktualisieren()
{
    const double fenster = Responsive::media(this).groesse.width();
    const double abstand = abstandsFaktor(fenster);
    const double schrift = schriftFaktor(fenster);
    const AppLocalizations* t = AppLocalizations::of(this);

    Typo::anwenden(m_ladeName, {32 * schrift, QFont::Bold, QColor(Qt::white)});
    QColor siebzig(Qt::white);
    siebzig.setAlphaF(0.7f);
    Typo::anwenden(m_ladeStatus, {14 * schrift, QFont::Normal, siebzig});
    if (t) {
        m_ladeStatus->setText(m_autoLoginRunning ? t->welcomeAutoLogin() : t->welcomeLoading());
        m_automatikText->setText(t->welcomeAutoLogin());
        m_automatikAbbrechen->setText(t->cancel());
    }
    const StartFarben& sf = StartFarben::von(this);
    QPalette leiste = m_automatik->palette();
    leiste.setColor(QPalette::Window, sf.card);
    m_automatik->setPalette(leiste);
    Typo::anwenden(m_automatikText, {14 * schrift, QFont::Medium, sf.text});
    automatikZeigen();

    const bool laden = m_ladeansicht;
    m_stapel->setCurrentWidget(laden ? m_laden : m_landing);
    m_saison->aktualisieren();

    Bau soll{width() >= kZweiSpalten, abstand, schrift, m_probeStand, m_themaStand};
    if (soll.zweispaltig) {
        // Factors only matter for one column.
        soll.abstand = 1;
        soll.schrift = 1;
    }
    // Behind the loading view the page waits: it is built once it shows, for the size it shows at.
    const bool nochNieGebaut = m_gebaut.probeStand < 0;
    if (!(soll == m_gebaut) && !(laden && nochNieGebaut)) {
        const bool ersterBau = nochNieGebaut;
        m_gebaut = soll;
        landingBauen();
        // The entrance plays once, not again when the layout changes.
        if (!ersterBau && m_panel && !laden)
            m_panel->ohneEintritt();
    } else if (m_panel) {
        // The greeting follows the hour at every rebuild.
        m_panel->aktualisieren();
    }
    if (m_fusszeile)
        m_fusszeile->setVersion(m_version);
}

bool WelcomeScreen::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_kopf && m_avatar && m_band && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest)) {
        const QRectF k = m_avatar->rect();
        const QPointF mitte(m_kopf->width() / 2.0, m_band->geometry().bottom() + 1);
        m_avatar->move(int(mitte.x() - k.center().x()), int(mitte.y() - k.center().y()));
        m_avatar->raise();
        m_avatar->show();
    }
    return QWidget::eventFilter(o, e);
}

void WelcomeScreen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    aktualisieren();
}

void WelcomeScreen::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

void WelcomeScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), StartFarben::von(this).page);
    if (!m_gestartet) {
        // After the first frame: the start-up runs once the loading view is on the screen, and
        // the page behind it is built after that frame, not before it (a window system's first
        // exposure comes after what is queued at the screen's making).
        m_gestartet = true;
        QMetaObject::invokeMethod(this, &WelcomeScreen::starten, Qt::QueuedConnection);
    }
}

} // namespace norvana
