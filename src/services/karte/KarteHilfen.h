#pragma once

#include "utils/Fehler.h"
#include "utils/Json.h"

#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <memory>

namespace norvana {

class KartenStil;

// An argument that a call refuses: its name, why, and the value given.
// Text: "Invalid argument (name): message: "value"".
class ArgumentFehler : public Fehler
{
public:
    ArgumentFehler(const QString& name, const QString& meldung, const QString& wert);
    const QString& name() const { return m_name; }
    const QString& meldung() const { return m_meldung; }
    const QString& wert() const { return m_wert; }

private:
    QString m_name;
    QString m_meldung;
    QString m_wert;
};

// The name of the map archive the server offers: "deutschland-", eight
// digits, ".pmtiles", nothing before or after (so never a path).
const QRegularExpression& kKarteDateiMuster();

// The archive's address below the server's API; ArgumentFehler ("datei",
// "kein Kartenname vom Server") for a name that does not match the pattern.
QUrl karteAdresse(const QString& datei);

// The style around one of the layer lists: {"version": 8, "sources":
// {"protomaps": {"type": "vector"}}, "layers": ebenen}, compiled under the id
// "norvana-karte-dunkel" or "norvana-karte-hell". Throws FormatFehler when
// the document cannot be read as a style.
std::shared_ptr<const KartenStil> karteThema(const Json& ebenen, bool dunkel);

// Registers the map's assets (":/assets/karte/..."): a statically linked program drops a
// library's resources that nothing names.
void karteRessourcenLaden();

} // namespace norvana
