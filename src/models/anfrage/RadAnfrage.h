#pragma once

#include "models/anfrage/Dienstfenster.h"
#include "utils/Json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

namespace norvana {

// May the practices also get the member's referral?
struct RadUe
{
    // "offen", "ja", "nein" or "keine_antwort".
    QString zustand;

    static std::optional<RadUe> ausJson(const Json& wert);
    bool offen() const { return zustand == QLatin1String("offen"); }
};

// A radiology practice the association writes to.
struct RadPraxis
{
    qint64 id = 0;
    QString name;
    // "gesendet", "wartet" (also for none and unknown codes), "termin",
    // "nicht_moeglich", "abgesagt".
    QString status = QStringLiteral("wartet");
    std::optional<QString> ort;
    std::optional<QDateTime> angefragtAm;
    std::optional<QDateTime> angerufenAm;

    // None without an id or a name.
    static std::optional<RadPraxis> ausJson(const Json& wert);
    bool gibtTermin() const { return status == QLatin1String("termin"); }
    bool nichtMoeglich() const { return status == QLatin1String("nicht_moeglich"); }
};

// The booked appointment.
struct RadTermin
{
    std::optional<qint64> praxisId;
    QString praxisName;
    QDateTime datum; // the calendar day at local midnight
    std::optional<QString> uhrzeit;
    std::optional<QString> strasse;
    std::optional<QString> plzOrt;
    std::optional<bool> begleitung;
    QStringList begleitungArt; // "dolmetschen", "weg"

    // None without a practice name or a day.
    static std::optional<RadTermin> ausJson(const Json& wert);
    // Street and town, those present, joined by ", ".
    std::optional<QString> anschrift() const;
};

// How far the search has got: practices written to of those that offer the examination.
struct RadZaehler
{
    qint64 angefragt = 0; // 0..gesamt
    qint64 gesamt = 0;    // above 0
    std::optional<QDateTime> naechsteAm;

    static std::optional<RadZaehler> ausJson(const Json& wert);
};

// The radiology request inside a task object ("typ" "radiologie_termin").
// The answers stand under "antworten" when that is an object, else at the
// task's top level.
struct RadAnfrage
{
    QString schritt = QStringLiteral("f1");
    std::optional<QString> anfrageNr;
    std::optional<QString> arzt;
    std::optional<QString> art; // one of untersuchungsArten()
    std::optional<QString> region;
    std::optional<QDateTime> ausgestelltAm;
    std::optional<bool> suchen;
    std::optional<bool> begleitung;
    QStringList begleitungArt; // "dolmetschen", "weg"
    QStringList tageszeiten;   // "vormittags", "nachmittags", "abends"
    std::optional<bool> schnell;
    QList<Dienstfenster> dienstzeit;
    std::optional<RadZaehler> zaehler;
    QList<RadPraxis> praxen;
    std::optional<RadTermin> termin;
    std::optional<QString> fuerName;
    std::optional<RadUe> ue;

    // Never none: reads the whole task object. A default-made one is the empty request.
    static RadAnfrage ausJson(const Json& aufgabe);
    // The eight examination codes, matched exactly.
    static const QStringList& untersuchungsArten();

    // The open question's code, or none.
    std::optional<QString> frage() const;
    // The referral question is asked again after the chain.
    bool nachfrage() const;
    // The practice rows, led by the booked practice when no row gives the appointment.
    QList<RadPraxis> praxenMitTermin() const;
    // What staff help with at the appointment.
    QStringList begleitungFuerTermin() const;

    // The readers of this record's values.
    static std::optional<QDateTime> _zeit(const Json& wert);
    static std::optional<QDateTime> _datum(const Json& wert);
    static std::optional<QString> _uhr(const Json& wert);
    static QStringList _auswahl(const Json& wert, std::initializer_list<const char*> codes);
    static std::optional<QString> _arztName(const Json& wert);
};

} // namespace norvana
