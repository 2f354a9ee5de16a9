#include "models/vollmacht/KkVollmachtAnfrage.h"

#include "l10n/AppLocalizations.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace norvana {

namespace {

// _zahl: an integer as it is; other numbers cut towards zero; a decimal text.
std::optional<qint64> kkvaZahl(const Json* j)
{
    if (!j)
        return std::nullopt;
    if (j->is_number_integer())
        return j->get<qint64>();
    if (j->is_number_float()) {
        const double d = j->get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 9.0e18)
            return std::nullopt;
        return qint64(std::trunc(d));
    }
    if (j->is_string()) {
        bool ok = false;
        const qint64 n = json::q(j->get<std::string>()).trimmed().toLongLong(&ok, 10);
        if (ok)
            return n;
    }
    return std::nullopt;
}

// _wahr: booleans, numbers (not zero), "1"/"true" and "0"/"false".
std::optional<bool> kkvaWahr(const Json* j)
{
    if (!j)
        return std::nullopt;
    if (j->is_boolean())
        return j->get<bool>();
    if (j->is_number())
        return j->get<double>() != 0.0;
    if (j->is_string()) {
        const std::string& s = j->get_ref<const std::string&>();
        if (s == "1" || s == "true")
            return true;
        if (s == "0" || s == "false")
            return false;
    }
    return std::nullopt;
}

// The text reader: any value in its text form, trimmed; empty is none.
std::optional<QString> kkvaText(const Json* j)
{
    if (!j || j->is_null())
        return std::nullopt;
    const QString t = (j->is_string() ? json::q(j->get<std::string>()) : json::q(j->dump())).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

// _tag: the first 10 characters of the text, when they name a real day.
std::optional<QString> kkvaTag(const Json* j)
{
    std::optional<QString> t = kkvaText(j);
    if (!t)
        return std::nullopt;
    if (t->size() > 10)
        t = t->left(10);
    if (!kkTagLesen(t))
        return std::nullopt;
    return t;
}

const Json* kkvaFeld(const Json& j, const char* key)
{
    return json::feld(j, key);
}

std::optional<KkBereichWahl> kkvaWahl(const Json* j)
{
    if (!j || !j->is_string())
        return std::nullopt;
    const std::string& s = j->get_ref<const std::string&>();
    if (s == "handeln")
        return KkBereichWahl::handeln;
    if (s == "auskunft")
        return KkBereichWahl::auskunft;
    if (s == "nein")
        return KkBereichWahl::nein;
    return std::nullopt;
}

QString kkvaLeerText(const Json& objekt, const char* key)
{
    return kkvaText(kkvaFeld(objekt, key)).value_or(QString());
}

QString kkvaVerbinden(const QStringList& teile, const QString& trenner)
{
    QStringList da;
    for (const QString& t : teile)
        if (!t.isEmpty())
            da << t;
    return da.join(trenner);
}

QString kkvaTagText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate kkvaHeute(const QDateTime& jetzt)
{
    return jetzt.date();
}

} // namespace

QString kkName(KkBereich b)
{
    switch (b) {
    case KkBereich::kv:
        return QStringLiteral("kv");
    case KkBereich::beitraege:
        return QStringLiteral("beitraege");
    case KkBereich::pflege:
        return QStringLiteral("pflege");
    }
    return {};
}

QString kkName(KkBereichWahl w)
{
    switch (w) {
    case KkBereichWahl::handeln:
        return QStringLiteral("handeln");
    case KkBereichWahl::auskunft:
        return QStringLiteral("auskunft");
    case KkBereichWahl::nein:
        return QStringLiteral("nein");
    }
    return {};
}

QString kkName(KkBeginn b)
{
    return b == KkBeginn::sofort ? QStringLiteral("sofort") : QStringLiteral("datum");
}

QString kkName(KkEnde e)
{
    switch (e) {
    case KkEnde::widerruf:
        return QStringLiteral("widerruf");
    case KkEnde::woche:
        return QStringLiteral("woche");
    case KkEnde::monat:
        return QStringLiteral("monat");
    case KkEnde::jahr:
        return QStringLiteral("jahr");
    case KkEnde::datum:
        return QStringLiteral("datum");
    }
    return {};
}

