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
struct AnmeldeAntwort;
struct FreigabeStand;
struct DokumentDatei;
struct Dokumente;
struct GeraeteAntwort;
struct KontoDaten;
struct KontoProfil;
struct KontoStatus;
struct Verwarnungen;
struct MitgliedProfil;
struct PersoenlicheDaten;
struct Rueckmeldung;

// One family of the REST client's endpoints, over the client's shared core.
class ApiKonto
{
public:
    explicit ApiKonto(ApiKern& kern);

    // ---- sign-in, account and sessions -------------------------------------

    // A plain call: what the transport throws rises; "success" must be true.
    QCoro::Task<ApiErgebnis<KontoProfil>> getProfile(QString mitgliedernummer);

    struct ProfilAenderung
    {
        QString mitgliedernummer;
        QString vorname;
        QString nachname;
        QString strasse;
        QString hausnummer;
        QString plz;
        QString ort;
        QString telefonMobil;
        QString telefonFix;
    };

    // ---- typed results for the features ------------------------------------
    // Plain calls throw what the transport throws (a reply that is no JSON
    // object included); the record reads the whole reply, a reply it refuses
    // is falscherTyp.

    // Wrapped: a failure is the record of {"success": false, "message": "Request failed"}.
    // zeitLimit bounds the whole request (the sign-in's own budget), else the client's limits hold.
    QCoro::Task<ApiErgebnis<AnmeldeAntwort>>
    anmeldungAnfordern(QString mitgliedernummer, std::optional<std::chrono::milliseconds> zeitLimit = std::nullopt);
    // Wrapped: a failure is the record of {"success": false, "message": "Check failed"}.
    QCoro::Task<ApiErgebnis<FreigabeStand>> freigabeStand(QString requestToken);
    QCoro::Task<ApiErgebnis<GeraeteAntwort>> meineSitzungen();
    QCoro::Task<ApiErgebnis<GeraeteAntwort>> meineGeraete();
    QCoro::Task<ApiErgebnis<Rueckmeldung>> sitzungBeenden(qint64 sessionId);
    // The personal-data form's fields; a refusal or an unreadable field is no record.
    QCoro::Task<ApiErgebnis<PersoenlicheDaten>> persoenlicheDaten(QString mitgliedernummer);
    QCoro::Task<ApiErgebnis<MitgliedProfil>> mitgliedProfil(QString mitgliedernummer);
    QCoro::Task<ApiErgebnis<Rueckmeldung>> profilSpeichern(ProfilAenderung profil);
    QCoro::Task<ApiErgebnis<Rueckmeldung>> dokumentAnnehmen(int stufe);
    // A "success" other than true is abgelehnt.
    QCoro::Task<ApiErgebnis<KontoStatus>> kontoStatus(QString mitgliedernummer);
    // The rest: a reply of another JSON type than an object, or one their
    // record refuses, is falscherTyp, not an exception. The account data
    // also need "success" true (else abgelehnt).
    QCoro::Task<ApiErgebnis<KontoDaten>> kontoDaten(QString mitgliedernummer);
    QCoro::Task<ApiErgebnis<Rueckmeldung>> emailAendern(QString mitgliedernummer, QString newEmail, QString password);
    QCoro::Task<ApiErgebnis<Verwarnungen>> verwarnungen();
    QCoro::Task<ApiErgebnis<Dokumente>> dokumente();
    QCoro::Task<ApiErgebnis<DokumentDatei>> dokumentLaden(qint64 dokumentId);

private:
    ApiKern& m_kern;
};

} // namespace norvana
