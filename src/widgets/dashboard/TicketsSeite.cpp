#include "widgets/dashboard/TicketsSeite.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/Typo.h"
#include "utils/AppColors.h"
#include "services/tickets/TicketRegeln.h"
#include "widgets/Abzeichen.h"
#include "widgets/Tastflaeche.h"
#include "services/sitzung/MitgliedSitzung.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QShortcut>

namespace norvana {

namespace {

// Keeps a marker at a fixed distance from its parent's top right corner.
class EckHalter : public QObject
{
public:
    EckHalter(QWidget* punkt, int abstand) : QObject(punkt), m_punkt(punkt), m_abstand(abstand)
    {
        punkt->parentWidget()->installEventFilter(this);
        setzen();
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            setzen();
        return false;
    }

private:
    void setzen()
    {
        QWidget* eltern = m_punkt->parentWidget();
        m_punkt->move(eltern->width() - m_abstand - m_punkt->width(), m_abstand);
        m_punkt->raise();
    }

    QWidget* m_punkt;
    int m_abstand;
};

} // namespace

AnliegenBereich TicketsSeite::bereichVon(const Ticket& t)
{
    return anliegenBereichVon(t.status);
}

QString TicketsSeite::bereichName(AnliegenBereich b)
{
    switch (b) {
    case AnliegenBereich::neu: return QStringLiteral("neu");
    case AnliegenBereich::inBearbeitung: return QStringLiteral("inBearbeitung");
    case AnliegenBereich::erledigt: return QStringLiteral("erledigt");
    }
    return {};
}

QList<Ticket> TicketsSeite::imBereich(const QList<Ticket>& tickets, AnliegenBereich bereich)
{
    return anliegenImBereich(tickets, bereich);
}

QList<TicketEintrag> TicketsSeite::eintraege(const QList<Ticket>& tickets, AnliegenBereich bereich,
                                             const AppLocalizations& t)
{
    QList<TicketEintrag> liste;
    const QList<Ticket> gewaehlt = imBereich(tickets, bereich);
    if (bereich != AnliegenBereich::inBearbeitung) {
        for (const Ticket& ticket : gewaehlt)
            liste << TicketEintrag{ticket, {}, false};
        return liste;
    }
    QList<Ticket> dran;
    QList<Ticket> andere;
    for (const Ticket& ticket : gewaehlt)
        (anliegenSieSindDran(ticket.status) ? dran : andere) << ticket;
    if (!dran.isEmpty()) {
        liste << TicketEintrag{std::nullopt, t.anliegenSieSindDran(), true};
        for (const Ticket& ticket : dran)
            liste << TicketEintrag{ticket, {}, false};
    }
    if (!andere.isEmpty()) {
        if (!dran.isEmpty())
            liste << TicketEintrag{std::nullopt, t.anliegenWirKuemmernUns(), false};
        for (const Ticket& ticket : andere)
            liste << TicketEintrag{ticket, {}, false};
    }
    return liste;
}

QString TicketsSeite::_formatTicketDate(const QDateTime& zeit)
{
    const QDate d = zeit.date();
    return QStringLiteral("%1.%2.%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year());
}

QString TicketsSeite::_getTicketStatusLabel(const QString& s, const AppLocalizations& t)
{
    return ticketStatusText(s, t);
}

QColor TicketsSeite::_getStatusColor(const QString& s)
{
    return ticketStatusFarbe(s);
}

QString TicketsSeite::prioritaetText(const QString& p)
{
    return ticketPrioritaetText(p, AppLocalizations::get());
}

QColor TicketsSeite::_getPriorityColor(const QString& p)
{
    return ticketPrioritaetFarbe(p);
}

TicketsSeite::TicketsSeite(MitgliedSitzung* zustand, std::function<void(const Ticket&)> oeffnen,
                           QWidget* parent)
    : QWidget(parent), m_zustand(zustand), m_oeffnen(std::move(oeffnen))
{
    setObjectName(QStringLiteral("tickets-seite"));
    const AppLocalizations& t = AppLocalizations::get(this);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(0);
    auto* kopf = new QHBoxLayout;
    kopf->setContentsMargins(0, 0, 0, 0);
    auto* titel = Typo::textZeile(this, TextStil{24, QFont::Bold});
    titel->setText(t.myTickets());
    titel->setWordWrap(true);
    kopf->addWidget(titel, 1);
    auto* neu = new IconKnopf(QStringLiteral("refresh"), t.refresh(), this);
    neu->setObjectName(QStringLiteral("tickets-neuladen"));
    kopf->addWidget(neu, 0, Qt::AlignTop);
    spalte->addLayout(kopf);
    QPointer<MitgliedSitzung> sitzung(m_zustand);
    const auto neuLaden = [sitzung] {
        if (sitzung && sitzung->mounted() && !sitzung->ticketsLoading())
            sitzung->losschicken(sitzung->_loadTickets());
    };
    connect(neu, &QAbstractButton::clicked, this, neuLaden);
    // Desktop stand-in for pull-to-refresh.
    auto* taste = new QShortcut(QKeySequence::Refresh, this);
    connect(taste, &QShortcut::activated, this, neuLaden);
    spalte->addSpacing(6);
    auto* unter = Typo::textZeile(this, TextStil{14, QFont::Normal, FarbRolle(&AppColors::textSecondary)});
    unter->setText(t.weRespondIn24Hours());
    unter->setWordWrap(true);
    spalte->addWidget(unter);
    spalte->addSpacing(12);
    spalte->addWidget(_buildBereichWahl(t));
    spalte->addSpacing(12);

    if (m_zustand->ticketsLoading() && m_zustand->tickets().isEmpty()) {
        auto* laden = new QProgressBar(this);
        laden->setObjectName(QStringLiteral("tickets-laden"));
        laden->setRange(0, 0);
        laden->setTextVisible(false);
        spalte->addWidget(laden, 0, Qt::AlignCenter);
        spalte->addStretch(1);
    } else if (m_zustand->ladezustand(MitgliedSitzung::Lader::tickets) == Ladezustand::fehlgeschlagen
               && m_zustand->tickets().isEmpty()) {
        // A failed load is no empty list: "all fine" would be a false report.
        spalte->addWidget(_buildTicketsError(t), 1);
    } else {
        if (m_zustand->ladezustand(MitgliedSitzung::Lader::tickets) == Ladezustand::fehlgeschlagen)
            spalte->addWidget(_buildTicketsError(t));
        if (!imBereich(m_zustand->tickets(), m_zustand->ticketBereich()).isEmpty())
            spalte->addWidget(_buildTicketsList(t), 1);
        else
            spalte->addWidget(_buildTicketsEmptyState(t), 1);
    }
}

QWidget* TicketsSeite::_buildBereichWahl(const AppLocalizations& t)
{
    auto* box = new Tastflaeche(Qt::Horizontal, this);
    box->setObjectName(QStringLiteral("anliegen-bereich-wahl"));
    box->setNurFlaeche(true);
    box->setRadius(14);
    box->setFarben(FarbRolle(&AppColors::surfaceVariant));
    box->setInnenabstand(4, 4);
    box->inhalt()->setSpacing(4);
    const QList<Ticket>& tickets = m_zustand->tickets();
    bool dran = false;
    for (const Ticket& ticket : tickets)
        dran = dran || anliegenSieSindDran(ticket.status);

    const std::pair<AnliegenBereich, QString> bereiche[] = {
        {AnliegenBereich::neu, t.anliegenBereichNeu()},
        {AnliegenBereich::inBearbeitung, t.ticketStatusInProgress()},
        {AnliegenBereich::erledigt, t.ticketStatusDone()},
    };
    for (const auto& [bereich, text] : bereiche) {
        const bool gewaehlt = bereich == m_zustand->ticketBereich();
        const int anzahl = int(imBereich(tickets, bereich).size());
        auto* knopf = new Tastflaeche(Qt::Vertical, box);
        knopf->setObjectName(QStringLiteral("anliegen-bereich-") + bereichName(bereich));
        knopf->setMinimumHeight(60);
        knopf->setRadius(10);
        knopf->setInnenabstand(4, 8);
        knopf->setFarben(gewaehlt ? FarbRolle(&AppColors::surface) : FarbRolle(QColor(Qt::transparent)));
        knopf->setCheckable(true);
        knopf->setChecked(gewaehlt);
        knopf->setAccessibleName(text);
        knopf->inhalt()->setAlignment(Qt::AlignCenter);
        auto* zahl = Typo::textZeile(knopf, TextStil{20, QFont::Bold,
                                                     gewaehlt ? FarbRolle(&AppColors::primaryStrong)
                                                              : FarbRolle(&AppColors::textSecondary)});
        zahl->setObjectName(QStringLiteral("anliegen-bereich-zahl"));
        zahl->setText(QString::number(anzahl));
        zahl->setAlignment(Qt::AlignCenter);
        knopf->inhalt()->addWidget(zahl);
        auto* label = Typo::textZeile(knopf, TextStil{13, QFont::Medium,
                                                      gewaehlt ? FarbRolle(&AppColors::textPrimary)
                                                               : FarbRolle(&AppColors::textSecondary)});
        label->setText(text);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        knopf->inhalt()->addWidget(label);
        if (bereich == AnliegenBereich::inBearbeitung && dran) {
            auto* punkt = new Abzeichen(QString(), TextStil{1}, knopf);
            punkt->setObjectName(QStringLiteral("anliegen-sie-sind-dran-punkt"));
            punkt->setFarben(FarbRolle(&AppColors::warningSolid));
            punkt->setRadius(4.5);
            punkt->setFixedSize(9, 9);
            new EckHalter(punkt, 8);
        }
        QPointer<MitgliedSitzung> zustand(m_zustand);
        connect(knopf, &QAbstractButton::clicked, this, [zustand, bereich = bereich] {
            if (zustand)
                zustand->bereichWaehlen(bereich);
        });
        box->inhalt()->addWidget(knopf, 1);
    }
    return box;
}

QWidget* TicketsSeite::_buildTicketsError(const AppLocalizations& t)
{
    auto* fehler = new QWidget(this);
    fehler->setObjectName(QStringLiteral("tickets-fehler"));
    auto* spalte = new QVBoxLayout(fehler);
    spalte->setAlignment(Qt::AlignCenter);
    auto* text = Typo::textZeile(fehler, TextStil{16, QFont::Medium, FarbRolle(&AppColors::error)});
    text->setObjectName(QStringLiteral("tickets-ladefehler"));
    text->setText(t.errorLoading());
    text->setAlignment(Qt::AlignCenter);
    spalte->addWidget(text);
    spalte->addSpacing(8);
    auto* nochmal = new Knopf(t.retry(), Knopf::Art::text, Knopf::Ton::primaer, fehler);
    nochmal->setObjectName(QStringLiteral("tickets-erneut"));
    QPointer<MitgliedSitzung> sitzung(m_zustand);
    connect(nochmal, &QAbstractButton::clicked, this, [sitzung] {
        if (sitzung && sitzung->mounted())
            sitzung->losschicken(sitzung->_loadTickets());
    });
    spalte->addWidget(nochmal, 0, Qt::AlignHCenter);
    return fehler;
}

QWidget* TicketsSeite::_buildTicketsEmptyState(const AppLocalizations& t)
{
    auto* leer = new QWidget(this);
    leer->setObjectName(QStringLiteral("tickets-leer"));
    auto* spalte = new QVBoxLayout(leer);
    spalte->setAlignment(Qt::AlignCenter);
    spalte->addWidget(new Icon(QStringLiteral("check_circle_outline"), 64, FarbRolle(&AppColors::success), leer), 0,
                      Qt::AlignHCenter);
    spalte->addSpacing(16);
    auto* ok = Typo::textZeile(leer, TextStil{18, QFont::Medium, FarbRolle(&AppColors::textSecondary)});
    ok->setText(t.everythingOk());
    ok->setAlignment(Qt::AlignCenter);
    spalte->addWidget(ok);
    spalte->addSpacing(8);
    auto* hilfe = Typo::textZeile(leer, TextStil{14, QFont::Normal, FarbRolle(&AppColors::textHint)});
    hilfe->setText(t.haveProblemWeHelp());
    hilfe->setAlignment(Qt::AlignCenter);
    hilfe->setWordWrap(true);
    spalte->addWidget(hilfe);
    return leer;
}

QWidget* TicketsSeite::_buildTicketsList(const AppLocalizations& t)
{
    // Painted rows: a thousand tickets cost their data and the rows in view, not a thousand cards.
    auto* liste = new ZeilenListe(this);
    liste->setObjectName(QStringLiteral("tickets-liste"));
    liste->setAccessibleName(t.myTickets());
    auto* modell = new TicketListenModell(bool(m_oeffnen), liste);
    modell->setEintraege(eintraege(m_zustand->tickets(), m_zustand->ticketBereich(), t));
    liste->setModel(modell);
    liste->setItemDelegate(new TicketZeilenDelegate(modell, nullptr, liste));
    if (m_oeffnen)
        connect(liste, &ZeilenListe::gewaehlt, this, [oeffnen = m_oeffnen, modell](const QModelIndex& index) {
            // A copy: what the details do may rebuild this page and its model.
            if (const std::optional<Ticket> ticket = modell->eintrag(index.row()).ticket)
                oeffnen(*ticket);
        });
    return liste;
}

} // namespace norvana
