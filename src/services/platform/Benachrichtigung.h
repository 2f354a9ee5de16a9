#pragma once

#include <QString>

namespace norvana {

// One system notification. A second one with the same id replaces the first.
struct Benachrichtigung {
    enum class Kategorie { keine, nachricht, anruf };

    int id = 0;
    QString kanal;
    QString titel;
    QString text;
    // Handed back to the app when the member taps it ("chat:12").
    QString payload;
    // Asks the system to show it over the lock screen at once.
    bool vollbild = false;
    // Long texts unfolded instead of cut after one line.
    bool langerText = false;
    // Private visibility: the lock screen shows no content.
    bool privat = false;
    Kategorie kategorie = Kategorie::keine;
    QString symbol;
};

} // namespace norvana
