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
struct AufgabeRueckmeldung;
struct AufgabenListe;
struct FirmenSuche;
struct MitgliedAufgabe;
struct PortoHeute;
struct PostFiliale;

// One family of the REST client's endpoints, over the client's shared core.
class ApiAufgaben
{
public:
    explicit ApiAufgaben(ApiKern& kern);

    // Every call here is wrapped: a reply that is no object answers
    // {"success": false, "message": "Unerwartete Antwort"}, a failure the
    // endpoint's failure map (logged as a warning naming only the error's type).
    QCoro::Task<Json> aufgabenListe();
    QCoro::Task<Json> aufgabeLaden(qint64 id);
    QCoro::Task<Json> aufgabeAntwort(qint64 id, QString antwort);
    QCoro::Task<Json> aufgabeArbeitgeberSuche(QString q);
    QCoro::Task<Json> aufgabeFilialen();
    QCoro::Task<Json> aufgabePorto();
    QCoro::Task<Json> aufgabeFrageAntwort(qint64 id, bool krank);
    QCoro::Task<Json> aufgabeFrageArt(qint64 id, QString art);
    // felder first; action, id and schritt overwrite same-named fields in place.
    QCoro::Task<Json> aufgabeSchritt(qint64 id, QString schritt, Json felder,
                                     std::optional<int> distanzM = std::nullopt);
    QCoro::Task<Json> aufgabeWegWechseln(qint64 id);

    QCoro::Task<Json> ergoListe();
    QCoro::Task<Json> ergoLaden(qint64 id);
    QCoro::Task<Json> ergoAntwort(qint64 id, QString schritt, Json felder);
    QCoro::Task<Json> ergoVoKopieWiderrufen(qint64 id);
    QCoro::Task<Json> radListe();
    QCoro::Task<Json> radLaden(qint64 id);
    QCoro::Task<Json> radAntwort(qint64 id, QString schritt, Json felder);
    QCoro::Task<Json> hmListe();
    QCoro::Task<Json> hmLaden(qint64 id);
    QCoro::Task<Json> hmAntwort(qint64 id, QString schritt, Json felder);
    QCoro::Task<Json> kkVollmachtOffen();
    QCoro::Task<Json> kkVollmachtSpeichern(qint64 id, int schritt, Json felder);
    QCoro::Task<Json> kkVollmachtGelesen(qint64 id, int seiten);
    QCoro::Task<Json> kkVollmachtAbschliessen(qint64 id);
    // gruende only when not empty; grund trimmed, only when something is left.
    QCoro::Task<Json> kkVollmachtAblehnen(qint64 id, QStringList gruende, QString grund);

    // Task photo (90 s): true only for a reply object whose "success" is true.
    QCoro::Task<bool> aufgabeFoto(qint64 id, QString schritt, QString pfad);
    // Follow-up prescription (120 s): the reply object, or "fehler"
    // "datei_zu_gross" (413) / "serverfehler" when the reply is no object.
    QCoro::Task<Json> hmRezept(qint64 id, QString pfad);
    // 60 s; never fail.
    QCoro::Task<std::optional<QByteArray>> kkVollmachtPdfLaden(qint64 id, QString fassung);

    // ---- typed results for the features ------------------------------------
    // Over the wrapped calls above: a failure is abgelehnt with the failure
    // map's message.

    // The task under "aufgabe".
    QCoro::Task<ApiErgebnis<MitgliedAufgabe>> aufgabe(qint64 id);
    // Actions on a task: the answer record reads the whole reply.
    QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> aufgabeBeantworten(qint64 id, QString antwort);
    QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> frageBeantworten(qint64 id, bool krank);
    QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> frageArtWaehlen(qint64 id, QString art);
    QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> schrittSenden(qint64 id, QString schritt, AufgabeEingaben felder,
                                                                std::optional<int> distanzM = std::nullopt);
    QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> wegZurueckPersonal(qint64 id);
    QCoro::Task<ApiErgebnis<FirmenSuche>> arbeitgeberSuchen(QString q);
    // Empty / none unless the reply says "success" and holds them.
    QCoro::Task<QList<PostFiliale>> filialen();
    QCoro::Task<std::optional<PortoHeute>> portoHeute();
    // One request of its kind, whatever "success" says; none unless
    // "aufgabe" is a request of that kind.
    QCoro::Task<std::optional<MitgliedAufgabe>> ergoAufgabe(qint64 id);
    QCoro::Task<std::optional<MitgliedAufgabe>> radAufgabe(qint64 id);
    QCoro::Task<std::optional<MitgliedAufgabe>> hmAufgabe(qint64 id);
    // The requests of one kind, none for a reply that is not readable.
    QCoro::Task<std::optional<AufgabenListe>> ergoAufgaben();
    QCoro::Task<std::optional<AufgabenListe>> radAufgaben();
    QCoro::Task<std::optional<AufgabenListe>> hmAufgaben();

private:
    struct AktionsZiel;
    QCoro::Task<Json> _postAktion(const AktionsZiel& ziel, Json body);
    QCoro::Task<Json> _postAufgabe(Json body);
    QCoro::Task<Json> _postErgo(Json body);
    QCoro::Task<Json> _postRad(Json body);
    QCoro::Task<Json> _postHm(Json body);
    QCoro::Task<Json> _postKkVollmacht(Json body);

    ApiKern& m_kern;
};

} // namespace norvana
