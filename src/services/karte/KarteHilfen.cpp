#include "services/karte/KarteHilfen.h"

#include "services/karte/KartenStil.h"
#include "services/network/ServerAdresse.h"

// Outside the namespace, as the resource's registration function is.
static void karteRessourceEintragen()
{
    Q_INIT_RESOURCE(karte);
}

namespace norvana {

void karteRessourcenLaden()
{
    static const bool einmal = [] {
        karteRessourceEintragen();
        return true;
    }();
    (void)einmal;
}

ArgumentFehler::ArgumentFehler(const QString& name, const QString& meldung, const QString& wert)
    : Fehler(QStringLiteral("Invalid argument (%1): %2: \"%3\"").arg(name, meldung, wert)), m_name(name),
      m_meldung(meldung), m_wert(wert)
{
}

const QRegularExpression& kKarteDateiMuster()
{
    // Without Unicode properties \d is 0 to 9 only; \z, because $ would also match before a final line break.
    static const QRegularExpression muster(QStringLiteral("^deutschland-\\d{8}\\.pmtiles\\z"));
    return muster;
}

QUrl karteAdresse(const QString& datei)
{
    if (!kKarteDateiMuster().match(datei).hasMatch())
        throw ArgumentFehler(QStringLiteral("datei"), QStringLiteral("kein Kartenname vom Server"), datei);
    return QUrl(ServerAdresse::apiBasis().toString() + QStringLiteral("/karte/") + datei);
}

std::shared_ptr<const KartenStil> karteThema(const Json& ebenen, bool dunkel)
{
    Json dokument = Json::object();
    dokument["version"] = 8;
    dokument["sources"]["protomaps"]["type"] = "vector";
    dokument["layers"] = ebenen;
    return std::make_shared<const KartenStil>(KartenStil::lesen(
        dokument, dunkel ? QStringLiteral("norvana-karte-dunkel") : QStringLiteral("norvana-karte-hell")));
}

} // namespace norvana
