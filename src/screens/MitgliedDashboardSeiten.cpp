#include "screens/MitgliedDashboard.h"
#include "l10n/AppLocalizations.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "utils/Uhr.h"
#include "widgets/aufgaben/AufgabeStartKarte.h"
#include "widgets/dashboard/StartAktionen.h"
#include "widgets/dashboard/StartSeite.h"
#include "widgets/dashboard/TicketsSeite.h"
#include "widgets/dashboard/UpdatePruefung.h"
#include "widgets/dashboard/VereinInfoBlatt.h"
#include "widgets/termine/CheckinStartBereich.h"
#include "widgets/termine/MemberCalendarView.h"
#include "widgets/eastern/SeasonalBackground.h"

#include <QDataStream>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace norvana {

namespace {

void weg(QWidget* w)
{
    // Rebuilt from inside its own handlers: it goes after they return.
    if (!w)
        return;
    w->hide();
    w->deleteLater();
}

int rollstand(QWidget* w)
{
    auto* rollen =
        w ? (qobject_cast<QScrollArea*>(w) ? qobject_cast<QScrollArea*>(w) : w->findChild<QScrollArea*>()) : nullptr;
    return rollen ? rollen->verticalScrollBar()->value() : 0;
}

void rollstandSetzen(QWidget* w, int wert)
{
    auto* rollen =
        w ? (qobject_cast<QScrollArea*>(w) ? qobject_cast<QScrollArea*>(w) : w->findChild<QScrollArea*>()) : nullptr;
    if (!rollen || wert <= 0)
        return;
    // After the new page has its layout.
    QPointer<QScrollArea> p(rollen);
    QTimer::singleShot(0, rollen, [p, wert] {
        if (p)
            p->verticalScrollBar()->setValue(wert);
    });
}

// What a rebuilt part would show; the same print needs no rebuild, so a
// page the member is reading stays put while unrelated fields change.
QByteArray startAbdruck(const MitgliedSitzung& z, const QString& gruss, const QString& sprache)
{
    QByteArray abdruck;
    QDataStream a(&abdruck, QIODevice::WriteOnly);
    a << z.name() << gruss << sprache << (!z.beitragStatusLaedt() && z.beitragBezahlt()) << z.beitragJahr()
      << z.daysRemaining() << (z.trialEndsAt() ? z.trialEndsAt()->toString(Qt::ISODate) : QString());
    if (const auto& v = z.verifizierung())
        a << true << v->anzahlStufen << v->anzahlErledigt << v->ersteOffeneStufe.value_or(0);
    else
        a << false;
    if (const auto& b = z.beitrag()) {
        auto monat = [](const std::optional<BeitragMonat>& m) { return m ? m->jahr * 100 + m->monat : 0; };
        a << true << b->offenBetrag << b->befreitMonate << b->zuEntscheidenMonate << b->beitragProMonat
          << b->monatJetzt.value_or(QString()) << b->zahlungstag << b->zahlungstagAenderbar << monat(b->bezahltBis)
          << monat(b->befreitBis) << b->befreitUnbefristet << qint64(b->offenMonate.size());
        for (const BeitragMonat& m : b->offenMonate)
            a << monat(m);
        for (const BeitragErinnerung& e : b->erinnerungen)
            a << e.sendetag << e.wege;
    } else
        a << false;
    // The weather card shows the whole answer: each load builds it anew, and
    // so does every hour of the clock (the evening switch, the first column).
    if (const auto& w = z.wetter()) {
        a << true << int(w->grund.value_or(WetterGrund::abruf)) << w->ort.value_or(QString()) << w->verfuegbar()
          << (z.wetterGeladenAm() ? z.wetterGeladenAm()->toMSecsSinceEpoch() : qint64(0));
    } else {
        a << false;
    }
    a << Uhr::jetzt().toLocalTime().time().hour();
    if (const std::optional<MitgliedAufgabe> vorn = z.aufgaben().vorn())
        a << true << vorn->id << vorn->typ << vorn->status << vorn->schritt;
    else
        a << false;
    // The date line changes at midnight.
    a << Uhr::jetzt().toLocalTime().date().toString(Qt::ISODate);
    return abdruck;
}

QByteArray ticketAbdruck(const MitgliedSitzung& z, const QString& sprache)
{
    QByteArray abdruck;
    QDataStream a(&abdruck, QIODevice::WriteOnly);
    a << sprache << z.ticketsLoading() << int(z.ladezustand(MitgliedSitzung::Lader::tickets)) << int(z.ticketBereich());
    for (const Ticket& t : z.tickets())
        a << t.id << t.subject << t.message << t.status << t.priority << t.adminName.value_or(QString())
          << t.createdAt.toString(Qt::ISODate) << t.subjectIsTranslated << t.originalSubject.value_or(QString());
    return abdruck;
}

} // namespace

