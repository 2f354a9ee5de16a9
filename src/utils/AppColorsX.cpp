#include "utils/AppColorsX.h"

#include <QGuiApplication>
#include <QPalette>
#include <optional>

namespace norvana {

namespace {
std::optional<Brightness> g_brightness;
const AppColors* g_farben = nullptr;
const FarbSchema* g_schema = nullptr;
} // namespace

Brightness AppColorsX::brightness(const QObject*)
{
    if (g_brightness)
        return *g_brightness;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? Brightness::dark
                                                                                    : Brightness::light;
    return Brightness::light;
}

bool AppColorsX::isDark(const QObject* kontext)
{
    return brightness(kontext) == Brightness::dark;
}

const AppColors& AppColorsX::colors(const QObject* kontext)
{
    if (g_brightness && g_farben)
        return *g_farben;
    return AppColors::fuer(brightness(kontext));
}

const FarbSchema& AppColorsX::scheme(const QObject* kontext)
{
    if (g_brightness && g_schema)
        return *g_schema;
    static const FarbSchema hell = FarbSchema::ausSaat(QColor::fromRgba(0xFF4A90D9), Brightness::light);
    static const FarbSchema dunkel = FarbSchema::ausSaat(QColor::fromRgba(0xFF4A90D9), Brightness::dark);
    return isDark(kontext) ? dunkel : hell;
}

void AppColorsX::setzeThema(Brightness b, const AppColors* farben, const FarbSchema* schema)
{
    g_brightness = b;
    g_farben = farben;
    g_schema = schema;
}

void AppColorsX::zuruecksetzen()
{
    g_brightness.reset();
    g_farben = nullptr;
    g_schema = nullptr;
}

} // namespace norvana
