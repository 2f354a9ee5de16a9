#include "models/tickets/AnliegenFrage.h"
#include "models/tickets/AnliegenWerte.h"

namespace norvana {

namespace {

std::vector<AnliegenZeitArt> artenAus(const Json& wert, std::vector<AnliegenZeitArt> vorgabe)
{
    std::vector<AnliegenZeitArt> arten;
    if (wert.is_array())
        for (const Json& eintrag : wert)
            if (const auto art = anliegenZeitArtVon(eintrag))
                arten.push_back(*art);
    return arten.empty() ? vorgabe : arten;
}

} // namespace

QString AnliegenFrage::_uhr(const Json& wert)
{
    const QString t = anliegen::text(wert);
    if (t.size() >= 5 && t.at(2) == QLatin1Char(':'))
        return t.left(5);
    return {};
}

std::vector<AnliegenZeitArt> AnliegenFrage::arten(AnliegenBegleitung begleitung) const
{
    const auto it = zeitArten.find(begleitung);
    if (it == zeitArten.end())
        return {AnliegenZeitArt::sofort, AnliegenZeitArt::egal};
    return it->second;
}

AnliegenFrage AnliegenFrage::ausJson(const Json& objekt)
{
    using namespace anliegen;
    using A = AnliegenZeitArt;
    AnliegenFrage f;
    f.kategorieId = zahl(feld(objekt, "category_id"));
    f.hatFrage = jaNein(feld(objekt, "hat_frage"));
    f.offen = jaNein(feld(objekt, "offen"));
    f.darfAntworten = jaNein(feld(objekt, "darf_antworten"));
    const Json& wunsch = feld(objekt, "wunsch");
    if (wunsch.is_object())
        f.wunsch = AnliegenWunsch::ausJson(karte(wunsch));
    const Json arten = karte(feld(objekt, "zeit_arten"));
    f.zeitArten[AnliegenBegleitung::allein] =
        artenAus(feld(arten, "allein"), {A::sofort, A::egal, A::vormittag, A::nachmittag, A::fenster});
    f.zeitArten[AnliegenBegleitung::mitUns] = artenAus(feld(arten, "mit_uns"), {A::sofort, A::egal, A::fenster});
    const QString von = _uhr(feld(objekt, "fenster_von"));
    const QString bis = _uhr(feld(objekt, "fenster_bis"));
    f.fensterVon = von.isEmpty() ? QStringLiteral("14:00") : von;
    f.fensterBis = bis.isEmpty() ? QStringLiteral("17:00") : bis;
    for (const Json& eintrag : kartenListe(feld(objekt, "dienstzeit")))
        if (auto fenster = Dienstfenster::ausJson(eintrag))
            f.dienstzeit.push_back(std::move(*fenster));
    return f;
}

} // namespace norvana
