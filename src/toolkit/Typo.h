#pragma once

#include "utils/FarbRolle.h"

#include <QFont>
#include <QMetaType>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

namespace norvana {

// A text style: size in logical pixels (the numbers of the design), weight,
// colour role. Sizes follow the app's text scale.
struct TextStil
{
    double groesse = 14;
    QFont::Weight gewicht = QFont::Normal;
    FarbRolle farbe;
    bool kursiv = false;
    // Extra space between letters in logical pixels.
    double zeichenabstand = 0;
    bool unterstrichen = false;
    // Monospace digits and letters (numbers, countdowns).
    bool festbreite = false;
    bool durchgestrichen = false;

    TextStil mitFarbe(FarbRolle f) const
    {
        TextStil s = *this;
        s.farbe = f;
        return s;
    }

    // The Material type scale.
    static TextStil displayLarge() { return {57}; }
    static TextStil displayMedium() { return {45}; }
    static TextStil displaySmall() { return {36}; }
    static TextStil headlineLarge() { return {32}; }
    static TextStil headlineMedium() { return {28}; }
    static TextStil headlineSmall() { return {24}; }
    static TextStil titleLarge() { return {22}; }
    static TextStil titleMedium() { return {16, QFont::Medium}; }
    static TextStil titleSmall() { return {14, QFont::Medium}; }
    static TextStil bodyLarge() { return {16}; }
    static TextStil bodyMedium() { return {14}; }
    static TextStil bodySmall() { return {12}; }
    static TextStil labelLarge() { return {14, QFont::Medium}; }
    static TextStil labelMedium() { return {12, QFont::Medium}; }
    static TextStil labelSmall() { return {11, QFont::Medium}; }
};

// What a new text label is besides its look. The defaults are those of textZeile: plain
// text, wrapped, and clicks pass through to what holds it.
struct ZeilenArt
{
    QString text;
    // The objectName; empty: none.
    QString name;
    bool umbruch = true;
    // Empty: QLabel's own (leading, centred in the height).
    Qt::Alignment ausrichtung = {};
    Qt::TextFormat format = Qt::PlainText;
    bool durchlassen = true;
};

// A font and a text colour fixed when the label is made: they follow neither the theme
// nor the text scale.
struct FesteSchrift
{
    // The font the label has from its parent at this pixel size and weight; what is not
    // given stays as it is.
    int pixel = 0;
    std::optional<QFont::Weight> gewicht;
    // The text colour (WindowText); invalid: the palette's.
    QColor farbe;
    // A point size instead of the pixel size.
    double punkte = 0;
    // A whole font of its own instead.
    std::optional<QFont> schrift;
};

// Gives widgets a text style that is kept across theme and text-scale changes:
//   Typo::anwenden(titel, {18, QFont::Bold, &AppColors::textPrimary});
class Typo
{
public:
    static void anwenden(QWidget* w, const TextStil& stil);
    // A plain-text, word-wrapped label that lets clicks through to what holds it.
    static QLabel* textZeile(QWidget* eltern, const TextStil& stil, const char* name = nullptr);
    // A text label in a style that is kept (as anwenden), made as art says.
    static QLabel* textZeile(QWidget* eltern, const TextStil& stil, const ZeilenArt& art);
    // A text label whose font and colour stay as made.
    static QLabel* festeZeile(QWidget* eltern, const FesteSchrift& schrift, const ZeilenArt& art = {});
    // The font of a style at the current text scale.
    static QFont schrift(const TextStil& stil);
    // Re-applies every style (the theme calls it).
    static void alleErneuern();
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::TextStil)
