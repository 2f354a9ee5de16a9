#pragma once

namespace norvana {

// Measuring aid for the benchmarks (NORVANA_MESSPUNKT=bildschirme): once the
// dashboard shows and its pop-ups are answered, opens the chat, the calendar
// with its map, the profile and the photo editor (with the photo that
// NORVANA_MESSPUNKT_FOTO names) through the controls a member uses, closes
// each again, prints the resident memory at every step and quits.
//
// With NORVANA_MESSPUNKT=getippt it signs in as a member without a stored
// number does: the welcome screen's sign-in button, the member number
// (NORVANA_MESSPUNKT_NUMMER) typed key by key on the sign-in page, its submit;
// then it answers the pop-ups after sign-in, prints the resident memory at the
// dashboard and leaves the program running.
//
// With NORVANA_MESSPUNKT=flut or flut-chat it waits for the dashboard, answers
// its pop-ups, opens the chat for flut-chat, prints the resident memory and
// "flut-bereit", and leaves the program running for a burst of live messages.
class BildschirmRunde
{
public:
    static void starten();
    static void getipptStarten();
    static void flutStarten(bool mitChat);
};

} // namespace norvana
