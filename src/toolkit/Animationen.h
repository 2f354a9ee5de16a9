#pragma once

#include <QList>
#include <functional>

class QWidget;

namespace norvana {

// The appearances that screens ask for again and again. Each works on a
// widget that is already laid out; it only changes how it is drawn, never its
// geometry, and leaves no effect behind when done. All run on the program clock.
class Animationen
{
public:
    static constexpr int kKurz = 150;
    static constexpr int kMittel = 250;
    static constexpr int kLang = 400;

    // Fades in from transparent.
    static void einblenden(QWidget* w, int ms = kMittel, int verzoegerungMs = 0);
    // Slides up into place from anteil of its own height below, fading in.
    static void hochgleiten(QWidget* w, double anteil = 0.1, int ms = kLang, int verzoegerungMs = 0);
    // Slides in from the start side by anteil of its own width (mirrored right
    // to left), fading in over blendMs while it moves over gleitMs.
    static void vonDerSeite(QWidget* w, double anteil, int blendMs, int gleitMs);
    // Each widget appears (hochgleiten) after startMs + i * abstandMs.
    static void gestaffelt(const QList<QWidget*>& ws, int startMs = 0, int abstandMs = 60, int ms = kLang,
                           double anteil = 0.1);
    // Hides w and lets a picture of it fade out where it was.
    static void ausblenden(QWidget* w, int ms = kKurz);
    // Runs aenderung, then lets a picture of the old look fade out over bereich.
    static void ueberblenden(QWidget* bereich, const std::function<void()>& aenderung, int ms = kMittel,
                             bool linear = false);
};

} // namespace norvana
