// The readers of the member's own records: AnmeldeAntwort, AustrittAntwort,
// BeitragAntwort, Dokumente/DokumentDatei, KontoDaten, KontoProfil (with the
// range rule for its year), KontoStatus, MitgliedProfil, MitgliedschaftFortschritt,
// PersoenlicheDaten, SpeicherAntwort, VerifizierungListe, Verwarnungen,
// StaatsangehoerigkeitEintrag, WizardStufeApproval/WizardStufeStatus.
#include "FuzzEingabe.h"

#include "models/account/AnmeldeAntwort.h"
#include "models/account/AustrittAntwort.h"
#include "models/account/BeitragAntwort.h"
#include "models/account/Dokumente.h"
#include "models/account/KontoDaten.h"
#include "models/account/KontoProfil.h"
#include "models/account/KontoStatus.h"
#include "models/account/MitgliedProfil.h"
#include "models/account/MitgliedschaftFortschritt.h"
#include "models/account/PersoenlicheDaten.h"
#include "models/account/SpeicherAntwort.h"
#include "models/account/VerifizierungListe.h"
#include "models/account/Verwarnungen.h"
#include "models/wizard/StaatsangehoerigkeitEintrag.h"
#include "models/wizard/WizardStufeStatus.h"

#include <exception>

using namespace norvana;

namespace {

// A reader may refuse a record with its own error; nothing else may happen.
template <typename Leser>
void kontoLesen(Leser&& leser)
{
    try {
        (void)leser();
    } catch (const std::exception&) {
    }
}

void kontoAlle(const Json& j)
{
    kontoLesen([&] { return AnmeldeAntwort::ausJson(j); });
    kontoLesen([&] { return AustrittAntwort::ausJson(j); });
    kontoLesen([&] { return BeitragAntwort::ausJson(j); });
    kontoLesen([&] { return Dokumente::ausJson(j); });
    kontoLesen([&] { return DokumentDatei::ausJson(j); });
    kontoLesen([&] { return KontoDaten::ausJson(j); });
    kontoLesen([&] {
        const std::optional<KontoProfil> p = KontoProfil::ausJson(j);
        // The range rule: a year is one the calendar holds, or none.
        if (p && p->beitragJahr && (*p->beitragJahr < 1 || *p->beitragJahr > 9999))
            __builtin_trap();
        return p;
    });
    kontoLesen([&] { return KontoStatus::ausJson(j); });
    kontoLesen([&] { return MitgliedProfil::ausJson(j); });
    kontoLesen([&] { return MitgliedschaftFortschritt::ausJson(j); });
    kontoLesen([&] { return PersoenlicheDaten::ausJson(j); });
    kontoLesen([&] { return SpeicherAntwort::ausJson(j); });
    kontoLesen([&] { return VerifizierungListe::ausJson(j); });
    kontoLesen([&] { return Verwarnungen::ausJson(j); });
    kontoLesen([&] { return StaatsangehoerigkeitEintrag::ausJson(j); });
    kontoLesen([&] { return WizardStufeApproval::ausJson(j); });
    kontoLesen([&] { return WizardStufeStatus::ausJson(j); });
}

} // namespace

extern "C" int fuzz_kontodaten(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    const std::optional<Json> j = fuzz::alsJson(data, size);
    if (!j)
        return 0;
    kontoAlle(*j);
    // Records usually arrive inside a reply object or a list.
    if (j->is_object())
        for (const auto& [schluessel, wert] : j->items())
            kontoAlle(wert);
    else if (j->is_array())
        for (const Json& wert : *j)
            kontoAlle(wert);
    return 0;
}
