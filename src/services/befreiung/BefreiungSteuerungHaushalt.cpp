// The exemption controller's household and incomes steps and the objection to a reckoning;
// the other steps are in BefreiungSteuerung.cpp.
#include "services/befreiung/BefreiungSteuerung.h"

#include "l10n/AppLocalizations.h"
#include "models/befreiung/BefreiungBetrag.h"
#include "models/befreiung/BefreiungSchritt.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiBefreiung.h"
#include "services/befreiung/BefreiungFelder.h"
#include "services/aufgaben/FotoFehler.h"
#include "utils/FotoAblage.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QImage>

#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

namespace norvana {

// ---- household -----------------------------------------------------------------------------------

int BefreiungSteuerung::kinderPlatz() const
{
    const BefreiungAntrag* antrag = b();
    if (antrag && antrag->formular && antrag->formular->maxKinder)
        return int(std::clamp<qint64>(*antrag->formular->maxKinder, 0, 1000));
    return 7;
}

int BefreiungSteuerung::partnerPlatz() const
{
    const BefreiungAntrag* antrag = b();
    if (antrag && antrag->formular && antrag->formular->maxPartner)
        return int(std::clamp<qint64>(*antrag->formular->maxPartner, 0, 1000));
    return 1;
}

namespace {

// The partner message names the form's actual room.
QString befrPartnerGrenzeText(const AppLocalizations& t, int platz)
{
    if (platz <= 0)
        return t.befrC4KeinPartner();
    if (platz == 1)
        return t.befrC4PartnerGrenze();
    return t.befrC4PartnerGrenzeMax(QString::number(platz));
}

} // namespace

std::optional<QString> BefreiungSteuerung::c4Grenze(const QStringList& rollen) const
{
    const int kinder = int(rollen.count(QStringLiteral("kind")));
    const int partner = int(rollen.count(QStringLiteral("partner")));
    if (kinder > kinderPlatz())
        return texte().befrC4KinderGrenze(QString::number(kinderPlatz()));
    if (partner > partnerPlatz())
        return befrPartnerGrenzeText(texte(), partnerPlatz());
    return std::nullopt;
}

std::optional<QString> BefreiungSteuerung::c4FehlerText(const AppLocalizations& t, const QString& code,
                                                        const std::optional<QString>& max) const
{
    if (code == QLatin1String("zu_viele_kinder"))
        return t.befrC4KinderGrenze(max.value_or(QString::number(kinderPlatz())));
    if (code == QLatin1String("zu_viele_partner"))
        return befrPartnerGrenzeText(t, partnerPlatz());
    return std::nullopt;
}

void BefreiungSteuerung::c4Starten(const QList<BefreiungHaushaltPerson>& personen)
{
    m_c4Bearbeiten = true;
    emit haushaltGestartet(personen);
    melden();
}

namespace {

QStringList befrRollen(const QList<BefreiungHaushaltPerson>& personen)
{
    QStringList r;
    for (const BefreiungHaushaltPerson& p : personen)
        r << p.rolle;
    return r;
}

} // namespace

BefreiungSteuerung::FehlerText BefreiungSteuerung::c4Regel() const
{
    return [this](const AppLocalizations& t, ApiFehlerArt, const QString& code) { return c4FehlerText(t, code); };
}

void BefreiungSteuerung::c4GrenzeNennen(const Ergebnis& e)
{
    // The room the server names is the one to tell.
    if (!e.antwort || !e.antwort->max)
        return;
    if (const std::optional<QString> text = c4FehlerText(texte(), e.fehler, e.antwort->max)) {
        m_v->fehlerVormerken(text);
        melden();
    }
}

QCoro::Task<bool> BefreiungSteuerung::c4Senden(QList<BefreiungHaushaltPerson> personen)
{
    for (const BefreiungHaushaltPerson& p : std::as_const(personen)) {
        if (!p.vollstaendig()) {
            setFehlerAnzeige(texte().befrC4Unvollstaendig());
            co_return false;
        }
    }
    if (const std::optional<QString> grenze = c4Grenze(befrRollen(personen))) {
        setFehlerAnzeige(grenze);
        co_return false;
    }
    BefreiungHaushalt h;
    h.allein = false;
    h.personen = personen;
    ApiBefreiung* api = &m_v->befreiungApi();
    const qint64 id = m_v->aufgabe().id;
    const Json daten = h.toJson();
    Aufruf aufruf = [api, id, daten]() { return api->schritt(id, QStringLiteral("f4_haushalt"), daten); };
    QPointer<BefreiungSteuerung> self(this);
    auto t = m_v->senden(std::move(aufruf), c4Regel());
    const Ergebnis e = co_await t;
    if (self && !e.ok)
        c4GrenzeNennen(e);
    co_return e.ok;
}

QCoro::Task<bool> BefreiungSteuerung::c4Allein()
{
    auto t = formularJson(QStringLiteral("f4_haushalt"), Json{{"allein", true}});
    const bool ok = co_await t;
    co_return ok;
}

QCoro::Task<bool> BefreiungSteuerung::c4WieVorjahr()
{
    QPointer<BefreiungSteuerung> self(this);
    const BefreiungAntrag* antrag = b();
    if (!antrag || !antrag->vorbelegt.haushaltVorjahr)
        co_return false;
    const BefreiungHaushalt h = *antrag->vorbelegt.haushaltVorjahr;
    if (const std::optional<QString> grenze = c4Grenze(befrRollen(h.personen))) {
        m_v->fehlerVormerken(grenze);
        c4Starten(h.personen);
        co_return false;
    }
    ApiBefreiung* api = &m_v->befreiungApi();
    const qint64 id = m_v->aufgabe().id;
    const Json daten = h.toJson();
    Aufruf aufruf = [api, id, daten]() { return api->schritt(id, QStringLiteral("f4_haushalt"), daten); };
    auto t = m_v->senden(std::move(aufruf), c4Regel());
    const Ergebnis e = co_await t;
    if (!self)
        co_return false;
    // A refusal for the form's room opens the list, so that it can be shortened.
    if (!e.ok && c4FehlerText(texte(), e.fehler)) {
        c4Starten(h.personen);
        c4GrenzeNennen(e);
    }
    co_return e.ok;
}

// ---- incomes ----------------------------------------------------------------------------------

namespace {

// Persons match by name and birth date, never by identity.
QString befrWer(const BefreiungHaushaltPerson& p)
{
    QString k = p.vorname.trimmed().toLower() + QLatin1Char('|') + p.nachname.trimmed().toLower();
    if (p.geburtsdatum)
        k += QLatin1Char('|') + befreiungIsoDatum(*p.geburtsdatum);
    return k;
}

} // namespace

QList<std::pair<int, BefreiungHaushaltPerson>> BefreiungSteuerung::c5Personen() const
{
    QList<std::pair<int, BefreiungHaushaltPerson>> r;
    const BefreiungAntrag* antrag = b();
    if (!antrag)
        return r;
    const std::optional<Json> haushalt = antrag->antwort(QStringLiteral("f4_haushalt"));
    if (!haushalt)
        return r;
    if (const Json& personen = befrFeld(*haushalt, "personen"); personen.is_array()) {
        int stelle = 0;
        for (const Json& p : personen) {
            if (std::optional<BefreiungHaushaltPerson> wer = BefreiungHaushaltPerson::ausJson(p))
                r.append({stelle, *wer});
            ++stelle;
        }
    }
    return r;
}

std::optional<BefreiungPersonStelle> BefreiungSteuerung::c5Person(int stelle) const
{
    for (const auto& [s, p] : c5Personen())
        if (s == stelle)
            return BefreiungPersonStelle{s, befrWer(p)};
    return std::nullopt;
}

bool BefreiungSteuerung::c5PersonGilt(const BefreiungPersonStelle& p) const
{
    return c5Person(p.stelle) == p;
}

QList<std::pair<int, BefreiungAndereEinnahme>> BefreiungSteuerung::haushaltVorjahr() const
{
    QList<std::pair<int, BefreiungAndereEinnahme>> r;
    const BefreiungAntrag* antrag = b();
    if (!antrag || !antrag->vorbelegt.haushaltVorjahr)
        return r;
    QHash<QString, int> stellen;
    for (const auto& [stelle, p] : c5Personen())
        stellen.insert(befrWer(p), stelle);
    for (const auto& [p, e] : antrag->vorbelegt.haushaltVorjahr->einnahmen) {
        const auto it = stellen.constFind(befrWer(p));
        if (it != stellen.cend())
            r.append({*it, e});
    }
    return r;
}

void BefreiungSteuerung::setVorjahrBeantwortet(bool an)
{
    m_vorjahrBeantwortet = an;
    m_v->fehlerLoeschen();
    melden();
}

QCoro::Task<bool> BefreiungSteuerung::c5Senden(QList<BefreiungAndereZeile> selbst, QList<BefreiungAndereZeile> haushalt)
{
    const AppLocalizations& t = texte();
    auto halt = [this](QString text) {
        setFehlerAnzeige(std::move(text));
        return false;
    };
    if (!m_andereSelbst)
        co_return halt(t.befrC5AndereFehlt());
    const QList<std::pair<int, BefreiungHaushaltPerson>> personen = c5Personen();
    const std::optional<bool> q = personen.isEmpty() ? std::optional<bool>(false) : m_andereHaushalt;
    if (!q)
        co_return halt(t.befrC5HaushaltFehlt());
    // A row keeps the position it was given, so persons of the same name never swap incomes;
    // it counts only while that person still stands there.
    QHash<int, QString> stellen;
    for (const auto& [stelle, p] : personen)
        stellen.insert(stelle, befrWer(p));

    QList<BefreiungAndereEinnahme> r;
    auto lesen = [&](const QList<BefreiungAndereZeile>& zeilen, bool mitPerson) -> std::optional<QString> {
        for (const BefreiungAndereZeile& z : zeilen) {
            if (!z.art || z.art->isEmpty())
                return t.befrBitteAusfuellen();
            std::optional<int> stelle;
            if (mitPerson && z.person) {
                const auto it = stellen.constFind(z.person->stelle);
                if (it != stellen.cend() && *it == z.person->wer)
                    stelle = z.person->stelle;
            }
            if (mitPerson && !stelle)
                return t.befrBitteAusfuellen();
            std::optional<qint64> cent;
            if (!z.weissNicht) {
                cent = befreiungBetragCent(z.betrag);
                if (!cent)
                    return t.befrC5BetragFehlt();
            }
            BefreiungAndereEinnahme e;
            e.art = *z.art;
            e.text = z.text;
            e.betragJahrCent = cent;
            e.person = stelle;
            r << e;
        }
        return std::nullopt;
    };
    std::optional<QString> fehler;
    if (*m_andereSelbst)
        fehler = lesen(selbst, false);
    if (!fehler && *q)
        fehler = lesen(haushalt, true);
    if (fehler)
        co_return halt(*fehler);
    auto mit = [&r](bool person) {
        for (const BefreiungAndereEinnahme& e : std::as_const(r))
            if (e.person.has_value() == person)
                return true;
        return false;
    };
    if (*m_andereSelbst && !mit(false))
        co_return halt(t.befrC5AndereFehlt());
    if (*q && !mit(true))
        co_return halt(t.befrC5HaushaltFehlt());
    // The form has no room for more: say so rather than drop any.
    if (r.size() > andereHoechstens)
        co_return halt(t.befrC5HoechstensAcht(QString::number(andereHoechstens)));

    Json daten = Json::object();
    daten["bestaetigt"] = true;
    daten["andere"] = !r.isEmpty();
    if (!r.isEmpty()) {
        Json liste = Json::array();
        for (const BefreiungAndereEinnahme& e : std::as_const(r))
            liste.push_back(e.toJson());
        daten["andere_liste"] = liste;
    }
    FehlerText regel = [](const AppLocalizations& tt, ApiFehlerArt, const QString& code) -> std::optional<QString> {
        if (code == QLatin1String("einwand_offen"))
            return tt.befrEinwandOffen();
        return std::nullopt;
    };
    auto s = formularJson(QStringLiteral("f5_einnahmen"), daten, regel);
    const bool ok = co_await s;
    co_return ok;
}

QCoro::Task<bool> BefreiungSteuerung::einwandSenden(QString text)
{
    const QString e = text.trimmed();
    if (e.isEmpty()) {
        setFehlerAnzeige(texte().befrBitteAusfuellen());
        co_return false;
    }
    auto s = formularJson(QStringLiteral("f5_einnahmen"), Json{{"einwand", e.toStdString()}});
    const bool ok = co_await s;
    co_return ok;
}

} // namespace norvana