int kkSchrittNummer(KkSchritt s)
{
    return int(s) + 1;
}

std::optional<KkEnde> kkEndeAusText(const Json& wert)
{
    if (!wert.is_string())
        return std::nullopt;
    const std::string& s = wert.get_ref<const std::string&>();
    for (KkEnde e : {KkEnde::widerruf, KkEnde::woche, KkEnde::monat, KkEnde::jahr, KkEnde::datum})
        if (kkName(e).toStdString() == s)
            return e;
    return std::nullopt;
}

// ---- sub-records ---------------------------------------------------------------------

KkVorbelegt KkVorbelegt::ausJson(const Json& wert)
{
    KkVorbelegt v;
    if (!wert.is_object())
        return v;
    v.nachname = kkvaLeerText(wert, "nachname");
    v.vorname = kkvaLeerText(wert, "vorname");
    v.geburtsdatum = kkvaLeerText(wert, "geburtsdatum");
    v.versichertennummer = kkvaLeerText(wert, "versichertennummer");
    v.telefon = kkvaLeerText(wert, "telefon");
    return v;
}

QString KkVorbelegt::name() const
{
    return kkvaVerbinden({vorname, nachname}, QStringLiteral(" "));
}

KkBevollmaechtigter KkBevollmaechtigter::ausJson(const Json& wert)
{
    KkBevollmaechtigter b;
    if (!wert.is_object())
        return b;
    b.vorname = kkvaLeerText(wert, "vorname");
    b.nachname = kkvaLeerText(wert, "nachname");
    b.strasse = kkvaLeerText(wert, "strasse");
    b.plz = kkvaLeerText(wert, "plz");
    b.ort = kkvaLeerText(wert, "ort");
    return b;
}

QString KkBevollmaechtigter::name() const
{
    return kkvaVerbinden({vorname, nachname}, QStringLiteral(" "));
}

QString KkBevollmaechtigter::anschrift() const
{
    return kkvaVerbinden({strasse, kkvaVerbinden({plz, ort}, QStringLiteral(" "))}, QStringLiteral(", "));
}

// ---- the record ---------------------------------------------------------------------------

