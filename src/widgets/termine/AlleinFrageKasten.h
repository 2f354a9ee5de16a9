#pragma once

#include "models/termine/AlleinAntwort.h"
#include "models/termine/Termin.h"
#include "services/termine/AlleinAntwortSteuerung.h"
#include "services/termine/AlleinFrage.h"

#include <QCoroTask>
#include <QDateTime>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace norvana {

class Fortschrittsbalken;
class Icon;
class Knopf;
class Tastflaeche;

// What the no sheet gives: a reason word and a note, each or both none.
struct AlleinGrundWahl
{
    std::optional<QString> grund;
    std::optional<QString> text;
};

// The line that says what was recorded: attended or not, and how and when
// when the channel is known.
class AlleinErgebnisZeile : public QWidget
{
    Q_OBJECT
public:
    AlleinErgebnisZeile(bool wahrgenommen, QDateTime terminDatum, std::optional<QString> kind,
                        std::optional<QString> markiertWeg, std::optional<QDateTime> markiertAm,
                        QWidget* parent = nullptr);
    // The line of a decided appointment, keyed "allein-ergebnis-" and the appointment key.
    static AlleinErgebnisZeile* von(const Termin& termin, const std::optional<QString>& kind,
                                    QWidget* parent = nullptr);

    bool wahrgenommen() const { return m_wahrgenommen; }
    QString text() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    void aktualisieren();

    bool m_wahrgenommen;
    QDateTime m_terminDatum;
    std::optional<QString> m_kind;
    std::optional<QString> m_weg;
    std::optional<QDateTime> m_am;
    Icon* m_icon;
    QLabel* m_text;
};

// The attendance question of one appointment: yes, or no with the reason
// sheet. After the answer it shows the result line; a question the server
// declared not the member's disappears (in every box of that appointment).
// The answer itself is the controller's: the box shows its state.
class AlleinFrageKasten : public QWidget
{
    Q_OBJECT
public:
    // A box with its own controller, which tells its outcome in a snack bar; fertig runs after a
    // completed answer and is awaited before the box is free again.
    AlleinFrageKasten(Termin termin, std::optional<QString> kind, std::function<QCoro::Task<>()> fertig,
                      QWidget* parent = nullptr);
    // A box showing a view's controller; the view tells the outcomes.
    AlleinFrageKasten(Termin termin, std::optional<QString> kind, AlleinAntwortSteuerung* steuerung,
                      QWidget* parent = nullptr);

    bool beschaeftigt() const;
    std::optional<AlleinAntwort> antwort() const;
    // The appointment changed on the server (same key): the question follows it.
    void terminSetzen(Termin termin);

    // The controller sends; nothing while it is busy.
    void _senden(int antwort, std::optional<QString> grund = std::nullopt, std::optional<QString> text = std::nullopt);
    QCoro::Task<> _nein();

protected:
    void changeEvent(QEvent* e) override;

private:
    void bauen();
    void aktualisieren();

    Termin m_termin;
    std::optional<QString> m_kind;
    QPointer<AlleinAntwortSteuerung> m_steuerung;
    Tastflaeche* m_kasten;
    QLabel* m_frage;
    Knopf* m_ja;
    Knopf* m_nein;
    QWidget* m_laedtAbstand;
    Fortschrittsbalken* m_laedt;
    AlleinErgebnisZeile* m_zeile = nullptr;
};

// The snack bar of an attendance answer's outcome, over kontext.
void alleinMelden(QWidget* kontext, AlleinErgebnis ergebnis);

// Opens the reason sheet over kontext; none when it is dismissed.
QCoro::Task<std::optional<AlleinGrundWahl>> alleinGrundWaehlen(QWidget* kontext, Termin termin);

} // namespace norvana

Q_DECLARE_METATYPE(norvana::AlleinGrundWahl)
