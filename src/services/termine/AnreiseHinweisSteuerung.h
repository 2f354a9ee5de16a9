#pragma once

#include "models/termine/AnreiseLink.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>
#include <utility>

namespace norvana {

class TerminService;

// What the travel pop-ups show, in order: staff's open travel questions, then
// each prepared route not shown before on this installation. Asks the server
// and the preferences; the pop-ups only show what it hands out.
class AnreiseHinweisSteuerung : public QObject
{
    Q_OBJECT
public:
    // service: none means the program's appointment client.
    explicit AnreiseHinweisSteuerung(TerminService* service = nullptr, QObject* parent = nullptr);

    // The open questions and routes; false when the server could not say.
    QCoro::Task<bool> laden();
    // The questions with a meeting point or a mode still open.
    const QList<AnreiseLinkFrage>& fragen() const { return m_fragen; }
    // The next route not shown before, fetched and marked as shown; none when no more.
    // A route that fails to come is not marked, so that the next run tries it again.
    QCoro::Task<std::optional<std::pair<AnreiseWegHinweis, AnreiseLinkWeg>>> naechsterWeg();

private:
    TerminService* dienst() const;

    QPointer<TerminService> m_service;
    bool m_eigenerDienst;
    QList<AnreiseLinkFrage> m_fragen;
    QList<AnreiseWegHinweis> m_wege;
    int m_naechster = 0;
};

} // namespace norvana
