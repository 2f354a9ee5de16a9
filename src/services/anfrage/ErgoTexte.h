#pragma once

#include "models/anfrage/ErgoAnfrage.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace norvana {

class AppLocalizations;
struct MitgliedAufgabe;

// The texts and orders that the ergotherapy cards, status block and screen
// show; stateless, from the task, the time and the catalogue.

// Day and month with two digits, the year in full, in the order of the language.
QString ergoDatum(const QDate& datum, const QString& sprache);
QString ergoDatum(const QDate& datum, const AppLocalizations& t);
QString ergoUhrzeit(const QDateTime& zeit);
// 1 … 6 their day, every other number Sunday.
QString ergoWochentag(const AppLocalizations& t, int n);

QString ergoFrageText(const AppLocalizations& t, const QString& code, bool kind);
std::optional<int> ergoFrageNummer(const QString& code);
std::optional<QString> ergoT1InfoSatz(const AppLocalizations& t, const ErgoTermin& termin);
std::optional<QString> ergoTEndeSatz(const AppLocalizations& t, const ErgoTermin& termin);
std::optional<QString> ergoTerminHinweis(const AppLocalizations& t, const ErgoTermin& termin);
QString ergoKartenFrage(const AppLocalizations& t, const ErgoAnfrage& anfrage, const QString& code);
QString ergoKartenKnopf(const AppLocalizations& t, const QString& code);

std::optional<QString> ergoZaehlerSatz(const AppLocalizations& t, const ErgoZaehler& zaehler, const QDateTime& jetzt);
std::optional<QString> ergoFristSatz(const AppLocalizations& t, const ErgoAnfrage& anfrage, const QDateTime& jetzt);
bool ergoFristAktiv(const MitgliedAufgabe& aufgabe);

// Practices by rank, list order within a rank. Compact (the card) tells the
// waiting list and refusals apart; otherwise only "nimmt" leads.
QList<ErgoPraxis> ergoOrdnen(const QList<ErgoPraxis>& praxen, bool kompakt);
// The practice with the appointment's day, time and help.
ErgoPraxis ergoMitTermin(const ErgoPraxis& praxis, const ErgoTermin& termin);

// The sentence about the association's service windows; none without windows.
// The short and list messages are the kind's.
struct DienstzeitTexte
{
    std::function<QString(const QString& von, const QString& bis)> kurz;
    std::function<QString(const QString& liste)> liste;
    std::function<QString(int wochentag)> tag;
};
std::optional<QString> dienstzeitSatz(const QList<Dienstfenster>& fenster, const DienstzeitTexte& texte);
std::optional<QString> ergoDienstzeitSatz(const AppLocalizations& t, const QList<Dienstfenster>& fenster);

} // namespace norvana
