#pragma once

namespace norvana {

// Measuring aid for the benchmarks (NORVANA_MESSPUNKT=bildschirme): once the
// dashboard shows and its pop-ups are answered, opens the chat, the calendar
// with its map, the profile and the photo editor (with the photo that
// NORVANA_MESSPUNKT_FOTO names) through the controls a member uses, closes
// each again, prints the resident memory at every step and quits.
class BildschirmRunde
{
public:
    static void starten();
};

} // namespace norvana
