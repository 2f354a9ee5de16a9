#include "screens/LoginPage.h"
#include "l10n/AppLocalizations.h"
#include "screens/AbschiedSeite.h"
#include "screens/MitgliedDashboard.h"
#include "services/ApiService.h"
#include "services/ServerMeldung.h"
#include "services/UpdateService.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Typo.h"
#include "utils/ErrorHelpers.h"
#include "utils/Fehler.h"
#include "utils/Zeitgeber.h"
#include "widgets/ApprovalWaitingDialog.h"
#include "widgets/Fusszeile.h"
#include "widgets/KelmoLoginCoach.h"
#include "widgets/LoginTab.h"
#include "widgets/NorvanaHeader.h"
#include "widgets/VerlaufsFlaeche.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <norvana/BuildSettings.h>

namespace norvana {

namespace {

const QString kNummerSchluessel = schluessel::approvalMitgliedernummer.name();
constexpr int kBreite = 520;
constexpr int kUebergabeMs = 700;

// The fixed German texts of the sign-in.
const QString kLoginFehler = QStringLiteral("Login-Fehler");
const QString kAbgelehnt = QStringLiteral("Login-Anfrage wurde abgelehnt.");
const QString kAbgelaufen = QStringLiteral("Anfrage abgelaufen. Bitte erneut versuchen.");
const QString kFehlgeschlagen = QStringLiteral("Anmeldung fehlgeschlagen");

QString telefon()
{
    return QString::fromUtf8(build::telefon);
}

struct Mitglied
{
    QString name;
    QString nummer;
    QString email;
    QString status;
};

// The member record of a sign-in reply; a missing required field is a malformed reply.
Mitglied mitgliedAus(const Json& user)
{
    const auto name = json::text(user, "name");
    const auto nummer = json::text(user, "mitgliedernummer");
    if (!name || !nummer)
        throw Fehler(QStringLiteral("sign-in reply: member record without name or member number"));
    return {*name, *nummer, json::text(user, "email").value_or(QString()),
            json::text(user, "status").value_or(QStringLiteral("active"))};
}

QString tokenAus(const Json& payload)
{
    const auto token = json::text(payload, "token");
    if (!token || token->isEmpty())
        throw Fehler(QStringLiteral("sign-in reply without a token"));
    return *token;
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
    connect(zurueck, &IconKnopf::clicked, this, [this] { Navigator::schliessen(this); });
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
    QMetaObject::invokeMethod(this, [this] { tryAutoLogin(); }, Qt::QueuedConnection);
}

LoginPage::~LoginPage() = default;

QString LoginPage::ersterName(const QString& name)
{
    return name.split(QLatin1Char(' ')).value(0);
}

QCoro::Task<> LoginPage::tryAutoLogin()
{
    QPointer<LoginPage> self(this);
    try {
        auto lesen = Plattform::hole<SichererSpeicher>().lesen(kNummerSchluessel);
        const std::optional<QString> nummer = co_await lesen;
        if (!self || !nummer)
            co_return;
        m_controller = *nummer;
        auto anmelden = login();
        co_await anmelden;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[Login] Auto-login check failed: ") +
                                  fehlerText(std::current_exception());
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
    try {
        auto anfrage = ApiService::instance().requestLoginApproval(nummer);
        const Json antwort = co_await anfrage;
        if (!self)
            co_return;
        if (json::wahrheit(antwort, "success") == true) {
            const Json* daten = json::feld(antwort, "data");
            const Json payload = daten ? *daten : antwort;
            if (!payload.is_object())
                throw Fehler(QStringLiteral("sign-in reply: payload is not an object"));
            if (json::wahrheit(payload, "auto_approved") == true) {
                auto fertig = handleAutoApproved(payload, nummer);
                co_await fertig;
                co_return;
            }
            m_isLoading = false;
            aktualisieren();
            const std::optional<QString> requestToken = json::text(payload, "request_token");
            if (!requestToken)
                throw Fehler(QStringLiteral("sign-in reply without request_token"));
            const QString memberName = json::text(payload, "member_name").value_or(nummer);
            (void)json::text(payload, "expires_at");
            if (!self)
                co_return;
            auto dialogZeiger = std::make_shared<QPointer<QWidget>>();
            auto* dialog = new ApprovalWaitingDialog(
                *requestToken, memberName, telefon(),
                [self, dialogZeiger, nummer](Json freigabe) {
                    if (*dialogZeiger)
                        Navigator::schliessen(*dialogZeiger);
                    if (self)
                        self->handleApprovalSuccess(std::move(freigabe), nummer);
                },
                [self, dialogZeiger] {
                    if (*dialogZeiger)
                        Navigator::schliessen(*dialogZeiger);
                    if (self) {
                        self->m_errorMessage = kAbgelehnt;
                        self->aktualisieren();
                    }
                },
                [self, dialogZeiger] {
                    if (*dialogZeiger)
                        Navigator::schliessen(*dialogZeiger);
                    if (self) {
                        self->m_errorMessage = kAbgelaufen;
                        self->aktualisieren();
                    }
                });
            *dialogZeiger = dialog;
            Route art = Route::dialog(false, QStringLiteral("freigabe"));
            art.maxBreite = 460;
            Navigator::von(this)->push(dialog, art);
            co_return;
        }
        if (std::unique_ptr<AbschiedSeite> abschied = AbschiedSeite::ausAnmeldung(antwort)) {
            Navigator::von(this)->pushAndRemoveUntil(abschied.release(), Navigator::keine());
            co_return;
        }
        const std::optional<QString> meldung = json::text(antwort, "message");
        m_errorMessage = meldung && !meldung->isEmpty() ? serverMeldungZeigen(*meldung, QStringLiteral("LOGIN"))
                                                        : kFehlgeschlagen;
        m_isLoading = false;
        aktualisieren();
    } catch (...) {
        if (self)
            fehlerZeigen(std::current_exception());
    }
}

void LoginPage::fehlerZeigen(std::exception_ptr fehler)
{
    const AppLocalizations* t = AppLocalizations::of(this);
    m_errorMessage = t ? getUserFriendlyError(*t, fehler, QStringLiteral("LOGIN")) : fehlerText(fehler);
    m_isLoading = false;
    aktualisieren();
}

QCoro::Task<> LoginPage::handleAutoApproved(Json payload, QString nummer)
{
    QPointer<LoginPage> self(this);
    const Json* user = json::feld(payload, "user");
    if (!user || !user->is_object()) {
        m_errorMessage = kLoginFehler;
        m_isLoading = false;
        aktualisieren();
        co_return;
    }
    // Read everything first: a malformed reply stores nothing.
    const Mitglied m = mitgliedAus(*user);
    const QString token = tokenAus(payload);
    const QString refresh = json::text(payload, "refresh_token").value_or(QString());
    {
        auto speichern = ApiService::instance().saveTokens(token, refresh, nummer);
        co_await speichern;
    }
    {
        auto merken = Plattform::hole<SichererSpeicher>().schreiben(kNummerSchluessel, nummer);
        co_await merken;
    }
    if (!self)
        co_return;
    auto weiter = anmeldungAbschliessen(m.name, m.nummer, m.email, m.status);
    co_await weiter;
}

QCoro::Task<> LoginPage::handleApprovalSuccess(Json antwort, QString nummer)
{
    QPointer<LoginPage> self(this);
    try {
        const Json* user = json::feld(antwort, "user");
        // A staff approval the client cannot use is said so, not dropped.
        if (!user || !user->is_object()) {
            m_errorMessage = kLoginFehler;
            aktualisieren();
            co_return;
        }
        const Mitglied m = mitgliedAus(*user);
        const QString token = tokenAus(antwort);
        const QString refresh = json::text(antwort, "refresh_token").value_or(QString());
        if (const auto freigabeToken = json::text(antwort, "approval_token")) {
            auto schreiben = Plattform::hole<SichererSpeicher>().schreiben(schluessel::approvalToken.name(),
                                                                          *freigabeToken);
            co_await schreiben;
        }
        {
            auto merken = Plattform::hole<SichererSpeicher>().schreiben(kNummerSchluessel, nummer);
            co_await merken;
        }
        {
            auto speichern = ApiService::instance().saveTokens(token, refresh, nummer);
            co_await speichern;
        }
        if (!self)
            co_return;
        auto weiter = anmeldungAbschliessen(m.name, m.nummer, m.email, m.status);
        co_await weiter;
    } catch (...) {
        if (self)
            fehlerZeigen(std::current_exception());
    }
}

QCoro::Task<> LoginPage::anmeldungAbschliessen(QString name, QString nummer, QString email, QString status)
{
    QPointer<LoginPage> self(this);
    // The coach greets by name, then the dashboard takes over every screen.
    m_foundFirstName = ersterName(name);
    m_isLoading = false;
    aktualisieren();
    auto warten = Zeitgeber::warten(kUebergabeMs);
    co_await warten;
    if (!self)
        co_return;
    Navigator::von(this)->pushAndRemoveUntil(new MitgliedDashboard(name, nummer, email, status), Navigator::keine());
}

void LoginPage::aktualisieren()
{
    if (const AppLocalizations* t = AppLocalizations::of(this))
        m_titel->setText(t->login());
    m_tab->setLoading(m_isLoading || m_foundFirstName.has_value());
    m_tab->setErrorMessage(m_errorMessage);
    m_coach->aktualisieren({m_digitCount, m_isLoading, m_errorMessage, m_foundFirstName});
    m_fusszeile->setVersion(UpdateService::currentVersion);
}

void LoginPage::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

} // namespace norvana
