#pragma once

#include "utils/Json.h"

#include <QStringList>
#include <optional>

namespace norvana {

// The member's verification record as the list endpoint sends it: the stages,
// the personal data and the accepted documents, each of its checked kind.
struct VerifizierungListe
{
    Json stufen = Json::array();       // objects only
    Json persoenlich = Json::object(); // "personal_data"; text fields text or null
    Json akzeptanzen = Json::object(); // "document_acceptances"

    // The sixteen text fields of the personal data the member edits.
    static const QStringList& textFelder();

    // The record sits under "data" or, without one, in the reply itself.
    // None when it is no object, or a part (or one of the text fields) has
    // another kind; null parts are empty.
    static std::optional<VerifizierungListe> ausJson(const Json& antwort);
};

} // namespace norvana
