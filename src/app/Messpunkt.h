#pragma once

namespace norvana {

// Measuring aid for the benchmarks: with NORVANA_MESSPUNKT=erstes-bild in the
// environment the client prints when the first screen has been painted and
// quits; with NORVANA_MESSPUNKT=bildschirme it walks through the heavy
// screens (BildschirmRunde); with NORVANA_MESSPUNKT=getippt it signs in by the
// number typed on the sign-in page. Without the variable it does nothing.
class Messpunkt
{
public:
    static void einrichten();
};

} // namespace norvana
