#pragma once

#include "services/api/ApiErgebnis.h"
#include "utils/Json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

namespace norvana {

class ApiKern;
struct KkVollmachtAntwort;

// The board's power-of-attorney request ("/api/member/kk_vollmacht_anfrage.php"
// and its form PDF), over the client's shared core.
class ApiVollmacht
{
public:
    explicit ApiVollmacht(ApiKern& kern);

    // 30 s each. A reply that is no object is the record {"success": false,
    // "message": "Unerwartete Antwort"}, a failure {"success": false,
    // "message": "KK-Vollmacht failed"} (logged as a warning naming only the
    // error's type): both arrive as a record with erfolg false and that message.
    QCoro::Task<ApiErgebnis<KkVollmachtAntwort>> kkVollmachtOffen();
    // The fields first, then "action", "id" and "schritt".
    QCoro::Task<ApiErgebnis<KkVollmachtAntwort>> kkVollmachtSpeichern(qint64 id, int schritt, Json felder);
    QCoro::Task<ApiErgebnis<KkVollmachtAntwort>> kkVollmachtGelesen(qint64 id, int seiten);
    QCoro::Task<ApiErgebnis<KkVollmachtAntwort>> kkVollmachtAbschliessen(qint64 id);
    // gruende only when not empty; grund trimmed, only when something is left.
    QCoro::Task<ApiErgebnis<KkVollmachtAntwort>> kkVollmachtAblehnen(qint64 id, QStringList gruende, QString grund);

    // The form in one version (a download, ApiKern::_herunterladen): the bytes of a PDF with HTTP 200, else none.
    QCoro::Task<std::optional<QByteArray>> kkVollmachtPdfLaden(qint64 id, QString fassung);

private:
    QCoro::Task<ApiErgebnis<KkVollmachtAntwort>> _senden(Json body);

    ApiKern& m_kern;
};

} // namespace norvana
