#pragma once

#include "utils/Json.h"

#include <QMetaType>
#include <QString>
#include <optional>

namespace norvana {

// Mode of travel with its wire number and word.
class AnreiseArt
{
public:
    // auto_: "auto" is a C++ keyword; its wire word is "auto".
    enum Wert { oepnv, fuss, auto_ };

    constexpr AnreiseArt(Wert wert) : m_wert(wert) {}
    constexpr Wert wert() const { return m_wert; }
    constexpr operator Wert() const { return m_wert; }

    int nummer() const;
    QString art() const;

    // Exactly "oepnv", "fuss" or "auto".
    static std::optional<AnreiseArt> ausWort(const QString& wort);
    // A JSON number equal to 1, 2 or 3; none for anything else (a text "2" included).
    static std::optional<AnreiseArt> ausNummer(const Json* wert);

private:
    Wert m_wert;
};

// Why no route could be computed.
enum class AnreiseFehler { startUnbekannt, zielUnbekannt, keinWeg, fahrplanAus, keineFahrt, sonst };

// The server's "grund" word; anything else (a non-text included) is sonst.
AnreiseFehler anreiseFehler(const Json* wert);

} // namespace norvana

Q_DECLARE_METATYPE(norvana::AnreiseFehler)
