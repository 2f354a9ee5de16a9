#pragma once

#include "models/termine/AnreiseArt.h"
#include "utils/Geodaesie.h"
#include "utils/Json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace norvana {

// One turn instruction of a walking or car route.
struct AnreiseSchritt
{
    QString text; // trimmed, never empty
    double meter = 0;
    qint64 zeichen = 0;

    // Throws FormatFehler on a malformed number.
    static std::optional<AnreiseSchritt> ausJson(const Json& wert);
};

// One public-transport or walking segment.
struct AnreiseAbschnitt
{
    QString art = QStringLiteral("bus"); // "fuss", "tram", "bahn"; anything else is a bus
    std::optional<QString> linie;
    std::optional<QString> richtung;
    QString von;
    std::optional<QString> vonGleis;
    QString nach;
    std::optional<QString> nachGleis;
    QDateTime ab;
    QDateTime an;
    qint64 minuten = 0;
    QList<GeoPunkt> punkte;

    // Throws FormatFehler on a malformed number or list.
    static std::optional<AnreiseAbschnitt> ausJson(const Json& wert);
    bool zuFuss() const { return art == QLatin1String("fuss"); }
};

// A route the server computed.
struct AnreiseWeg
{
    AnreiseArt art = AnreiseArt::oepnv;
    bool abholung = false; // picked up at home: no other content
    bool vomStandort = false;
    std::optional<QString> zielName;
    std::optional<GeoPunkt> ziel;
    std::optional<QDateTime> abfahrt;
    std::optional<QDateTime> ankunft;
    std::optional<QDateTime> ankunftSoll;
    bool zuSpaet = false;
    std::optional<double> meter;
    std::optional<qint64> sekunden;
    bool verkehr = false;
    QList<AnreiseSchritt> schritte;
    QList<GeoPunkt> punkte; // the segments' points when the route sent none
    QList<AnreiseAbschnitt> abschnitte;
    qint64 umstiege = 0;
    std::optional<GeoPunkt> hier; // where the route was requested from

    // None for a value of the wrong kind or an unknown mode; throws
    // FormatFehler on a malformed number or list.
    static std::optional<AnreiseWeg> ausJson(const Json& wert);
    AnreiseWeg mitHier(std::optional<GeoPunkt> position) const;
    // The first point; else where the route was requested from, when it starts there.
    std::optional<GeoPunkt> start() const;
};

// The member's stored mode for one appointment.
struct AnreiseFrage
{
    bool offen = false;
    std::optional<qint64> nummer;

    static std::optional<AnreiseFrage> ausJson(const Json& wert);
};

} // namespace norvana
