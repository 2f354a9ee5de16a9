#include "screens/aufgaben/AufgabeOeffnen.h"

#include "models/aufgaben/AufgabenListe.h"
#include "screens/aufgaben/au/AufgabeAuScreen.h"
#include "screens/aufgaben/au/AuFrageScreen.h"
#include "services/aufgaben/au/AuFrageSteuerung.h"
#include "screens/aufgaben/MeineAufgabenScreen.h"
#include "models/anfrage/AnfrageAntwort.h"
#include "services/anfrage/AnfrageSteuerung.h"
#include "services/api/ApiAnfragen.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiService.h"
#include "toolkit/Navigator.h"
#include "screens/anfrage/ErgoAnfrageScreen.h"
#include "screens/anfrage/HmFolgeScreen.h"
#include "widgets/aufgaben/AufgabeArten.h"

#include <QPointer>

namespace norvana {

namespace {

QCoro::Task<std::optional<MitgliedAufgabe>> aufgabeFinden(ApiService& api, const aufgaben::AufgabeLinkZiel& ziel)
{
    if (!ziel.typ) {
        if (!ziel.id)
            co_return std::nullopt;
        auto t = api.aufgaben().aufgabe(*ziel.id);
        const ApiErgebnis<MitgliedAufgabe> geladen = co_await t;
        co_return geladen.wert();
    }
    const std::optional<Anfrageart> art = anfrageartVon(*ziel.typ);
    if (!art)
        co_return std::nullopt;
    if (ziel.id) {
        auto t = api.anfragen().laden(*art, *ziel.id);
        const ApiErgebnis<AnfrageAntwort> a = co_await t;
        if (a && a->aufgabe)
            co_return a->aufgabe;
    }
    auto t = api.anfragen().liste(*art);
    const ApiErgebnis<AufgabenListe> liste = co_await t;
    if (!liste)
        co_return std::nullopt;
    co_return anfrageAktuell(*art, *liste);
}

} // namespace

QCoro::Task<std::optional<bool>> krankmeldungOeffnen(QWidget* kontext, ApiService* api, MitgliedAufgabe aufgabe)
{
    return AufgabeAuScreen::oeffnen(kontext, new AufgabeAuSteuerung(api, std::move(aufgabe)));
}

QCoro::Task<bool> aufgabeSeiteOeffnen(QWidget* kontext, ApiService* api, MitgliedAufgabe aufgabe)
{
    std::optional<bool> ergebnis;
    if (aufgabe.istFrage()) {
        auto t = AuFrageScreen::oeffnen(kontext, new AuFrageSteuerung(api, std::move(aufgabe)));
        ergebnis = co_await t;
    } else if (aufgabe.istErgo() && !AufgabeArten::hatOeffner(aufgabe.typ)) {
        auto t = ErgoAnfrageScreen::oeffnen(kontext, new AnfrageSteuerung(api, Anfrageart::ergo, std::move(aufgabe)));
        ergebnis = co_await t;
    } else if (aufgabe.istHm() && !AufgabeArten::hatOeffner(aufgabe.typ)) {
        auto t = HmFolgeScreen::oeffnen(kontext, new AnfrageSteuerung(api, Anfrageart::hm, std::move(aufgabe)));
        ergebnis = co_await t;
    } else if (aufgabe.istRad() || aufgabe.istHm() || aufgabe.istErgo() || aufgabe.istBefreiung()) {
        AufgabeArten::Oeffner oeffner = AufgabeArten::oeffner(aufgabe.typ);
        auto t = oeffner(kontext, api, std::move(aufgabe));
        ergebnis = co_await t;
    } else {
        auto t = krankmeldungOeffnen(kontext, api, std::move(aufgabe));
        ergebnis = co_await t;
    }
    co_return ergebnis.value_or(false);
}

QCoro::Task<> aufgabeAusLinkOeffnen(QWidget* kontext, ApiService* api, aufgaben::AufgabeLinkZiel ziel,
                                    std::function<void()> neuLaden)
{
    QPointer<QWidget> self(kontext);
    auto t = aufgabeFinden(*api, ziel);
    const std::optional<MitgliedAufgabe> aufgabe = co_await t;
    if (!self || !self->isVisible())
        co_return;
    if (!aufgabe) {
        Navigator* n = Navigator::von(kontext);
        if (!n)
            co_return;
        auto liste = n->push<bool>(new MeineAufgabenScreen(api, neuLaden), Route::seite());
        co_await liste;
        if (neuLaden)
            neuLaden();
        co_return;
    }
    auto seite = aufgabeSeiteOeffnen(kontext, api, *aufgabe);
    const bool geaendert = co_await seite;
    if (geaendert && neuLaden)
        neuLaden();
}

} // namespace norvana
