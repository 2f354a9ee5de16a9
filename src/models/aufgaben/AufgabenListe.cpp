#include "models/aufgaben/AufgabenListe.h"

#include <QSet>
#include <algorithm>

namespace norvana {

namespace {

using Leser = std::optional<MitgliedAufgabe> (*)(const Json&);

const Json& listenWert(const Json& map, const char* key)
{
    static const Json nichts;
    const Json* f = json::feld(map, key);
    return f ? *f : nichts;
}

// The tasks of one list of a reply; what is not a list holds none.
QList<MitgliedAufgabe> eintraege(const Json& wert, Leser lesen)
{
    QList<MitgliedAufgabe> aufgaben;
    if (!wert.is_array())
        return aufgaben;
    for (const Json& e : wert)
        if (auto a = lesen(e))
            aufgaben.append(std::move(*a));
    return aufgaben;
}

// A request endpoint refuses only an explicit failure, and needs its open list.
bool anfrageLesbar(const Json& antwort)
{
    return json::wahrheit(antwort, "success") != false && listenWert(antwort, "offen").is_array();
}

template <typename Pruefung>
qint64 anzahl(const QList<MitgliedAufgabe>& aufgaben, Pruefung pruefung)
{
    return std::count_if(aufgaben.cbegin(), aufgaben.cend(), pruefung);
}

std::optional<MitgliedAufgabe> aktuell(const AufgabenListe& l, const char* typ,
                                       bool (MitgliedAufgabe::*frageOffen)() const)
{
    const auto vonArt = [typ](const MitgliedAufgabe& a) { return a.typ == QLatin1String(typ); };
    std::optional<MitgliedAufgabe> erste;
    for (const MitgliedAufgabe& a : l.offen) {
        if (!vonArt(a))
            continue;
        if ((a.*frageOffen)())
            return a;
        if (!erste)
            erste = a;
    }
    if (erste)
        return erste;
    for (const MitgliedAufgabe& a : l.erledigt)
        if (vonArt(a))
            return a;
    return std::nullopt;
}

} // namespace

std::optional<AufgabenListe> AufgabenListe::ausAntwort(const Json& antwort)
{
    if (json::wahrheit(antwort, "success") != true)
        return std::nullopt;
    AufgabenListe l;
    for (MitgliedAufgabe& a : eintraege(listenWert(antwort, "offen"), &MitgliedAufgabe::ausJson))
        if (a.offen())
            l.offen.append(std::move(a));
    l.erledigt = eintraege(listenWert(antwort, "erledigt"), &MitgliedAufgabe::ausJson);
    l.zaehler = _ganz(antwort, "zaehler").value_or(l.offen.size());
    return l;
}

std::optional<AufgabenListe> AufgabenListe::ausErgoAntwort(const Json& antwort)
{
    if (!anfrageLesbar(antwort))
        return std::nullopt;
    const auto o = eintraege(listenWert(antwort, "offen"), &MitgliedAufgabe::ausErgo);
    const auto e = eintraege(listenWert(antwort, "erledigt"), &MitgliedAufgabe::ausErgo);
    AufgabenListe l;
    QSet<qint64> genommen;
    for (const MitgliedAufgabe& a : o)
        if (a.offen() || a.ergoVOffen()) {
            l.offen.append(a);
            genommen.insert(a.id);
        }
    // A done request whose consent question is still open stays in view, once.
    for (const MitgliedAufgabe& a : e) {
        if (!a.ergoVOffen()) {
            l.erledigt.append(a);
            continue;
        }
        if (!genommen.contains(a.id)) {
            l.offen.append(a);
            genommen.insert(a.id);
        }
    }
    l.zaehler = anzahl(l.offen, [](const MitgliedAufgabe& a) { return a.ergoFrageOffen(); });
    if (const auto server = _ganz(antwort, "zaehler"))
        l.zaehler = std::max(*server, l.zaehler);
    return l;
}

std::optional<AufgabenListe> AufgabenListe::ausRadAntwort(const Json& antwort)
{
    if (!anfrageLesbar(antwort))
        return std::nullopt;
    const auto o = eintraege(listenWert(antwort, "offen"), &MitgliedAufgabe::ausRad);
    const auto e = eintraege(listenWert(antwort, "erledigt"), &MitgliedAufgabe::ausRad);
    AufgabenListe l;
    for (const MitgliedAufgabe& a : o)
        if (a.radLaeuft())
            l.offen.append(a);
    for (const MitgliedAufgabe& a : e)
        (a.radUeOffen() ? l.offen : l.erledigt).append(a);
    l.zaehler = _ganz(antwort, "zaehler").value_or(
        anzahl(l.offen, [](const MitgliedAufgabe& a) { return a.radFrageOffen(); }));
    return l;
}

std::optional<AufgabenListe> AufgabenListe::ausHmAntwort(const Json& antwort)
{
    if (!anfrageLesbar(antwort))
        return std::nullopt;
    auto alle = eintraege(listenWert(antwort, "offen"), &MitgliedAufgabe::ausHm);
    alle.append(eintraege(listenWert(antwort, "erledigt"), &MitgliedAufgabe::ausHm));
    AufgabenListe l;
    for (const MitgliedAufgabe& a : alle)
        (a.hmLaeuft() ? l.offen : l.erledigt).append(a);
    l.zaehler = _ganz(antwort, "zaehler").value_or(
        anzahl(l.offen, [](const MitgliedAufgabe& a) { return a.hmFrageOffen(); }));
    return l;
}

AufgabenListe AufgabenListe::plus(const AufgabenListe& andere) const
{
    AufgabenListe l = *this;
    l.offen.append(andere.offen);
    l.erledigt.append(andere.erledigt);
    l.zaehler += andere.zaehler;
    return l;
}

std::optional<MitgliedAufgabe> AufgabenListe::vorn() const
{
    for (const MitgliedAufgabe& a : offen)
        if (a.startFenster()
            || (a.offen() && !a.istErgo() && !a.istRad() && !a.befreiungWartet()))
            return a;
    if (offen.isEmpty())
        return std::nullopt;
    return offen.first();
}

std::optional<MitgliedAufgabe> AufgabenListe::ergoAktuell() const
{
    return aktuell(*this, "ergo_praxis", &MitgliedAufgabe::ergoFrageOffen);
}

std::optional<MitgliedAufgabe> AufgabenListe::radAktuell() const
{
    return aktuell(*this, "radiologie_termin", &MitgliedAufgabe::radFrageOffen);
}

std::optional<MitgliedAufgabe> AufgabenListe::hmAktuell() const
{
    return aktuell(*this, "hm_folge", &MitgliedAufgabe::hmFrageOffen);
}

} // namespace norvana
