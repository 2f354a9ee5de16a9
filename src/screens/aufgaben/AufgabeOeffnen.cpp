#include "screens/aufgaben/AufgabeOeffnen.h"

#include "models/AufgabenListe.h"
#include "screens/aufgabe/AufgabeAuScreen.h"
#include "screens/aufgaben/AuFrageScreen.h"
#include "screens/aufgaben/MeineAufgabenScreen.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiService.h"
#include "toolkit/Navigator.h"
#include "screens/anfrage/ErgoAnfrageScreen.h"
#include "widgets/aufgaben/AufgabeArten.h"

#include <QPointer>

namespace norvana {

namespace {

using Laden = QCoro::Task<Json> (ApiAufgaben::*)(qint64);
using Liste = QCoro::Task<Json> (ApiAufgaben::*)();
using Lesen = std::optional<MitgliedAufgabe> (*)(const Json&);
using ListeLesen = std::optional<AufgabenListe> (*)(const Json&);
using Aktuell = std::optional<MitgliedAufgabe> (AufgabenListe::*)() const;

struct Anfrageart
{
    Laden laden;
    Lesen lesen;
    Liste liste;
    ListeLesen listeLesen;
    Aktuell aktuell;
};

std::optional<Anfrageart> anfrageart(const QString& typ)
{
    if (typ == QLatin1String("ergo_praxis"))
        return Anfrageart{&ApiAufgaben::ergoLaden, &MitgliedAufgabe::ausErgo, &ApiAufgaben::ergoListe,
                          &AufgabenListe::ausErgoAntwort, &AufgabenListe::ergoAktuell};
    if (typ == QLatin1String("radiologie_termin"))
        return Anfrageart{&ApiAufgaben::radLaden, &MitgliedAufgabe::ausRad, &ApiAufgaben::radListe,
                          &AufgabenListe::ausRadAntwort, &AufgabenListe::radAktuell};
    if (typ == QLatin1String("hm_folge"))
        return Anfrageart{&ApiAufgaben::hmLaden, &MitgliedAufgabe::ausHm, &ApiAufgaben::hmListe,
                          &AufgabenListe::ausHmAntwort, &AufgabenListe::hmAktuell};
    return std::nullopt;
}

Json oeffnenFeld(const Json& antwort, const char* k)
{
    return antwort.is_object() && antwort.contains(k) ? antwort[k] : Json();
}

QCoro::Task<std::optional<MitgliedAufgabe>> aufgabeFinden(ApiAufgaben& api, const aufgaben::AufgabeLinkZiel& ziel)
{
    if (!ziel.typ) {
        if (!ziel.id)
            co_return std::nullopt;
        auto t = api.aufgabeLaden(*ziel.id);
        const Json antwort = co_await t;
        co_return MitgliedAufgabe::ausAntwort(antwort);
    }
    const std::optional<Anfrageart> art = anfrageart(*ziel.typ);
    if (!art)
        co_return std::nullopt;
    if (ziel.id) {
        auto t = (api.*(art->laden))(*ziel.id);
        const Json antwort = co_await t;
        if (std::optional<MitgliedAufgabe> a = art->lesen(oeffnenFeld(antwort, "aufgabe")))
            co_return a;
    }
    auto t = (api.*(art->liste))();
    const Json antwort = co_await t;
    const std::optional<AufgabenListe> liste = art->listeLesen(antwort);
    if (!liste)
        co_return std::nullopt;
    co_return ((*liste).*(art->aktuell))();
}

} // namespace

QCoro::Task<std::optional<bool>> krankmeldungOeffnen(QWidget* kontext, ApiService* api, MitgliedAufgabe aufgabe)
{
    return AufgabeAuScreen::oeffnen(kontext, api, std::move(aufgabe));
}

QCoro::Task<bool> aufgabeSeiteOeffnen(QWidget* kontext, ApiService* api, MitgliedAufgabe aufgabe)
{
    std::optional<bool> ergebnis;
    if (aufgabe.istFrage()) {
        auto t = AuFrageScreen::oeffnen(kontext, api, std::move(aufgabe));
        ergebnis = co_await t;
    } else if (aufgabe.istErgo() && !AufgabeArten::hatOeffner(aufgabe.typ)) {
        auto t = ErgoAnfrageScreen::oeffnen(kontext, api, std::move(aufgabe));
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
    auto t = aufgabeFinden(api->aufgaben(), ziel);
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
