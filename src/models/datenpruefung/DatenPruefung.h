#pragma once

#include "utils/Json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace norvana {

// The records of a data check that staff started on the server. All are read
// tolerantly (nothing throws); a record without its required key is none, and
// lists skip such items.

// One option of a choice or list input.
struct DatenPruefungWahl
{
    QString wert;
    QString text;
    bool haeufig = false;

    static std::optional<DatenPruefungWahl> ausJson(const Json& j);
    static QList<DatenPruefungWahl> liste(const Json* j);
};

// One field of an address input.
struct DatenPruefungFeld
{
    QString name;
    QString etikett;
    QString wert;
    std::optional<qint64> max;
    bool istPlz = false;

    static std::optional<DatenPruefungFeld> ausJson(const Json& j);
    static QList<DatenPruefungFeld> liste(const Json* j);
};

// How a new value is entered.
struct DatenPruefungEingabe
{
    QString typ;
    QString etikett;
    QString wert;
    std::optional<QString> hinweis;
    std::optional<QString> legende;
    std::optional<qint64> max;
    std::optional<QString> muster;
    QList<DatenPruefungWahl> optionen;
    std::optional<QString> liste;
    std::optional<QString> suchen;
    std::optional<QString> keineTreffer;
    QList<DatenPruefungFeld> felder;

    static std::optional<DatenPruefungEingabe> ausJson(const Json* j);
};

// A confirmation code that is outstanding for a step.
struct DatenPruefungCode
{
    QString ziel;
    QString text;
    QString etikett;
    QString knopf;
    QString erneut;
    QString andere;
    qint64 wartenSekunden = 0;
    // The member can type the code: false only for the JSON value false.
    bool eingabe = true;
    std::optional<QString> meldung;

    static std::optional<DatenPruefungCode> ausJson(const Json* j);
};

// One step of the check.
struct DatenPruefungSchritt
{
    QString id;
    qint64 nr = 0;
    qint64 von = 0;
    QString fortschritt;
    QString modus = QStringLiteral("frage");
    QString frage;
    std::optional<QString> unter;
    std::optional<QString> wert;
    QList<QString> wertZeilen;
    std::optional<QString> ja;
    std::optional<QString> nein;
    std::optional<DatenPruefungEingabe> eingabe;
    std::optional<DatenPruefungCode> code;
    bool zurueckMoeglich = false;

    // The value box: the lines joined by line feeds, else the one-line value.
    std::optional<QString> kasten() const;

    static std::optional<DatenPruefungSchritt> ausJson(const Json* j);
};

// One value that the check changed.
struct DatenPruefungAenderung
{
    QString feld;
    QString alt;
    QString neu;

    static std::optional<DatenPruefungAenderung> ausJson(const Json& j);
    static QList<DatenPruefungAenderung> liste(const Json* j);
};

// The closing summary.
struct DatenPruefungFertig
{
    QString titel;
    QString text;
    std::optional<QString> listeTitel;
    QList<DatenPruefungAenderung> aenderungen;
    std::optional<QString> linkZu;
    QString schliessen;

    static std::optional<DatenPruefungFertig> ausJson(const Json* j);
};

// One open request.
struct DatenPruefungAnfrage
{
    qint64 id = 0;
    bool rtl = false;
    bool begonnen = false;
    std::optional<QString> status;
    std::optional<QString> sprache;
    QMap<QString, QString> texte;
    std::optional<DatenPruefungSchritt> schritt;
    std::optional<DatenPruefungFertig> fertig;

    std::optional<QString> text(const QString& key) const;

    // None unless "id" is greater than 0.
    static std::optional<DatenPruefungAnfrage> ausJson(const Json* j);
};

// The result of a write action: also a refusal carries the request's state
// and the server's message.
struct DatenPruefungErgebnis
{
    bool ok = false;
    bool mitAnfrage = false;
    std::optional<DatenPruefungAnfrage> anfrage;
    std::optional<QString> fehler;
    std::optional<QString> meldung;
    std::optional<qint64> versucheUebrig;
    std::optional<qint64> wartenSekunden;

    static DatenPruefungErgebnis ausAntwort(int status, const Json& daten);
    // No reply was read.
    static DatenPruefungErgebnis fehlschlag() { return {}; }
};

// The answer to "offen": nichtsOffen only when the server said so.
struct DatenPruefungOffen
{
    std::optional<DatenPruefungAnfrage> anfrage;
    bool nichtsOffen = false;

    static DatenPruefungOffen ausAntwort(int status, const Json& daten);
};

} // namespace norvana
