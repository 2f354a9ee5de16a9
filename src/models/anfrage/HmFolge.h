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

// The running prescription of a remedy therapy.
struct HmVerordnung
{
    std::optional<QDate> datum;
    std::optional<QDate> letztesDatum;
    std::optional<qint64> einheiten;
    // Sessions left; never below 0.
    std::optional<qint64> rest;

    // Missing keys give none; anything but an object gives the empty record.
    static HmVerordnung ausJson(const Json& wert);
};

// The appointment at the doctor's.
struct HmTermin
{
    QDate datum;
    std::optional<QString> uhrzeit;
    // None from the server counts as no.
    bool begleitung = false;
    QStringList begleitungArt;
    std::optional<QString> status;

    // None unless an object with a valid "datum".
    static std::optional<HmTermin> ausJson(const Json& wert);
    bool abgesagt() const { return status == QLatin1String("abgesagt"); }
};

// How the request ended.
struct HmErgebnis
{
    QString art;
    std::optional<qint64> alt;
    std::optional<qint64> neu;

    // None unless an object whose "art" gives a text.
    static std::optional<HmErgebnis> ausJson(const Json& wert);
    bool mitZahlen() const { return art == QLatin1String("fortsetzung") && alt && neu; }
};

// The remedy follow-up request inside a task object; read once, never changed.
struct HmFolge
{
    QString status = QStringLiteral("wartet");
    QString schritt = QStringLiteral("f1");
    std::optional<QString> grund;
    std::optional<QString> hinweis;
    // "f4" or "f5" while the status is "frage_rezept".
    std::optional<QString> rezeptFrage;
    std::optional<QString> bereich;
    // "physio", "ergo", "logo" or "podo".
    std::optional<QString> bereichKurz;
    std::optional<QString> fuerName;
    std::optional<QString> arztName;
    std::optional<QString> arztAdresse;
    HmVerordnung verordnung;
    std::optional<bool> antwortTermin;
    std::optional<bool> antwortBegleitung;
    QStringList begleitungArt;
    QStringList tageszeiten;
    QList<Dienstfenster> dienstzeit;
    // A cancelled appointment is kept as none.
    std::optional<HmTermin> termin;
    std::optional<QDateTime> rezeptAm;
    std::optional<QString> rezeptKanal;
    std::optional<HmErgebnis> ergebnis;
    std::optional<QDateTime> angelegtAm;
    std::optional<QDateTime> beantwortetAm;
    std::optional<QDateTime> beendetAm;

    // Never none: reads the whole task object.
    static HmFolge ausJson(const Json& aufgabe);
    // What a view shows when the task carries no request.
    static HmFolge standard() { return HmFolge(); }
    // What a card shows then: no status, no step, so no question.
    static HmFolge leer();

    // The open question code, or none.
    std::optional<QString> frage() const;
    bool laeuft() const;
};

} // namespace norvana
