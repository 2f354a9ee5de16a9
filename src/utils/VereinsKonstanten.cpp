#include "utils/VereinsKonstanten.h"

namespace norvana::verein {

QDate gruendungsdatum()
{
    return QDate(gruendungJahr, gruendungMonat, gruendungTag);
}

QString gruendungsdatumText()
{
    return gruendungsdatum().toString(Qt::ISODate);
}

QString betragText(double euro)
{
    // QString::number never uses the locale, so the point stays a point.
    return QString::number(euro, 'f', 2);
}

} // namespace norvana::verein
