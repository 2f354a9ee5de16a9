#pragma once

#include "utils/Json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace norvana {

// One document the board provided for the member.
struct Dokument
{
    std::optional<qint64> id;
    QString titel; // "dokument_name", else "original_filename"
    std::optional<QString> originalFilename;
    QString beschreibung;
    QString uploadedByName;
    qint64 filesize = 0; // an integer or a decimal-integer text; else 0
    std::optional<QString> createdAt;
};

// The documents reply: the list and its count, or the server's refusal.
struct Dokumente
{
    bool erfolg = false;
    std::optional<QString> meldung;
    QList<Dokument> dokumente;
    qint64 total = 0;

    // None when the reply or a list element is no object.
    static std::optional<Dokumente> ausJson(const Json& antwort);
    // The size rule: an integer, or a text of a decimal integer; else 0.
    static qint64 groesse(const Json& objekt, const char* key);
};

// A downloaded document: the name to save under and its bytes.
struct DokumentDatei
{
    bool erfolg = false;
    std::optional<QString> meldung;
    std::optional<QString> filename;
    // Set only when the payload held "data"; strict Base64 or nothing at all.
    std::optional<QByteArray> bytes;
    bool ohneDaten = false;

    // None when the payload is no object or "data" is no valid Base64 text.
    static std::optional<DokumentDatei> ausJson(const Json& antwort);
};

} // namespace norvana
