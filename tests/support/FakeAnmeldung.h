#pragma once

#include "services/Dienste.h"
#include "services/account/Anmeldung.h"
#include "services/api/ApiService.h"

#include <QStringList>

namespace norvana::test {

// Answers every sign-in with the result a test set, and remembers the numbers asked for.
class FakeAnmeldung : public Anmeldung
{
public:
    FakeAnmeldung() : Anmeldung(Dienste::hole<ApiService>()) {}

    AnmeldeErgebnis ergebnis;
    std::optional<QString> nummer;
    QStringList nummern;

    QCoro::Task<std::optional<QString>> gemerkteNummer() override { co_return nummer; }
    QCoro::Task<AnmeldeErgebnis> anmelden(QString n, AnmeldeGrenzen = {}) override
    {
        nummern << n;
        co_return ergebnis;
    }

    // A result of the given kind; an error carries a text or, without, a failure.
    static AnmeldeErgebnis derArt(AnmeldeErgebnis::Art art, bool mitMeldung = false)
    {
        AnmeldeErgebnis e;
        e.art = art;
        switch (art) {
        case AnmeldeErgebnis::Art::angemeldet:
            e.mitglied = AnmeldeMitglied{"Berta Beispiel", "M12345", "b@example.org", "aktiv"};
            break;
        case AnmeldeErgebnis::Art::freigabeNoetig:
            e.requestToken = "r-1";
            e.mitgliedName = "Berta";
            break;
        case AnmeldeErgebnis::Art::abschied:
            e.austritt = AustrittStand::ausJson({{"status", "ausgetreten"}, {"ausgetreten", true}});
            break;
        case AnmeldeErgebnis::Art::fehler:
            if (mitMeldung)
                e.meldung = "Nummer unbekannt";
            else
                e.ursache = std::make_exception_ptr(std::runtime_error("kaputt"));
            break;
        }
        return e;
    }
};

} // namespace norvana::test