std::optional<KkVollmachtAnfrage> KkVollmachtAnfrage::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    static const QStringList stati{QStringLiteral("offen"),         QStringLiteral("in_arbeit"),
                                   QStringLiteral("ausgefuellt"),   QStringLiteral("gelesen"),
                                   QStringLiteral("unterschrieben"), QStringLiteral("abgebrochen")};
    const std::optional<qint64> id = kkvaZahl(kkvaFeld(wert, "id"));
    const std::optional<QString> status = kkvaText(kkvaFeld(wert, "status"));
    if (!id || *id <= 0 || !status || !stati.contains(*status))
        return std::nullopt;
    KkVollmachtAnfrage a;
    a.id = *id;
    a.status = *status;
    a.schritt = int(std::clamp<qint64>(kkvaZahl(kkvaFeld(wert, "schritt")).value_or(0), 0, 5));
    a.datenOk = kkvaWahr(kkvaFeld(wert, "daten_ok"));
    a.korrekturText = kkvaText(kkvaFeld(wert, "korrektur_text"));
    a.telefon = kkvaText(kkvaFeld(wert, "telefon"));
    a.kv = kkvaWahl(kkvaFeld(wert, "kv"));
    a.beitraege = kkvaWahl(kkvaFeld(wert, "beitraege"));
    a.pflege = kkvaWahl(kkvaFeld(wert, "pflege"));
    a.post = kkvaWahr(kkvaFeld(wert, "post"));
    a.widerrufAlt = kkvaWahr(kkvaFeld(wert, "widerruf_alt"));
    a.nurLebzeit = kkvaWahr(kkvaFeld(wert, "nur_lebzeit"));
    // The days first: the fallbacks of begin and end depend on them.
    a.gueltigAb = kkvaTag(kkvaFeld(wert, "gueltig_ab"));
    a.gueltigBis = kkvaTag(kkvaFeld(wert, "gueltig_bis"));
    const std::optional<QString> beginn = json::text(wert, "beginn");
    if (beginn == QLatin1String("sofort"))
        a.beginn = KkBeginn::sofort;
    else if (beginn == QLatin1String("datum") || a.gueltigAb)
        a.beginn = KkBeginn::datum;
    const Json* ende = kkvaFeld(wert, "ende");
    a.ende = ende ? kkEndeAusText(*ende) : std::nullopt;
    if (!a.ende && a.gueltigBis)
        a.ende = KkEnde::datum;
    const std::optional<QString> sprache = kkvaText(kkvaFeld(wert, "sprache"));
    a.sprache = sprache ? sprache->toLower() : QStringLiteral("de");
    a.leseexemplar = kkvaWahr(kkvaFeld(wert, "leseexemplar")).value_or(false);
    a.signaturId = kkvaZahl(kkvaFeld(wert, "signatur_id"));
    a.unterschriebenAm = kkvaText(kkvaFeld(wert, "unterschrieben_am"));
    // No name from the server names no insurer: never a made-up one.
    a.kasse = kkvaText(kkvaFeld(wert, "kasse")).value_or(QString());
    const Json* vorbelegt = kkvaFeld(wert, "vorbelegt");
    a.vorbelegt = vorbelegt ? KkVorbelegt::ausJson(*vorbelegt) : KkVorbelegt{};
    const Json* bevollmaechtigter = kkvaFeld(wert, "bevollmaechtigter");
    a.bevollmaechtigter = bevollmaechtigter ? KkBevollmaechtigter::ausJson(*bevollmaechtigter) : KkBevollmaechtigter{};
    return a;
}

std::optional<KkVollmachtAnfrage> KkVollmachtAnfrage::ausAntwort(const Json& antwort)
{
    if (json::wahrheit(antwort, "success") != true)
        return std::nullopt;
    const Json* anfrage = json::feld(antwort, "anfrage");
    return anfrage ? ausJson(*anfrage) : std::nullopt;
}

bool KkVollmachtAnfrage::fuerMitgliedOffen() const
{
    static const QStringList offen{QStringLiteral("offen"), QStringLiteral("in_arbeit"), QStringLiteral("ausgefuellt"),
                                   QStringLiteral("gelesen")};
    return offen.contains(status) && !unterschriebenAm;
}

QString KkVollmachtAnfrage::lesefassung() const
{
    return deutsch() || !leseexemplar ? QStringLiteral("original") : QStringLiteral("leseexemplar");
}

QString KkVollmachtAnfrage::kasseText(const AppLocalizations& t) const
{
    return kasse.isEmpty() ? t.befrKasseLabel() : kasse;
}

// ---- date rules ------------------------------------------------------------------------

