#pragma once

#include "models/aufgaben/KatalogFirma.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "utils/Json.h"

#include <QList>
#include <QString>
#include <optional>

namespace norvana {

// The task endpoint's answer to an action on a task (answer, step, way,
// sick-note question): whether it was taken, the task as it stands now, and
// why not.
struct AufgabeRueckmeldung
{
    bool erfolg = false;        // "success" is JSON true
    bool erfolgLocker = false;  // "success" is true, 1, "1" or "true"
    std::optional<MitgliedAufgabe> aufgabe;    // "aufgabe"
    std::optional<MitgliedAufgabe> auAufgabe;  // "au_aufgabe": the sick-note task the answer opened
    std::optional<QString> fehler;             // "fehler", trimmed
    std::optional<QString> feld;               // "feld": the field a refusal names
    bool schonBeantwortet = false;             // "fehler" or "error" is "schon_beantwortet"

    // The task as it stands now, when the action was taken.
    std::optional<MitgliedAufgabe> neuerStand() const { return erfolg ? aufgabe : std::nullopt; }

    // Never fails on an object.
    static std::optional<AufgabeRueckmeldung> ausJson(const Json& antwort);
};

// The fields a step sends, in the order they are set; the endpoint adds
// action, id and step itself.
class AufgabeEingaben
{
public:
    AufgabeEingaben() = default;
    AufgabeEingaben(const char* key, const QString& wert) { text(key, wert); }
    AufgabeEingaben(const char* key, const char* wert) { text(key, QString::fromUtf8(wert)); }

    AufgabeEingaben& text(const char* key, const QString& wert);
    AufgabeEingaben& zahl(const char* key, qint64 wert);
    AufgabeEingaben& wahrheit(const char* key, bool wert);
    AufgabeEingaben& leer(const char* key);
    AufgabeEingaben& objekt(const char* key, const AufgabeEingaben& wert);
    AufgabeEingaben& textListe(const QString& key, const QStringList& werte);

    const Json& toJson() const { return m_felder; }
    // The text of a field, none when it is missing or not a text.
    std::optional<QString> textVon(const char* key) const;

private:
    Json m_felder = Json::object();
};

// The employer search's answer: the catalogue entries found, and whether
// the search ran ("success" true, 1, "1" or "true").
struct FirmenSuche
{
    bool erfolg = false;
    QList<KatalogFirma> firmen;

    static FirmenSuche ausJson(const Json& antwort);
};

} // namespace norvana
