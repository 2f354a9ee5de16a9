#pragma once

#include "MitgliedUmgebung.h"

#include <QByteArray>
#include <QSize>
#include <QWidget>
#include <memory>

namespace norvana {
class Navigator;
}

namespace norvana::test::verif {

// The verification tab's test surroundings: a signed-in member on the local test server that
// answers what every tab asks first (contact status, open data check, citizenship list), and a
// shown window of the given size with a navigator.
bool aufbauen(std::unique_ptr<MitgliedUmgebung>& u, std::unique_ptr<QWidget>& fenster, Navigator*& nav, QSize groesse,
              const QByteArray& staatenListe = R"({"success":true,"data":[]})");
// The window goes first, then the member once the server is idle; false when it does not get idle.
bool abbauen(std::unique_ptr<MitgliedUmgebung>& u, std::unique_ptr<QWidget>& fenster);

} // namespace norvana::test::verif
