#pragma once

#include "models/aufgaben/AufgabeWerte.h"
#include "utils/Json.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace norvana {

// The records of an exemption application (exemption from co-payments for one
// year). The server sends them at the top level of the task object; each is
// built once by its reader and never changed on the client.

// The calendar day of the first ten characters ("yyyy-MM-dd").
std::optional<QDate> befreiungDatum(const Json& wert);
// An instant in local time; a server time without a zone is UTC, a bare date local midnight.
std::optional<QDateTime> befreiungZeit(const Json& wert);
// "yyyy-MM-dd", the form in which every date is sent.
QString befreiungIsoDatum(const QDate& datum);
// The same words in any order, case or punctuation; never for an empty first name.
bool befreiungGleicherName(const QString& a, const QString& b);

// An address: the fund, its branch office.
struct BefreiungStelle
{
    QString name;
    std::optional<QString> strasse;
    std::optional<QString> plz;
    std::optional<QString> ort;
    std::optional<AufgabePunkt> position;

    // None without a name.
    static std::optional<BefreiungStelle> ausJson(const Json& wert);
    QStringList zeilen() const;
    // The lines after the name, joined by ", ".
    QString anschrift() const;
};

// The member's health fund and the branch office that takes hand-ins.
struct BefreiungKasse
{
    BefreiungStelle stelle;
    std::optional<BefreiungStelle> geschaeftsstelle;

    static std::optional<BefreiungKasse> ausJson(const Json& wert);
    // "IGK" of "IGK Isartal"; a name whose first word is not 2 to 8 capitals stays whole.
    QString kurz() const;
};

// The fund's application form.
struct BefreiungFormular
{
    std::optional<QString> code;
    std::optional<QString> titel;
    std::optional<qint64> seiten;
    std::optional<qint64> maxKinder;
    std::optional<qint64> maxPartner;

    static std::optional<BefreiungFormular> ausJson(const Json& wert);
};

// The fund's letter in the member's file.
struct BefreiungBrief
{
    std::optional<QDate> datum;

    static std::optional<BefreiungBrief> ausJson(const Json& wert);
};

// The opening question; only its shape is checked, nothing is kept.
struct BefreiungFrage
{
    static std::optional<BefreiungFrage> ausJson(const Json& wert);
};

// The applicant as the file knows them.
struct BefreiungPerson
{
    std::optional<QString> vorname;
    std::optional<QString> nachname;
    std::optional<QString> strasse;
    std::optional<QString> hausnummer;
    std::optional<QString> plz;
    std::optional<QString> ort;
    std::optional<QDate> geburtsdatum;
    std::optional<QString> telefon;
    std::optional<QString> email;
    std::optional<QString> versichertennummer;
    // Fields the server counts as missing, by member name.
    QStringList fehlt;

    // Never none: anything but a map gives the empty person.
    static BefreiungPerson ausJson(const Json& wert);
    QString name() const;
    QString anschrift() const;
    // The sender block of the envelope.
    QStringList absender() const;
    bool leer(const QString& feld) const;
};

// The bank account in the file.
struct BefreiungKonto
{
    bool vorhanden = false;
    std::optional<QString> ibanMaskiert;
    std::optional<QString> bankName;
    std::optional<QString> bic;
    std::optional<QString> kontoart;
    std::optional<QString> inhaber;
    bool inhaberFehlt = false;
    bool pruefzifferOk = false;
    bool bankGefunden = false;

    // Never none.
    static BefreiungKonto ausJson(const Json& wert);
};

// A household member: "partner" or "kind".
struct BefreiungHaushaltPerson
{
    QString rolle;
    QString vorname;
    QString nachname;
    std::optional<QDate> geburtsdatum;
    QString kasse;

    static std::optional<BefreiungHaushaltPerson> ausJson(const Json& wert);
    // First and last name not blank, and a birth date; the fund is optional.
    bool vollstaendig() const;
    // "rolle", "vorname", "nachname", "geburtsdatum", "kasse" in this order.
    Json toJson() const;
};

// An other income the member entered; person none means the applicant.
struct BefreiungAndereEinnahme
{
    QString art;
    QString text;
    std::optional<qint64> betragJahrCent;
    std::optional<int> person;

    static std::optional<BefreiungAndereEinnahme> ausJson(const Json& wert);
    // "person" (position or "selbst"), "art", "text", "betrag_jahr_cent" in this order.
    Json toJson() const;
};

// A household: its persons and their other incomes.
struct BefreiungHaushalt
{
    bool allein = true;
    QList<BefreiungHaushaltPerson> personen;
    QList<std::pair<BefreiungHaushaltPerson, BefreiungAndereEinnahme>> einnahmen;

    static std::optional<BefreiungHaushalt> ausJson(const Json& wert);
    // {"personen": [...]} or {"allein": true}; the incomes are sent by the income step.
    Json toJson() const;
};

// A proof document attached to an income: only its presence counts.
struct BefreiungNachweis
{
    static std::optional<BefreiungNachweis> ausJson(const Json& wert);
};

// An income known from the file.
struct BefreiungEinnahme
{
    QString quelle;
    // "ja", "unklar" or "nein".
    QString status = QStringLiteral("nein");
    std::optional<QString> titel;
    std::optional<QDate> von;
    std::optional<QDate> bis;
    std::optional<qint64> betragMonatCent;
    std::optional<QString> unklarGrund;
    std::optional<BefreiungNachweis> nachweis;

    // None without "quelle".
    static std::optional<BefreiungEinnahme> ausJson(const Json& wert);
};

// What the file already holds.
struct BefreiungVorbelegt
{
    BefreiungPerson person;
    std::optional<QString> familienstand;
    BefreiungKonto konto;
    std::optional<BefreiungHaushalt> haushaltVorjahr;
    QList<BefreiungEinnahme> einnahmen;

    // Never none: anything but a map gives the empty prefill.
    static BefreiungVorbelegt ausJson(const Json& wert);
};

// The generated application PDF.
struct BefreiungPdf
{
    int nachweise = 0;
    std::optional<qint64> seitenGesamt;

    // Never none.
    static BefreiungPdf ausJson(const Json& wert);
};

// Postage for posting the application.
struct BefreiungPorto
{
    std::optional<qint64> blatt;
    QString produkt;
    std::optional<qint64> cent;
    std::optional<qint64> einschreibenCent;

    // None unless the product is one of the three letter sizes.
    static std::optional<BefreiungPorto> ausJson(const Json& wert);
    bool gross() const { return produkt == QLatin1String("grossbrief"); }
};

// The booked appointment to collect the printed form.
struct BefreiungTermin
{
    QDate datum;
    std::optional<QString> zeit;

    static std::optional<BefreiungTermin> ausJson(const Json& wert);
};

// The exemption payload of a task.
struct BefreiungAntrag
{
    std::optional<qint64> jahr;
    std::optional<BefreiungKasse> kasse;
    std::optional<BefreiungFormular> formular;
    std::optional<BefreiungBrief> brief;
    BefreiungVorbelegt vorbelegt;
    // The saved answers by step code, each a JSON object as the server stored it.
    QHash<QString, Json> antworten;
    BefreiungPdf pdf;
    std::optional<BefreiungTermin> termin;
    std::optional<QDateTime> abgegebenAm;
    std::optional<QString> vorstandAktion;
    std::optional<BefreiungPorto> porto;

    // Never none: reads the whole task object.
    static BefreiungAntrag ausJson(const Json& aufgabe);

    std::optional<Json> antwort(const QString& schritt) const;
    QString kasseName() const;
    QString kasseKurz() const;
};

} // namespace norvana
