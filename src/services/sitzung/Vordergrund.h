#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <deque>
#include <memory>

namespace norvana {

template <typename T>
class GeteiltesErgebnis;

// What stands on top of the member's window: a question of the pop-up chain
// or a page that arrives by itself (the companion's check-in confirmation).
// One holds the top at a time, the others wait in the order they came, so no
// click meant for one lands on the other.
class Vordergrund : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<Vordergrund> standard();

    // Held while it lives; dropping the last copy hands the top to the next in line.
    class Griff
    {
    public:
        explicit Griff(QPointer<Vordergrund> vordergrund) : m_vordergrund(std::move(vordergrund)) {}
        ~Griff();
        Griff(const Griff&) = delete;
        Griff& operator=(const Griff&) = delete;

    private:
        QPointer<Vordergrund> m_vordergrund;
    };
    using Halt = std::shared_ptr<Griff>;

    ~Vordergrund() override;

    // Completes once nothing else holds the top, and holds it from then on;
    // none when the line was emptied meanwhile (the session ended).
    QCoro::Task<Halt> anstellen();
    // The session's end: whoever waits gives up; the one on top stays until it goes.
    void leeren();
    // Keeps the hold until traeger is destroyed (a page that shows for a while).
    static void binden(Halt halt, QObject* traeger);

    bool belegt() const { return m_belegt; }
    int wartende() const { return int(m_schlange.size()); }

private:
    void freigeben();

    bool m_belegt = false;
    std::deque<std::shared_ptr<GeteiltesErgebnis<bool>>> m_schlange;
};

} // namespace norvana
