#pragma once

#include "models/termine/Termin.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace norvana {

class AppLocalizations;
class TerminService;

// Today's appointment without a companion, not cancelled, still open, that
// the server asked about and that was not declared someone else's.
bool alleinFrageZeigen(const Termin& termin, const QDateTime& jetzt);
// Attended or not is decided, and the member was asked or the answer was marked.
bool alleinErgebnisZeigen(const Termin& termin);
// The name of the member in care the appointment belongs to; none for the member's own.
std::optional<QString> alleinKind(const Termin& termin, const QString& mitgliedernummer);

// The reasons of the no sheet, in their order (the word sent as "grund").
const QStringList& alleinGruende();
// The text of a reason word; an unknown word reads as "another reason".
QString alleinGrundText(const AppLocalizations& t, const QString& wort);

// The result line's text: what was recorded and, for a known channel, how and when.
QString alleinErgebnisText(const AppLocalizations& t, const std::optional<QDateTime>& markiertAm,
                           const std::optional<QString>& kind, const QDateTime& terminDatum, bool wahrgenommen,
                           const std::optional<QString>& markiertWeg);

// Today's appointments (asked as "upcoming" from today to today) that
// qualify for the question at jetzt, in the server's order; none when the
// reply is not a success. A malformed appointment raises its parse error.
QCoro::Task<std::optional<QList<Termin>>> alleinFragenLaden(TerminService& dienst, QDateTime jetzt);

// The appointment keys whose question the server declared not the member's or
// expired: they are not asked again while the process lives. Every box
// listens, so one answer takes the question away everywhere.
class AlleinNichtFuerMich : public QObject
{
    Q_OBJECT
public:
    bool enthaelt(const QString& schluessel) const { return m_schluessel.contains(schluessel); }
    void hinzufuegen(const QString& schluessel);

signals:
    void geaendert(const QString& schluessel);

private:
    QSet<QString> m_schluessel;
};

// The process's one set (empty again after a restart).
AlleinNichtFuerMich& alleinNichtFuerMich();

} // namespace norvana
