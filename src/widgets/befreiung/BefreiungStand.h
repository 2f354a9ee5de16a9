#pragma once

#include "models/aufgaben/MitgliedAufgabe.h"

#include <QWidget>
#include <functional>

namespace norvana {

// The one-line status of an exemption task: the form step's progress while a
// form step is open, else the status text.
class BefreiungStand : public QWidget
{
    Q_OBJECT
public:
    explicit BefreiungStand(const MitgliedAufgabe& aufgabe, QWidget* parent = nullptr);
    // The text it shows (the progress label or the status line).
    QString text() const { return m_text; }
    bool alsFortschritt() const { return m_fortschritt; }

private:
    QString m_text;
    bool m_fortschritt = false;
};

// The card of an exemption task in the member's task list.
class BefreiungAufgabeKarte : public QWidget
{
    Q_OBJECT
public:
    BefreiungAufgabeKarte(const MitgliedAufgabe& aufgabe, std::function<void()> onOeffnen, QWidget* parent = nullptr);
};

} // namespace norvana
