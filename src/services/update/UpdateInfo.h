#pragma once

#include <QString>
#include <optional>

namespace norvana {

// A newer version that the update manifest offers.
struct UpdateInfo
{
    QString version;
    QString installerUrl;
    QString changelog;
    bool forced = false;
    // Expected SHA-256 of the installer as the manifest writes it (any case).
    std::optional<QString> sha256;
    // The installer's size in bytes when the manifest gives one: the download stops past it.
    std::optional<qint64> groesse;
};

} // namespace norvana
