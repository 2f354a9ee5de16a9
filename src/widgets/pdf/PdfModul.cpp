// The module's entry point, looked up by name (Zusatzmodul::funktion).
#include "services/werkzeuge/PdfOeffner.h"
#include "widgets/pdf/PdfModul.h"

extern "C" [[gnu::visibility("default")]] const norvana::pdf::Teile* norvana_pdf_teile()
{
    static const norvana::pdf::Teile teile{&norvana::pdf::seitenflaeche, &norvana::pdf::dateiansicht,
                                           &norvana::pdf::oeffner};
    return &teile;
}
