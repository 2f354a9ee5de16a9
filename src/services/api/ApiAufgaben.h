#pragma once

#include "services/api/ApiErgebnis.h"
#include "services/network/HttpAntwort.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace norvana {

class ApiKern;
class AufgabeEingaben;
struct AnfrageAntwort;
struct AufgabeRueckmeldung;
struct AufgabenListe;
struct FirmenSuche;
struct MitgliedAufgabe;
struct PortoHeute;
struct PostFilialen;

// One family of the REST client's endpoints, over the client's shared core.
class ApiAufgaben
{
public:
    explicit ApiAufgaben(ApiKern& kern);

    // Every task call is wrapped: a reply that is no object reads as
    // {"success": false, "message": "Unerwartete Antwort"}, a failure as the
    // endpoint's failure map (logged as a warning naming only the error's type).
    // The task endpoint's list: abgelehnt when "success" is not true, with the
    // reply's or the failure map's message.
    QCoro::Task<ApiErgebnis<AufgabenListe>> aufgabenListe();

    // The largest files the two uploads send; a larger one is refused before
    // a byte is read or sent.
    static constexpr qint64 fotoGrenze = 20 * 1024 * 1024;
    static constexpr qint64 rezeptGrenze = 20 * 1024 * 1024;
    // How a task photo upload ended.
    enum class FotoGesendet { ja, nein, zuGross };
    // Task photo (90 s): ja only for a reply object whose "success" is true;
    // zuGross for a file above fotoGrenze (nothing sent).
    QCoro::Task<FotoGesendet> aufgabeFotoSenden(qint64 id, QString schritt, QString pfad);
    // Follow-up prescription (120 s): the reply object as the request
    // endpoint's answer, else a refusal with "fehler" "datei_zu_gross" (413)
    // or "serverfehler" when the reply is no object; a file above
    // rezeptGrenze is not sent and is refused as "datei_zu_gross" with the
    // limit in MB. A failed call is abgelehnt with "Folgeverordnung failed".
    QCoro::Task<ApiErgebnis<AnfrageAntwort>> hmRezept(qint64 id, QString pfad);

    // ---- typed results for the features ------------------------------------
    // Over the wrapped calls above: a failure is abgelehnt with the failure
    // map's message.

    // The task under "aufgabe".
    QCoro::Task<ApiErgebnis<MitgliedAufgabe>> aufgabe(qint64 id);
    // Actions on a task: the answer record reads the whole reply.
    QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> aufgabeBeantworten(qint64 id, QString antwort);
    QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> frageBeantworten(qint64 id, bool krank);
    QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> frageArtWaehlen(qint64 id, QString art);
    // felder first; action, id and schritt overwrite same-named fields in place.
    QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> schrittSenden(qint64 id, QString schritt, AufgabeEingaben felder,
                                                                std::optional<int> distanzM = std::nullopt);
    QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> wegZurueckPersonal(qint64 id);
    QCoro::Task<ApiErgebnis<FirmenSuche>> arbeitgeberSuchen(QString q);
    // The branches under "filialen".
    QCoro::Task<ApiErgebnis<PostFilialen>> filialen();
    // Both prices, beside "success" or under "porto"; falscherTyp without them.
    QCoro::Task<ApiErgebnis<PortoHeute>> portoHeute();

private:
    ApiKern& m_kern;
};

} // namespace norvana
