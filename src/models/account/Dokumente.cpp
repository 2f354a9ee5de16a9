#include "models/account/Dokumente.h"

#include "models/account/MitgliedProfil.h"

#include <QRegularExpression>

namespace norvana {

namespace {

const Json* nutzlast(const Json& antwort)
{
    const Json* daten = json::feld(antwort, "data");
    return daten ? daten : &antwort;
}

} // namespace

qint64 Dokumente::groesse(const Json& objekt, const char* key)
{
    if (const std::optional<qint64> n = json::ganzzahl(objekt, key))
        return *n;
    static const QRegularExpression ganz(QStringLiteral("^[+-]?\\d+$"));
    const std::optional<QString> t = json::text(objekt, key);
    if (!t || !ganz.match(*t).hasMatch())
        return 0;
    bool ok = false;
    const qint64 n = t->toLongLong(&ok);
    return ok ? n : 0;
}

std::optional<Dokumente> Dokumente::ausJson(const Json& antwort)
{
    if (!antwort.is_object())
        return std::nullopt;
    Dokumente d;
    d.erfolg = json::wahrheit(antwort, "success") == true;
    d.meldung = json::text(antwort, "message");
    if (!d.erfolg)
        return d;
    const Json* q = nutzlast(antwort);
    if (!q->is_object())
        return std::nullopt;
    if (const Json* liste = json::feld(*q, "dokumente"); liste && !liste->is_null()) {
        if (!liste->is_array())
            return std::nullopt;
        for (const Json& e : *liste) {
            if (!e.is_object())
                return std::nullopt;
            Dokument k;
            k.id = json::ganzzahl(e, "id");
            k.originalFilename = json::text(e, "original_filename");
            k.titel = json::text(e, "dokument_name").value_or(k.originalFilename.value_or(QString()));
            k.beschreibung = MitgliedProfil::textForm(e, "beschreibung").value_or(QString());
            k.uploadedByName = json::text(e, "uploaded_by_name").value_or(QString());
            k.filesize = groesse(e, "filesize");
            k.createdAt = json::text(e, "created_at");
            d.dokumente.append(k);
        }
    }
    if (const Json* stats = json::feld(*q, "stats"); stats && stats->is_object())
        d.total = json::ganzzahl(*stats, "total").value_or(0);
    return d;
}

std::optional<DokumentDatei> DokumentDatei::ausJson(const Json& antwort)
{
    if (!antwort.is_object())
        return std::nullopt;
    DokumentDatei d;
    d.erfolg = json::wahrheit(antwort, "success") == true;
    d.meldung = json::text(antwort, "message");
    if (!d.erfolg)
        return d;
    const Json* q = nutzlast(antwort);
    if (!q->is_object())
        return std::nullopt;
    d.filename = json::text(*q, "filename");
    const Json* daten = json::feld(*q, "data");
    if (!daten || daten->is_null()) {
        d.ohneDaten = true;
        return d;
    }
    if (!daten->is_string())
        return std::nullopt;
    const QByteArray text = QByteArray::fromStdString(daten->get<std::string>());
    auto dekodiert = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!dekodiert)
        return std::nullopt;
    d.bytes = *dekodiert;
    return d;
}

} // namespace norvana
