#include "screens/LoginPage.h"
#include "l10n/AppLocalizations.h"
#include "screens/AbschiedSeite.h"
#include "screens/MitgliedDashboard.h"
#include "screens/WelcomeScreen.h"
#include "services/Dienste.h"
#include "services/Programmfassung.h"
#include "services/account/Anmeldung.h"
#include "services/network/ErrorHelpers.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Typo.h"
#include "utils/Fehler.h"
#include "utils/Zeitgeber.h"
#include "widgets/welcome/ApprovalWaitingDialog.h"
#include "widgets/welcome/Fusszeile.h"
#include "widgets/welcome/KelmoLoginCoach.h"
#include "widgets/welcome/LoginTab.h"
#include "widgets/welcome/NorvanaHeader.h"
#include "widgets/welcome/VerlaufsFlaeche.h"

#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <norvana/BuildSettings.h>

namespace norvana {

namespace {

constexpr int kBreite = 520;
constexpr int kUebergabeMs = 700;

// The fixed German texts of the sign-in.
const QString kAbgelehnt = QStringLiteral("Login-Anfrage wurde abgelehnt.");
const QString kAbgelaufen = QStringLiteral("Anfrage abgelaufen. Bitte erneut versuchen.");

QString telefon()
{
    return QString::fromUtf8(build::telefon);
}

} // namespace

LoginPage::LoginPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LoginPage"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* flaeche = new VerlaufsFlaeche(VerlaufsFlaeche::heldenVerlauf(), this);
    aussen->addWidget(flaeche);
    auto* spalte = new QVBoxLayout(flaeche);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    // Back arrow, title, and a box as wide as the arrow.
    auto* leiste = new QHBoxLayout;
    leiste->setContentsMargins(4, 4, 4, 4);
    auto* zurueck = new IconKnopf(QStringLiteral("arrow_back"), {}, flaeche);
    zurueck->setObjectName(QStringLiteral("login-zurueck"));
    zurueck->setAufLeiste(true);
    connect(zurueck, &IconKnopf::clicked, this, &LoginPage::zurueck);
    leiste->addWidget(zurueck);
    m_titel = new QLabel(flaeche);
    m_titel->setObjectName(QStringLiteral("login-titel"));
    m_titel->setTextFormat(Qt::PlainText);
    m_titel->setAlignment(Qt::AlignCenter);
    Typo::anwenden(m_titel, {20, QFont::Bold, QColor(Qt::white)});
    leiste->addWidget(m_titel, 1);
    leiste->addSpacing(48);
    spalte->addLayout(leiste);

    auto* inhalt = new QWidget;
    inhalt->setAutoFillBackground(false);
    auto* reihe = new QHBoxLayout(inhalt);
    reihe->setContentsMargins(20, 20, 20, 20);
    auto* mitte = new QWidget(inhalt);
    mitte->setMaximumWidth(kBreite);
    auto* ml = new QVBoxLayout(mitte);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->setSpacing(20);
    ml->addWidget(new NorvanaHeader(true, mitte));
    m_coach = new KelmoLoginCoach(telefon(), mitte);
    ml->addWidget(m_coach);
    QPointer<LoginPage> self(this);
    m_tab = new LoginTab(
        &m_controller, [this] { login(); },
        [this](int anzahl) {
            m_digitCount = anzahl;
            aktualisieren();
        },
        mitte);
    ml->addWidget(m_tab);
    ml->addStretch(1);
    reihe->addStretch(0);
    reihe->addWidget(mitte, 1);
    reihe->addStretch(0);
    auto* rollen = new QScrollArea(flaeche);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollen->viewport()->setAutoFillBackground(false);
    rollen->setWidget(inhalt);
    // setWidget switches the content's background on; the page shows through.
    inhalt->setAutoFillBackground(false);
    spalte->addWidget(rollen, 1);

    m_fusszeile = new Fusszeile(Fusszeile::Art::anmeldung, 1.0, 1.0, flaeche);
    spalte->addWidget(m_fusszeile);
    aktualisieren();
    QMetaObject::invokeMethod(
        this, [this] { tryAutoLogin(); }, Qt::QueuedConnection);
}

LoginPage::LoginPage(Start start, QWidget* parent) : LoginPage(parent)
{
    m_ohneAutomatik = start == Start::nachAbmeldung;
}

LoginPage::~LoginPage() = default;

QString LoginPage::ersterName(const QString& name)
{
    return name.split(QLatin1Char(' ')).value(0);
}

QCoro::Task<> LoginPage::tryAutoLogin()
{
    if (m_ohneAutomatik)
        co_return;
    QPointer<LoginPage> self(this);
    try {
        auto lesen = Dienste::hole<Anmeldung>().gemerkteNummer();
        const std::optional<QString> nummer = co_await lesen;
        if (!self || !nummer)
            co_return;
        m_controller = *nummer;
        auto anmelden = login();
        co_await anmelden;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[Login] Auto-login check failed: ")
                                  + fehlerText(std::current_exception());
    }
}

