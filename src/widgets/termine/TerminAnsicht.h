#pragma once

#include "models/termine/Termin.h"
#include "widgets/Tastflaeche.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace norvana {

class HintergrundPause;
class IconKnopf;
class AnreiseKasten;
class TerminKarte;
class TerminListe;
class UnterwegsIchKasten;
class UnterwegsIchSteuerung;

// The member's actions on an appointment, carried out by the screen that owns
// the appointment list; each completes when the action is over.
struct TerminAktionen
{
    // Reply word "confirmed" or "declined".
    std::function<QCoro::Task<>(Termin, QString)> antworten;
    std::function<QCoro::Task<>(Termin)> verschieben;
    std::function<QCoro::Task<>(Termin)> treffpunktWaehlen;
    // The view's on-my-way answers, which outlive the boxes; none gives each box its own.
    QPointer<UnterwegsIchSteuerung> unterwegsIch;
};

// The reply buttons: confirm, decline, reschedule, each left out when it is the
// reply already given. As a bar (the detail's bottom): the reply's pill first
// unless pending, on the card background with a line on top.
class TerminKnoepfe : public QWidget
{
    Q_OBJECT
public:
    TerminKnoepfe(const Termin& termin, TerminAktionen aktionen, bool leiste, QWidget* parent = nullptr);

    bool leiste() const { return m_leiste; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_leiste;
};

// The amber box asking where to meet; a tap anywhere runs the callback.
class TreffpunktFrageKasten : public Tastflaeche
{
    Q_OBJECT
public:
    explicit TreffpunktFrageKasten(std::function<void()> tippen, QWidget* parent = nullptr);
};

// The detail body of one appointment: a scrolling column of its blocks and,
// while the reply is open, the reply bar below it. setzen() rebuilds it for a
// new state of the appointment or a new now, keeping the scroll position.
class TerminAnsicht : public QWidget
{
    Q_OBJECT
public:
    // karte: an embedded map shown first (the view takes it into its column).
    TerminAnsicht(const Termin& termin, const QDateTime& jetzt, QString mitgliedernummer, TerminAktionen aktionen,
                  QWidget* karte = nullptr, QWidget* parent = nullptr);

    void setzen(const Termin& termin, const QDateTime& jetzt);
    const Termin& termin() const { return m_termin; }
    // Gives the embedded map back (none left in the view).
    QWidget* karteNehmen();

private:
    void bauen();

    Termin m_termin;
    QDateTime m_jetzt;
    QString m_nummer;
    TerminAktionen m_aktionen;
    QPointer<QWidget> m_karte;
    // Kept across rebuilds, like the map: they hold what the member chose.
    QPointer<UnterwegsIchKasten> m_unterwegsIch;
    QPointer<AnreiseKasten> m_anreise;
    QScrollArea* m_rollen;
    QVBoxLayout* m_aussen;
    QWidget* m_inhalt = nullptr;
    QWidget* m_knoepfe = nullptr;
};

// The full-screen page of one appointment: its map (or, without one, a space
// under the back button), the detail body, and the floating back button. It
// follows the calendar's list and rebuilds every 15 s.
class TerminSeite : public QWidget
{
    Q_OBJECT
public:
    TerminSeite(Termin termin, TerminListe* liste, QString mitgliedernummer, TerminAktionen aktionen,
                QWidget* parent = nullptr);
    ~TerminSeite() override;

    // The first appointment of the list with the same id and participant, else
    // the one the page was opened with.
    static Termin _aktuell(const Termin& geoeffnet, const QList<Termin>& liste);
    const Termin& aktuell() const { return m_aktuell; }
    // None: the map has not reported yet; false: no map is shown.
    std::optional<bool> kartenFlag() const { return m_kartenFlag; }
    TerminKarte* karte() const { return m_karteWidget; }
    TerminAnsicht* ansicht() const { return m_ansicht; }
    // The top system inset (none on the desktop).
    static int obenFrei() { return 0; }

    void _kartenMeldung(bool verfuegbar);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void aktualisieren();

    Termin m_geoeffnet;
    Termin m_aktuell;
    QPointer<TerminListe> m_liste;
    QString m_nummer;
    TerminAktionen m_aktionen;
    std::optional<bool> m_kartenFlag;
    HintergrundPause* m_pause;
    QVBoxLayout* m_spalte;
    QWidget* m_platz;
    TerminKarte* m_karteWidget = nullptr;
    TerminAnsicht* m_ansicht = nullptr;
    IconKnopf* m_zurueck;
};

} // namespace norvana
