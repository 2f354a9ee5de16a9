#pragma once

#include "models/aufgaben/AufgabeWerte.h"
#include "models/befreiung/BefreiungAntrag.h"
#include "models/anfrage/ErgoAnfrage.h"
#include "models/anfrage/HmFolge.h"
#include "models/anfrage/RadAnfrage.h"
#include "utils/Json.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace norvana {

class AppLocalizations;

// An institution that must get or hear of the sick note.
struct AufgabeStelle
{
    // "jobcenter", "arbeitgeber", "arbeitsagentur" or "keine".
    QString typ = QStringLiteral("keine");
    std::optional<QString> name;
    std::optional<QString> strasse;
    std::optional<QString> plz;
    std::optional<QString> ort;
    std::optional<QString> ansprechpartner;
    std::optional<QString> bgNummer;
    std::optional<QString> kundennummer;
    std::optional<AufgabePunkt> position;

    // Any map gives a record; anything else none.
    static std::optional<AufgabeStelle> ausJson(const Json& wert);
    // The further institutions: the first of each of the three kinds that count.
    static QList<AufgabeStelle> liste(const Json& wert);

    QString anzeigeName() const;
    QStringList anschrift() const;
    // "BG-Nummer …" and "Kundennummer …", joined by " · ".
    std::optional<QString> nummern() const;
    bool istArbeitgeber() const { return typ == QLatin1String("arbeitgeber"); }
    bool istJobcenter() const { return typ == QLatin1String("jobcenter"); }
};

// The doctor of a sick note.
struct AufgabeArzt
{
    std::optional<QString> titel;
    std::optional<QString> name;
    std::optional<QString> praxis;
    std::optional<QString> strasse;
    std::optional<QString> telefon;
    std::optional<QString> plzOrt;
    std::optional<AufgabePunkt> position;

    // None for anything but a map, and for a map without name, practice,
    // street and phone.
    static std::optional<AufgabeArzt> ausJson(const Json& wert);

    std::optional<QString> anzeigeName() const;
    // The practice's name beside the doctor's, unless one already holds the other.
    std::optional<QString> praxisZusatz() const;
    QStringList anschrift() const;
};

// The appointment a short question after a doctor's visit asks about.
struct AufgabeTermin
{
    std::optional<QDate> datum;
    std::optional<QString> uhrzeit;
    std::optional<QString> arzt;
    std::optional<QString> fach;
    std::optional<QString> ort;

    // None unless a map with a date or a doctor.
    static std::optional<AufgabeTermin> ausJson(const Json& wert);
    // " (speciality, place)", or the empty text.
    // komma: the comma of the sentence's language (Arabic "، ").
    QString einzelheiten(const QString& komma = QStringLiteral(", ")) const;
};

// The sender block on the envelope.
struct AufgabeAbsender
{
    std::optional<QString> name;
    std::optional<QString> strasse;
    std::optional<QString> plz;
    std::optional<QString> ort;

    // Any map gives a record; anything else none.
    static std::optional<AufgabeAbsender> ausJson(const Json& wert);
    QStringList zeilen() const;
};

// Step numbers of the sick-note task.
struct AufgabeSchritt
{
    // As printed ("6a"); none for a step without a number ("start" among them).
    static std::optional<QString> gedruckt(const QString& schritt);
    // The printed text without its letters ("6a" → 6).
    static std::optional<int> zahl(const QString& schritt);
};

// The short word of a sick-note step; an unknown code comes back unchanged.
QString aufgabeSchrittWort(const AppLocalizations& l10n, const QString& schritt);

