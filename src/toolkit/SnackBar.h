#pragma once

#include "utils/FarbRolle.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace norvana {

// One snack bar: a short message at the bottom of the current route.
struct SnackBar
{
    QString text;
    // How long it stays (the app uses 3 s and 4 s).
    int dauerMs = 4000;
    // Optional action button; a tap runs it and hides the bar.
    QString aktionText;
    std::function<void()> aktion;
    FarbRolle aktionFarbe;
    // Optional leading icon (Material name).
    QString icon;
    FarbRolle iconFarbe;
    // Default: the theme's snack-bar colours (dark grey, white text).
    FarbRolle hintergrund;
    FarbRolle textFarbe;
    // Stays until its action is tapped or it is removed; by default a bar
    // with an action stays, one without leaves after dauerMs.
    std::optional<bool> bleibt;
    // objectName of the shown bar.
    QString schluessel;
    // The text's direction when it is not the app's (a message in the sender's language).
    std::optional<Qt::LayoutDirection> textRichtung;
    // A bottom bar the bar stays above while it is shown (a page's next button).
    QPointer<QWidget> ueber;
};

} // namespace norvana
