#include "utils/wizard/EuEeaCitizenship.h"

#include <QSet>

namespace norvana {

const QStringList& euEeaAdjektive()
{
    static const QStringList liste = [] {
        const char* const namen[] = {
            "österreichisch",
            "osterreichisch",
            "austrian",
            "belgisch",
            "belgian",
            "bulgarisch",
            "bulgarian",
            "kroatisch",
            "croatian",
            "zyprisch",
            "cypriot",
            "tschechisch",
            "czech",
            "dänisch",
            "danisch",
            "danish",
            "estnisch",
            "estonian",
            "finnisch",
            "finnish",
            "französisch",
            "franzosisch",
            "french",
            "griechisch",
            "greek",
            "ungarisch",
            "hungarian",
            "irisch",
            "irish",
            "italienisch",
            "italian",
            "lettisch",
            "latvian",
            "litauisch",
            "lithuanian",
            "luxemburgisch",
            "luxembourgish",
            "maltesisch",
            "maltese",
            "niederländisch",
            "niederlandisch",
            "dutch",
            "polnisch",
            "polish",
            "portugiesisch",
            "portuguese",
            "rumänisch",
            "rumanisch",
            "romanian",
            "slowakisch",
            "slovak",
            "slowenisch",
            "slovenian",
            "spanisch",
            "spanish",
            "schwedisch",
            "swedish",
            "isländisch",
            "islandisch",
            "icelandic",
            "liechtensteinisch",
            "norwegisch",
            "norwegian",
            "schweizerisch",
            "swiss",
        };
        QStringList l;
        for (const char* n : namen)
            l << QString::fromUtf8(n);
        return l;
    }();
    return liste;
}

CitizenshipBucket citizenshipBucket(const QString& staatsangehoerigkeit)
{
    static const QSet<QString> eu(euEeaAdjektive().cbegin(), euEeaAdjektive().cend());
    const QString t = staatsangehoerigkeit.trimmed().toLower();
    if (t.isEmpty())
        return CitizenshipBucket::none;
    if (t == QLatin1String("deutsch") || t == QLatin1String("german"))
        return CitizenshipBucket::german;
    if (eu.contains(t))
        return CitizenshipBucket::euEea;
    return CitizenshipBucket::thirdCountry;
}

namespace {

const QString _deutsch = QStringLiteral("deutsch");
const QString _doppelt = QStringLiteral("doppelt_de");
const QString _frei = QStringLiteral("eu_eea_freizuegigkeit");

} // namespace

std::optional<QString> aufenthaltNachWechsel(CitizenshipBucket bucket, const std::optional<QString>& schluessel)
{
    switch (bucket) {
    case CitizenshipBucket::german:
        return schluessel == _doppelt ? schluessel : std::optional(_deutsch);
    case CitizenshipBucket::euEea:
        return _frei;
    case CitizenshipBucket::thirdCountry:
        if (schluessel == _deutsch || schluessel == _doppelt || schluessel == _frei)
            return std::nullopt;
        return schluessel;
    case CitizenshipBucket::none:
        break;
    }
    return schluessel;
}

QString aufenthaltZumSenden(CitizenshipBucket bucket, const std::optional<QString>& schluessel)
{
    switch (bucket) {
    case CitizenshipBucket::none:
        return {};
    case CitizenshipBucket::german:
        return schluessel == _deutsch || schluessel == _doppelt ? *schluessel : _deutsch;
    case CitizenshipBucket::euEea:
        return _frei;
    case CitizenshipBucket::thirdCountry:
        return schluessel.value_or(QString());
    }
    return {};
}

} // namespace norvana
