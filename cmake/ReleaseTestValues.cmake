# TEST VALUES, not the association's data: they stand in for the settings a release build
# refuses to take at their placeholder, so that scripts/package can build and check a package
# without the real values. A real release passes its own file (NORVANA_RELEASE_SETTINGS).
set(NORVANA_CARD_ADDRESS "Testwert: Probeweg 1 · 00000 Probstadt" CACHE STRING "" FORCE)
set(NORVANA_CARD_REGISTER "Testwert: VR 99999 T · Amtsgericht Probstadt" CACHE STRING "" FORCE)
set(NORVANA_CARD_STATUTES_SECTION "99" CACHE STRING "" FORCE)
set(NORVANA_CARD_STATUTES_CLAUSE "99" CACHE STRING "" FORCE)
set(NORVANA_DIAG_KEY "7e577e577e577e577e577e577e577e577e577e577e577e577e577e577e577e57" CACHE STRING "" FORCE)
