#pragma once

#include "models/anfrage/Anfrageart.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "utils/Json.h"

#include <QString>

#include <optional>

namespace norvana {

// A request endpoint's reply to an answer, a get or a revocation: whether the
// server took it, and the task it carries.
struct AnfrageAntwort
{
    enum class Stand {
        angenommen, // "success" is not false
        veraltet,   // the step was answered already or the server is at another one
        abgelehnt,  // any other "no", the failure of the call included
    };

    Stand stand = Stand::abgelehnt;
    // None when the reply carries no task of the kind.
    std::optional<MitgliedAufgabe> aufgabe;
    // The server's error word beside a "no" (text form, trimmed), and the
    // size limit in megabytes an upload reply names.
    std::optional<QString> fehler;
    std::optional<qint64> mb;

    bool genommen() const { return stand != Stand::abgelehnt; }

    // None unless the reply is an object.
    static std::optional<AnfrageAntwort> ausJson(const Json& antwort, Anfrageart art);
};

} // namespace norvana
