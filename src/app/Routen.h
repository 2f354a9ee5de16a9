#pragma once

namespace norvana::routen {

// Fills the route table (toolkit/Routen.h) with the application's screens; once at start,
// before the first screen shows.
void eintragen();

} // namespace norvana::routen
