#pragma once

#include <QWidget>
#include <optional>

class QLabel;

namespace norvana {

class Icon;
class ListenEintrag;
class Schalter;

// The settings row "Beim Anmelden starten" with its switch, for the profile
// dialog. In the sandbox build it only explains that autostart is set there
// through the system's settings.
class AutostartZeile : public QWidget
{
    Q_OBJECT
public:
    explicit AutostartZeile(QWidget* parent = nullptr);

    // On, off, or none while unknown.
    std::optional<bool> zustand() const { return m_zustand; }
    bool beschaeftigt() const { return m_beschaeftigt; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void umlegen(bool an);
    void aktualisieren();

    const bool m_sandbox;
    std::optional<bool> m_zustand;
    bool m_beschaeftigt = false;
    ListenEintrag* m_eintrag;
    Icon* m_icon;
    Schalter* m_schalter = nullptr;
    QLabel* m_zweck = nullptr;
};

} // namespace norvana