QCoro::Task<> LoginPage::login()
{
    // One request at a time, and none once the member was found.
    if (m_isLoading || m_foundFirstName)
        co_return;
    const QString nummer = m_controller.trimmed();
    if (nummer.isEmpty())
        co_return;
    QPointer<LoginPage> self(this);
    m_isLoading = true;
    m_errorMessage.reset();
    aktualisieren();
    auto anfrage = Dienste::hole<Anmeldung>().anmelden(nummer);
    AnmeldeErgebnis ergebnis = co_await anfrage;
    if (!self)
        co_return;
    switch (ergebnis.art) {
    case AnmeldeErgebnis::Art::angemeldet: {
        auto weiter = anmeldungAbschliessen(*ergebnis.mitglied);
        co_await weiter;
        co_return;
    }
    case AnmeldeErgebnis::Art::freigabeNoetig: {
        m_isLoading = false;
        aktualisieren();
        auto warten = freigabeAbwarten(ergebnis.requestToken, ergebnis.mitgliedName, nummer);
        co_await warten;
        co_return;
    }
    case AnmeldeErgebnis::Art::abschied:
        Navigator::von(this)->pushAndRemoveUntil(new AbschiedSeite(std::move(*ergebnis.austritt)), Navigator::keine());
        co_return;
    case AnmeldeErgebnis::Art::fehler:
        fehlerZeigen(ergebnis);
        co_return;
    }
}

QCoro::Task<> LoginPage::freigabeAbwarten(QString requestToken, QString memberName, QString nummer)
{
    QPointer<LoginPage> self(this);
    Route art = Route::dialog(false, QStringLiteral("freigabe"));
    art.maxBreite = 460;
    auto antwort = Navigator::von(this)->push<FreigabeAusgang>(
        new ApprovalWaitingDialog(std::move(requestToken), std::move(memberName), telefon()), art);
    const std::optional<FreigabeAusgang> ausgang = co_await antwort;
    // No outcome: the dialog went with the routes around it.
    if (!self || !ausgang)
        co_return;
    switch (ausgang->art) {
    case FreigabeAusgang::Art::approved: {
        auto uebernehmen = handleApprovalSuccess(ausgang->freigabe, std::move(nummer));
        co_await uebernehmen;
        co_return;
    }
    case FreigabeAusgang::Art::denied:
        m_errorMessage = kAbgelehnt;
        aktualisieren();
        co_return;
    case FreigabeAusgang::Art::expired:
        m_errorMessage = kAbgelaufen;
        aktualisieren();
        co_return;
    case FreigabeAusgang::Art::geschlossen:
        co_return;
    }
}

void LoginPage::fehlerZeigen(const AnmeldeErgebnis& ergebnis)
{
    if (ergebnis.meldung) {
        m_errorMessage = *ergebnis.meldung;
    } else {
        const AppLocalizations* t = AppLocalizations::of(this);
        m_errorMessage =
            t ? getUserFriendlyError(*t, ergebnis.ursache, QStringLiteral("LOGIN")) : fehlerText(ergebnis.ursache);
    }
    m_isLoading = false;
    aktualisieren();
}

QCoro::Task<> LoginPage::handleApprovalSuccess(FreigabeUebergabe freigabe, QString nummer)
{
    QPointer<LoginPage> self(this);
    auto uebernehmen = Dienste::hole<Anmeldung>().freigabeUebernehmen(std::move(freigabe), nummer);
    AnmeldeErgebnis ergebnis = co_await uebernehmen;
    if (!self)
        co_return;
    if (ergebnis.art == AnmeldeErgebnis::Art::angemeldet && ergebnis.mitglied) {
        auto weiter = anmeldungAbschliessen(*ergebnis.mitglied);
        co_await weiter;
        co_return;
    }
    fehlerZeigen(ergebnis);
}

QCoro::Task<> LoginPage::anmeldungAbschliessen(AnmeldeMitglied m)
{
    QPointer<LoginPage> self(this);
    // The coach greets by name, then the dashboard takes over every screen.
    m_foundFirstName = ersterName(m.name);
    m_isLoading = false;
    aktualisieren();
    auto warten = Zeitgeber::warten(kUebergabeMs);
    co_await warten;
    if (!self)
        co_return;
    Navigator::von(this)->pushAndRemoveUntil(new MitgliedDashboard(m), Navigator::keine());
}

void LoginPage::aktualisieren()
{
    if (const AppLocalizations* t = AppLocalizations::of(this)) {
        m_titel->setText(t->login());
        findChild<QWidget*>(QStringLiteral("login-zurueck"))->setAccessibleName(t->qtZurueck());
    }
    m_tab->setLoading(m_isLoading || m_foundFirstName.has_value());
    m_tab->setErrorMessage(m_errorMessage);
    m_coach->aktualisieren({m_digitCount, m_isLoading, m_errorMessage, m_foundFirstName});
    m_fusszeile->setVersion(Dienste::hole<Programmfassung>().text());
}

void LoginPage::zurueck()
{
    if (Navigator::schliessen(this))
        return;
    // After a session ended this page is the only route: back leads to the
    // welcome screen (registration, help, the emergency call), which then
    // signs nobody in by itself.
    if (Navigator* nav = Navigator::von(this))
        nav->replace(new WelcomeScreen(WelcomeScreen::Start::ohneAutomatik));
}

void LoginPage::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        zurueck();
        return;
    }
    QWidget::keyPressEvent(e);
}

void LoginPage::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

} // namespace norvana
