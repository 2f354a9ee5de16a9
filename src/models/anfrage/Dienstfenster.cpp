#include "models/anfrage/Dienstfenster.h"
#include "models/tickets/AnliegenWerte.h"

namespace norvana {

QString Dienstfenster::_uhr(const Json& wert)
{
    const QString t = anliegen::text(wert);
    if (t.size() >= 5 && t.at(2) == QLatin1Char(':'))
        return t.left(5);
    if (t == QLatin1String("null"))
        return {};
    return t;
}

std::optional<Dienstfenster> Dienstfenster::ausJson(const Json& objekt)
{
    Dienstfenster f;
    const qint64 tag = anliegen::zahl(anliegen::feld(objekt, "wochentag"));
    if (tag < 1 || tag > 7)
        return std::nullopt;
    f.wochentag = static_cast<int>(tag);
    f.von = _uhr(anliegen::feld(objekt, "von"));
    f.bis = _uhr(anliegen::feld(objekt, "bis"));
    if (f.von.isEmpty() || f.bis.isEmpty())
        return std::nullopt;
    f.nurMitBegleitung = anliegen::jaNein(anliegen::feld(objekt, "nur_mit_begleitung"));
    return f;
}

} // namespace norvana
