#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QMetaType>
#include <QString>
#include <optional>

namespace norvana {

// The formats an edited photo's copy is written in.
enum class FotoFormat { jpg, png };

QString endung(FotoFormat f);
QString mime(FotoFormat f);
// The label of its choice: "JPG", "PNG".
QString label(FotoFormat f);
// "jpg", "png": what the log shows.
QString formatName(FotoFormat f);
// "FotoFormat.jpg", "FotoFormat.png".
QString textForm(FotoFormat f);
// A PNG stays PNG; every other photo becomes JPG.
FotoFormat wieOriginal(const QString& name);

// The save settings of a copy.
struct FotoGroesse
{
    // Percent of the original (1..100) or a width in pixels.
    bool inProzent = true;
    int prozent = 100;
    // None: the full width.
    std::optional<int> breite;
    // None: as the original (wieOriginal of its name).
    std::optional<FotoFormat> format;
    // JPEG quality, 10..100.
    int qualitaet = 85;
};

struct FotoMasse
{
    int breite = 0;
    int hoehe = 0;
    bool operator==(const FotoMasse&) const = default;
};

// An encoded copy: its size in pixels and its file bytes.
struct FotoErgebnis
{
    int breite = 0;
    QByteArray bytes;
    int hoehe = 0;
};

// The lower-case text after the last dot; "" without a dot or when the only
// dot comes first.
QString endungVon(const QString& name);
// Extension heic or heif.
bool istHeicName(const QString& name);
// name without its extension, "_", zusatz, the format's extension; made safe.
QString kopieName(const QString& name, const QString& zusatz, FotoFormat format);
// 1023 B, 1.0 KB, 1024.0 KB, 1.0 MB.
QString groesseText(qint64 bytes);

// The photo's size as shown (sides swapped for a turned orientation), read
// from its header alone; none when no codec knows the bytes or a side is 0.
std::optional<FotoMasse> fotoMasse(const QByteArray& bytes);

// The copy's size: a percentage (limited to 1..100) or a width (limited to
// 1..breite) with the height in proportion, rounded, halves away from zero;
// never below 1. A side given as 0 counts as 1.
FotoMasse zielMasse(int breite, int hoehe, const FotoGroesse& g);

// Decodes by content, turns the pixels upright, resizes smoothly to
// zielMasse and encodes without any metadata of the original: PNG with its
// alpha, or JPEG at g.qualitaet on white. Throws FormatFehler "Bild nicht
// lesbar" for bytes no codec reads.
FotoErgebnis fotoKodierenSofort(const QByteArray& bytes, const FotoGroesse& g, FotoFormat format);
// The same in a short-lived worker, on copies.
QCoro::Task<FotoErgebnis> fotoKodieren(QByteArray bytes, FotoGroesse g, FotoFormat format);

} // namespace norvana

Q_DECLARE_METATYPE(norvana::FotoGroesse)
