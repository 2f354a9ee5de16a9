#pragma once

#include "utils/Json.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace norvana {

// A month on the wire as "2025-03".
struct BeitragMonat
{
    int jahr = 0;
    int monat = 1;

    QDate ersterTag() const { return QDate(jahr, monat, 1); }
    bool operator==(const BeitragMonat&) const = default;
};

// Where to pay.
struct BeitragZahlung
{
    QString empfaenger;
    QString iban;
    QString bic;
    QString verwendungszweck;

    QString ibanOhneLeerzeichen() const;
    bool operator==(const BeitragZahlung&) const = default;
};

// One reminder sent: 0 the payment-day notice, 1 the first, 2 the second,
// any other level the third reminder.
struct BeitragErinnerung
{
    QDateTime sendetag;
    int stufe = 0;
    QStringList wege;

    bool operator==(const BeitragErinnerung&) const = default;
};

struct BeitragStand
{
    double offenBetrag = 0.0;
    QList<BeitragMonat> offenMonate;
    std::optional<BeitragMonat> bezahltBis;
    int befreitMonate = 0;
    int zuEntscheidenMonate = 0;
    double beitragProMonat = 25.0;
    int zahlungstag = 1;
    bool zahlungstagAenderbar = false;
    std::optional<QDateTime> naechsterZahlungstag;
    std::optional<BeitragZahlung> zahlung;
    QList<BeitragErinnerung> erinnerungen;
    std::optional<QString> monatJetzt;
    std::optional<BeitragMonat> befreitBis;
    bool befreitUnbefristet = false;

    bool operator==(const BeitragStand&) const = default;

    // None unless "success" and "verfuegbar" are both true. A list field that
    // holds something else throws TypFehler.
    static std::optional<BeitragStand> ausJson(const Json& antwort);

    bool offen() const;
    bool geprueftJetzt() const { return monatJetzt == QStringLiteral("pruefen"); }
    bool befreitJetzt() const { return monatJetzt == QStringLiteral("befreit"); }
    // The last exempt day; 31 December of heute's year when there is no end.
    std::optional<QDate> befreitBisTag(const QDateTime& heute) const;

    // Loose readers; a missing key is passed as nullptr.
    static qint64 _int(const Json* wert, qint64 vorgabe = 0);
    static double _zahl(const Json* wert, double vorgabe = 0.0);
    static std::optional<BeitragMonat> _ym(const Json* wert);
};

} // namespace norvana
