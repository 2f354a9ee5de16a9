#pragma once

#include "StandinHilfen.h"
#include "utils/Geodaesie.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace norvana::standin {

class StandinServer;

// The map of the demo area: its name ("/api/karte/info.php"), the archive
// below "/api/karte/" read piecewise with Range requests as a file server
// answers them, the address search over the demo appointments' places and
// routes along the demo town's streets.
class KartenEndpunkte
{
public:
    explicit KartenEndpunkte(StandinServer& server);

    static QString archivPfad();
    const QByteArray& archiv() const { return m_archiv; }

    // Where the demo town has a place of that text (also for tests of the stand-in).
    static std::optional<GeoPunkt> ortVon(const QString& suchtext);
    // The point that many metres east and north of the demo town's centre.
    static GeoPunkt punktIm(double ost, double nord);
    // Along the streets: by car over the main roads, on foot the short way round the corner.
    static QList<GeoPunkt> weg(GeoPunkt von, GeoPunkt nach, bool auto_);

private:
    Antwort info(const Anfrage& anfrage);
    Antwort suche(const Anfrage& anfrage);
    Antwort route(const Anfrage& anfrage);

    StandinServer& m_server;
    QByteArray m_archiv;
};

} // namespace norvana::standin
