#include "services/anfrage/ErgoTerminKalender.h"

#include "models/aufgaben/AufgabeRueckmeldung.h"
#include "models/aufgaben/AufgabenListe.h"
#include "services/Dienste.h"
#include "models/anfrage/AnfrageAntwort.h"
#include "services/api/ApiAnfragen.h"
#include "services/api/ApiService.h"
#include "utils/Frist.h"
#include "services/termine/TerminTeile.h"

#include <QPointer>

namespace norvana {

BeobachtbareZahl& ergoTerminBeantwortet()
{
    static BeobachtbareZahl zaehler;
    return zaehler;
}

std::optional<MitgliedAufgabe> ergoAufgabeZumTermin(const QList<MitgliedAufgabe>& aufgaben, qint64 kalenderTerminId)
{
    std::optional<MitgliedAufgabe> gefunden;
    for (const MitgliedAufgabe& a : aufgaben) {
        if (a.typ != QLatin1String("ergo_praxis") || a.status != QLatin1String("termin_bestaetigen") || !a.ergo
            || !a.ergo->termin || a.ergo->termin->schritt != QLatin1String("t1")
            || a.ergo->termin->kalenderTerminId != kalenderTerminId)
            continue;
        // Two tasks for one appointment: the calendar cannot tell which one it answers.
        if (gefunden)
            return std::nullopt;
        gefunden = a;
    }
    return gefunden;
}

QCoro::Task<bool> ergoTerminImKalender(QObject* kontext, Termin termin, bool ja, ErgoTerminBildschirm bildschirm)
{
    const QPointer<QObject> da(kontext);
    if (termin.response.value_or(QStringLiteral("pending")) != QLatin1String("pending")
        || !terminOffen(termin, terminJetzt()))
        co_return false;
    std::optional<MitgliedAufgabe> neu;
    qint64 aufgabeId = 0;
    try {
        ApiService& api = Dienste::hole<ApiService>();
        // On time-out the list counts as unreadable.
        auto laden = mitFrist(api.anfragen().liste(Anfrageart::ergo), ergoKalenderFristMs);
        const std::optional<ApiErgebnis<AufgabenListe>> liste = co_await laden;
        if (!liste || !*liste || !da)
            co_return false;
        const std::optional<MitgliedAufgabe> aufgabe = ergoAufgabeZumTermin((*liste)->offen, termin.id);
        if (!aufgabe)
            co_return false;
        auto senden = api.anfragen().antworten(Anfrageart::ergo, aufgabe->id, QStringLiteral("t1"),
                                               AufgabeEingaben("antwort", ja ? "ja" : "nein"));
        aufgabeId = aufgabe->id;
        const ApiErgebnis<AnfrageAntwort> ergebnis = co_await senden;
        if (!ergebnis || ergebnis->stand != AnfrageAntwort::Stand::angenommen)
            co_return false;
        neu = ergebnis->aufgabe;
        ergoTerminBeantwortet().erhoehen();
    } catch (...) {
        // Never a message: the calendar replies in its own way.
        co_return false;
    }
    // The answer was taken: from here on the result is true, whatever follows.
    try {
        ApiService& api = Dienste::hole<ApiService>();
        if (!neu) {
            auto holen = api.anfragen().laden(Anfrageart::ergo, aufgabeId);
            const ApiErgebnis<AnfrageAntwort> geladen = co_await holen;
            if (geladen)
                neu = geladen->aufgabe;
        }
        if (neu && da && bildschirm.oeffnen && !(bildschirm.offen && bildschirm.offen())) {
            auto zeigen = bildschirm.oeffnen(*neu);
            co_await zeigen;
        }
    } catch (...) {
    }
    co_return true;
}

} // namespace norvana