// ---- rebuild -----------------------------------------------------------------

void MitgliedDashboard::aktualisieren()
{
    const MitgliedSitzung& z = *m_sitzung;
    const int seite = z.selectedPage();
    navigationBauen();
    m_saison->aktualisieren();
    // The start page carries its own verification card.
    m_banner->setVisible(z.istNeu() && seite != 0);
    m_banner->setzen(z.daysRemaining(), z.trialEndsAt());
    if (seite != 2 && m_kalender) {
        m_kalender->hide();
        m_kalender->deleteLater();
        m_kalender = nullptr;
    }
    if (seite == 2) {
        if (!m_kalender) {
            m_kalender = new MemberCalendarView(z.mitgliedernummer(), m_termineSeite);
            m_termineSeite->layout()->addWidget(m_kalender);
        }
        m_seiten->setCurrentWidget(m_termineSeite);
    } else if (seite == 3) {
        ticketsSeiteBauen();
        m_seiten->setCurrentWidget(m_ticketHalter);
    } else {
        startSeiteBauen();
        m_seiten->setCurrentWidget(m_startHalter);
    }
    aktionenBauen();
}

void MitgliedDashboard::navigationBauen()
{
    const MitgliedSitzung& z = *m_sitzung;
    const int seite = z.selectedPage();
    const StartZiel aktuell = seite == 2 ? StartZiel::termine : seite == 3 ? StartZiel::tickets : StartZiel::start;
    QByteArray abdruck;
    QDataStream(&abdruck, QIODevice::WriteOnly)
        << int(aktuell) << AppLocalizations::get(this).localeName() << SeasonalBackground::isEasterSeason();
    // A count changes on every message of a burst: the bar takes it as it is.
    if (m_navigation && abdruck == m_navigationAbdruck) {
        m_navigation->setzeAnzahlen(z.pendingTerminCount(), z.unreadTicketCount(), z.unreadChatCount());
        return;
    }
    m_navigationAbdruck = abdruck;
    QPointer<MitgliedDashboard> self(this);
    auto* neu = new StartNavigation(
        aktuell, z.pendingTerminCount(), z.unreadTicketCount(), z.unreadChatCount(),
        [self](StartZiel ziel) {
            if (self)
                self->_zielGewaehlt(ziel);
        },
        this);
    auto* l = static_cast<QVBoxLayout*>(layout());
    if (m_navigation) {
        l->replaceWidget(m_navigation, neu);
        weg(m_navigation);
    } else {
        l->insertWidget(0, neu);
    }
    // Shown now, not a turn of the event loop later.
    neu->show();
    m_navigation = neu;
}

void MitgliedDashboard::aktionenBauen()
{
    const MitgliedSitzung& z = *m_sitzung;
    QByteArray abdruck;
    QDataStream(&abdruck, QIODevice::WriteOnly)
        << z.aufgaben().zaehler << z.offeneSignaturen() << m_updatePruefung->verfuegbar()
        << AppLocalizations::get(this).localeName();
    if (m_aktionen && abdruck == m_aktionenAbdruck)
        return;
    m_aktionenAbdruck = abdruck;
    QPointer<MitgliedDashboard> self(this);
    auto wenn = [self](void (MitgliedDashboard::*f)()) {
        return [self, f] {
            if (self)
                (self.data()->*f)();
        };
    };
    // The information sheet opens from the bar's own context.
    auto bar = std::make_shared<QPointer<StartAktionen>>();
    QPointer<UpdatePruefung> pruefung(m_updatePruefung);
    auto* neu = new StartAktionen(
        int(z.aufgaben().zaehler),
        [self] {
            if (self)
                self->_aufgabenOeffnen();
        },
        z.offeneSignaturen(), m_updatePruefung->verfuegbar(), wenn(&MitgliedDashboard::_openSignaturen),
        wenn(&MitgliedDashboard::_showExtrasDialog),
        [bar, pruefung] {
            if (*bar && pruefung)
                zeigeVereinInfo(bar->data(), pruefung.data());
        },
        this);
    *bar = neu;
    auto* l = static_cast<QVBoxLayout*>(layout());
    if (m_aktionen) {
        l->replaceWidget(m_aktionen, neu);
        weg(m_aktionen);
    } else {
        l->addWidget(neu);
    }
    // Shown now, not a turn of the event loop later.
    neu->show();
    m_aktionen = neu;
}

