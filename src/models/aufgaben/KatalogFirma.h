#pragma once

#include "utils/Json.h"

#include <QList>
#include <QString>
#include <optional>

namespace norvana {

// An employer from the association's company catalogue ("arbeitgeber_suche").
struct KatalogFirma
{
    qint64 id = 0;
    QString name;
    std::optional<QString> ort;

    // The companies with an id and a name; empty when the reply failed.
    static QList<KatalogFirma> ausAntwort(const Json& antwort);
};

} // namespace norvana
