#pragma once

#include "models/termine/CheckinStand.h"
#include "models/termine/TerminErinnerung.h"
#include "models/termine/UnterwegsIch.h"
#include "models/termine/UnterwegsStand.h"
#include "utils/Json.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

namespace norvana {

// One appointment staff made for the member or for a member in the member's care.
struct Termin
{
    qint64 id = 0;
    QString title;
    QString description;
    QDateTime terminDate;
    // "termin_date" was absent or did not read: terminDate is then the time it was read.
    bool ohneDatum = false;
    qint64 durationMinutes = 60;
    QString location;
    std::optional<QString> createdByName;
    std::optional<qint64> ticketId;
    std::optional<QString> ticketSubject;
    bool brauchtMich = false;
    QString status = QStringLiteral("scheduled");
    QString feedbackStatus = QStringLiteral("offen");
    std::optional<QDateTime> markiertAm;
    std::optional<QDateTime> mitgliedGefragtAm;
    std::optional<QString> markiertWeg;
    std::optional<QString> response; // none counts as "pending"
    std::optional<QString> reschedulingReason;
    std::optional<qint64> participantUserId;
    std::optional<QString> participantVorname;
    std::optional<QString> participantNachname;
    std::optional<QString> participantMitgliedernummer;
    std::optional<QString> treffpunktArt;
    std::optional<QString> treffpunktOrt;
    std::optional<QString> treffpunktWoGenau;
    std::optional<qint64> treffpunktMinutenVorher;
    std::optional<double> treffpunktLat;
    std::optional<double> treffpunktLon;
    std::optional<QString> treffpunktAntwortText;
    bool treffpunktFrageOffen = false;
    QList<TerminErinnerung> erinnerungen;
    std::optional<UnterwegsStand> unterwegs;
    std::optional<UnterwegsIch> unterwegsIch;
    std::optional<CheckinStand> checkin;

    // Throws FormatFehler or TypFehler on a malformed id, count or text; see TerminWerte.h.
    static Termin ausJson(const Json& wert);

    // The meeting kinds in their numbered order.
    static const QStringList& treffpunktArten();
    // "42-null" for the member's own appointment 42, "42-1007" for participant 1007's.
    static QString schluesselVon(qint64 id, std::optional<qint64> participantUserId);
    QString schluessel() const { return schluesselVon(id, participantUserId); }

    QDateTime terminEndTime() const;
    std::optional<int> treffpunktNummer() const;
    std::optional<QDateTime> treffenUm() const;
    bool treffpunktWaehlbarUm(const QDateTime& jetzt) const;
    std::optional<QString> forKindBadge(const QString& eigeneMitgliedernummer) const;

    static std::optional<QString> _textOderNull(const Json* wert);

    bool operator==(const Termin&) const = default;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::Termin)
