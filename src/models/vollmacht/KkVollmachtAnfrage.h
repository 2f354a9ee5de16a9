#pragma once

#include "utils/Json.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace norvana {

class AppLocalizations;

// The three areas of the power of attorney; their names are the JSON keys.
enum class KkBereich { kv, beitraege, pflege };
// Per area: ask and act, only ask, nothing.
enum class KkBereichWahl { handeln, auskunft, nein };
enum class KkBeginn { sofort, datum };
enum class KkEnde { widerruf, woche, monat, jahr, datum };
enum class KkDatumFehler { fehlt, vergangen, endeVorAnfang };
// The wizard's steps; kkSchrittNummer gives each its number.
enum class KkSchritt { daten, bevollmaechtigter, bereiche, postUndDauer, zusammenfassung, lesen, warumDeutsch, unterschreiben };

QString kkName(KkBereich b);
QString kkName(KkBereichWahl w);
QString kkName(KkBeginn b);
QString kkName(KkEnde e);
// 1 to 5 for the form steps, 6 to 8 for reading, the German-form notice and signing.
int kkSchrittNummer(KkSchritt s);
// "widerruf", "woche", "monat", "jahr", "datum"; anything else none.
std::optional<KkEnde> kkEndeAusText(const Json& wert);

// The member's data as the server fills them into the form.
struct KkVorbelegt
{
    QString nachname;
    QString vorname;
    QString geburtsdatum;
    QString versichertennummer;
    QString telefon;

    // Not an object: all empty.
    static KkVorbelegt ausJson(const Json& wert);
    QString name() const;
};

// The person who receives the power of attorney.
struct KkBevollmaechtigter
{
    QString vorname;
    QString nachname;
    QString strasse;
    QString plz;
    QString ort;

    static KkBevollmaechtigter ausJson(const Json& wert);
    QString name() const;
    // "Straße, PLZ Ort", the empty parts left out.
    QString anschrift() const;
};

// The board's request for a power of attorney towards the member's health
// insurer, as the server keeps it. Read once; a new state only comes from the server.
struct KkVollmachtAnfrage
{
    qint64 id = 0;
    QString status;
    int schritt = 0;
    std::optional<bool> datenOk;
    std::optional<QString> korrekturText;
    std::optional<QString> telefon;
    std::optional<KkBereichWahl> kv;
    std::optional<KkBereichWahl> beitraege;
    std::optional<KkBereichWahl> pflege;
    std::optional<bool> post;
    std::optional<bool> widerrufAlt;
    std::optional<bool> nurLebzeit;
    std::optional<KkBeginn> beginn;
    std::optional<KkEnde> ende;
    std::optional<QString> gueltigAb;
    std::optional<QString> gueltigBis;
    QString sprache = QStringLiteral("de");
    bool leseexemplar = false;
    std::optional<qint64> signaturId;
    std::optional<QString> unterschriebenAm;
    // Empty when the server names no insurer: the texts then use the generic word.
    QString kasse;
    KkVorbelegt vorbelegt;
    KkBevollmaechtigter bevollmaechtigter;

    // None unless an object with an id above 0 and one of the six states.
    static std::optional<KkVollmachtAnfrage> ausJson(const Json& wert);
    // The answer's "anfrage" when its "success" is exactly true.
    static std::optional<KkVollmachtAnfrage> ausAntwort(const Json& antwort);

    bool fuerMitgliedOffen() const;
    bool deutsch() const { return sprache == QLatin1String("de"); }
    // "original" or "leseexemplar".
    QString lesefassung() const;
    // The insurer as the texts name it: its name, else the catalogue's word for the fund.
    QString kasseText(const AppLocalizations& t) const;
};

// ---- date rules: pure, now comes from the caller -----------------------------

// A trimmed "yyyy-MM-dd" that names a real day.
std::optional<QDate> kkTagLesen(const std::optional<QString>& text);
// The first day of validity: ab when it is a day, else today.
QDate kkErsterTag(const std::optional<QString>& ab, const QDateTime& jetzt);
// The last day of a week, month or year from the first day; throws
// std::invalid_argument for widerruf and datum.
QDate kkLetzterTag(KkEnde ende, const QDate& ersterTag);
// The end day as "yyyy-MM-dd", or none.
std::optional<QString> kkBisWert(std::optional<KkEnde> ende, const std::optional<QString>& ab,
                                 const std::optional<QString>& bis, const QDateTime& jetzt);
