#include "screens/MitgliedDashboard.h"
#include "app/Routen.h"
#include "l10n/AppLocalizations.h"
#include "screens/PlatzhalterSeite.h"
#include "toolkit/Knopf.h"
#include "widgets/account/MitgliedProfileDialog.h"
#include "widgets/dashboard/MitgliedDashboardZustand.h"

#include <QEvent>
#include <QLabel>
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
} // namespace

MitgliedDashboard::MitgliedDashboard(QString name, QString mitgliedernummer, QString email, QString status,
                                     QWidget* parent)
    : QWidget(parent), m_name(std::move(name)), m_nummer(std::move(mitgliedernummer)), m_email(std::move(email)),
      m_status(std::move(status)),
      m_zustand(new MitgliedDashboardZustand(m_name, m_nummer, m_email, m_status, this))
{
    setObjectName(QStringLiteral("MitgliedDashboard"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new PlatzhalterSeite(QStringLiteral("NORVANA e.V."),
                                      QStringLiteral("Angemeldet als %1 (%2)").arg(m_name, m_nummer), false, this),
                 1);
    m_aufgaben = zeile(this, "dashboard-aufgaben");
    m_anliegen = zeile(this, "dashboard-anliegen");
    m_termine = zeile(this, "dashboard-termine");
    m_wetter = zeile(this, "dashboard-wetter");
    m_beitrag = zeile(this, "dashboard-beitrag");
    for (QLabel* z : {m_aufgaben, m_anliegen, m_termine, m_wetter, m_beitrag})
        l->addWidget(z);
    // The way into the profile until the dashboard has its navigation.
    const AppLocalizations* texte = AppLocalizations::of(this);
    auto* profil = new Knopf(texte ? texte->startZielProfil() : QString(), Knopf::Art::tonal);
    profil->setObjectName(QStringLiteral("dashboard-profil"));
    profil->setIconName(QStringLiteral("person"));
    connect(profil, &Knopf::clicked, this, [this] { MitgliedProfileDialog::zeigen(this); });
    l->addWidget(profil, 0, Qt::AlignHCenter);
    auto* anliegen = new Knopf(texte ? texte->myTickets() : QString(), Knopf::Art::text);
    anliegen->setObjectName(QStringLiteral("dashboard-tickets"));
    connect(anliegen, &Knopf::clicked, m_zustand, &MitgliedDashboardZustand::ticketsSeiteOeffnen);
    l->addWidget(anliegen, 0, Qt::AlignHCenter);
    // The way into the chat, likewise.
    auto* chat = new Knopf(texte ? texte->startZielChat() : QString(), Knopf::Art::tonal);
    chat->setObjectName(QStringLiteral("dashboard-chat"));
    chat->setIconName(QStringLiteral("chat"));
    connect(chat, &Knopf::clicked, this, [this] { routen::chatOeffnen(this, m_nummer, m_name); });
    l->addSpacing(8);
    l->addWidget(chat, 0, Qt::AlignHCenter);
    l->addSpacing(24);

    connect(m_zustand, &MitgliedDashboardZustand::geaendert, this, &MitgliedDashboard::aktualisieren);
    m_zustand->initState();
    aktualisieren();
}

MitgliedDashboard::~MitgliedDashboard()
{
    m_zustand->dispose();
}

void MitgliedDashboard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_zustand->didChangeDependencies();
        aktualisieren();
    }
    QWidget::changeEvent(event);
}

void MitgliedDashboard::aktualisieren()
{
    const AppLocalizations* texte = AppLocalizations::of(this);
    if (!texte)
        return;
    const MitgliedDashboardZustand& z = *m_zustand;
    // A failed load never reads as "nothing to do".
    if (z.aufgabenFehler())
        m_aufgaben->setText(texte->aufgLadeFehler());
    else if (z.aufgaben().offen.isEmpty())
        m_aufgaben->setText(texte->aufgNichtsZuTun());
    else
        m_aufgaben->setText(texte->aufgZuTun(QString::number(z.aufgaben().offen.size())));

    m_anliegen->setVisible(z.ticketsFehler() || z.selectedPage() == 3 || !z.tickets().isEmpty());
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
}

} // namespace norvana
