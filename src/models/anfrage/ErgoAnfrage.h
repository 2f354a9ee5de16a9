#pragma once

#include "models/anfrage/Dienstfenster.h"
#include "utils/Json.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace norvana {

// A practice that was or will be written to.
struct ErgoPraxis
{
    qint64 id = 0;
    QString name;
    QString status = QStringLiteral("wartet");
    std::optional<QString> ort;
    std::optional<QDateTime> angefragtAm;
    std::optional<QDateTime> angerufenAm;
    std::optional<QDate> terminDatum;
    std::optional<QString> terminUhrzeit;
    bool begleitung = false;

    // None unless an object with a whole "id" and a non-blank "name".
    static std::optional<ErgoPraxis> ausJson(const Json& wert);
    bool keineNeuen() const { return status == QLatin1String("keine_neuen"); }
    bool abgewiesen() const { return keineNeuen() || status == QLatin1String("passt_nicht"); }
};

// The appointment question of a request.
struct ErgoTermin
{
    QString schritt;
    std::optional<QString> praxis;
    std::optional<QDate> datum;
    std::optional<QString> uhrzeit;
    std::optional<int> wochentag;
    QStringList tageszeiten;
    std::optional<QString> begleitung; // "vor_ort" or "telefon"
    QStringList begleitungArt;
    std::optional<qint64> kalenderTerminId;

    // None unless an object with a non-blank "schritt".
    static std::optional<ErgoTermin> ausJson(const Json& wert);
    // The open appointment question code, or none.
    std::optional<QString> frage() const;
    bool anrufen() const { return schritt == QLatin1String("anrufen"); }
    // The weekday (1 = Monday) of the date, else the one the server sent.
    std::optional<int> tag() const;
};

// The member's consent to send the practices a copy of the prescription.
struct ErgoVoKopie
{
    std::optional<QString> antwort; // "ja" or "nein"
    std::optional<QDateTime> am;
    std::optional<QDateTime> widerrufenAm;

    static std::optional<ErgoVoKopie> ausJson(const Json& wert);
    bool ja() const { return antwort == QLatin1String("ja"); }
    bool widerrufen() const { return ja() && widerrufenAm.has_value(); }
    bool gilt() const { return ja() && !widerrufenAm; }
};

// How far the practice search has come.
struct ErgoZaehler
{
    qint64 angefragt = 0;
    qint64 gesamt = 0;
    std::optional<QDateTime> naechsteAm;

    // None unless whole "angefragt" and "gesamt" with "gesamt" above 0.
    static std::optional<ErgoZaehler> ausJson(const Json& wert);
};

// The practice that took the member.
struct ErgoAbschluss
{
    qint64 praxisId = 0;
    QString praxisName;
    std::optional<QString> ort;
    std::optional<QDate> terminDatum;
    std::optional<QString> terminUhrzeit;
    bool begleitung = false;

    static std::optional<ErgoAbschluss> ausJson(const Json& wert);
};

// The ergotherapy request inside a task object; read once, never changed.
struct ErgoAnfrage
{
    QString schritt = QStringLiteral("f1");
    std::optional<QString> arzt;
    std::optional<bool> suchen;
    std::optional<bool> begleitung;
    QStringList begleitungArt;
    QStringList tageszeiten;
    QList<Dienstfenster> dienstzeit;
    std::optional<QDate> fristBis;
    std::optional<qint64> fristTage;
    std::optional<bool> fristAktiv;
    std::optional<ErgoZaehler> zaehler;
    QList<ErgoPraxis> praxen;
    std::optional<ErgoAbschluss> abschluss;
    // The name of the child the request is for.
    std::optional<QString> fuerName;
    std::optional<ErgoTermin> termin;
    std::optional<ErgoVoKopie> voKopie;

    // Never none: reads the whole task object.
    static ErgoAnfrage ausJson(const Json& aufgabe);
    // The open question code, or none.
    std::optional<QString> frage() const;
    // The practices, led by the one that took the member when the list lacks it.
    QList<ErgoPraxis> praxenMitAbschluss() const;
    // Calendar days from today to the deadline, else the server's count.
    std::optional<qint64> tageNoch(const QDate& heute) const;

    // The tolerant readers of the request's values.
    static std::optional<bool> _jaNein(const Json& wert);
    static QStringList _auswahl(const Json& wert, std::initializer_list<const char*> codes);
    static std::optional<QString> _uhrzeit(const Json& wert);
};

} // namespace norvana
