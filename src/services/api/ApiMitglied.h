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
struct MitgliedschaftFortschritt;
struct StaatsangehoerigkeitEintrag;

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

    // Plain calls.
    QCoro::Task<Json> getMyVerifizierung();
    QCoro::Task<Json> updatePersonalData(PersoenlicheDaten daten);
    QCoro::Task<Json> updateMitgliedsart(QString mitgliedsart);
    QCoro::Task<Json> updateFinanzielleSituation(QString situation);
    QCoro::Task<Json> updateZahlungsdaten(QString zahlungsmethode, std::optional<int> zahlungstag = std::nullopt);
    QCoro::Task<Json> updateMitgliedschaftsbeginn(std::optional<QString> datum, QString option);
    QCoro::Task<ApiErgebnis<KontaktStatus>> kontaktStatus();
    // neu is sent trimmed, and only when something is left.
    QCoro::Task<ApiErgebnis<KontaktCodeAntwort>> kontaktCodeAnfordern(QString kanal,
                                                                      std::optional<QString> neu = std::nullopt);
    QCoro::Task<ApiErgebnis<KontaktCodeAntwort>> kontaktCodePruefen(QString code, QString kanal);
    // Never fails: the list when the reply is sound (every entry an object),
    // else an empty list.
    QCoro::Task<QList<StaatsangehoerigkeitEintrag>> staatsangehoerigkeitenListe();
    // 30 s; {"success": false} for a status other than 200 or a reply that is
    // no object; {"success": false, "message": "Mitgliedschaft stand failed"} on errors.
    QCoro::Task<Json> getMitgliedschaftStand();
    // Exit calls, 30 s: the reply object with "http_status" added, or
    // {"success": false, "http_status": status}; failure maps on errors.
    QCoro::Task<Json> getAustrittStatus();
    QCoro::Task<Json> austrittErklaeren(QString art);
    QCoro::Task<Json> austrittZuruecknehmen();
    // The same as records; none of them fails.
    QCoro::Task<MitgliedschaftFortschritt> mitgliedschaftFortschritt();
    // The exit state when the reply's "success" is true and it holds a valid one.
    QCoro::Task<std::optional<AustrittStand>> austrittStand();
    QCoro::Task<AustrittAntwort> austrittErklaerenAntwort(QString art);
    QCoro::Task<AustrittAntwort> austrittZuruecknehmenAntwort();
    // Fee, 30 s, wrapped: {"success": false, "message": "Beitrag failed"}.
    QCoro::Task<Json> getBeitrag();
    QCoro::Task<Json> setZahlungstag(int tag);

private:
    QCoro::Task<Json> _postAustritt(QString datei, Json body);
    static Json _austrittAntwort(const HttpAntwort& antwort);
    QCoro::Task<Json> _postBeitrag(Json body);

    ApiKern& m_kern;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::ApiMitglied::PersoenlicheDaten)
