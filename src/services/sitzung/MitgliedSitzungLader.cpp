// The dashboard's loaders and its three desktop reminders.
#include "services/sitzung/MitgliedSitzung.h"

#include "basis/LoggerService.h"
#include "l10n/AppLocalizations.h"
#include "services/NotificationService.h"
#include "models/account/BeitragAntwort.h"
#include "models/account/KontoDaten.h"
#include "models/account/KontoProfil.h"
#include "models/account/KontoStatus.h"
#include "models/account/VerifizierungListe.h"
#include "models/signatur/SignaturAnfrage.h"
#include "services/api/ApiKonto.h"
#include "services/api/ApiMitglied.h"
#include "services/api/ApiService.h"
#include "services/api/ApiWerkzeuge.h"
#include "services/aufgaben/AufgabenLaden.h"
#include "services/termine/TerminService.h"
#include "services/tickets/TicketService.h"
#include "utils/Fehler.h"
#include "utils/Uhr.h"

#include <QDebug>
#include <QPointer>
#include <utility>

namespace norvana {

namespace {

const QString laderTag = QStringLiteral("DASH");

QString fehlerText()
{
    return LoggerService::fehlerFuerLog(std::current_exception());
}

QString datumText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The first entry's title, "Termin" when it has none.
QString ersterTitel(const QList<Termin>& liste)
{
    const QString& titel = liste.first().title;
    return titel.isEmpty() ? QStringLiteral("Termin") : titel;
}

void zeigen(NotificationService* meldungen, QString text, QString titel)
{
    auto t = meldungen->show(std::move(text), std::move(titel));
    Q_UNUSED(t);
}

} // namespace

QCoro::Task<> MitgliedSitzung::_loadAufgaben()
{
    QPointer<MitgliedSitzung> self(this);
    auto anfrage = aufgabenLaden(*m_apiService);
    const AufgabenStand stand = co_await anfrage;
    if (!self || !m_mounted)
        co_return;
    if (!stand.liste) {
        // Nothing could be read: what was shown stays, marked as failed.
        m_aufgabenFehler = true;
        laden(Lader::aufgaben, Ladezustand::fehlgeschlagen);
    } else if (stand.aufgabenFehlen && m_aufgabenGeladen) {
        // The task endpoint failed: the last complete list stays.
        m_aufgabenFehler = true;
        laden(Lader::aufgaben, Ladezustand::fehlgeschlagen);
    } else {
        m_aufgaben = *stand.liste;
        m_aufgabenFehler = stand.aufgabenFehlen;
        m_aufgabenGeladen = !stand.aufgabenFehlen;
        laden(Lader::aufgaben, stand.aufgabenFehlen ? Ladezustand::fehlgeschlagen : Ladezustand::geladen);
    }
    aktualisiert();
}

QCoro::Task<> MitgliedSitzung::_loadBeitragStatus()
{
    QPointer<MitgliedSitzung> self(this);
    try {
        auto anfrage = m_apiService->konto().getProfile(m_mitglied.nummer);
        const ApiErgebnis<KontoProfil> antwort = co_await anfrage;
        if (!self || !m_mounted)
            co_return;
        if (!antwort) {
            m_beitragStatusLaedt = false;
            laden(Lader::beitragStatus, Ladezustand::fehlgeschlagen);
            aktualisiert();
            co_return;
        }
        m_beitragBezahlt = antwort->beitragBezahlt;
        m_beitragJahr = antwort->beitragJahr.value_or(Uhr::jetzt().date().year());
        m_beitragStatusLaedt = false;
        laden(Lader::beitragStatus, Ladezustand::geladen);
        m_zahlungstag = antwort->zahlungstag;
        if (antwort->zahlungsmethode) {
            const QString& wert = *antwort->zahlungsmethode;
            const AppLocalizations* texte = AppLocalizations::of(this);
            if (wert == QLatin1String("ueberweisung") && texte)
                m_zahlungsmethodeText = texte->payMethod_ueberweisung();
            else if (wert == QLatin1String("sepa"))
                m_zahlungsmethodeText = QStringLiteral("SEPA-Lastschrift");
            else if (wert == QLatin1String("dauerauftrag") && texte)
                m_zahlungsmethodeText = texte->payMethod_dauerauftrag();
            else
                m_zahlungsmethodeText = wert;
        }
        aktualisiert();
        _checkPaymentReminder();
    } catch (...) {
        if (self && m_mounted) {
            m_beitragStatusLaedt = false;
            laden(Lader::beitragStatus, Ladezustand::fehlgeschlagen);
            aktualisiert();
        }
    }
}

QCoro::Task<> MitgliedSitzung::_loadAccountStatus()
{
    if (!istNeu())
        co_return;
    QPointer<MitgliedSitzung> self(this);
    // The logger can go before a reply that outlives the session.
    QPointer<LoggerService> log(m_log);
    try {
        auto anfrage = m_apiService->konto().kontoStatus(m_mitglied.nummer);
        const ApiErgebnis<KontoStatus> antwort = co_await anfrage;
        if (!self || !m_mounted)
            co_return;
        if (!antwort) {
            laden(Lader::accountStatus, Ladezustand::fehlgeschlagen);
            aktualisiert();
            co_return;
        }
        laden(Lader::accountStatus, Ladezustand::geladen);
        m_daysRemaining = antwort->tageUebrig;
        m_trialEndsAt = antwort->probeEnde;
        aktualisiert();
    } catch (...) {
        if (log)
            log->error(laderTag, QStringLiteral("Failed to load account status: ") + fehlerText());
        if (self && m_mounted) {
            laden(Lader::accountStatus, Ladezustand::fehlgeschlagen);
            aktualisiert();
        }
    }
}

QCoro::Task<> MitgliedSitzung::_loadOffeneSignaturen()
{
    QPointer<MitgliedSitzung> self(this);
    QPointer<LoggerService> log(m_log);
    try {
        auto anfrage = m_apiService->werkzeuge().signaturListe();
        const SignaturListe antwort = co_await anfrage;
        if (!self || !m_mounted)
            co_return;
        if (!antwort.erfolg) {
            laden(Lader::offeneSignaturen, Ladezustand::fehlgeschlagen);
            aktualisiert();
            co_return;
        }
        int offen = 0;
        for (const SignaturAnfrage& s : antwort.anfragen)
            if (s.status == QLatin1String("offen"))
                ++offen;
        m_offeneSignaturen = offen;
        laden(Lader::offeneSignaturen, Ladezustand::geladen);
        aktualisiert();
    } catch (...) {
        if (log)
            log->error(laderTag, QStringLiteral("Offene Signaturen: ") + fehlerText());
        if (self && m_mounted) {
            laden(Lader::offeneSignaturen, Ladezustand::fehlgeschlagen);
            aktualisiert();
        }
    }
}

QCoro::Task<> MitgliedSitzung::_loadVerifizierungsStand()
{
    if (!istNeu())
        co_return;
    QPointer<MitgliedSitzung> self(this);
    QPointer<LoggerService> log(m_log);
    try {
        auto anfrage = m_apiService->mitglied().getMyVerifizierung();
        const ApiErgebnis<VerifizierungListe> antwort = co_await anfrage;
        if (!self || !m_mounted)
            co_return;
        if (!antwort) {
            laden(Lader::verifizierung, Ladezustand::fehlgeschlagen);
            aktualisiert();
            co_return;
        }
        m_verifizierung = VerifizierungFortschritt::aus(*antwort);
        laden(Lader::verifizierung, Ladezustand::geladen);
        aktualisiert();
    } catch (...) {
        if (log)
            log->error(laderTag, QStringLiteral("Verifizierungsstand: ") + fehlerText());
        if (self && m_mounted) {
            laden(Lader::verifizierung, Ladezustand::fehlgeschlagen);
            aktualisiert();
        }
    }
}

QCoro::Task<> MitgliedSitzung::_mitgliedNeuLaden()
{
    QPointer<MitgliedSitzung> self(this);
    std::optional<KontoDaten> daten;
    try {
        auto holen = m_apiService->konto().kontoDaten(m_mitglied.nummer);
        daten = (co_await holen).wert();
    } catch (...) {
        // The session keeps what it knows.
    }
    if (!self || !m_mounted || !daten)
        co_return;
    bool neu = false;
    if (daten->name && !daten->name->trimmed().isEmpty() && *daten->name != m_mitglied.name) {
        m_mitglied.name = *daten->name;
        neu = true;
    }
    if (daten->email && !daten->email->isEmpty() && *daten->email != m_currentEmail) {
        m_currentEmail = *daten->email;
        neu = true;
    }
    if (neu)
        aktualisiert();
}

QCoro::Task<> MitgliedSitzung::_loadWetter()
{
    QPointer<MitgliedSitzung> self(this);
    QPointer<LoggerService> log(m_log);
    try {
        auto anfrage = m_apiService->werkzeuge().wetter();
        const ApiErgebnis<WetterAntwort> antwort = co_await anfrage;
        if (!self || !m_mounted)
            co_return;
        // A failed reply is the card's fetch-failed state; it is no weather.
        m_wetter = antwort ? *antwort : WetterAntwort::ohneWetter(WetterGrund::abruf);
        m_wetterGeladenAm = Uhr::jetzt();
        laden(Lader::wetter, antwort ? Ladezustand::geladen : Ladezustand::fehlgeschlagen);
        aktualisiert();
    } catch (...) {
        if (log)
            log->error(laderTag, QStringLiteral("Wetter: ") + fehlerText());
        if (self && m_mounted) {
            laden(Lader::wetter, Ladezustand::fehlgeschlagen);
            if (!m_wetter)
                m_wetter = WetterAntwort::ohneWetter(WetterGrund::abruf);
            aktualisiert();
        }
    }
}

QCoro::Task<MitgliedSitzung::Zahlungstag> MitgliedSitzung::zahlungstagSetzen(int tag)
{
    QPointer<MitgliedSitzung> self(this);
    std::optional<ApiErgebnis<BeitragAntwort>> antwort;
    try {
        auto anfrage = m_apiService->mitglied().setZahlungstag(tag);
        antwort = co_await anfrage;
    } catch (...) {
        co_return Zahlungstag::fehler;
    }
    if (!self)
        co_return Zahlungstag::fehler;
    if (!*antwort) {
        // Only a successful reply carries a fee state: saved, and the old state stays.
        m_log->error(laderTag, QStringLiteral("Beitrag: a fee state of the wrong kind"));
        co_return Zahlungstag::gespeichert;
    }
    if ((*antwort)->erfolg) {
        // Without a readable state the old one stays.
        if ((*antwort)->stand) {
            m_beitrag = (*antwort)->stand;
            aktualisiert();
        }
        co_return Zahlungstag::gespeichert;
    }
    co_return (*antwort)->ueberChat ? Zahlungstag::ueberChat : Zahlungstag::fehler;
}

QCoro::Task<> MitgliedSitzung::_loadBeitrag()
{
    QPointer<MitgliedSitzung> self(this);
    QPointer<LoggerService> log(m_log);
    try {
        auto anfrage = m_apiService->mitglied().getBeitrag();
        const ApiErgebnis<BeitragAntwort> antwort = co_await anfrage;
        if (!self || !m_mounted)
            co_return;
        m_beitragGeladenAm = Uhr::jetzt();
        if (!antwort && log)
            log->error(laderTag, QStringLiteral("Beitrag: a fee state of the wrong kind"));
        // A sound reply without fee data clears the card; a failed one keeps it.
        const bool erfolg = antwort && antwort->erfolg;
        const bool bekannt = antwort && antwort->stand;
        if (bekannt || erfolg)
            m_beitrag = antwort->stand;
        laden(Lader::beitrag, bekannt || erfolg ? Ladezustand::geladen : Ladezustand::fehlgeschlagen);
        aktualisiert();
    } catch (...) {
        if (log)
            log->error(laderTag, QStringLiteral("Beitrag: ") + fehlerText());
        if (self && m_mounted) {
            laden(Lader::beitrag, Ladezustand::fehlgeschlagen);
            aktualisiert();
        }
    }
}

QCoro::Task<> MitgliedSitzung::_loadTickets()
{
    QPointer<MitgliedSitzung> self(this);
    if (!m_mounted)
        co_return;
    m_ticketsLoading = true;
    laden(Lader::tickets, Ladezustand::laedt);
    aktualisiert();
    try {
        auto anfrage = m_ticketService->getMyTickets(m_mitglied.nummer);
        const std::optional<TicketListResponse> antwort = co_await anfrage;
        if (!self || !m_mounted)
            co_return;
        m_ticketsLoading = false;
        if (antwort) {
            m_tickets = antwort->tickets;
            m_ticketsFehler = false;
            laden(Lader::tickets, Ladezustand::geladen);
            if (!m_bereichGewaehlt)
                m_ticketBereich = anliegenStartBereich(m_tickets);
        } else {
            // No list came: the tickets shown stay, marked as failed.
            m_ticketsFehler = true;
            laden(Lader::tickets, Ladezustand::fehlgeschlagen);
        }
        aktualisiert();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[Dashboard] Error loading tickets: ") + fehlerText();
        if (self && m_mounted) {
            m_ticketsLoading = false;
            m_ticketsFehler = true;
            laden(Lader::tickets, Ladezustand::fehlgeschlagen);
            aktualisiert();
        }
    }
}

QCoro::Task<> MitgliedSitzung::_loadPendingTerminCount()
{
    QPointer<MitgliedSitzung> self(this);
    QPointer<LoggerService> log(m_log);
    try {
        auto anfrage = m_terminService->termineLaden();
        const ApiErgebnis<MeineTermine> antwort = co_await anfrage;
        if (!self || !m_mounted)
            co_return;
        if (antwort.fehler() == ApiFehlerArt::falscherTyp)
            throw Fehler(QStringLiteral("termine is no list"));
        // A refused reply counts no appointment.
        const int neu = antwort ? antwort->offen : 0;
        // Compared with the count held when the reply arrives. The first load
        // after sign-in finds appointments the member knows already: no notice.
        const int alt = m_pendingTerminCount;
        const bool erste = !std::exchange(m_terminCountBekannt, true);
        if (!erste && neu > alt) {
            if (const AppLocalizations* texte = AppLocalizations::of(this)) {
                const int mehr = neu - alt;
                zeigen(m_meldungen, mehr == 1 ? texte->youHaveNewAppointment() : texte->youHaveNewAppointments(mehr),
                       texte->newAppointmentsTitle());
            }
        }
        m_pendingTerminCount = neu;
        laden(Lader::terminCount, antwort ? Ladezustand::geladen : Ladezustand::fehlgeschlagen);
        aktualisiert();
        _checkTerminReminders(antwort ? antwort->termine : QList<Termin>());
    } catch (...) {
        if (log)
            log->error(laderTag, QStringLiteral("Failed to load pending termin count: ") + fehlerText());
        if (self && m_mounted) {
            laden(Lader::terminCount, Ladezustand::fehlgeschlagen);
            aktualisiert();
        }
    }
}

void MitgliedSitzung::_checkTerminReminders(const QList<Termin>& termine)
{
    const QDateTime jetzt = Uhr::jetzt();
    const QString heute = datumText(jetzt.date());
    const QString morgen = datumText(jetzt.addSecs(86400).date());
    QList<Termin> morgenListe;
    QList<Termin> heuteListe;
    for (const Termin& t : termine) {
        if (t.ohneDatum)
            continue;
        const QString d = datumText(t.terminDate.date());
        if (d == morgen)
            morgenListe << t;
        else if (d == heute)
            heuteListe << t;
    }
    const AppLocalizations* texte = AppLocalizations::of(this);

    if (!morgenListe.isEmpty() && m_morgenErinnertAm != heute) {
        m_morgenErinnertAm = heute;
        const QString titel = ersterTitel(morgenListe);
        const int n = int(morgenListe.size());
        if (texte)
            zeigen(m_meldungen, n == 1 ? texte->tomorrowAppointment(titel) : texte->youHaveTomorrowAppointments(n),
                   texte->appointmentReminderTomorrow());
        m_log->info(laderTag, QStringLiteral("Termin reminder: %1 termine tomorrow").arg(n));
    }

    if (!heuteListe.isEmpty() && jetzt.time().hour() == 7 && m_heuteErinnertAm != heute) {
        m_heuteErinnertAm = heute;
        const QString titel = ersterTitel(heuteListe);
        const int n = int(heuteListe.size());
        if (texte)
            zeigen(m_meldungen, n == 1 ? texte->todayAppointment(titel) : texte->youHaveTodayAppointments(n),
                   texte->appointmentsToday());
        m_log->info(laderTag, QStringLiteral("Termin reminder: %1 termine today").arg(n));
    }
}

void MitgliedSitzung::_checkPaymentReminder()
{
    if (!m_mounted || !m_zahlungstag || m_zahlungsErinnerungGezeigt)
        return;
    if (Uhr::jetzt().date().day() != *m_zahlungstag)
        return;
    m_zahlungsErinnerungGezeigt = true;
    const AppLocalizations* texte = AppLocalizations::of(this);
    const QString methode = m_zahlungsmethodeText.value_or(texte ? texte->payment() : QString());
    if (texte)
        zeigen(m_meldungen, texte->paymentReminderMessage(*m_zahlungstag, methode), texte->paymentReminder());
    m_log->info(laderTag, QStringLiteral("Payment reminder shown: day %1, method %2").arg(*m_zahlungstag).arg(methode));
}

} // namespace norvana
