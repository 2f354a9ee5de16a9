#pragma once

#include "models/termine/CheckinStand.h"
#include "models/termine/Termin.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

namespace norvana {

class AppLocalizations;

// "2 Std. 5 Min." from 60 minutes on, else "59 Min.".
QString checkinDauerText(const AppLocalizations& t, int minuten);

// The check-in history of one appointment: who accompanied, check-in and
// check-out, the duration. The state must carry a check-in time.
class CheckinVerlauf : public QWidget
{
    Q_OBJECT
public:
    // One step of the history.
    struct Schritt
    {
        QColor farbe;
        QString titel;
        std::optional<QString> untertitel;
        bool verbindung = false;
        QString icon;
        bool gedimmt = false;
        QString schluessel;
    };

    CheckinVerlauf(Termin termin, CheckinStand stand, QWidget* parent = nullptr);

    static QList<Schritt> schritte(const AppLocalizations& t, const Termin& termin, const CheckinStand& stand);
    // "?" for no name; the first characters of the first and the last word, in upper case.
    static QString _initialen(const QString& name);
    // "HH:mm" on the appointment's day, else the short numeric date and "HH:mm".
    static QString _zeitAm(const AppLocalizations& t, const QDateTime& zeit, const QDateTime& terminDatum);

private:
    Termin m_termin;
    CheckinStand m_stand;
};

// The one-line check-in summary under an appointment in the list; takes no
// room when it has nothing to say.
class CheckinZeile : public QWidget
{
    Q_OBJECT
public:
    explicit CheckinZeile(CheckinStand stand, QWidget* parent = nullptr);

    static QString text(const AppLocalizations& t, const CheckinStand& stand);
    static QString icon(const CheckinStand& stand);
    static QColor farbe(const CheckinStand& stand);
};

} // namespace norvana
