#pragma once

#include <QString>

namespace norvana {

// The app shows no web page inside its own window: addresses open in the
// system's default browser.
class WebViewScreen
{
public:
    WebViewScreen() = delete;

    // Parses adresse and hands it to the browser; returns at once. Only https
    // addresses are opened, anything else is refused and logged. A failed
    // hand-off is not reported. The title is not used.
    static void openUrl(const QString& titel, const QString& adresse);
};

} // namespace norvana
