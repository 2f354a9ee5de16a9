#include "VollmachtEndpunkte.h"
#include "StandinServer.h"

namespace norvana::standin {

namespace {

Json vollmachtDemo()
{
    Json a = Json::object();
    a["id"] = VollmachtEndpunkte::kDemoId;
    a["status"] = "in_arbeit";
    a["schritt"] = 4;
    a["daten_ok"] = true;
    a["korrektur_text"] = nullptr;
    a["telefon"] = StandinDaten::demoMitglied().anschrift.value("telefon_mobil", "");
    a["kv"] = "handeln";
    a["beitraege"] = "auskunft";
    a["pflege"] = "nein";
    a["post"] = true;
    a["widerruf_alt"] = false;
    a["beginn"] = "sofort";
    a["gueltig_ab"] = nullptr;
    a["ende"] = "widerruf";
    a["gueltig_bis"] = nullptr;
    a["nur_lebzeit"] = nullptr;
    a["sprache"] = "de";
    a["leseexemplar"] = false;
    a["signatur_id"] = nullptr;
    a["unterschrieben_am"] = nullptr;
    a["kasse"] = json::s(VollmachtEndpunkte::kDemoKasse);
    a["vorbelegt"] = {{"nachname", json::s(StandinDaten::demoMitglied().nachname)},
                      {"vorname", json::s(StandinDaten::demoMitglied().vorname)},
                      {"geburtsdatum", StandinDaten::demoMitglied().anschrift.value("geburtsdatum", "")},
                      {"versichertennummer", "A123456789"},
                      {"telefon", StandinDaten::demoMitglied().anschrift.value("telefon_mobil", "")}};
    a["bevollmaechtigter"] = {{"anrede", "Herr"},
                              {"vorname", "Thomas"},
                              {"nachname", "Beispiel"},
                              {"strasse", "Vereinsweg 1"},
                              {"plz", "10115"},
                              {"ort", "Berlin"}};
    return a;
}

// A request in another language than German, with a reading copy in that language.
Json vollmachtLeseDemo()
{
    Json a = vollmachtDemo();
    a["id"] = VollmachtEndpunkte::kLeseId;
    a["status"] = "offen";
    a["schritt"] = 0;
    for (const char* feld :
         {"daten_ok", "telefon", "kv", "beitraege", "pflege", "post", "widerruf_alt", "beginn", "ende"})
        a[feld] = nullptr;
    a["sprache"] = "tr";
    a["leseexemplar"] = true;
    return a;
}

bool istOffen(const Json& a)
{
    const std::string status = a.value("status", std::string());
    return status == "offen" || status == "in_arbeit" || status == "ausgefuellt" || status == "gelesen";
}

// The answer keys "speichern" may carry.
const char* const kVollmachtFelder[] = {"daten_ok", "korrektur_text", "telefon", "kv", "beitraege", "pflege",
                                        "post", "widerruf_alt", "beginn", "gueltig_ab", "ende", "gueltig_bis",
                                        "nur_lebzeit"};


} // namespace

VollmachtEndpunkte::VollmachtEndpunkte(StandinServer& server) : m_server(server)
{
    m_demos.insert(kDemoMitglied, Demo{vollmachtDemo(), Json(), 0});
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/member/kk_vollmacht_anfrage.php"),
                     [this](const Anfrage& a) { return beantworten(a); });
    m_server.bediene(QStringLiteral("GET"), QStringLiteral("/api/member/kk_vollmacht_anfrage_pdf.php"),
                     [this](const Anfrage& a) { return formular(a); });
}

