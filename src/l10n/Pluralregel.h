#pragma once

#include <QString>

namespace norvana {

// Which form a plural message shows for a count.
class Pluralregel
{
public:
    enum Form : unsigned { Zero = 1, One = 2, Two = 4, Few = 8, Many = 16, Other = 32 };

    // In this order: 0 with a zero form -> zero; 1 -> one; 2 with a two form ->
    // two; else the CLDR category of the count for the language, a missing two
    // falling back to few, any missing form to other.
    static Form waehle(const QString& localeName, int count, unsigned definiert);
    // CLDR cardinal category ("zero" ... "other") of a whole count, from ICU.
    static QString kategorie(const QString& localeName, int count);
};

} // namespace norvana
