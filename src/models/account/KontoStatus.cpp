#include "models/account/KontoStatus.h"

#include "utils/Zahlbereich.h"

namespace norvana {

std::optional<KontoStatus> KontoStatus::ausJson(const Json& antwort)
{
    if (!antwort.is_object())
        return std::nullopt;
    KontoStatus k;
    if (const std::optional<qint64> tage = json::ganzzahl(antwort, "days_remaining"))
        k.tageUebrig = zahlbereich::passend<int>(*tage).value_or(0);
    const QDateTime ende =
        QDateTime::fromString(json::alsText(antwort, "trial_ends_at").value_or(QString()), Qt::ISODateWithMs);
    if (ende.isValid())
        k.probeEnde = ende;
    return k;
}

} // namespace norvana
