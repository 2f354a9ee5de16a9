#include "screens/aufgaben/AufgabeOeffnen.h"

#include "screens/aufgaben/MeineAufgabenScreen.h"
#include "screens/aufgaben/au/AuFrageScreen.h"
#include "screens/aufgaben/au/AufgabeAuScreen.h"
#include "services/aufgaben/au/AuFrageSteuerung.h"
#include "toolkit/Navigator.h"
#include "widgets/aufgaben/AufgabeArten.h"

#include <QPointer>

namespace norvana {

namespace {

const QString kKrankmeldung = QStringLiteral("krankmeldung_au");

template <Anfrageart A>
QCoro::Task<std::optional<MitgliedAufgabe>> anfrageLaden(AufgabenDienst dienst, qint64 id)
{
    return dienst.anfrage(A, id);
}

template <Anfrageart A>
QCoro::Task<std::optional<MitgliedAufgabe>> anfrageAktuelle(AufgabenDienst dienst)
{
    return dienst.aktuelleAnfrage(A);
}

QCoro::Task<std::optional<bool>> frageOeffnen(QWidget* kontext, AufgabenDienst dienst, MitgliedAufgabe aufgabe)
{
    return AuFrageScreen::oeffnen(kontext, dienst.frageSteuerung(std::move(aufgabe)));
}

// The kinds whose screens this file knows; the table keeps whatever a feature
// or a test put in before, and gets them back after a test emptied it.
void eingebauteArten()
{
    AufgabeArten::Art au;
    au.oeffnen = krankmeldungOeffnen;
    AufgabeArten::vorgeben(kKrankmeldung, std::move(au));
    AufgabeArten::Art frage;
    frage.oeffnen = frageOeffnen;
    AufgabeArten::vorgeben(QStringLiteral("au_frage"), std::move(frage));
    // The staff requests' screens come from their features when the app starts.
    AufgabeArten::Art ergo;
    ergo.laden = anfrageLaden<Anfrageart::ergo>;
    ergo.aktuelle = anfrageAktuelle<Anfrageart::ergo>;
    AufgabeArten::vorgeben(QStringLiteral("ergo_praxis"), std::move(ergo));
    AufgabeArten::Art hm;
    hm.laden = anfrageLaden<Anfrageart::hm>;
    hm.aktuelle = anfrageAktuelle<Anfrageart::hm>;
    AufgabeArten::vorgeben(QStringLiteral("hm_folge"), std::move(hm));
    AufgabeArten::Art rad;
    rad.laden = anfrageLaden<Anfrageart::rad>;
    rad.aktuelle = anfrageAktuelle<Anfrageart::rad>;
    AufgabeArten::vorgeben(QStringLiteral("radiologie_termin"), std::move(rad));
    AufgabeArten::vorgeben(QStringLiteral("befreiung_antrag"), {});
}

QCoro::Task<std::optional<MitgliedAufgabe>> aufgabeFinden(AufgabenDienst dienst, const aufgaben::AufgabeLinkZiel& ziel)
{
    if (!ziel.typ) {
        if (!ziel.id)
            co_return std::nullopt;
        auto t = dienst.aufgabe(*ziel.id);
        co_return co_await t;
    }
    eingebauteArten();
    const AufgabeArten::Aktuelle aktuelle = AufgabeArten::aktuelle(*ziel.typ);
    if (!aktuelle)
        co_return std::nullopt;
    if (ziel.id) {
        if (const AufgabeArten::Laden laden = AufgabeArten::laden(*ziel.typ)) {
            auto t = laden(dienst, *ziel.id);
            std::optional<MitgliedAufgabe> a = co_await t;
            if (a)
                co_return a;
        }
    }
    auto t = aktuelle(dienst);
    co_return co_await t;
}

} // namespace

QCoro::Task<std::optional<bool>> krankmeldungOeffnen(QWidget* kontext, AufgabenDienst dienst, MitgliedAufgabe aufgabe)
{
    return AufgabeAuScreen::oeffnen(kontext, dienst.krankmeldungSteuerung(std::move(aufgabe)));
}

QCoro::Task<bool> aufgabeSeiteOeffnen(QWidget* kontext, AufgabenDienst dienst, MitgliedAufgabe aufgabe)
{
    eingebauteArten();
    // A kind the table does not know opens as a sick note.
    const AufgabeArten::Oeffner oeffner =
        AufgabeArten::oeffner(AufgabeArten::bekannt(aufgabe.typ) ? aufgabe.typ : kKrankmeldung);
    auto t = oeffner(kontext, dienst, std::move(aufgabe));
    const std::optional<bool> ergebnis = co_await t;
    co_return ergebnis.value_or(false);
}

QCoro::Task<> aufgabeAusLinkOeffnen(QWidget* kontext, AufgabenDienst dienst, aufgaben::AufgabeLinkZiel ziel,
                                    std::function<void()> neuLaden)
{
    QPointer<QWidget> self(kontext);
    auto t = aufgabeFinden(dienst, ziel);
    const std::optional<MitgliedAufgabe> aufgabe = co_await t;
    if (!self || !self->isVisible())
        co_return;
    if (!aufgabe) {
        Navigator* n = Navigator::von(kontext);
        if (!n)
            co_return;
        auto liste = n->push<bool>(new MeineAufgabenScreen(dienst, neuLaden), Route::seite());
        co_await liste;
        if (neuLaden)
            neuLaden();
        co_return;
    }
    auto seite = aufgabeSeiteOeffnen(kontext, dienst, *aufgabe);
    const bool geaendert = co_await seite;
    if (geaendert && neuLaden)
        neuLaden();
}

} // namespace norvana
