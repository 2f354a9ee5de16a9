#include "widgets/datenpruefung/DatenPruefungFenster.h"
#include "screens/MitgliedDashboard.h"

#include "models/aufgaben/AufgabenListe.h"
#include "screens/aufgaben/AufgabeOeffnen.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/anfrage/AnfrageSteuerung.h"
#include "services/anfrage/OffeneAnfragen.h"
#include "services/anfrage/ErgoTerminKalender.h"
#include "services/aufgaben/AufgabenDienst.h"
#include "services/notifications/NtfyService.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "services/sitzung/PopupKette.h"
#include "widgets/dashboard/DashboardFragen.h"

namespace norvana {

namespace {

using Frage = PopupKette::Frage;

} // namespace

void MitgliedDashboard::pushSignaleVerbinden()
{
    auto verbinden = [this](Signalzaehler& signal, void (MitgliedDashboard::*handler)()) {
        connect(&signal, &Signalzaehler::geaendert, this, [this, handler] { (this->*handler)(); });
    };
    if (auto* ntfy = Dienste::vorhanden<NtfyService>())
        verbinden(ntfy->webChatSignal, &MitgliedDashboard::_webChatAusPush);
    if (auto* meldungen = Dienste::vorhanden<NotificationService>()) {
        verbinden(meldungen->alleinFrageSignal(), &MitgliedDashboard::_alleinFrageAusPush);
        verbinden(meldungen->anreiseSignal(), &MitgliedDashboard::_anreiseAusPush);
        verbinden(meldungen->datenPruefungSignal(), &MitgliedDashboard::_datenPruefungAusPush);
        verbinden(meldungen->ergoAnfrageSignal(), &MitgliedDashboard::_ergoAusPush);
        verbinden(meldungen->radAnfrageSignal(), &MitgliedDashboard::_radAusPush);
        verbinden(meldungen->hmFolgeSignal(), &MitgliedDashboard::_hmAusPush);
    }
    connect(&ergoTerminBeantwortet(), &BeobachtbareZahl::geaendert, this, &MitgliedDashboard::_ergoTerminBeantwortet);
    if (auto* leben = Dienste::vorhanden<AppLebenszyklus>())
        connect(leben, &AppLebenszyklus::zustandGeaendert, this, [this](AppLebenszustand zustand) {
            if (zustand == AppLebenszustand::resumed)
                nachFortsetzen();
        });
}

void MitgliedDashboard::nachFortsetzen()
{
    if (!m_sitzung->mounted())
        return;
    // Not chained: each starts at once and relies on its own guard.
    PopupKette& kette = m_sitzung->popupKette();
    const auto zeigen = DashboardFragen::fuer(this);
    for (Frage f : {Frage::webChat, Frage::alleinFrage, Frage::anreise, Frage::datenPruefung})
        kette.einzeln(PopupKette::schritt(f, zeigen));
}

void MitgliedDashboard::_webChatAusPush()
{
    if (!m_sitzung->mounted())
        return;
    m_sitzung->popupKette().einzeln(PopupKette::schritt(Frage::webChat, DashboardFragen::fuer(this, {}, true)));
}

void MitgliedDashboard::_alleinFrageAusPush()
{
    if (m_sitzung->mounted())
        m_sitzung->popupKette().einzeln(PopupKette::schritt(Frage::alleinFrage, DashboardFragen::fuer(this)));
}

void MitgliedDashboard::_anreiseAusPush()
{
    if (m_sitzung->mounted())
        m_sitzung->popupKette().einzeln(PopupKette::schritt(Frage::anreise, DashboardFragen::fuer(this)));
}

void MitgliedDashboard::_datenPruefungAusPush()
{
    // A new data-check message asks again even after the member chose later.
    DatenPruefungFenster::setSpaeterGewaehlt(false);
    if (m_sitzung->mounted())
        m_sitzung->popupKette().einzeln(PopupKette::schritt(Frage::datenPruefung, DashboardFragen::fuer(this)));
}

void MitgliedDashboard::_ergoAusPush()
{
    _ergoOeffnen(true);
}

void MitgliedDashboard::_ergoTerminBeantwortet()
{
    if (m_sitzung->mounted())
        m_sitzung->_loadPendingTerminCount();
}

void MitgliedDashboard::_radAusPush()
{
    _radOeffnen(true);
}

void MitgliedDashboard::_hmAusPush()
{
    _hmOeffnen(true);
}

QCoro::Task<> MitgliedDashboard::_ergoOeffnen(bool)
{
    auto t = anfrageOeffnen(Anfrageart::ergo);
    co_await t;
}

QCoro::Task<> MitgliedDashboard::_radOeffnen(bool)
{
    auto t = anfrageOeffnen(Anfrageart::rad);
    co_await t;
}

QCoro::Task<> MitgliedDashboard::_hmOeffnen(bool)
{
    auto t = anfrageOeffnen(Anfrageart::hm);
    co_await t;
}

QCoro::Task<> MitgliedDashboard::anfrageOeffnen(Anfrageart art)
{
    if (!m_sitzung->mounted())
        co_return;
    QPointer<MitgliedDashboard> self(this);
    const AufgabenDienst dienst = AufgabenDienst::standard();
    auto t = dienst.anfragen(art);
    const std::optional<AufgabenListe> liste = co_await t;
    if (!self || !m_sitzung->mounted())
        co_return;
    aufgabenNeuLaden();
    if (!liste)
        co_return;
    // No second screen of a kind.
    if (Dienste::hole<OffeneAnfragen>().aufgabe(art))
        co_return;
    const MitgliedAufgabe* offen = nullptr;
    for (const MitgliedAufgabe& a : liste->offen) {
        if (anfrageFrageOffen(art, a)) {
            offen = &a;
            break;
        }
    }
    if (!offen)
        co_return;
    auto oeffnen = aufgabeSeiteOeffnen(this, dienst, *offen);
    co_await oeffnen;
    if (self && m_sitzung->mounted())
        aufgabenNeuLaden();
}

} // namespace norvana
