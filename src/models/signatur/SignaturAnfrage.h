#pragma once

#include "utils/Json.h"

#include <QList>
#include <QString>
#include <optional>

namespace norvana {

// One document the association has asked the member to sign, as listed.
struct SignaturAnfrage
{
    // None when the server sent no number: such an entry is shown, never matched.
    std::optional<qint64> id;
    // "offen", "signiert", "abgelehnt", "abgelaufen", "widerrufen" or another text.
    QString status = QStringLiteral("offen");
    QString titel;
    bool wartetAufMitunterzeichner = false;
    bool vorabGelesen = false;
    // The pages that must be read; none when reading is not enforced.
    std::optional<qint64> pdfSeiten;

    // None unless an object; keys of another type count as absent.
    static std::optional<SignaturAnfrage> ausJson(const Json& eintrag);
};

// The list reply: the requests in the server's order.
struct SignaturListe
{
    bool erfolg = false;
    std::optional<QString> meldung;
    QList<SignaturAnfrage> anfragen;

    // "success" must be true for erfolg; elements that are no object are skipped.
    static SignaturListe ausJson(const Json& antwort);
};

// The reply of a code request, a signature or a decline.
struct SignaturRueckmeldung
{
    bool erfolg = false;
    std::optional<QString> meldung;
    std::optional<QString> grund;
    std::optional<QString> gesendetAn;

    static SignaturRueckmeldung ausJson(const Json& antwort);
};

} // namespace norvana