Antwort VollmachtEndpunkte::formular(const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const qint64 id = anfrage.query.queryItemValue(QStringLiteral("id")).toLongLong();
    const QString fassung = anfrage.query.queryItemValue(QStringLiteral("fassung"));
    Demo* demo = demoFuer(sitzung->mitglied);
    const Json& a = demo ? demo->anfrage : Json::object();
    const std::string status = a.value("status", std::string());
    const bool gemacht = status == "ausgefuellt" || status == "gelesen" || status == "unterschrieben";
    if (!demo || id != a.value("id", qint64(0)) || !gemacht)
        return fehlerAntwort(404, QStringLiteral("Formular nicht gefunden."));
    if (fassung != QLatin1String("original") && fassung != QLatin1String("leseexemplar"))
        return fehlerAntwort(400, QStringLiteral("Unbekannte Fassung."));
    const bool lese = fassung == QLatin1String("leseexemplar");
    const QString kasse = QString::fromStdString(a.value("kasse", std::string("Krankenkasse")));
    QList<QStringList> seiten;
    for (int i = 1; i <= kDemoSeiten; ++i)
        seiten << QStringList{
            (lese ? QStringLiteral("Leseexemplar - Vollmacht ") : QStringLiteral("Vollmacht ")) + kasse,
            QStringLiteral("Seite %1 von %2").arg(i).arg(kDemoSeiten),
            QStringLiteral("Bevollmächtigt: 1. Vorsitz des Vereins"), QStringLiteral("Anfrage %1").arg(id)};
    m_server.melde(QStringLiteral("KK-Vollmacht %1: Formular (%2) geladen").arg(id).arg(fassung));
    return Antwort::mitTyp(200, "application/pdf", einfachesPdf(seiten));
}

VollmachtEndpunkte::Demo* VollmachtEndpunkte::demoFuer(const QString& mitglied)
{
    auto it = m_demos.find(mitglied.toUpper());
    return it == m_demos.end() ? nullptr : &it.value();
}

const Json& VollmachtEndpunkte::anfrage(const QString& mitglied) const
{
    static const Json leer = Json::object();
    auto it = m_demos.constFind(mitglied.toUpper());
    return it == m_demos.constEnd() ? leer : it->anfrage;
}

void VollmachtEndpunkte::inAndererSprache(const QString& mitglied)
{
    m_demos.insert(mitglied.toUpper(), Demo{vollmachtLeseDemo(), Json(), 0});
    m_server.melde(QStringLiteral("KK-Vollmacht %1: neue Anfrage auf Türkisch mit Leseexemplar für %2")
                       .arg(kLeseId)
                       .arg(mitglied));
}

const Json& VollmachtEndpunkte::ablehnung() const
{
    static const Json leer;
    auto it = m_demos.constFind(kDemoMitglied);
    return it == m_demos.constEnd() ? leer : it->ablehnung;
}

int VollmachtEndpunkte::gelesenSeiten() const
{
    auto it = m_demos.constFind(kDemoMitglied);
    return it == m_demos.constEnd() ? 0 : it->gelesenSeiten;
}

std::optional<qint64> VollmachtEndpunkte::signaturId(const QString& mitglied) const
{
    const Json* id = json::feld(anfrage(mitglied), "signatur_id");
    if (!id || !id->is_number_integer())
        return std::nullopt;
    return id->get<qint64>();
}

