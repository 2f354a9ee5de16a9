#pragma once

#include <QHash>
#include <QString>

namespace norvana {

// A contact-confirmation code that arrived by a link: the channel ("email" or
// "telefon") and exactly six digits.
struct KontaktCodeAusLink
{
    QString kanal;
    QString code;

    bool operator==(const KontaktCodeAusLink&) const = default;
    // "KontaktCodeAusLink(email)": the channel alone, so that no log shows the code.
    QString text() const { return QStringLiteral("KontaktCodeAusLink(") + kanal + QLatin1Char(')'); }
};

inline size_t qHash(const KontaktCodeAusLink& k, size_t seed = 0) noexcept
{
    return qHashMulti(seed, k.kanal, k.code);
}

} // namespace norvana
