#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace norvana {

class AppLocalizations;
struct MitgliedAufgabe;

// The six form steps of an exemption application, in order.
class BefreiungSchritt
{
public:
    static const QStringList& alle();
    // 1 for "f1_person" … 6 for "f6_unterschrift"; none for any other code.
    static std::optional<int> nummer(const QString& code);
    // The step before; none for the first and for codes outside the list.
    static std::optional<QString> davor(const QString& code);
};

// The one-line status of an exemption task (cards, start card).
QString befreiungStandText(const AppLocalizations& t, const MitgliedAufgabe& aufgabe, const QString& locale);
// The weekday's full name in the language, ", " and "dd.MM.".
QString befreiungTagText(const QDate& datum, const QString& locale);
// The abbreviated weekday, a line break and "dd.MM" (the day chips).
QString befreiungTagKurz(const QDate& datum, const QString& locale);

} // namespace norvana
