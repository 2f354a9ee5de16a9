#include "services/network/EigenerAbruf.h"

namespace norvana::eigenerAbruf {

HttpKopfzeilen kopfzeilen(const Kopf& kopf)
{
    HttpKopfzeilen zeilen;
    if (kopf.jsonInhalt)
        zeilen.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
    zeilen.append({QByteArrayLiteral("User-Agent"), kopf.userAgent});
    if (kopf.token)
        zeilen.append({QByteArrayLiteral("Authorization"), "Bearer " + kopf.token->toUtf8()});
    if (kopf.geraeteSchluessel || kopf.schluesselAuchLeer)
        zeilen.append({QByteArrayLiteral("X-Device-Key"), kopf.geraeteSchluessel.value_or(QString()).toUtf8()});
    return zeilen;
}

bool Antwort::erfolg() const
{
    return istObjekt() && json::wahrheit(*json, "success") == true;
}

const Json& Antwort::objekt() const
{
    static const Json leer = Json::object();
    return istObjekt() ? *json : leer;
}

Antwort lesen(const HttpAntwort& antwort, const QString& was, const LogZeile& log, const QList<int>& gute)
{
    Antwort a;
    a.status = antwort.status;
    a.statusOk = gute.contains(antwort.status);
    if (!a.statusOk) {
        if (log)
            log(QStringLiteral("%1: HTTP %2").arg(was).arg(antwort.status));
        return a;
    }
    a.json = json::parsen(antwort.body);
    return a;
}

} // namespace norvana::eigenerAbruf
