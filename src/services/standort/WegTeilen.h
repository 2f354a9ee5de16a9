#pragma once

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace norvana {

class Zeitgeber;

// The state of a running position share.
struct WegTeilenStand
{
    QString terminSchluessel;
    std::optional<int> minuten; // until arrival
    bool angekommen = false;
};

// How a share ends; outside the class so that it can be a default argument there.
struct WegTeilenBeenden
{
    bool server = true; // tell the server the share is over
};

// The member's position share of one appointment: while it runs the position
// goes to the association until arrival. Nothing in this program starts one;
// it holds the observable state, the question whether one runs and the stop.
// The program's one instance: Dienste::hole<WegTeilen>().
class WegTeilen : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<WegTeilen> standard();
    WegTeilen() = default;

    const std::optional<WegTeilenStand>& stand() const { return m_stand; }
    bool laeuftFuer(const QString& terminSchluessel) const;

    using Beenden = WegTeilenBeenden;
    // beenden({.server = false}) ends the share here only.
    QCoro::Task<> beenden(Beenden wie = {});

    // Sets the running share (for the one who starts it).
    void _setzen(qint64 terminId, std::optional<qint64> teilnehmer, std::optional<WegTeilenStand> stand);

signals:
    void geaendert();

private:
    QCoro::Task<> _aufhoeren();

    std::optional<WegTeilenStand> m_stand;
    std::optional<qint64> m_terminId;
    std::optional<qint64> m_teilnehmer;
    QMetaObject::Connection m_strom;
    Zeitgeber* m_senden = nullptr;
    Zeitgeber* m_lesen = nullptr;
};

} // namespace norvana
