#include "l10n/Pluralregel.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <mutex>

namespace norvana {

QString Pluralregel::kategorie(const QString& localeName, int count)
{
    static std::mutex sperre;
    static std::map<QString, std::unique_ptr<icu::PluralRules>> regeln;
    std::lock_guard lock(sperre);
    auto [it, neu] = regeln.try_emplace(localeName);
    if (neu) {
        UErrorCode status = U_ZERO_ERROR;
        it->second.reset(icu::PluralRules::forLocale(icu::Locale(localeName.toLatin1().constData()), status));
        if (U_FAILURE(status))
            it->second.reset();
    }
    if (!it->second)
        return QStringLiteral("other");
    const icu::UnicodeString k = it->second->select(static_cast<int32_t>(count));
    return QString(reinterpret_cast<const QChar*>(k.getBuffer()), k.length());
}

Pluralregel::Form Pluralregel::waehle(const QString& localeName, int count, unsigned definiert)
{
    if (count == 0 && (definiert & Zero))
        return Zero;
    if (count == 1)
        return One;
    if (count == 2 && (definiert & Two))
        return Two;
    auto oder = [definiert](Form form, Form sonst) { return (definiert & form) ? form : sonst; };
    const QString k = kategorie(localeName, count);
    if (k == u"zero")
        return oder(Zero, Other);
    if (k == u"one")
        return One;
    if (k == u"two")
        return oder(Two, oder(Few, Other));
    if (k == u"few")
        return oder(Few, Other);
    if (k == u"many")
        return oder(Many, Other);
    return Other;
}

} // namespace norvana