void VollmachtEndpunkte::unterschrieben(qint64 sigId, const QDateTime& wann)
{
    for (Demo& d : m_demos) {
        const Json* id = json::feld(d.anfrage, "signatur_id");
        if (!id || *id != Json(sigId) || !istOffen(d.anfrage))
            continue;
        d.anfrage["status"] = "unterschrieben";
        d.anfrage["unterschrieben_am"] = json::s(wann.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        m_server.melde(QStringLiteral("KK-Vollmacht %1 unterschrieben").arg(d.anfrage.value("id", qint64(0))));
    }
}

Antwort VollmachtEndpunkte::beantworten(const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> body = jsonKoerper(anfrage);
    if (!body)
        return fehlerAntwort(400, QStringLiteral("Ungültige Anfrage."));
    const QString aktion = json::text(*body, "action").value_or(QString());
    Demo* demo = demoFuer(sitzung->mitglied);
    Json j = Json::object();
    if (aktion == QLatin1String("offen")) {
        j["success"] = true;
        if (demo && istOffen(demo->anfrage))
            j["anfrage"] = demo->anfrage;
        return jsonAntwort(j);
    }
    if (!demo || json::ganzzahl(*body, "id") != demo->anfrage.value("id", qint64(0)))
        return fehlerAntwort(404, QStringLiteral("Anfrage nicht gefunden."));
    Json& stand = demo->anfrage;
    const qint64 anfrageId = stand.value("id", qint64(0));
    if (aktion == QLatin1String("speichern")) {
        const std::string status = stand.value("status", std::string());
        if (status != "offen" && status != "in_arbeit") {
            j["success"] = false;
            j["code"] = "falscher_stand";
            return jsonAntwort(j, 409);
        }
        for (const char* feld : kVollmachtFelder)
            if (body->contains(feld))
                stand[feld] = (*body)[feld];
        const qint64 schritt = json::ganzzahl(*body, "schritt").value_or(0);
        stand["schritt"] = std::clamp<qint64>(std::max<qint64>(schritt, stand.value("schritt", 0)), 0, 5);
        stand["status"] = "in_arbeit";
        m_server.melde(QStringLiteral("KK-Vollmacht %1 gespeichert (Schritt %2)")
                           .arg(anfrageId)
                           .arg(stand["schritt"].get<qint64>()));
        j["success"] = true;
        j["anfrage"] = stand;
        return jsonAntwort(j);
    }
    if (aktion == QLatin1String("abschliessen")) {
        const std::string status = stand.value("status", std::string());
        if (status != "offen" && status != "in_arbeit") {
            j["success"] = false;
            j["code"] = "falscher_stand";
            return jsonAntwort(j, 409);
        }
        stand["status"] = "ausgefuellt";
        stand["schritt"] = 5;
        const qint64 sigId = anfrageId == kLeseId ? kLeseSignaturId : kDemoSignaturId;
        stand["signatur_id"] = sigId;
        m_server.melde(QStringLiteral("KK-Vollmacht %1: Formular erstellt (Signatur %2)").arg(anfrageId).arg(sigId));
        j["success"] = true;
        j["anfrage"] = stand;
        return jsonAntwort(j);
    }
    if (aktion == QLatin1String("gelesen")) {
        const std::string status = stand.value("status", std::string());
        if (status != "ausgefuellt" && status != "gelesen") {
            j["success"] = false;
            j["code"] = "falscher_stand";
            return jsonAntwort(j, 409);
        }
        demo->gelesenSeiten = int(json::ganzzahl(*body, "seiten").value_or(0));
        stand["status"] = "gelesen";
        m_server.melde(QStringLiteral("KK-Vollmacht %1 gelesen (%2 Seiten)").arg(anfrageId).arg(demo->gelesenSeiten));
        j["success"] = true;
        return jsonAntwort(j);
    }
    if (aktion == QLatin1String("ablehnen")) {
        if (!istOffen(stand)) {
            j["success"] = false;
            j["code"] = "falscher_stand";
            return jsonAntwort(j);
        }
        Json& ablehnung = demo->ablehnung;
        ablehnung = Json::object();
        if (body->contains("gruende"))
            ablehnung["gruende"] = (*body)["gruende"];
        if (body->contains("grund"))
            ablehnung["grund"] = (*body)["grund"];
        for (const char* feld : kVollmachtFelder)
            stand[feld] = nullptr;
        stand["status"] = "abgebrochen";
        stand["abgebrochen_von"] = "mitglied";
        m_server.melde(QStringLiteral("KK-Vollmacht %1 abgelehnt: %2")
                           .arg(anfrageId)
                           .arg(QString::fromStdString(ablehnung.dump())));
        j["success"] = true;
        return jsonAntwort(j);
    }
    return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
}

} // namespace norvana::standin
