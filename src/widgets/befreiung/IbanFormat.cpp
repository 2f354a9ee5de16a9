#include "widgets/befreiung/IbanFormat.h"

#include "models/befreiung/BefreiungIban.h"

namespace norvana {

QString IbanFormat::formatieren(const QString& neu)
{
    const QString gross = neu.toUpper();
    QString rein;
    rein.reserve(hoechstens);
    for (const QChar c : gross) {
        if (rein.size() >= hoechstens)
            break;
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            rein += c;
    }
    return BefreiungIban::gruppen(rein);
}

QValidator::State IbanFormat::validate(QString& eingabe, int& stelle) const
{
    eingabe = formatieren(eingabe);
    stelle = int(eingabe.size());
    return Acceptable;
}

void IbanFormat::fixup(QString& eingabe) const
{
    eingabe = formatieren(eingabe);
}

} // namespace norvana
