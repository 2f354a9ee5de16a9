#pragma once

#include "utils/Brightness.h"

#include <QColor>

namespace norvana {

// A Material colour scheme generated from one seed colour: tonal palettes
// (tone = CIE L*) for primary, secondary, tertiary, neutral and neutral
// variant, and the roles taken from them for a brightness.
struct FarbSchema
{
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, surfaceVariant, onSurfaceVariant;
    QColor surfaceContainerLow, surfaceContainer, surfaceContainerHigh, surfaceContainerHighest;
    QColor outline, outlineVariant;
    QColor inverseSurface, onInverseSurface, inversePrimary;
    QColor scrim;

    static FarbSchema ausSaat(const QColor& saat, Brightness b);

    // The colour of the given hue and chroma at a tone (0..100), chroma
    // reduced until it fits sRGB. Hue in degrees of CIE LCh(ab).
    static QColor ton(double farbton, double chroma, double tonwert);
};

} // namespace norvana
