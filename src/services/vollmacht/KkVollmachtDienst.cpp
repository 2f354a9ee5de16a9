#include "services/vollmacht/KkVollmachtDienst.h"

#include "services/signatur/SignaturAnfragen.h"
#include "services/vollmacht/KkVollmachtAblehnung.h"
#include "services/vollmacht/KkVollmachtLaden.h"
#include "services/vollmacht/KkVollmachtSteuerung.h"

namespace norvana {

QCoro::Task<std::optional<KkVollmachtAnfrage>> KkVollmachtDienst::offeneAnfrage() const
{
    auto t = kkVollmachtOffenLaden(m_api);
    co_return co_await t;
}

KkVollmachtSteuerung* KkVollmachtDienst::steuerung(KkVollmachtAnfrage anfrage, UhrFn uhr, QObject* parent) const
{
    return new KkVollmachtSteuerung(m_api, std::move(anfrage), std::move(uhr), parent);
}

KkVollmachtAblehnung* KkVollmachtDienst::ablehnung(qint64 id, QObject* parent) const
{
    return new KkVollmachtAblehnung(m_api, id, parent);
}

SignaturAnfragen* KkVollmachtDienst::signaturAnfragen(std::optional<qint64> gewuenscht, bool schonGelesen) const
{
    return new SignaturAnfragen(m_api, gewuenscht, schonGelesen);
}

} // namespace norvana
