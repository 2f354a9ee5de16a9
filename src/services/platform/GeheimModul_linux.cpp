#include "services/platform/GeheimEingang.h"

#include <libsecret/secret.h>

// The module exports only its entries.
#define NORVANA_GEHEIM_EINGANG extern "C" [[gnu::visibility("default")]]

namespace {

const SecretSchema* schema()
{
    static const SecretSchema s = {"de.norvana.Mitglieder",
                                   SECRET_SCHEMA_NONE,
                                   {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                   0,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
    return &s;
}

struct Ruf
{
    NorvanaGeheimFertig fertig;
    void* daten;
};

// Hands the error's text (or none) to the caller and frees what the call took.
void melden(Ruf* ruf, const char* wert, GError* fehler)
{
    ruf->fertig(ruf->daten, wert, fehler ? fehler->message : nullptr);
    if (fehler)
        g_error_free(fehler);
    delete ruf;
}

void nachLesen(GObject*, GAsyncResult* ergebnis, gpointer daten)
{
    GError* fehler = nullptr;
    gchar* wert = secret_password_lookup_finish(ergebnis, &fehler);
    melden(static_cast<Ruf*>(daten), fehler ? nullptr : wert, fehler);
    if (wert)
        secret_password_free(wert);
}

void nachSchreiben(GObject*, GAsyncResult* ergebnis, gpointer daten)
{
    GError* fehler = nullptr;
    secret_password_store_finish(ergebnis, &fehler);
    melden(static_cast<Ruf*>(daten), nullptr, fehler);
}

void nachLoeschen(GObject*, GAsyncResult* ergebnis, gpointer daten)
{
    GError* fehler = nullptr;
    secret_password_clear_finish(ergebnis, &fehler);
    melden(static_cast<Ruf*>(daten), nullptr, fehler);
}

} // namespace

NORVANA_GEHEIM_EINGANG void norvana_geheim_lesen(const char* schluessel, NorvanaGeheimFertig fertig, void* daten)
{
    secret_password_lookup(schema(), nullptr, &nachLesen, new Ruf{fertig, daten}, "key", schluessel, nullptr);
}

NORVANA_GEHEIM_EINGANG void norvana_geheim_schreiben(const char* schluessel, const char* bezeichnung, const char* wert,
                                                     NorvanaGeheimFertig fertig, void* daten)
{
    secret_password_store(schema(), SECRET_COLLECTION_DEFAULT, bezeichnung, wert, nullptr, &nachSchreiben,
                          new Ruf{fertig, daten}, "key", schluessel, nullptr);
}

NORVANA_GEHEIM_EINGANG void norvana_geheim_loeschen(const char* schluessel, NorvanaGeheimFertig fertig, void* daten)
{
    secret_password_clear(schema(), nullptr, &nachLoeschen, new Ruf{fertig, daten}, "key", schluessel, nullptr);
}
