#pragma once

#include "services/aufgaben/AufgabenDienst.h"

namespace norvana {

class ApiService;
class PdfWerkzeugSteuerung;
class SignaturAnfragen;

// The controllers the dashboard opens, made over one REST client, so that the
// dashboard never holds the client itself. A small value.
class DashboardDienste
{
public:
    explicit DashboardDienste(ApiService* api) : m_api(api) {}
    // Over the program's REST client.
    static DashboardDienste standard();

    AufgabenDienst aufgaben() const { return AufgabenDienst(m_api); }
    // All open signature requests. Unowned: the screen that shows it takes it.
    SignaturAnfragen* signaturAnfragen() const;
    // Unowned, as above.
    PdfWerkzeugSteuerung* pdfWerkzeug() const;

private:
    ApiService* m_api;
};

} // namespace norvana
