#include "l10n/Sprachcode.h"
#include "l10n/AppLocalizationsSprachen.h"

namespace norvana {

namespace {

// Deprecated two-letter language subtags and their preferred values (IANA
// Language Subtag Registry). The registry's three-letter replacements all lead
// to languages without a catalogue, so they would change nothing here.
struct Ersatz
{
    const char* alt;
    const char* neu;
};
constexpr Ersatz kVeraltet[] = {{"in", "id"}, {"iw", "he"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"}};

} // namespace

QString Sprachcode::sprache(const QString& locale)
{
    QString code;
    for (QChar c : locale.trimmed()) {
        if (c == u'-' || c == u'_' || c == u'.' || c == u'@')
            break;
        // Subtags are case-insensitive; the canonical language form is lower case.
        code.append(c.unicode() < 0x80 ? c.toLower() : c);
    }
    for (const auto& e : kVeraltet)
        if (code == QLatin1String(e.alt))
            return QString::fromLatin1(e.neu);
    return code;
}

const QStringList& Sprachcode::unterstuetzt()
{
    static const QStringList codes = [] {
        QStringList c;
        for (const auto& s : l10n::sprachklassen)
            c.append(QLatin1String(s.code));
        return c;
    }();
    return codes;
}

bool Sprachcode::istUnterstuetzt(const QString& locale)
{
    return unterstuetzt().contains(sprache(locale));
}

QString Sprachcode::fehlerText(const QString& locale)
{
    return QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"") + locale
           + QStringLiteral("\". This is likely an issue with the tool that generated the localizations. "
                            "Please report it with a reproducible sample and the generator configuration "
                            "that was used.");
}

} // namespace norvana
