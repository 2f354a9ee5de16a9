#pragma once

// The profile reply that the printed-card tabs read their names and languages from.
#include "utils/Json.h"

#include <QString>

namespace norvana::test::karten {

inline const QString kProfil = QStringLiteral("/api/auth/get_profile.php");

inline Json profil()
{
    return {{"success", true},
            {"vorname", "Jan"},
            {"vorname2", "Ole"},
            {"nachname", "Müller-Lüdenscheidt"},
            {"languages", Json::array({"Deutsch", "Rumänisch", "en"})}};
}

} // namespace norvana::test::karten