void MitgliedDashboard::startSeiteBauen()
{
    const MitgliedSitzung& z = *m_sitzung;
    const QString gruss = StartSeite::_getGreeting(this);
    const QByteArray abdruck = startAbdruck(z, gruss, AppLocalizations::get(this).localeName());
    if (m_start && abdruck == m_startAbdruck)
        return;
    m_startAbdruck = abdruck;
    QPointer<MitgliedDashboard> self(this);
    StartDaten d;
    d.name = m_sitzung->name();
    d.mitgliedernummer = m_sitzung->mitgliedernummer();
    d.status = m_sitzung->status();
    d.gruss = gruss;
    d.beitragBezahlt = !z.beitragStatusLaedt() && z.beitragBezahlt();
    d.beitragJahr = z.beitragJahr();
    d.verifizierung = z.verifizierung();
    d.daysRemaining = z.daysRemaining();
    d.frist = z.trialEndsAt();
    d.zurVerifizierung = [self] {
        if (self)
            self->_showProfileDialog(std::nullopt, 2);
    };
    d.beitrag = z.beitrag();
    d.beitragZahlen = [self] {
        if (self)
            self->_beitragZahlenZeigen();
    };
    d.beitragDetails = [self] {
        if (self)
            self->_beitragDetailsZeigen();
    };
    d.checkinBereich = checkinBereichBauen();
    d.aufgabeKarte = aufgabeKarteBauen();
    d.wetter = z.wetter();
    const int stand = rollstand(m_start);
    auto* neu = new StartSeite(std::move(d), m_startHalter);
    if (m_start) {
        m_startHalter->layout()->replaceWidget(m_start, neu);
        weg(m_start);
    } else {
        m_startHalter->layout()->addWidget(neu);
    }
    // Shown now, not a turn of the event loop later.
    neu->show();
    m_start = neu;
    rollstandSetzen(neu, stand);
}

void MitgliedDashboard::ticketsSeiteBauen()
{
    const QByteArray abdruck = ticketAbdruck(*m_sitzung, AppLocalizations::get(this).localeName());
    if (m_tickets && abdruck == m_ticketAbdruck)
        return;
    m_ticketAbdruck = abdruck;
    QPointer<MitgliedDashboard> self(this);
    const int stand = rollstand(m_tickets);
    auto* neu = new TicketsSeite(
        m_sitzung,
        [self](const Ticket& ticket) {
            if (self)
                self->_showTicketDetails(ticket);
        },
        m_ticketHalter);
    if (m_tickets) {
        m_ticketHalter->layout()->replaceWidget(m_tickets, neu);
        weg(m_tickets);
    } else {
        m_ticketHalter->layout()->addWidget(neu);
    }
    // Shown now, not a turn of the event loop later.
    neu->show();
    m_tickets = neu;
    rollstandSetzen(neu, stand);
}

QWidget* MitgliedDashboard::checkinBereichBauen()
{
    // One area for the dashboard's life: its controllers and timers outlive
    // every rebuild of the page around it.
    if (!m_checkin)
        m_checkin = new CheckinStartBereich(m_sitzung->name(), m_sitzung->mitgliedernummer());
    return m_checkin;
}

QWidget* MitgliedDashboard::aufgabeKarteBauen()
{
    const std::optional<MitgliedAufgabe> vorn = m_sitzung->aufgaben().vorn();
    if (!vorn)
        return nullptr;
    QPointer<MitgliedDashboard> self(this);
    // The task in front when tapped, which a reload may have changed.
    return new AufgabeStartKarte(*vorn, [self] {
        if (!self)
            return;
        if (const std::optional<MitgliedAufgabe> jetzt = self->m_sitzung->aufgaben().vorn())
            self->_aufgabeOeffnen(*jetzt);
    });
}

} // namespace norvana