std::optional<KkDatumFehler> kkBeginnPruefen(KkBeginn beginn, const std::optional<QString>& ab, const QDateTime& jetzt);
std::optional<KkDatumFehler> kkEndePruefen(KkEnde ende, const std::optional<QString>& bis,
                                           const std::optional<QString>& ab, const QDateTime& jetzt);
bool kkBereicheGueltig(std::optional<KkBereichWahl> kv, std::optional<KkBereichWahl> beitraege,
                       std::optional<KkBereichWahl> pflege);

// The days the date picker offers: from today to the same calendar day ten
// years on (29 February gives 28 February), opening on the value clamped into
// that range, else on today.
struct KkDatumsRahmen
{
    QDate anfang;
    QDate erster;
    QDate letzter;
};
KkDatumsRahmen kkDatumsRahmen(const std::optional<QString>& wert, const QDateTime& jetzt);
// A day text as the picker gives it back.
QString kkTagText(const QDate& tag);
// The phone field: only 0-9, "+", blank, "(", ")", "/" and "-", at most 30 characters.
QString kkTelefonFiltern(const QString& text);

// ---- the wizard's answers ---------------------------------------------------------

// One page of the wizard: a step and a part within it.
struct KkStelle
{
    KkSchritt schritt = KkSchritt::daten;
    int teil = 0;
    bool operator==(const KkStelle&) const = default;
};

// The member's working answers, as the wizard keeps them.
struct KkAntworten
{
    std::optional<bool> datenOk;
    QString korrektur;
    QString telefon;
    // The attorney page counts as confirmed.
    bool werGesehen = false;
    std::optional<KkBereichWahl> kv;
    std::optional<KkBereichWahl> beitraege;
    std::optional<KkBereichWahl> pflege;
    std::optional<bool> post;
    std::optional<bool> widerrufAlt;
    std::optional<bool> nurLebzeit;
    std::optional<KkBeginn> beginn;
    std::optional<KkEnde> ende;
    std::optional<QString> ab;
    std::optional<QString> bis;

    // The answers the request holds (the phone falls back to the prefilled one).
    static KkAntworten aus(const KkVollmachtAnfrage& a);

    std::optional<KkBereichWahl> wahl(KkBereich b) const;
    void setzeWahl(KkBereich b, std::optional<KkBereichWahl> w);
    // The begin day only when the begin is a chosen day.
    std::optional<QString> abWert() const;
    std::optional<QString> bisWert(const QDateTime& jetzt) const;
    std::optional<KkDatumFehler> beginnFehler(const QDateTime& jetzt) const;
    std::optional<KkDatumFehler> endeFehler(const QDateTime& jetzt) const;
    bool operator==(const KkAntworten&) const = default;
};

// The step list: all eight steps, without warumDeutsch for German.
QList<KkSchritt> kkSchritteFuer(const QString& sprache);
// The last part of a step (0 for single-page steps).
int kkLetzterTeil(KkSchritt s);
// The first page whose answer is missing or wrong; ab and bis as the answers hold them.
KkStelle kkErsteOffeneStelle(const KkAntworten& antworten, const QDateTime& jetzt);
// Where the wizard opens for this request.
KkStelle kkWeiterBei(const KkVollmachtAnfrage& a, const QDateTime& jetzt);
// The answer fields of "speichern", in the server's order.
Json kkSpeichernFelder(const KkAntworten& antworten, const QDateTime& jetzt);
// "schritt" of "speichern": completed form steps, never below the stored value.
int kkSpeichernSchritt(int gespeichert, const KkAntworten& antworten, const QDateTime& jetzt);

// ---- declining ------------------------------------------------------------------------

enum class KkAblehnenErgebnis { abgelehnt, zuSpaet };
// The ten reason codes in their fixed order.
const QStringList& kkAblehnenGruende();
// The text of a reason code (every unknown code reads as the last one).
QString kkGrundText(const QString& code, const AppLocalizations& t);

} // namespace norvana
