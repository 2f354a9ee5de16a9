#pragma once

#include "services/update/UpdateInfo.h"

#include <QByteArray>

namespace norvana {

// The update manifest as read: the offer and its build number.
struct UpdateManifest
{
    UpdateInfo info;
    qint64 buildNumber = 0;
};

// Reads the manifest's keys in their order, each checked against its type.
// Throws Fehler naming the first key that fails, or when the body is no JSON
// object.
UpdateManifest updateManifestLesen(const QByteArray& body);

} // namespace norvana
