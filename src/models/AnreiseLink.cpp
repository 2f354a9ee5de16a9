#include "models/AnreiseLink.h"
#include "models/TerminWerte.h"

namespace norvana {

using namespace terminwert;

namespace {

template <typename T>
QList<T> alLauter(const Json* v)
{
    QList<T> liste;
    if (!v || !v->is_array())
        return liste;
    for (const Json& e : *v)
        if (std::optional<T> r = T::ausJson(e))
            liste.append(std::move(*r));
    return liste;
}

QString alGetrimmt(const Json* v) { return anreiseText(v).value_or(QString()).trimmed(); }

} // namespace

QList<AnreiseWahl> AnreiseWahl::liste(const Json& wert)
{
    QList<AnreiseWahl> liste;
    if (!wert.is_array())
        return liste;
    for (const Json& e : wert) {
        if (!e.is_object())
            continue;
        const std::optional<QString> w = anreiseText(gegeben(e, "wert"));
        const std::optional<QString> t = anreiseText(gegeben(e, "text"));
        if (w && t)
            liste.append(AnreiseWahl{*w, *t});
    }
    return liste;
}

QList<AnreisePfeil> AnreisePfeil::liste(const Json& wert)
{
    QList<AnreisePfeil> liste;
    if (!wert.is_array())
        return liste;
    for (const Json& e : wert) {
        if (!e.is_object())
            continue;
        const std::optional<QString> t = anreiseText(gegeben(e, "text"));
        if (t)
            liste.append(AnreisePfeil{textForm(gegeben(e, "pfeil")), *t});
    }
    return liste;
}

std::optional<AnreiseWahlStand> AnreiseWahlStand::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    AnreiseWahlStand s;
    s.offen = nurWahr(gegeben(wert, "offen"));
    s.gewaehlt = anreiseText(gegeben(wert, "gewaehlt"));
    s.fest = nurWahr(gegeben(wert, "fest"));
    s.vorgewaehlt = nurWahr(gegeben(wert, "vorgewaehlt"));
    if (const Json* o = gegeben(wert, "optionen"))
        s.optionen = AnreiseWahl::liste(*o);
    (void)nurWahr(gegeben(wert, "weg_gesendet"));
    return s;
}

std::optional<AnreiseLinkFrage> AnreiseLinkFrage::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    AnreiseLinkFrage f;
    f.terminId = anreiseNummer(gegeben(wert, "termin_id"));
    if (f.terminId <= 0)
        return std::nullopt;
    f.titel = alGetrimmt(gegeben(wert, "titel"));
    f.terminDate = anreiseZeit(gegeben(wert, "termin_date"));
    f.wann = anreiseText(gegeben(wert, "wann"));
    f.ort = alGetrimmt(gegeben(wert, "ort"));
    f.kind = anreiseText(gegeben(wert, "kind"));
    f.sprache = anreiseText(gegeben(wert, "sprache")).value_or(QStringLiteral("de"));
    f.aenderbar = wahrAusserFalsch(gegeben(wert, "aenderbar"));
    f.treffen = anreiseText(gegeben(wert, "treffen"));
    if (const Json* t = gegeben(wert, "treffpunkt"))
        f.treffpunkt = AnreiseWahlStand::ausJson(*t);
    if (const Json* w = gegeben(wert, "wie"))
        f.wie = AnreiseWahlStand::ausJson(*w);
    f.texte = anreiseTexte(gegeben(wert, "texte"));
    (void)nurWahr(gegeben(wert, "begleitet"));
    return f;
}

std::optional<QString> AnreiseLinkFrage::text(const QString& key) const
{
    const auto it = texte.constFind(key);
    return it == texte.cend() ? std::nullopt : std::optional<QString>(*it);
}

