#pragma once

#include "utils/Json.h"

#include <QMetaType>
#include <QString>
#include <optional>

namespace norvana {

// What the local check makes of a typed IBAN.
enum class IbanStand {
    leer,           // nothing typed
    unvollstaendig, // could still become valid by typing more
    falsch,         // cannot become valid, or the check digits fail
    richtig,        // complete, and the check digits pass
};

// The IBAN helpers of the account step; each first normalises its input.
struct BefreiungIban
{
    // Without whitespace, "-" and "."; in capitals.
    static QString normal(const QString& text);
    // The country's IBAN length; none below 2 characters or for a country without an entry.
    static std::optional<int> laenge(const QString& text);
    // At least two characters, and the country is not Germany.
    static bool ausland(const QString& text);
    static IbanStand pruefen(const QString& text);
    // ISO 13616 modulo 97.
    static bool pruefziffer(const QString& text);
    // Groups of four, separated by one blank.
    static QString gruppen(const QString& text);
};

// The server's answer about one IBAN.
struct BefreiungIbanAuskunft
{
    bool gueltig = false;
    std::optional<QString> bankName;
    std::optional<QString> bic;
    // "ausland_ohne_bankliste", "bank_geloescht" or another note.
    std::optional<QString> hinweis;

    // None when the check failed or said nothing about validity.
    static std::optional<BefreiungIbanAuskunft> ausAntwort(const Json& antwort);
    static std::optional<BefreiungIbanAuskunft> ausJson(const Json& antwort) { return ausAntwort(antwort); }
    // Valid, but the server knows no bank for it.
    bool bankNameNoetig() const;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::IbanStand)
