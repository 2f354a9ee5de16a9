#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace norvana {

// While gesperrt answers true, the member cannot leave the route it guards
// by the app bar's back button or the system's back action (Escape, the back
// key, the mouse's back button); the program itself still can. Made as a
// child of the route's widget, it goes with it.
class Zurueckwache : public QObject
{
    Q_OBJECT
public:
    Zurueckwache(QWidget* route, std::function<bool()> gesperrt);

    bool gesperrt() const { return m_gesperrt && m_gesperrt(); }

    // Whether the guard of w's route refuses the member's back now.
    static bool gesperrtFuer(const QWidget* w);
    // The member's back from where w is: closes w's route unless its guard
    // refuses; false when nothing was closed.
    static bool zurueck(const QWidget* w);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* m_route;
    std::function<bool()> m_gesperrt;
};

} // namespace norvana
