#pragma once

#include "StandinHilfen.h"

#include <functional>

namespace norvana::standin {

// The demo member's exemption application (task 103): the stand-in keeps it in
// memory and moves it from the opening question through the form steps to
// the signing as the server does. Its other actions follow with their screens.
class BefreiungAufgabe
{
public:
    BefreiungAufgabe();

    // A form being printed is printed by the next look at the task.
    const Json& aufgabe() const;
    bool istSie(const Json& koerper) const;
    // The answer to an exemption action; none for any other action.
    std::optional<Antwort> aktion(const QString& aktion, const Json& koerper);
    // The filled-in form: "antrag" (German) or "lesefassung" (with translation); none for another task.
    std::optional<Antwort> pdf(qint64 id, const QString& fassung) const;
    // Where the stand-in tells what the demo member's phone would receive.
    void setMelden(std::function<void(const QString&)> melden) { m_melden = std::move(melden); }

private:
    // The IBAN check: the local rules and the stand-in's small bank list.
    static Json ibanAuskunft(const QString& iban);
    // The refusal of an account answer; none when it is taken.
    static std::optional<QString> kontoPruefen(const Json& daten);
    // The opening question: "ja", "nein" or "spaeter".
    std::optional<Antwort> antwort(const Json& koerper);

    // The SMS code and the signing of the form.
    std::optional<Antwort> codeAnfordern(const Json& koerper);
    std::optional<Antwort> unterschreiben(const Json& koerper);
    std::optional<QString> unterschriftGesperrt() const;

    // Printing, the hand-over appointment, the way and its steps.
    std::optional<Antwort> nachDemDruck(const QString& aktion, const Json& koerper);
    std::optional<Antwort> wegSchritt(const Json& koerper);

    mutable Json m_aufgabe;
    mutable bool m_druckFertig = false;
    mutable bool m_uebergabeFertig = false;
    std::function<void(const QString&)> m_melden;
    std::optional<QString> m_code;
    int m_fehlversuche = 0;
    // The booked times; the first booking of the demo's second time finds it taken.
    bool m_zweiteVergeben = false;
};

} // namespace norvana::standin
