#include "models/termine/AnreiseLink.h"
#include "models/termine/TerminWerte.h"

namespace norvana {

namespace tw = terminwert;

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

QString alGetrimmt(const Json* v) { return tw::anreiseText(v).value_or(QString()).trimmed(); }

} // namespace

QList<AnreiseWahl> AnreiseWahl::liste(const Json& wert)
{
    QList<AnreiseWahl> liste;
    if (!wert.is_array())
        return liste;
    for (const Json& e : wert) {
        if (!e.is_object())
            continue;
        const std::optional<QString> w = tw::anreiseText(tw::gegeben(e, "wert"));
        const std::optional<QString> t = tw::anreiseText(tw::gegeben(e, "text"));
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
        const std::optional<QString> t = tw::anreiseText(tw::gegeben(e, "text"));
        if (t)
            liste.append(AnreisePfeil{tw::textForm(tw::gegeben(e, "pfeil")), *t});
    }
    return liste;
}

std::optional<AnreiseWahlStand> AnreiseWahlStand::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    AnreiseWahlStand s;
    s.offen = tw::nurWahr(tw::gegeben(wert, "offen"));
    s.gewaehlt = tw::anreiseText(tw::gegeben(wert, "gewaehlt"));
    s.fest = tw::nurWahr(tw::gegeben(wert, "fest"));
    s.vorgewaehlt = tw::nurWahr(tw::gegeben(wert, "vorgewaehlt"));
    if (const Json* o = tw::gegeben(wert, "optionen"))
        s.optionen = AnreiseWahl::liste(*o);
    (void)tw::nurWahr(tw::gegeben(wert, "weg_gesendet"));
    return s;
}

std::optional<AnreiseLinkFrage> AnreiseLinkFrage::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    AnreiseLinkFrage f;
    f.terminId = tw::anreiseNummer(tw::gegeben(wert, "termin_id"));
    if (f.terminId <= 0)
        return std::nullopt;
    f.titel = alGetrimmt(tw::gegeben(wert, "titel"));
    f.terminDate = tw::anreiseZeit(tw::gegeben(wert, "termin_date"));
    f.wann = tw::anreiseText(tw::gegeben(wert, "wann"));
    f.ort = alGetrimmt(tw::gegeben(wert, "ort"));
    f.kind = tw::anreiseText(tw::gegeben(wert, "kind"));
    f.sprache = tw::anreiseText(tw::gegeben(wert, "sprache")).value_or(QStringLiteral("de"));
    f.aenderbar = tw::wahrAusserFalsch(tw::gegeben(wert, "aenderbar"));
    f.treffen = tw::anreiseText(tw::gegeben(wert, "treffen"));
    if (const Json* t = tw::gegeben(wert, "treffpunkt"))
        f.treffpunkt = AnreiseWahlStand::ausJson(*t);
    if (const Json* w = tw::gegeben(wert, "wie"))
        f.wie = AnreiseWahlStand::ausJson(*w);
    f.texte = tw::anreiseTexte(tw::gegeben(wert, "texte"));
    (void)tw::nurWahr(tw::gegeben(wert, "begleitet"));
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
    const std::optional<QString> text = tw::anreiseText(tw::gegeben(wert, "text"));
    if (!text)
        return std::nullopt;
    AnreiseFahrtZeile z;
    z.icon = tw::textForm(tw::gegeben(wert, "icon"));
    z.text = *text;
    z.zeit = tw::anreiseText(tw::gegeben(wert, "zeit"));
    z.umsteigen = tw::nurWahr(tw::gegeben(wert, "umsteigen"));
    z.amZiel = tw::nurWahr(tw::gegeben(wert, "am_ziel"));
    z.unter = tw::anreiseText(tw::gegeben(wert, "unter"));
    if (const Json* s = tw::gegeben(wert, "schritte"))
        z.schritte = AnreisePfeil::liste(*s);
    return z;
}

std::optional<AnreiseWegModell> AnreiseWegModell::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    AnreiseWegModell m;
    m.art = tw::anreiseText(tw::gegeben(wert, "art")).value_or(QStringLiteral("oepnv"));
    m.titel = tw::anreiseText(tw::gegeben(wert, "titel"));
    m.los = tw::anreiseText(tw::gegeben(wert, "los"));
    m.zuSpaet = tw::anreiseText(tw::gegeben(wert, "zu_spaet"));
    m.kopf = tw::anreiseText(tw::gegeben(wert, "kopf"));
    m.ziel = tw::anreiseText(tw::gegeben(wert, "ziel"));
    m.parken = tw::anreiseText(tw::gegeben(wert, "parken"));
    m.stand = tw::anreiseText(tw::gegeben(wert, "stand"));
    m.zeilen = alLauter<AnreiseFahrtZeile>(tw::gegeben(wert, "zeilen"));
    if (const Json* s = tw::gegeben(wert, "schritte"))
        m.schritte = AnreisePfeil::liste(*s);
    (void)tw::anreiseText(tw::gegeben(wert, "treffen"));
    return m;
}

std::optional<AnreiseLinkWeg> AnreiseLinkWeg::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    AnreiseLinkWeg w;
    w.terminId = tw::anreiseNummer(tw::gegeben(wert, "termin_id"));
    if (w.terminId < 1)
        return std::nullopt;
    w.sprache = tw::anreiseText(tw::gegeben(wert, "sprache")).value_or(QStringLiteral("de"));
    w.wann = tw::anreiseText(tw::gegeben(wert, "wann"));
    if (const std::optional<QString> ort = tw::anreiseText(tw::gegeben(wert, "ort")))
        w.ort = ort->trimmed();
    w.kind = tw::anreiseText(tw::gegeben(wert, "kind"));
    w.wie = tw::anreiseText(tw::gegeben(wert, "wie"));
    w.aenderbar = tw::nurWahr(tw::gegeben(wert, "aenderbar"));
    if (const Json* o = tw::gegeben(wert, "optionen"))
        w.optionen = AnreiseWahl::liste(*o);
    w.treffen = tw::anreiseText(tw::gegeben(wert, "treffen"));
    if (const Json* m = tw::gegeben(wert, "weg"))
        w.weg = AnreiseWegModell::ausJson(*m);
    w.texte = tw::anreiseTexte(tw::gegeben(wert, "texte"));
    (void)tw::anreiseText(tw::gegeben(wert, "grund"));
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
    h.terminId = tw::anreiseNummer(tw::gegeben(wert, "termin_id"));
    const std::optional<QString> gesendet = tw::anreiseText(tw::gegeben(wert, "gesendet_am"));
    if (h.terminId <= 0 || !gesendet)
        return std::nullopt;
    h.gesendetAm = *gesendet;
    h.titel = alGetrimmt(tw::gegeben(wert, "titel"));
    h.terminDate = tw::anreiseZeit(tw::gegeben(wert, "termin_date"));
    h.wann = tw::anreiseText(tw::gegeben(wert, "wann"));
    h.titelWeg = tw::anreiseText(tw::gegeben(wert, "titel_weg"));
    (void)tw::anreiseText(tw::gegeben(wert, "wie"));
    return h;
}

AnreiseOffen AnreiseOffen::ausJson(const Json& wert)
{
    AnreiseOffen o;
    o.fragen = alLauter<AnreiseLinkFrage>(tw::gegeben(wert, "fragen"));
    o.wege = alLauter<AnreiseWegHinweis>(tw::gegeben(wert, "wege"));
    return o;
}

} // namespace norvana
