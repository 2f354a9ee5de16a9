# TEST VALUES, not the association's data: they stand in for the settings a release build
# refuses to take at their placeholder, so that scripts/package can build and check a package
# without the real values. A real release passes its own file (NORVANA_RELEASE_SETTINGS).
set(NORVANA_CARD_ADDRESS "Testwert: Probeweg 1 · 00000 Probstadt" CACHE STRING "" FORCE)
set(NORVANA_CARD_REGISTER "Testwert: VR 99999 T · Amtsgericht Probstadt" CACHE STRING "" FORCE)
set(NORVANA_CARD_STATUTES_SECTION "99" CACHE STRING "" FORCE)
set(NORVANA_CARD_STATUTES_CLAUSE "99" CACHE STRING "" FORCE)
# The phone number: one of the Berlin range kept for film and fiction (030 23125 000 to 999), so
# that no one is ever called; without a "Testwert" mark, as it is dialled and put into the vCard.
set(NORVANA_PHONE "+493023125999" CACHE STRING "" FORCE)
set(NORVANA_PHONE_DISPLAY "+49 30 23125 999" CACHE STRING "" FORCE)
set(NORVANA_CARD_PHONE "+49 30 23125 999" CACHE STRING "" FORCE)
set(NORVANA_DIAG_KEY "7e577e577e577e577e577e577e577e577e577e577e577e577e577e577e577e57" CACHE STRING "" FORCE)
