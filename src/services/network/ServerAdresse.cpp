#include "services/network/ServerAdresse.h"

#include "norvana/ServerEinstellungen.h"

namespace norvana {

namespace {
QUrl& ueberschrieben()
{
    static QUrl basis;
    return basis;
}
} // namespace

QUrl ServerAdresse::apiBasis()
{
    if (!ueberschrieben().isEmpty())
        return ueberschrieben();
    return QUrl(QString::fromUtf8(build::apiBasis()));
}

QUrl ServerAdresse::endpunkt(const QString& pfad)
{
    QUrl url = apiBasis();
    const qsizetype frage = pfad.indexOf(QLatin1Char('?'));
    url.setPath(frage < 0 ? pfad : pfad.left(frage));
    url.setQuery(frage < 0 ? QString() : pfad.mid(frage + 1));
    url.setFragment(QString());
    return url;
}

QUrl ServerAdresse::liveKanal()
{
    const QUrl api = apiBasis();
    if (api == QUrl(QString::fromUtf8(build::apiBasis())))
        return QUrl(QString::fromUtf8(build::wssAdresse()));
    QUrl url;
    url.setScheme(QStringLiteral("wss"));
    url.setHost(api.host());
    url.setPort(api.port(443));
    url.setPath(QStringLiteral("/wss/"));
    return url;
}

#ifdef NORVANA_DEV_TRUST
void ServerAdresse::setzeApiBasis(const QUrl& basis)
{
    ueberschrieben() = basis;
}
#endif

} // namespace norvana