std::optional<QDate> kkTagLesen(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch m = form.match(text->trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int j = m.captured(1).toInt();
    const int mo = m.captured(2).toInt();
    const int t = m.captured(3).toInt();
    const QDate d(j, mo, t);
    if (!d.isValid() || d.year() != j || d.month() != mo || d.day() != t)
        return std::nullopt;
    return d;
}

QDate kkErsterTag(const std::optional<QString>& ab, const QDateTime& jetzt)
{
    return kkTagLesen(ab).value_or(kkvaHeute(jetzt));
}

QDate kkLetzterTag(KkEnde ende, const QDate& ersterTag)
{
    if (ende == KkEnde::woche)
        return ersterTag.addDays(6);
    if (ende != KkEnde::monat && ende != KkEnde::jahr)
        throw std::invalid_argument("kein fester Zeitraum: " + kkName(ende).toStdString());
    const int d = ersterTag.day();
    int jahr = ersterTag.year();
    int monat = ersterTag.month();
    if (ende == KkEnde::monat) {
        if (++monat > 12) {
            monat = 1;
            ++jahr;
        }
    } else {
        ++jahr;
    }
    const QDate erster(jahr, monat, 1);
    if (erster.daysInMonth() < d)
        return QDate(jahr, monat, erster.daysInMonth());
    // Day d - 1, where day 0 is the last day of the month before.
    return erster.addDays(d - 2);
}

std::optional<QString> kkBisWert(std::optional<KkEnde> ende, const std::optional<QString>& ab,
                                 const std::optional<QString>& bis, const QDateTime& jetzt)
{
    if (!ende || *ende == KkEnde::widerruf)
        return std::nullopt;
    if (*ende == KkEnde::datum)
        return bis;
    return kkvaTagText(kkLetzterTag(*ende, kkErsterTag(ab, jetzt)));
}

KkDatumsRahmen kkDatumsRahmen(const std::optional<QString>& wert, const QDateTime& jetzt)
{
    KkDatumsRahmen r;
    r.erster = kkvaHeute(jetzt);
    // By calendar: Qt keeps the month and takes its last day when the day is missing.
    r.letzter = r.erster.addYears(10);
    const std::optional<QDate> tag = kkTagLesen(wert);
    // A stored day outside the range would open the picker where nothing can be chosen.
    r.anfang = tag ? std::clamp(*tag, r.erster, r.letzter) : r.erster;
    return r;
}

QString kkTagText(const QDate& tag)
{
    return kkvaTagText(tag);
}

QString kkTelefonFiltern(const QString& text)
{
    static const QString erlaubt = QStringLiteral("0123456789+ ()/-");
    QString r;
    for (const QChar c : text) {
        if (r.size() >= 30)
            break;
        if (erlaubt.contains(c))
            r += c;
    }
    return r;
}

std::optional<KkDatumFehler> kkBeginnPruefen(KkBeginn beginn, const std::optional<QString>& ab, const QDateTime& jetzt)
{
    if (beginn == KkBeginn::sofort)
        return std::nullopt;
    const std::optional<QDate> tag = kkTagLesen(ab);
    if (!tag)
        return KkDatumFehler::fehlt;
    if (*tag < kkvaHeute(jetzt))
        return KkDatumFehler::vergangen;
    return std::nullopt;
}

std::optional<KkDatumFehler> kkEndePruefen(KkEnde ende, const std::optional<QString>& bis,
                                           const std::optional<QString>& ab, const QDateTime& jetzt)
{
    if (ende == KkEnde::widerruf)
        return std::nullopt;
    const std::optional<QDate> tag = kkTagLesen(bis);
    if (!tag)
        return KkDatumFehler::fehlt;
    if (*tag < kkvaHeute(jetzt))
        return KkDatumFehler::vergangen;
    const std::optional<QDate> anfang = kkTagLesen(ab);
    if (anfang && *tag < *anfang)
        return KkDatumFehler::endeVorAnfang;
    return std::nullopt;
}

bool kkBereicheGueltig(std::optional<KkBereichWahl> kv, std::optional<KkBereichWahl> beitraege,
                       std::optional<KkBereichWahl> pflege)
{
    if (!kv || !beitraege || !pflege)
        return false;
    return *kv != KkBereichWahl::nein || *beitraege != KkBereichWahl::nein || *pflege != KkBereichWahl::nein;
}

// ---- answers ------------------------------------------------------------------------------

KkAntworten KkAntworten::aus(const KkVollmachtAnfrage& a)
{
    KkAntworten w;
    w.datenOk = a.datenOk;
    w.korrektur = a.korrekturText.value_or(QString());
    w.telefon = a.telefon ? *a.telefon : a.vorbelegt.telefon;
    w.werGesehen = a.schritt >= 2;
    w.kv = a.kv;
    w.beitraege = a.beitraege;
    w.pflege = a.pflege;
    w.post = a.post;
    w.widerrufAlt = a.widerrufAlt;
    w.nurLebzeit = a.nurLebzeit;
    w.beginn = a.beginn;
    w.ende = a.ende;
    w.ab = a.gueltigAb;
    w.bis = a.gueltigBis;
    return w;
}

std::optional<KkBereichWahl> KkAntworten::wahl(KkBereich b) const
{
    switch (b) {
    case KkBereich::kv:
        return kv;
    case KkBereich::beitraege:
        return beitraege;
    case KkBereich::pflege:
        return pflege;
    }
    return std::nullopt;
}

void KkAntworten::setzeWahl(KkBereich b, std::optional<KkBereichWahl> w)
{
    switch (b) {
    case KkBereich::kv:
        kv = w;
        break;
    case KkBereich::beitraege:
        beitraege = w;
        break;
    case KkBereich::pflege:
        pflege = w;
        break;
    }
}

std::optional<QString> KkAntworten::abWert() const
{
    return beginn == KkBeginn::datum ? ab : std::nullopt;
}

std::optional<QString> KkAntworten::bisWert(const QDateTime& jetzt) const
{
    return kkBisWert(ende, abWert(), bis, jetzt);
}

std::optional<KkDatumFehler> KkAntworten::beginnFehler(const QDateTime& jetzt) const
{
    return beginn ? kkBeginnPruefen(*beginn, ab, jetzt) : std::nullopt;
}

std::optional<KkDatumFehler> KkAntworten::endeFehler(const QDateTime& jetzt) const
{
    return ende ? kkEndePruefen(*ende, bisWert(jetzt), abWert(), jetzt) : std::nullopt;
}

QList<KkSchritt> kkSchritteFuer(const QString& sprache)
{
    QList<KkSchritt> s{KkSchritt::daten,           KkSchritt::bevollmaechtigter, KkSchritt::bereiche,
                       KkSchritt::postUndDauer,    KkSchritt::zusammenfassung,   KkSchritt::lesen,
                       KkSchritt::warumDeutsch,    KkSchritt::unterschreiben};
    if (sprache == QLatin1String("de"))
        s.removeAll(KkSchritt::warumDeutsch);
    return s;
}

int kkLetzterTeil(KkSchritt s)
{
    switch (s) {
    case KkSchritt::bereiche:
        return 2;
    case KkSchritt::postUndDauer:
        return 4;
    default:
        return 0;
    }
}

KkStelle kkErsteOffeneStelle(const KkAntworten& w, const QDateTime& jetzt)
{
    if (!w.datenOk || (!*w.datenOk && w.korrektur.trimmed().isEmpty()))
        return {KkSchritt::daten, 0};
    if (!w.werGesehen)
        return {KkSchritt::bevollmaechtigter, 0};
    if (!w.kv)
        return {KkSchritt::bereiche, 0};
    if (!w.beitraege)
        return {KkSchritt::bereiche, 1};
    if (!w.pflege || !kkBereicheGueltig(w.kv, w.beitraege, w.pflege))
        return {KkSchritt::bereiche, 2};
    if (!w.post)
        return {KkSchritt::postUndDauer, 0};
    if (!w.widerrufAlt)
        return {KkSchritt::postUndDauer, 1};
    if (!w.beginn || kkBeginnPruefen(*w.beginn, w.ab, jetzt))
        return {KkSchritt::postUndDauer, 2};
    if (!w.ende || kkEndePruefen(*w.ende, w.bis, w.beginn == KkBeginn::datum ? w.ab : std::nullopt, jetzt))
        return {KkSchritt::postUndDauer, 3};
    if (!w.nurLebzeit)
        return {KkSchritt::postUndDauer, 4};
    return {KkSchritt::zusammenfassung, 0};
}

KkStelle kkWeiterBei(const KkVollmachtAnfrage& a, const QDateTime& jetzt)
{
    if (a.status == QLatin1String("ausgefuellt"))
        return {KkSchritt::lesen, 0};
    if (a.status == QLatin1String("gelesen"))
        return {a.deutsch() ? KkSchritt::unterschreiben : KkSchritt::warumDeutsch, 0};
    KkAntworten w = KkAntworten::aus(a);
    w.korrektur = a.korrekturText.value_or(QString());
    return kkErsteOffeneStelle(w, jetzt);
}

Json kkSpeichernFelder(const KkAntworten& w, const QDateTime& jetzt)
{
    Json f = Json::object();
    auto textOderNull = [](const QString& t) { return t.trimmed().isEmpty() ? Json(nullptr) : Json(json::s(t.trimmed())); };
    if (w.datenOk) {
        f["daten_ok"] = *w.datenOk;
        if (!*w.datenOk)
            f["korrektur_text"] = textOderNull(w.korrektur);
    }
    f["telefon"] = textOderNull(w.telefon);
    const bool alleNein = w.kv == KkBereichWahl::nein && w.beitraege == KkBereichWahl::nein
                          && w.pflege == KkBereichWahl::nein;
    for (KkBereich b : {KkBereich::kv, KkBereich::beitraege, KkBereich::pflege}) {
        const std::optional<KkBereichWahl> wahl = w.wahl(b);
        // All three "nein" is no power of attorney: null, so the server drops earlier choices.
        if (alleNein)
            f[json::s(kkName(b))] = nullptr;
        else if (wahl)
            f[json::s(kkName(b))] = json::s(kkName(*wahl));
    }
    if (w.post)
        f["post"] = *w.post;
    if (w.widerrufAlt)
        f["widerruf_alt"] = *w.widerrufAlt;
    if (w.beginn)
        f["beginn"] = json::s(kkName(*w.beginn));
    const bool abGut = w.beginn == KkBeginn::datum && !kkBeginnPruefen(KkBeginn::datum, w.ab, jetzt) && w.ab;
    f["gueltig_ab"] = abGut ? Json(json::s(*w.ab)) : Json(nullptr);
    if (w.ende)
        f["ende"] = json::s(kkName(*w.ende));
    const std::optional<QString> bis = w.bisWert(jetzt);
    const bool bisGut = w.ende && *w.ende != KkEnde::widerruf && !w.endeFehler(jetzt) && bis;
    f["gueltig_bis"] = bisGut ? Json(json::s(*bis)) : Json(nullptr);
    if (w.nurLebzeit)
        f["nur_lebzeit"] = *w.nurLebzeit;
    return f;
}

int kkSpeichernSchritt(int gespeichert, const KkAntworten& w, const QDateTime& jetzt)
{
    KkAntworten mitBis = w;
    mitBis.bis = w.bisWert(jetzt);
    const int offen = std::clamp(kkSchrittNummer(kkErsteOffeneStelle(mitBis, jetzt).schritt) - 1, 0, 4);
    return std::max(gespeichert, offen);
}

// ---- declining -----------------------------------------------------------------------------

const QStringList& kkAblehnenGruende()
{
    static const QStringList codes{QStringLiteral("selbst"),      QStringLiteral("daten"),
                                   QStringLiteral("vertrauen"),   QStringLiteral("schon_jemand"),
                                   QStringLiteral("missbrauch"),  QStringLiteral("verstehen"),
                                   QStringLiteral("fragen"),      QStringLiteral("post"),
                                   QStringLiteral("persoenlich"), QStringLiteral("nicht_jetzt")};
    return codes;
}

QString kkGrundText(const QString& code, const AppLocalizations& t)
{
    const QStringList& c = kkAblehnenGruende();
    if (code == c[0])
        return t.kkVaGrundSelbst();
    if (code == c[1])
        return t.kkVaGrundDaten();
    if (code == c[2])
        return t.kkVaGrundVertrauen();
    if (code == c[3])
        return t.kkVaGrundSchonJemand();
    if (code == c[4])
        return t.kkVaGrundMissbrauch();
    if (code == c[5])
        return t.kkVaGrundVerstehen();
    if (code == c[6])
        return t.kkVaGrundFragen();
    if (code == c[7])
        return t.kkVaGrundPost();
    if (code == c[8])
        return t.kkVaGrundPersoenlich();
    return t.kkVaGrundNichtJetzt();
}

} // namespace norvana
