#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

struct AufgabenListe;
struct MitgliedAufgabe;

// The three staff requests that arrive as tasks, each with its own endpoint.
enum class Anfrageart { ergo, rad, hm };

// The task kind ("typ") of a request; none for every other kind.
std::optional<Anfrageart> anfrageartVon(const QString& typ);
QString anfrageTyp(Anfrageart art);

// The task of a reply, none unless it is a request of that kind.
std::optional<MitgliedAufgabe> anfrageAufgabe(Anfrageart art, const Json& wert);
// The request asks the member something now.
bool anfrageFrageOffen(Anfrageart art, const MitgliedAufgabe& a);
// The request still runs, so a reload may bring something new.
bool anfrageLaeuft(Anfrageart art, const MitgliedAufgabe& a);
// The list reply of the kind's endpoint; none when it cannot be read.
std::optional<AufgabenListe> anfrageListe(Anfrageart art, const Json& antwort);
// The current request of the kind in a list.
std::optional<MitgliedAufgabe> anfrageAktuell(Anfrageart art, const AufgabenListe& liste);

} // namespace norvana
