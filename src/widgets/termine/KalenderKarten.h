#pragma once

#include "models/termine/Termin.h"
#include "widgets/Tastflaeche.h"
#include "widgets/termine/TerminAnsicht.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QVBoxLayout;

namespace norvana {

class AppLocalizations;
class AlleinAntwortSteuerung;
class TerminKarte;

// What every card of one build shares.
struct KartenKontext
{
    QDateTime jetzt;
    QString mitgliedernummer;
    TerminAktionen aktionen;
    // The calendar's attendance answers, which outlive the cards.
    QPointer<AlleinAntwortSteuerung> allein;
    std::function<void(const Termin&)> oeffnen;
};

// The card frame: a rounded card with the card shadow, its border thicker in
// the highlight colour when selected; a tap runs the card's action.
class TerminKasten : public Tastflaeche
{
    Q_OBJECT
public:
    TerminKasten(bool ausgewaehlt, QWidget* parent = nullptr);

    bool ausgewaehlt() const { return m_ausgewaehlt; }

private:
    bool m_ausgewaehlt;
};

// The small card of one appointment: time, title, place and companion, the
// status at the right when the card is broad (else under the detail line),
// then what the member has to do about it.
class KleinerTerminKasten : public TerminKasten
{
    Q_OBJECT
public:
    KleinerTerminKasten(const Termin& termin, const KartenKontext& k, bool ausgewaehlt, QWidget* parent = nullptr);

    // Broad from 330 logical pixels of inner width times the text scale.
    static bool istBreit(double innenBreite, double textFaktor) { return innenBreite >= 330 * textFaktor; }
    bool breit() const { return m_breit; }
    QWidget* status() const { return m_status; }
    QWidget* detailZeile() const { return m_detail; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void statusSetzen(bool breit);

    QWidget* m_status = nullptr;
    QWidget* m_detail = nullptr;
    QBoxLayout* m_oben = nullptr;
    QVBoxLayout* m_mitte = nullptr;
    bool m_breit = false;
};

// The large card of today's next appointment: its map, the time span and the
// countdown, the title and place, the pills and the meeting box.
class GrosserTerminKasten : public TerminKasten
{
    Q_OBJECT
public:
    // karte: the appointment's map to show on top (taken into the card), or none.
    GrosserTerminKasten(const Termin& termin, const KartenKontext& k, bool ausgewaehlt, TerminKarte* karte,
                        QWidget* parent = nullptr);
};

// What a card shows, as far as the clock and the list decide it: a card
// whose mark is unchanged stays as it is.
struct KartenZeichen
{
    Termin termin;
    bool gross = false;
    bool ausgewaehlt = false;
    bool mitKarte = false;
    bool vorbei = false;
    std::optional<QString> bis;
    bool alleinFrage = false;
    bool alleinErgebnis = false;
    bool treffpunktFrage = false;
    bool antwortOffen = false;
    // The meeting clock's minute (large accompanied cards only).
    qint64 uhrMinute = 0;

    static KartenZeichen von(const Termin& termin, bool gross, bool ausgewaehlt, const QDateTime& jetzt,
                             const AppLocalizations& t);
    bool operator==(const KartenZeichen&) const = default;
};

// The calendar's list: day headings and one card per appointment, the large
// card for today's next one; pulling it down asks for a full load. Cards are
// kept by their appointment key and rebuilt only when what they show changes,
// so that focus, a running answer and scrolling survive the clock and reloads.
class KalenderListe : public QScrollArea
{
    Q_OBJECT
public:
    explicit KalenderListe(QWidget* parent = nullptr);

    // gezeigt: the key of the appointment in the detail pane (wide layouts only).
    void setzen(const QList<Termin>& termine, const std::optional<Termin>& gross, const KartenKontext& k, bool breit,
                const std::optional<QString>& gezeigt);
    // The next setzen() builds every card anew (theme or language changed).
    void verwerfen();
    // The card of an appointment key, or none.
    TerminKasten* kasten(const QString& schluessel) const;

signals:
    void neuladen();

private:
    struct Eintrag
    {
        QPointer<TerminKasten> kasten;
        KartenZeichen zeichen;
    };

    QWidget* m_inhalt;
    QVBoxLayout* m_spalte;
    QHash<QString, Eintrag> m_eintraege;
    QHash<QDate, QPointer<QLabel>> m_tage;
    QHash<QString, QPointer<TerminKarte>> m_karten;
    bool m_neuBauen = false;
};

} // namespace norvana
