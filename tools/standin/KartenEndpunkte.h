#pragma once

#include "StandinHilfen.h"

#include <QByteArray>

namespace norvana::standin {

class StandinServer;

// The map archive below "/api/karte/", read piecewise with Range requests as a file server answers them.
class KartenEndpunkte
{
public:
    explicit KartenEndpunkte(StandinServer& server);

    static QString archivPfad();
    const QByteArray& archiv() const { return m_archiv; }

private:
    QByteArray m_archiv;
};

} // namespace norvana::standin
