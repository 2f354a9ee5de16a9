#include "screens/MitgliedDashboard.h"
#include "app/Routen.h"
#include "l10n/AppLocalizations.h"
#include "screens/PlatzhalterSeite.h"
#include "services/Dienste.h"
#include "services/chat/ChatService.h"
#include "services/notifications/NtfyService.h"
#include "services/notifications/TicketNotificationService.h"
#include "toolkit/Knopf.h"
#include "widgets/account/MitgliedProfileDialog.h"

#include <QVBoxLayout>

namespace norvana {

MitgliedDashboard::MitgliedDashboard(QString name, QString mitgliedernummer, QString email, QString status,
                                     QWidget* parent)
    : QWidget(parent), m_name(std::move(name)), m_nummer(std::move(mitgliedernummer)), m_email(std::move(email)),
      m_status(std::move(status))
{
    setObjectName(QStringLiteral("MitgliedDashboard"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new PlatzhalterSeite(QStringLiteral("NORVANA e.V."),
                                      QStringLiteral("Angemeldet als %1 (%2)").arg(m_name, m_nummer), false, this),
                 1);
    // The way into the profile until the dashboard has its navigation.
    const AppLocalizations* texte = AppLocalizations::of(this);
    auto* profil = new Knopf(texte ? texte->startZielProfil() : QString(), Knopf::Art::tonal);
    profil->setObjectName(QStringLiteral("dashboard-profil"));
    profil->setIconName(QStringLiteral("person"));
    connect(profil, &Knopf::clicked, this, [this] { MitgliedProfileDialog::zeigen(this); });
    l->addWidget(profil, 0, Qt::AlignHCenter);
    // The way into the chat, likewise.
    auto* chat = new Knopf(texte ? texte->startZielChat() : QString(), Knopf::Art::tonal);
    chat->setObjectName(QStringLiteral("dashboard-chat"));
    chat->setIconName(QStringLiteral("chat"));
    connect(chat, &Knopf::clicked, this, [this] { routen::chatOeffnen(this, m_nummer, m_name); });
    l->addSpacing(8);
    l->addWidget(chat, 0, Qt::AlignHCenter);
    l->addSpacing(24);

    // Staff news reach the member while this window is open.
    Dienste::hole<NtfyService>().start(m_nummer);
    auto abruf = Dienste::hole<TicketNotificationService>().start(m_nummer);
    Q_UNUSED(abruf);
    // The live channel stays up when this window closes; signing out ends it.
    auto live = Dienste::hole<ChatService>().connect(m_nummer);
    Q_UNUSED(live);
}

MitgliedDashboard::~MitgliedDashboard()
{
    if (auto* push = Dienste::vorhanden<NtfyService>())
        push->stop();
    if (auto* abruf = Dienste::vorhanden<TicketNotificationService>())
        abruf->stop();
}

} // namespace norvana
