#pragma once

#include "models/aufgaben/MitgliedAufgabe.h"

#include <QCoroTask>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace norvana {

class AppBar;
class AuFrageSteuerung;

// The short question after a doctor's visit: signed off sick, and if so, a
// new sick note or a follow-up one. It shows its controller's state; when the
// answer made a sick-note task, the screen hands over to that task's screen.
class AuFrageScreen : public QWidget
{
    Q_OBJECT
public:
    // Takes the controller over; vorAntwort is the answer given on the task's card.
    explicit AuFrageScreen(AuFrageSteuerung* steuerung, std::optional<bool> vorAntwort = std::nullopt,
                           QWidget* parent = nullptr);

    // Pushes the screen as a page and takes the controller over: true when an
    // answer was accepted or the sick-note screen took over, false when the
    // member went back unchanged, none when the page closed otherwise.
    static QCoro::Task<std::optional<bool>> oeffnen(QWidget* kontext, AuFrageSteuerung* steuerung,
                                                    std::optional<bool> vorAntwort = std::nullopt);

    AuFrageSteuerung* steuerung() const { return m_st; }

    void aktualisieren();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QCoro::Task<> auOeffnen(MitgliedAufgabe aufgabe);
    void zurueck();

    QList<QWidget*> _inhalt();
    QList<QWidget*> erledigtAnsicht();
    QList<QWidget*> artAnsicht();
    QList<QWidget*> frageAnsicht();
    QWidget* _wahl(const QString& kennung, const QString& symbol, const QString& text, std::function<void()> onWahl);
    QWidget* spinner();

    AuFrageSteuerung* m_st;
    std::optional<bool> m_vorAntwort;
    bool m_gezeigt = false;

    AppBar* m_leiste;
    QWidget* m_inhaltFlaeche;
    QVBoxLayout* m_spalte;
};

} // namespace norvana
