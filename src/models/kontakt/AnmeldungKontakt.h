#pragma once

#include "utils/Json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace norvana {

// One channel of the contact confirmation: "email" or "telefon".
struct AnmeldungKontaktKanal
{
    QString kanal;
    QString ziel;
    bool bestaetigt = false;
    QString text;
    QString etikett;
    QString knopf;
    QString erneut;
    QString andere;
    bool eingabe = false;
    qint64 wartenSekunden = 0;
    std::optional<QString> meldung;

    bool istMail() const { return kanal == QLatin1String("email"); }

    // None unless an object with a non-blank "kanal".
    static std::optional<AnmeldungKontaktKanal> ausJson(const Json& j);
    bool operator==(const AnmeldungKontaktKanal&) const = default;
};

// The confirmation state of the stored application.
struct AnmeldungKontakt
{
    QString status;
    bool rtl = false;
    QMap<QString, QString> texte;
    QList<AnmeldungKontaktKanal> kanaele;

    bool bestaetigt() const { return status == QLatin1String("bestaetigt"); }
    std::optional<AnmeldungKontaktKanal> kanal(const QString& name) const;
    std::optional<QString> text(const QString& key) const;

    // None unless an object with a non-blank "status".
    static std::optional<AnmeldungKontakt> ausJson(const Json& j);
    bool operator==(const AnmeldungKontakt&) const = default;
};

// One reply of the contact assistant; httpStatus 0 when none arrived.
struct AnmeldungKontaktErgebnis
{
    int httpStatus = 0;
    bool ok = false;
    std::optional<AnmeldungKontakt> kontakt;
    std::optional<QString> fehler;
    std::optional<QString> meldung;
    std::optional<QString> kanal;
    std::optional<qint64> versucheUebrig;
    std::optional<qint64> wartenSekunden;

    // objekt: the decoded reply when it was a JSON object, else none.
    static AnmeldungKontaktErgebnis ausAntwort(int status, const std::optional<Json>& objekt);
    static AnmeldungKontaktErgebnis fehlschlag() { return {}; }
};

} // namespace norvana
