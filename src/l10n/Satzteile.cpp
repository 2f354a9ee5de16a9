#include "l10n/Satzteile.h"

#include "l10n/Sprachcode.h"
#include "utils/Textrichtung.h"

namespace norvana::l10n {

QString isoliert(const QString& wert)
{
    bool zahlOderAdresse = false;
    for (const QChar c : wert) {
        switch (c.direction()) {
        // Right-to-left words find their place without help; a given isolate stays one.
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirFSI:
        case QChar::DirLRI:
        case QChar::DirRLI:
            return wert;
        default:
            break;
        }
        zahlOderAdresse = zahlOderAdresse || c.isDigit() || c == u'@';
    }
    if (!zahlOderAdresse)
        return wert;
    QString text;
    text.reserve(wert.size() + 2);
    text += QChar(textrichtung::fsi);
    text += wert;
    text += QChar(textrichtung::pdi);
    return text;
}

QString komma(const QString& localeName)
{
    return Sprachcode::sprache(localeName) == u"ar" ? QStringLiteral("، ") : QStringLiteral(", ");
}

} // namespace norvana::l10n
