#pragma once

#include "services/background/AutostartEintrag.h"

#include <QByteArray>
#include <optional>

namespace norvana {

// Autostart through the current user's Run key, with the switch of the
// system's start-up settings (StartupApproved) beside it.
class AutostartWindows final : public AutostartEintrag
{
public:
    using AutostartEintrag::AutostartEintrag;

    static const QString& runSchluessel();
    static const QString& freigabeSchluessel();

    // The Run value holds our path (quoted or not) and the start-up settings allow it.
    bool istAn() override;
    // Writes the quoted path and allows the entry.
    void einschalten() override;
    // Deletes both values where they exist.
    void ausschalten() override;

    // The StartupApproved value: missing, empty or an even first byte allow the entry.
    static bool freigegeben(const std::optional<QByteArray>& wert);
    // What switching on writes there: 0x02 and eleven zero bytes.
    static QByteArray freigabeWert();
};

} // namespace norvana
