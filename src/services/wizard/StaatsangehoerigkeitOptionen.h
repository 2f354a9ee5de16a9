#pragma once

#include "models/wizard/StaatsangehoerigkeitEintrag.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

namespace norvana {

// One continent of the citizenship choice.
struct StaatsangehoerigkeitGruppe
{
    QString kontinent; // as the list gives it, or "Sonstige"
    QStringList namen;

    bool operator==(const StaatsangehoerigkeitGruppe&) const = default;
};

// The list by continent: "Europa", "Asien", "Afrika", "Amerika",
// "Australien/Ozeanien", "Sonstige", then other continents by character code.
// A name counts once, under the continent of its first entry; within a group
// the five common citizenships come first, then the rest by sort form.
QList<StaatsangehoerigkeitGruppe> gruppiereStaatsangehoerigkeiten(const QList<StaatsangehoerigkeitEintrag>& liste);

// The list's own spelling of a typed citizenship (compared without case and
// umlauts), else the trimmed input.
QString staatsangehoerigkeitNormalisieren(const QString& eingabe, const QList<StaatsangehoerigkeitEintrag>& liste);

// The server's citizenship list for step 1d: empty without the API client or
// when the list cannot be had (the step then keeps its free-text field).
QCoro::Task<QList<StaatsangehoerigkeitEintrag>> staatsangehoerigkeitenLaden();

// Lower case, umlauts as plain vowels, "ß" as "ss".
QString _sortierform(const QString& name);

} // namespace norvana
