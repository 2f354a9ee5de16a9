#pragma once

#include "models/tickets/AnliegenWer.h"
#include "utils/Json.h"

#include <QDateTime>
#include <QRgb>
#include <QString>
#include <optional>

namespace norvana {

// One step of a concern's chain.
struct AnliegenSchritt
{
    qint64 nr = 1;
    QString schluessel;
    QString titel;
    AnliegenWer wer = AnliegenWer::unbekannt;
    QRgb farbe = 0xFF9E9E9E;
    bool erreicht = false;
    std::optional<QDateTime> erreichtAm;
    bool zeitBekannt = false;

    // None for a number below 1 or an empty key.
    static std::optional<AnliegenSchritt> ausJson(const Json& objekt);
};

} // namespace norvana
