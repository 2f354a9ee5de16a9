#include "l10n/Pluralregel.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <array>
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

namespace {

enum class Kategorie : unsigned char { offen, zero, one, two, few, many, other };

Kategorie alsKategorie(const QString& k)
{
    if (k == u"zero")
        return Kategorie::zero;
    if (k == u"one")
        return Kategorie::one;
    if (k == u"two")
        return Kategorie::two;
    if (k == u"few")
        return Kategorie::few;
    if (k == u"many")
        return Kategorie::many;
    return Kategorie::other;
}

// Texts ask for the same small counts all the time: ICU is asked once per
// count and language (per thread, for the language asked last).
Kategorie kategorieVon(const QString& localeName, int count)
{
    constexpr int gemerkt = 256;
    if (count < 0 || count >= gemerkt)
        return alsKategorie(Pluralregel::kategorie(localeName, count));
    thread_local QString sprache;
    thread_local std::array<Kategorie, gemerkt> kategorien{};
    if (sprache != localeName) {
        sprache = localeName;
        kategorien.fill(Kategorie::offen);
    }
    Kategorie& k = kategorien[count];
    if (k == Kategorie::offen)
        k = alsKategorie(Pluralregel::kategorie(localeName, count));
    return k;
}

} // namespace

Pluralregel::Form Pluralregel::waehle(const QString& localeName, int count, unsigned definiert)
{
    if (count == 0 && (definiert & Zero))
        return Zero;
    if (count == 1)
        return One;
    if (count == 2 && (definiert & Two))
        return Two;
    auto oder = [definiert](Form form, Form sonst) { return (definiert & form) ? form : sonst; };
    switch (kategorieVon(localeName, count)) {
    case Kategorie::zero:
        return oder(Zero, Other);
    case Kategorie::one:
        return One;
    case Kategorie::two:
        return oder(Two, oder(Few, Other));
    case Kategorie::few:
        return oder(Few, Other);
    case Kategorie::many:
        return oder(Many, Other);
    case Kategorie::offen:
    case Kategorie::other:
        break;
    }
    return Other;
}

} // namespace norvana