std::optional<AnreiseFahrtZeile> AnreiseFahrtZeile::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const std::optional<QString> text = anreiseText(gegeben(wert, "text"));
    if (!text)
        return std::nullopt;
    AnreiseFahrtZeile z;
    z.icon = textForm(gegeben(wert, "icon"));
    z.text = *text;
    z.zeit = anreiseText(gegeben(wert, "zeit"));
    z.umsteigen = nurWahr(gegeben(wert, "umsteigen"));
    z.amZiel = nurWahr(gegeben(wert, "am_ziel"));
    z.unter = anreiseText(gegeben(wert, "unter"));
    if (const Json* s = gegeben(wert, "schritte"))
        z.schritte = AnreisePfeil::liste(*s);
    return z;
}

std::optional<AnreiseWegModell> AnreiseWegModell::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    AnreiseWegModell m;
    m.art = anreiseText(gegeben(wert, "art")).value_or(QStringLiteral("oepnv"));
    m.titel = anreiseText(gegeben(wert, "titel"));
    m.los = anreiseText(gegeben(wert, "los"));
    m.zuSpaet = anreiseText(gegeben(wert, "zu_spaet"));
    m.kopf = anreiseText(gegeben(wert, "kopf"));
    m.ziel = anreiseText(gegeben(wert, "ziel"));
    m.parken = anreiseText(gegeben(wert, "parken"));
    m.stand = anreiseText(gegeben(wert, "stand"));
    m.zeilen = alLauter<AnreiseFahrtZeile>(gegeben(wert, "zeilen"));
    if (const Json* s = gegeben(wert, "schritte"))
        m.schritte = AnreisePfeil::liste(*s);
    (void)anreiseText(gegeben(wert, "treffen"));
    return m;
}

std::optional<AnreiseLinkWeg> AnreiseLinkWeg::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    AnreiseLinkWeg w;
    w.terminId = anreiseNummer(gegeben(wert, "termin_id"));
    if (w.terminId < 1)
        return std::nullopt;
    w.sprache = anreiseText(gegeben(wert, "sprache")).value_or(QStringLiteral("de"));
    w.wann = anreiseText(gegeben(wert, "wann"));
    if (const std::optional<QString> ort = anreiseText(gegeben(wert, "ort")))
        w.ort = ort->trimmed();
    w.kind = anreiseText(gegeben(wert, "kind"));
    w.wie = anreiseText(gegeben(wert, "wie"));
    w.aenderbar = nurWahr(gegeben(wert, "aenderbar"));
    if (const Json* o = gegeben(wert, "optionen"))
        w.optionen = AnreiseWahl::liste(*o);
    w.treffen = anreiseText(gegeben(wert, "treffen"));
    if (const Json* m = gegeben(wert, "weg"))
        w.weg = AnreiseWegModell::ausJson(*m);
    w.texte = anreiseTexte(gegeben(wert, "texte"));
    (void)anreiseText(gegeben(wert, "grund"));
    return w;
}

std::optional<QString> AnreiseLinkWeg::text(const QString& key) const
{
    const auto it = texte.constFind(key);
    return it == texte.cend() ? std::nullopt : std::optional<QString>(*it);
}

std::optional<AnreiseWegHinweis> AnreiseWegHinweis::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    AnreiseWegHinweis h;
    h.terminId = anreiseNummer(gegeben(wert, "termin_id"));
    const std::optional<QString> gesendet = anreiseText(gegeben(wert, "gesendet_am"));
    if (h.terminId <= 0 || !gesendet)
        return std::nullopt;
    h.gesendetAm = *gesendet;
    h.titel = alGetrimmt(gegeben(wert, "titel"));
    h.terminDate = anreiseZeit(gegeben(wert, "termin_date"));
    h.wann = anreiseText(gegeben(wert, "wann"));
    h.titelWeg = anreiseText(gegeben(wert, "titel_weg"));
    (void)anreiseText(gegeben(wert, "wie"));
    return h;
}

AnreiseOffen AnreiseOffen::ausJson(const Json& wert)
{
    AnreiseOffen o;
    o.fragen = alLauter<AnreiseLinkFrage>(gegeben(wert, "fragen"));
    o.wege = alLauter<AnreiseWegHinweis>(gegeben(wert, "wege"));
    return o;
}

} // namespace norvana
