#pragma once

#include "models/termine/Termin.h"
#include "models/termine/MeineTermine.h"
#include "services/api/ApiErgebnis.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace norvana {

class AlleinAntwortSteuerung;
class HintergrundPause;
class UnterwegsIchSteuerung;
class TerminService;
class TreffpunktSteuerung;

// The calendar's appointments as an observable list: the full-screen page of
// one appointment follows the same object while it is open.
class TerminListe : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const QList<Termin>& werte() const { return m_werte; }
    void setzen(QList<Termin> werte);

signals:
    void geaendert();

private:
    QList<Termin> m_werte;
};

// How the server took a reply: erfolg only for success true; meldung its message (empty when none).
struct TerminAntwortStand
{
    bool erfolg = false;
    QString meldung;
};

// The member calendar's state: the list, the filter, loading, the chosen
// card and the poll period, with the full and the silent load and the two
// screen timers. The view shows it and carries the replies.
class KalenderSteuerung : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 taktRuhigMs = 60000;
    static constexpr qint64 taktNahMs = 20000;
    static constexpr qint64 taktUnterwegsMs = 15000;
    static constexpr qint64 uhrMs = 15000;

    // Answers a reply itself when it belongs to an ergotherapy request (true: nothing more to send).
    using ErgoHaken = std::function<QCoro::Task<bool>(Termin termin, bool ja)>;

    explicit KalenderSteuerung(TerminService* service, QObject* parent = nullptr);
    ~KalenderSteuerung() override;

    // The full load, the three reload counters and the two timers (neither runs at once).
    void starten();
    // Listeners off, the list let go (a page following it keeps what it has), timers stopped.
    void dispose();

    TerminListe* terminListe() const { return m_liste; }
    const QList<Termin>& termine() const;
    const QString& filter() const { return m_filter; }
    bool laedt() const { return m_laedt; }
    const std::optional<QString>& auswahl() const { return m_auswahl; }
    qint64 terminTakt() const { return m_terminTakt; }
    // Loads, replies and answers still under way.
    int laufend() const;
    // The attendance answers of the cards: they complete whatever the cards do, then reload quietly.
    AlleinAntwortSteuerung* alleinAntworten() const { return m_allein; }
    // The on-my-way answers of the detail pane and page; a reload keeps what they imply.
    UnterwegsIchSteuerung* unterwegsIch() const { return m_unterwegs; }
    // The meeting-point answers; a taken one reloads quietly.
    TreffpunktSteuerung* treffpunkt() const { return m_treffpunkt; }

    // The other filter clears the choice and loads in full; the current one does nothing.
    void filterWaehlen(const QString& filter);
    void waehlen(const QString& schluessel);

    // Fetches and reads for the current filter; throws on a failed or malformed reply.
    QCoro::Task<ApiErgebnis<MeineTermine>> _holen();
    // termine must be a list (or missing); "past" comes newest first.
    static QList<Termin> _lesen(const Json& antwort, const QString& filter);
    // Throws when an entry did not read: the list on screen stays as it was.
    static QList<Termin> _geordnet(const MeineTermine& liste, const QString& filter);
    QCoro::Task<> _loadTermine();
    QCoro::Task<> _loadTermineSilent();
    // Runs a load or reply step; the state counts it while it runs.
    void losschicken(QCoro::Task<> task);

    // The member's reply, owned here: the outcome comes as beantwortet, and a taken reply reloads quietly.
    void antworten(Termin termin, QString response, std::optional<QString> reason = std::nullopt);
    QCoro::Task<> _antworten(Termin termin, QString response, std::optional<QString> reason);

    void setErgoHaken(ErgoHaken haken) { m_ergo = std::move(haken); }
    // A card's reply: the ergotherapy request behind the appointment takes it first (then
    // only a quiet reload), else it goes out as antworten sends it.
    void kartenAntwort(Termin termin, QString response);
    // A card's request to move it: the ergotherapy request first, else grundGefragt asks the reason.
    void verschiebenAnfragen(Termin termin);

    // Sends the member's reply; transport errors and time-outs reach the caller.
    static QCoro::Task<TerminAntwortStand> antwortSenden(TerminService* service, Termin termin, QString response,
                                                         std::optional<QString> reason);

    void _taktAnpassen();
    static qint64 taktFuer(const QList<Termin>& termine, const QDateTime& jetzt);
    // The first appointment of today, in list order, that has not ended ("upcoming" only).
    static std::optional<Termin> _grosserTermin(const QList<Termin>& termine, const QString& filter,
                                                const QDateTime& jetzt);
    // The reply is still open: the appointment is to come and not answered.
    static bool _antwortOffen(const Termin& termin, const QDateTime& jetzt);
    // What the detail pane shows; none while loading or without appointments.
    std::optional<Termin> _offenerTermin(const QDateTime& jetzt) const;

signals:
    void geaendert();
    // Every 15 s: the view rebuilds so that countdowns follow the clock.
    void uhrTick();
    // How a reply went: taken, or not with the server's message or the failure's text.
    void beantwortet(const QString& response, bool erfolg, const QString& meldung);
    // The reason for moving the appointment is the member's to give; it comes back through antworten.
    void grundGefragt(const Termin& termin);

private:
    void laedtSetzen(bool laedt);
    // true when the ergotherapy request took the answer.
    QCoro::Task<bool> _ergoZuerst(Termin termin, bool ja);
    QCoro::Task<> _kartenAntwort(Termin termin, QString response);
    QCoro::Task<> _verschiebenAnfragen(Termin termin);

    QPointer<TerminService> m_service;
    TerminListe* m_liste;
    HintergrundPause* m_pause;
    AlleinAntwortSteuerung* m_allein;
    UnterwegsIchSteuerung* m_unterwegs;
    TreffpunktSteuerung* m_treffpunkt;
    QString m_filter = QStringLiteral("upcoming");
    bool m_laedt = true;
    std::optional<QString> m_auswahl;
    qint64 m_terminTakt = taktRuhigMs;
    bool m_gestartet = false;
    bool m_disposed = false;
    int m_laufend = 0;
    QList<QMetaObject::Connection> m_hoerer;
    ErgoHaken m_ergo;
};

} // namespace norvana
