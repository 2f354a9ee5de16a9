#include "services/verifizierung/VerifizierungFortschritt.h"

#include "models/account/VerifizierungListe.h"
#include "utils/verifizierung/LeseRegeln.h"
#include "services/account/MitgliedFelder.h"

namespace norvana {

namespace {

bool erledigt(const QString& status)
{
    return status == QLatin1String("ausgefuellt") || status == QLatin1String("geprueft");
}

} // namespace

VerifizierungFortschritt VerifizierungFortschritt::berechnen(const std::function<QString(int)>& statusVon,
                                                             bool stufe4Entfaellt)
{
    VerifizierungFortschritt f;
    for (int n = 1; n <= 5; ++n) {
        if (n == 4 && stufe4Entfaellt)
            continue;
        ++f.anzahlStufen;
        if (erledigt(statusVon(n)))
            ++f.anzahlErledigt;
        else if (!f.ersteOffeneStufe)
            f.ersteOffeneStufe = n;
    }
    return f;
}

QString VerifizierungFortschritt::statusAus(const Json& stufen, int n)
{
    if (!stufen.is_array())
        return QStringLiteral("offen");
    for (const Json& e : stufen) {
        if (!e.is_object())
            continue;
        // Numbers only: "3" as a text is no stage.
        const Json* nr = json::feld(e, "stufe");
        if (!nr || !nr->is_number() || nr->get<double>() != double(n))
            continue;
        const Json* status = json::feld(e, "status");
        return status && !status->is_null() ? lesen::textForm(*status) : QStringLiteral("offen");
    }
    return QStringLiteral("offen");
}

namespace {

VerifizierungFortschritt fortschrittAus(const Json& stufen, const Json& p)
{
    const bool entfaellt = istMinderjaehrigAm(lesen::text(p, "geburtsdatum"))
                           || zahlungswegEntfaellt(lesen::text(p, "finanzielle_situation"));
    return VerifizierungFortschritt::berechnen(
        [&stufen](int n) { return VerifizierungFortschritt::statusAus(stufen, n); }, entfaellt);
}

} // namespace

VerifizierungFortschritt VerifizierungFortschritt::ausJson(const Json& daten)
{
    const Json* liste = json::feld(daten, "stufen");
    const Json stufen = liste && liste->is_array() ? *liste : Json::array();
    const Json* person = json::feld(daten, "personal_data");
    const Json leer = Json::object();
    return fortschrittAus(stufen, person && person->is_object() ? *person : leer);
}

VerifizierungFortschritt VerifizierungFortschritt::aus(const VerifizierungListe& liste)
{
    return fortschrittAus(liste.stufen, liste.persoenlich);
}

} // namespace norvana
