#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

// The demo member's exemption application (task 103): the stand-in keeps it in
// memory and moves it from the opening question through the form steps as the server does. Its other
// actions follow with their screens.
class BefreiungAufgabe
{
public:
    BefreiungAufgabe();

    const Json& aufgabe() const { return m_aufgabe; }
    bool istSie(const Json& koerper) const;
    // The answer to an exemption action; none for any other action.
    std::optional<Antwort> aktion(const QString& aktion, const Json& koerper);

private:
    // The IBAN check: the local rules and the stand-in's small bank list.
    static Json ibanAuskunft(const QString& iban);
    // The refusal of an account answer; none when it is taken.
    static std::optional<QString> kontoPruefen(const Json& daten);
    // The opening question: "ja", "nein" or "spaeter".
    std::optional<Antwort> antwort(const Json& koerper);

    Json m_aufgabe;
};

} // namespace norvana::standin
