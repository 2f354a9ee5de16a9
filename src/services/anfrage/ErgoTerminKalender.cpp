#include "services/anfrage/ErgoTerminKalender.h"

#include "models/aufgaben/AufgabenListe.h"
#include "services/Dienste.h"
#include "services/api/ApiAufgaben.h"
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
    Json ergebnis;
    qint64 aufgabeId = 0;
    try {
        ApiService& api = Dienste::hole<ApiService>();
        auto laden = mitFrist(api.aufgaben().ergoListe(), ergoKalenderFristMs);
        const std::optional<Json> antwort = co_await laden;
        const std::optional<AufgabenListe> liste =
            AufgabenListe::ausErgoAntwort(antwort.value_or(Json{{"success", false}}));
        if (!liste || !da)
            co_return false;
        const std::optional<MitgliedAufgabe> aufgabe = ergoAufgabeZumTermin(liste->offen, termin.id);
        if (!aufgabe)
            co_return false;
        auto senden =
            api.aufgaben().ergoAntwort(aufgabe->id, QStringLiteral("t1"), Json{{"antwort", ja ? "ja" : "nein"}});
        aufgabeId = aufgabe->id;
        ergebnis = co_await senden;
        if (json::wahrheit(ergebnis, "success") == false)
            co_return false;
        ergoTerminBeantwortet().erhoehen();
    } catch (...) {
        // Never a message: the calendar replies in its own way.
        co_return false;
    }
    // The answer was taken: from here on the result is true, whatever follows.
    try {
        ApiService& api = Dienste::hole<ApiService>();
        std::optional<MitgliedAufgabe> neu;
        if (const Json* a = json::feld(ergebnis, "aufgabe"))
            neu = MitgliedAufgabe::ausErgo(*a);
        if (!neu) {
            auto holen = api.aufgaben().ergoAufgabe(aufgabeId);
            neu = co_await holen;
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
