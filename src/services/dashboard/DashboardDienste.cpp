#include "services/dashboard/DashboardDienste.h"

#include "services/Dienste.h"
#include "services/api/ApiService.h"
#include "services/signatur/SignaturAnfragen.h"
#include "services/werkzeuge/PdfWerkzeugSteuerung.h"

namespace norvana {

DashboardDienste DashboardDienste::standard()
{
    return DashboardDienste(&Dienste::hole<ApiService>());
}

SignaturAnfragen* DashboardDienste::signaturAnfragen() const
{
    return new SignaturAnfragen(m_api, std::nullopt, false);
}

PdfWerkzeugSteuerung* DashboardDienste::pdfWerkzeug() const
{
    return new PdfWerkzeugSteuerung(m_api);
}

} // namespace norvana
