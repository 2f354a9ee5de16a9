#pragma once

#include "utils/Json.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

namespace norvana {

// Current conditions; every field may be absent.
struct WetterJetzt
{
    std::optional<double> temperatur;  // °C
    std::optional<double> gefuehlt;    // °C
    std::optional<int> code;           // WMO weather interpretation code
    std::optional<bool> tag;           // true by day
    std::optional<double> wind;        // km/h
    std::optional<double> feuchte;     // per cent

    static WetterJetzt ausJson(const Json& objekt);
};

struct WetterTag
{
    QDateTime datum;
    std::optional<int> code;
    std::optional<double> min;
    std::optional<double> max;
    std::optional<int> regen;  // per cent
    std::optional<QString> auf;
    std::optional<QString> unter;

    // None without a valid "datum".
    static std::optional<WetterTag> ausJson(const Json& objekt);
};

struct WetterStunde
{
    QDateTime zeit;  // without a zone: the place's local time
    std::optional<double> temperatur;
    std::optional<int> code;
    std::optional<int> regen;
    std::optional<double> mm;
    std::optional<bool> tag;

    // None without a valid "zeit".
    static std::optional<WetterStunde> ausJson(const Json& objekt);
};

struct WetterWarnung
{
    int stufe = 1;  // 1..4
    QString gruppe;
    std::optional<QDateTime> bis;  // wall-clock time of the place

    // None without a level.
    static std::optional<WetterWarnung> ausJson(const Json& objekt);
};

// The weather situation at the member's home place.
struct WetterLage
{
    QString ort;
    std::optional<QDateTime> stand;  // wall-clock time of the place
    WetterJetzt jetzt;
    WetterTag heute;
    QList<WetterStunde> stunden;
    QList<WetterTag> tage;
    QList<WetterWarnung> warnungen;

    // None unless "heute" is a valid day.
    static std::optional<WetterLage> ausJson(const Json& antwort);
};

// The member's weather-warning preferences ("wetter_hinweise" of the
// notification settings): which warnings, and by which channels.
struct WetterHinweise
{
    QString status = QStringLiteral("offen");
    bool regen = false;
    bool sturm = false;
    bool schnee = false;
    bool hitze = false;
    bool amtlich = false;
    bool chat = false;
    bool sms = false;
    bool mail = false;
    // As the server shows them, partly hidden; none without a number or address.
    std::optional<QString> nummerMaske;
    std::optional<QString> mailMaske;
    std::optional<QString> ort;

    // The choices count only as JSON true. Never fails.
    static WetterHinweise ausJson(const Json& objekt);
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::WetterStunde)
