#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace norvana {

// Which residence statuses a citizenship allows; the order is part of the
// type (the origin step tells the buckets apart by it).
enum class CitizenshipBucket {
    none,         // nothing entered
    german,       // German citizen
    euEea,        // EU, EEA or Swiss: free movement
    thirdCountry, // anything else, also several citizenships in one text
};

// The 65 adjectives of the EU, EEA and Swiss citizenships (German with and
// without umlauts, English), lower case.
const QStringList& euEeaAdjektive();

CitizenshipBucket citizenshipBucket(const QString& staatsangehoerigkeit);

// The residence key after the citizenship changed to one of that bucket.
std::optional<QString> aufenthaltNachWechsel(CitizenshipBucket bucket, const std::optional<QString>& schluessel);
// The residence key that is saved with a citizenship of that bucket.
QString aufenthaltZumSenden(CitizenshipBucket bucket, const std::optional<QString>& schluessel);

} // namespace norvana
