#pragma once

#include "models/tickets/AnliegenBegleitung.h"
#include "models/tickets/AnliegenZeitArt.h"
#include "utils/Json.h"

#include <QMetaType>
#include <QString>
#include <optional>

namespace norvana {

// The member's stored answer to the concern question.
struct AnliegenWunsch
{
    AnliegenBegleitung begleitung = AnliegenBegleitung::allein;
    bool uebersetzung = false;
    bool begleiter = false;
    AnliegenZeitArt zeitArt = AnliegenZeitArt::egal;
    QString zeitVon; // HH:MM or empty
    QString zeitBis;

    // None when "begleitung" or "zeit_art" names no known value.
    static std::optional<AnliegenWunsch> ausJson(const Json& objekt);
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::AnliegenWunsch)
