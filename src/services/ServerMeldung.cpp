#include "services/ServerMeldung.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "utils/FehlerText.h"

namespace norvana {

namespace {
// Enough for any real message in the log, bounded for a hostile one.
constexpr int kLogMaxZeichen = 20000;
} // namespace

QString serverMeldungKuerzen(const QString& text)
{
    if (text.size() <= serverMeldungMaxZeichen)
        return text;
    const QString ende = QStringLiteral(" …");
    qsizetype n = serverMeldungMaxZeichen - ende.size();
    // Never split a surrogate pair.
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n).trimmed() + ende;
}

QString serverMeldungZeigen(const QString& text, const QString& tag)
{
    const QString kurz = serverMeldungKuerzen(text);
    if (kurz.size() != text.size())
        Dienste::hole<LoggerService>().info(tag, QStringLiteral("Server message (%1 characters): ").arg(text.size())
                                                     + fehlerSaeubern(text, kLogMaxZeichen));
    return kurz;
}

} // namespace norvana
