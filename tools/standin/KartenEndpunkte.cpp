#include "KartenEndpunkte.h"

#include "KartenSchreiber.h"
#include "StandinServer.h"

namespace norvana::standin {

KartenEndpunkte::KartenEndpunkte(StandinServer& server) : m_archiv(test::demoKarte::archiv())
{
    server.bediene(QStringLiteral("GET"), archivPfad(),
                   [this](const Anfrage& anfrage) { return test::bereichsAntwort(m_archiv, anfrage); });
}

QString KartenEndpunkte::archivPfad()
{
    return QStringLiteral("/api/karte/") + QLatin1String(test::demoKarte::dateiname);
}

} // namespace norvana::standin
