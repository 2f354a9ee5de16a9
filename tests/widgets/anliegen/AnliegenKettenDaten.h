#pragma once

// The chain and question replies the concern widget tests play on the local server.
#include "utils/Json.h"

#include <QString>

namespace norvana::test::anliegen {

inline const QString kKette = QStringLiteral("/api/anliegen/schritte.php");
inline const QString kFrage = QStringLiteral("/api/anliegen/frage.php");

inline Json schritt(int nr, const char* key, bool erreicht, bool zeitBekannt, const char* farbe = "#1565C0")
{
    Json s{{"nr", nr},       {"schluessel", key},         {"titel", key},  {"farbe", farbe},
           {"wer", "stelle"}, {"erreicht", erreicht}, {"zeit_bekannt", zeitBekannt}};
    s["erreicht_am"] = erreicht && zeitBekannt ? Json("2026-03-04T09:05:00") : Json(nullptr);
    return s;
}

// Three steps; jetzt 0 means all done.
inline Json kette(int jetzt, const char* werJetzt = "wir")
{
    return Json{{"success", true},
                {"ticket_id", 5},
                {"category_id", 2},
                {"status", "in_progress"},
                {"jetzt", jetzt},
                {"wer_jetzt", werJetzt},
                {"naechstes_fenster", "2026-03-09T09:00:00"},
                {"schritte",
                 Json::array({schritt(1, "gesehen", true, true), schritt(2, "stelle_kontaktiert", true, false),
                              schritt(3, "termin_steht", jetzt == 0, jetzt == 0, "#2E7D32")})},
                {"dienstzeit", Json::array({{{"wochentag", 1}, {"von", "09:00"}, {"bis", "12:00"}}})}};
}

} // namespace norvana::test::anliegen
