#pragma once

#include "models/kontakt/KontaktCodeAntwort.h"
#include "models/kontakt/KontaktStatus.h"
#include "services/api/ApiErgebnis.h"
#include "services/network/HttpAntwort.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace norvana {

class ApiKern;
struct AustrittAntwort;
struct AustrittStand;
struct BeitragAntwort;
struct MitgliedschaftFortschritt;
struct SpeicherAntwort;
struct StaatsangehoerigkeitEintrag;
struct VerifizierungListe;

// One family of the REST client's endpoints, over the client's shared core.
class ApiMitglied
{
public:
    explicit ApiMitglied(ApiKern& kern);

    // The texts of the personal-data stage; the three optional ones may be absent.
    struct PersoenlicheDaten
    {
        QString vorname;
        QString nachname;
        QString strasse;
        QString hausnummer;
        QString plz;
        QString ort;
        QString vorname2;
        QString vorname3;
        QString land;
        QString telefonMobil;
        QString telefonFix;
        QString geburtsname;
        QString email;
        QString geburtsdatum;
        QString geburtsort;
        std::optional<QString> geschlecht;
        std::optional<QString> familienstand;
        QString staatsangehoerigkeit;
        std::optional<QString> aufenthaltsstatus;
        QString muttersprache;
    };
    // Always the first eleven; the others only when not empty.
    static Json personalDataBody(const PersoenlicheDaten& daten);
    static Json mitgliedsartBody(const QString& mitgliedsart);

    // Plain calls: what the transport throws rises (a reply that is no JSON
    // object included). The list's "success" must be true.
    QCoro::Task<ApiErgebnis<VerifizierungListe>> getMyVerifizierung();
    QCoro::Task<ApiErgebnis<SpeicherAntwort>> updatePersonalData(PersoenlicheDaten daten);
    QCoro::Task<ApiErgebnis<SpeicherAntwort>> updateMitgliedsart(QString mitgliedsart);
    QCoro::Task<ApiErgebnis<SpeicherAntwort>> updateFinanzielleSituation(QString situation);
    QCoro::Task<ApiErgebnis<SpeicherAntwort>> updateZahlungsdaten(QString zahlungsmethode,
                                                                  std::optional<int> zahlungstag = std::nullopt);
    QCoro::Task<ApiErgebnis<SpeicherAntwort>> updateMitgliedschaftsbeginn(std::optional<QString> datum, QString option);
    QCoro::Task<ApiErgebnis<KontaktStatus>> kontaktStatus();
    // neu is sent trimmed, and only when something is left.
    QCoro::Task<ApiErgebnis<KontaktCodeAntwort>> kontaktCodeAnfordern(QString kanal,
                                                                      std::optional<QString> neu = std::nullopt);
    QCoro::Task<ApiErgebnis<KontaktCodeAntwort>> kontaktCodePruefen(QString code, QString kanal);
    // Never fails: the list when the reply is sound (every entry an object),
    // else an empty list.
    QCoro::Task<QList<StaatsangehoerigkeitEintrag>> staatsangehoerigkeitenListe();
    // 30 s. A status other than 200 is abgelehnt, a reply that is no object
    // falscherTyp, both with the status; the record reads the whole reply (no
    // dates unless "success" is true). On errors abgelehnt with the message
    // "Mitgliedschaft stand failed", logged.
    QCoro::Task<ApiErgebnis<MitgliedschaftFortschritt>> getMitgliedschaftStand();
    // Exit calls, 30 s, with the reply's HTTP status whatever it is; a reply
    // that is no object is falscherTyp. On errors abgelehnt with "Austritt
    // status failed" / "Austritt failed", logged. The state sits under
    // "austritt"; the answers read the whole reply ("success" included).
    QCoro::Task<ApiErgebnis<AustrittStand>> getAustrittStatus();
    QCoro::Task<ApiErgebnis<AustrittAntwort>> austrittErklaeren(QString art);
    QCoro::Task<ApiErgebnis<AustrittAntwort>> austrittZuruecknehmen();
    // Fee, 30 s, wrapped: a failure is the answer of {"success": false,
    // "message": "Beitrag failed"}; a fee state it cannot read is falscherTyp.
    QCoro::Task<ApiErgebnis<BeitragAntwort>> getBeitrag();
    QCoro::Task<ApiErgebnis<BeitragAntwort>> setZahlungstag(int tag);

private:
    QCoro::Task<ApiErgebnis<SpeicherAntwort>> _speichern(QString pfad, Json body);
    QCoro::Task<ApiErgebnis<AustrittAntwort>> _postAustritt(QString datei, Json body);
    static std::optional<Json> _austrittObjekt(const HttpAntwort& antwort);
    QCoro::Task<ApiErgebnis<BeitragAntwort>> _postBeitrag(Json body);

    ApiKern& m_kern;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::ApiMitglied::PersoenlicheDaten)