// One task that staff sent the member, of whatever kind. A reply replaces the
// whole record; nothing changes it on the client.
struct MitgliedAufgabe
{
    qint64 id = 0;
    QString typ = QStringLiteral("krankmeldung_au");
    QString status = QStringLiteral("offen");
    QString schritt = QStringLiteral("start");
    std::optional<QString> kw;
    std::optional<QString> weg; // "personal" or "post"
    std::optional<QString> umschlag;
    std::optional<QString> versandart;
    std::optional<QDate> quelleAuEnde;
    std::optional<QDate> auVon;
    std::optional<QDate> auBis;
    std::optional<QDate> frist;
    std::optional<AufgabeStelle> stelle;
    std::optional<QString> stelleFuehrend;
    QList<AufgabeStelle> weitereStellen;
    std::optional<AufgabeTermin> termin;
    std::optional<bool> antwortKrank;
    std::optional<QString> auArt;
    std::optional<qint64> auAufgabeId;
    std::optional<ErgoAnfrage> ergo;
    std::optional<BefreiungAntrag> befreiung;
    std::optional<RadAnfrage> rad;
    std::optional<HmFolge> hm;
    std::optional<AufgabeArzt> arzt;
    std::optional<AufgabeAbsender> absender;
    bool papierNoetig = false;
    std::optional<QString> faxStatus;
    std::optional<QString> sendungsnummer;
    std::optional<QString> grund;
    std::optional<QDateTime> letzteBewegung;
    std::optional<QDateTime> erledigtAm;
    std::optional<QDate> fristPersoenlich;
    std::optional<QDate> fristPost;
    std::optional<bool> fristUeberschritten;
    // The server gave a way deadline of its own.
    bool fristenVomServer = false;

    // ---- readers: a record or none, never a failure --------------------------

    // None unless a map with an integer "id".
    static std::optional<MitgliedAufgabe> ausJson(const Json& wert);
    // "aufgabe" of a reply whose "success" is true.
    static std::optional<MitgliedAufgabe> ausAntwort(const Json& antwort);
    // A request endpoint's task: "typ" defaults to the kind, and must be it.
    static std::optional<MitgliedAufgabe> ausErgo(const Json& wert);
    static std::optional<MitgliedAufgabe> ausRad(const Json& wert);
    static std::optional<MitgliedAufgabe> ausHm(const Json& wert);
    // An exemption reply of the task endpoint; none when it failed or holds "fehler".
    static std::optional<MitgliedAufgabe> ausBefreiung(const Json& antwort);

    // ---- kind and status -----------------------------------------------------

    bool istFrage() const;
    bool istBefreiung() const;
    bool istErgo() const;
    bool istRad() const;
    bool istHm() const;
    bool erledigt() const;
    bool abgelehnt() const;
    bool offen() const;
    bool amStart() const;
    bool frageOffen() const;
    bool frageArt() const;
    bool befreiungFrageOffen() const;
    bool befreiungWartet() const;
    bool ergoVOffen() const;
    bool ergoFrageOffen() const;
    bool ergoTerminWartet() const;
    bool radOhneAntwort() const;
    bool radUeOffen() const;
    bool radFrageOffen() const;
    bool radLaeuft() const;
    bool radNachfrage() const;
    bool hmFrageOffen() const;
    bool hmLaeuft() const;
    // To be offered when the member arrives.
    bool startFenster() const;
    // Nobody is registered to receive the sick note.
    bool keineStelle() const;
    bool faxGesendet() const;

    // ---- derived values ------------------------------------------------------

    std::optional<QString> ergoFrage() const;
    int schritteGesamt() const;
    int schrittZahl() const;
    // The calendar week of kw without leading zeros ("2025-W07" → "7").
    std::optional<QString> kwNummer() const;
    // When the member is asked again: the first working day from auBis on.
    std::optional<QDate> naechsteFrage() const;
    // The deadline of the chosen way.
    std::optional<QDate> fristWeg() const;
    bool fristVorbei(const QDate& heute) const;
    // Today from the program's clock.
    bool fristVorbei() const;
    // The institutions that only need to be told.
    QList<AufgabeStelle> nurBescheid() const;
};

} // namespace norvana
