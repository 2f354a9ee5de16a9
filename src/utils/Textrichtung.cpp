#include "utils/Textrichtung.h"

namespace norvana::textrichtung {

bool rechtsNachLinks(const QString& text)
{
    return text.isRightToLeft();
}

QString einfuegen(const QString& vorne, const QString& teil, const QString& hinten)
{
    if (!rechtsNachLinks(vorne + hinten))
        return vorne + teil + hinten;
    QString zeile;
    zeile.reserve(vorne.size() + teil.size() + hinten.size() + 3);
    if (!rechtsNachLinks(vorne))
        zeile += QChar(rlm);
    zeile += vorne;
    zeile += QChar(fsi);
    zeile += teil;
    zeile += QChar(pdi);
    zeile += hinten;
    return zeile;
}

} // namespace norvana::textrichtung
