#include "models/AntragZiel.h"

namespace norvana {

AntragZiel antragZiel(bool stufenGeprueft, const std::optional<QString>& status, std::optional<qint64> userId)
{
    const AntragZiel mitId = userId ? AntragZiel::statusseite : AntragZiel::nichts;
    if (!status || *status == QLatin1String("nicht_verifiziert"))
        return AntragZiel::formular;
    if (*status == QLatin1String("verifizierung") || *status == QLatin1String("waiting_for_parent_consent"))
        return mitId;
    if (*status == QLatin1String("neu"))
        return stufenGeprueft ? AntragZiel::formular : mitId;
    return AntragZiel::nichts;
}

} // namespace norvana
