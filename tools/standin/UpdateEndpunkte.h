#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// The update manifest and the version history. The manifest offers the version the client was built as, so a
// client run against the stand-in finds no update.
class UpdateEndpunkte
{
public:
    explicit UpdateEndpunkte(StandinServer& server);

    static constexpr const char* ManifestPfad = "/update/mitglieder/latest/version_mitglieder_windows.json";
    // The version history: one entry, the version the client was built as.
    static constexpr const char* VerlaufPfad = "/api/changelog_mitglieder.php";
};

} // namespace norvana::standin
