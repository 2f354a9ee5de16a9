#pragma once

// The entries of the module norvana_geheim (GeheimModul_linux.cpp): the Secret Service calls
// through libsecret, in plain C, so that the program and the module share no more than these
// lines and libsecret with GIO (eight libraries) loads beside the start instead of before main.
extern "C" {
// Called once, from glib's main context (the program's event loop), when a call has ended.
// wert: the secret read, or null when there is none; fehler: why the call failed, or null.
// Both are valid only during the call.
using NorvanaGeheimFertig = void (*)(void* daten, const char* wert, const char* fehler);

void norvana_geheim_lesen(const char* schluessel, NorvanaGeheimFertig fertig, void* daten);
void norvana_geheim_schreiben(const char* schluessel, const char* bezeichnung, const char* wert,
                              NorvanaGeheimFertig fertig, void* daten);
void norvana_geheim_loeschen(const char* schluessel, NorvanaGeheimFertig fertig, void* daten);
}
