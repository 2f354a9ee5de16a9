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
    a["telefon"] = "0171 2345678";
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
    a["kasse"] = "Techniker Krankenkasse";
    a["vorbelegt"] = {{"nachname", "Muster"},
                      {"vorname", "Anna"},
                      {"geburtsdatum", "1961-04-12"},
                      {"versichertennummer", "A123456789"},
                      {"telefon", "0171 2345678"}};
    a["bevollmaechtigter"] = {{"anrede", "Herr"},
                              {"vorname", "Thomas"},
                              {"nachname", "Beispiel"},
                              {"strasse", "Vereinsweg 1"},
                              {"plz", "10115"},
                              {"ort", "Berlin"}};
    return a;
}

// The answer keys "speichern" may carry.
const char* const kVollmachtFelder[] = {"daten_ok", "korrektur_text", "telefon", "kv", "beitraege", "pflege",
                                        "post", "widerruf_alt", "beginn", "gueltig_ab", "ende", "gueltig_bis",
                                        "nur_lebzeit"};

} // namespace

VollmachtEndpunkte::VollmachtEndpunkte(StandinServer& server) : m_server(server), m_anfrage(vollmachtDemo())
{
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
    const std::string status = m_anfrage.value("status", std::string());
    const bool gemacht = status == "ausgefuellt" || status == "gelesen" || status == "unterschrieben";
    if (sitzung->mitglied.compare(kDemoMitglied, Qt::CaseInsensitive) != 0 || id != kDemoId || !gemacht)
        return fehlerAntwort(404, QStringLiteral("Formular nicht gefunden."));
    if (fassung != QLatin1String("original") && fassung != QLatin1String("leseexemplar"))
        return fehlerAntwort(400, QStringLiteral("Unbekannte Fassung."));
    const bool lese = fassung == QLatin1String("leseexemplar");
    const QString kasse = QString::fromStdString(m_anfrage.value("kasse", std::string("Krankenkasse")));
    QList<QStringList> seiten;
    for (int i = 1; i <= kDemoSeiten; ++i)
        seiten << QStringList{
            (lese ? QStringLiteral("Leseexemplar - Vollmacht ") : QStringLiteral("Vollmacht ")) + kasse,
            QStringLiteral("Seite %1 von %2").arg(i).arg(kDemoSeiten),
            QStringLiteral("Bevollmächtigt: 1. Vorsitz des Vereins"), QStringLiteral("Anfrage %1").arg(kDemoId)};
    m_server.melde(QStringLiteral("KK-Vollmacht %1: Formular (%2) geladen").arg(kDemoId).arg(fassung));
    return Antwort::mitTyp(200, "application/pdf", einfachesPdf(seiten));
}

bool VollmachtEndpunkte::offen() const
{
    const std::string status = m_anfrage.value("status", std::string());
    return status == "offen" || status == "in_arbeit" || status == "ausgefuellt" || status == "gelesen";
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
    const bool meine = sitzung->mitglied.compare(kDemoMitglied, Qt::CaseInsensitive) == 0;
    Json j = Json::object();
    if (aktion == QLatin1String("offen")) {
        j["success"] = true;
        if (meine && offen())
            j["anfrage"] = m_anfrage;
        return jsonAntwort(j);
    }
    if (!meine || json::ganzzahl(*body, "id") != kDemoId)
        return fehlerAntwort(404, QStringLiteral("Anfrage nicht gefunden."));
    if (aktion == QLatin1String("speichern")) {
        const std::string status = m_anfrage.value("status", std::string());
        if (status != "offen" && status != "in_arbeit") {
            j["success"] = false;
            j["code"] = "falscher_stand";
            return jsonAntwort(j, 409);
        }
        for (const char* feld : kVollmachtFelder)
            if (body->contains(feld))
                m_anfrage[feld] = (*body)[feld];
        const qint64 schritt = json::ganzzahl(*body, "schritt").value_or(0);
        m_anfrage["schritt"] = std::clamp<qint64>(std::max<qint64>(schritt, m_anfrage.value("schritt", 0)), 0, 5);
        m_anfrage["status"] = "in_arbeit";
        m_server.melde(QStringLiteral("KK-Vollmacht %1 gespeichert (Schritt %2)")
                           .arg(kDemoId)
                           .arg(m_anfrage["schritt"].get<qint64>()));
        j["success"] = true;
        j["anfrage"] = m_anfrage;
        return jsonAntwort(j);
    }
    if (aktion == QLatin1String("abschliessen")) {
        const std::string status = m_anfrage.value("status", std::string());
        if (status != "offen" && status != "in_arbeit") {
            j["success"] = false;
            j["code"] = "falscher_stand";
            return jsonAntwort(j, 409);
        }
        m_anfrage["status"] = "ausgefuellt";
        m_anfrage["schritt"] = 5;
        m_anfrage["signatur_id"] = kDemoSignaturId;
        m_server.melde(
            QStringLiteral("KK-Vollmacht %1: Formular erstellt (Signatur %2)").arg(kDemoId).arg(kDemoSignaturId));
        j["success"] = true;
        j["anfrage"] = m_anfrage;
        return jsonAntwort(j);
    }
    if (aktion == QLatin1String("gelesen")) {
        const std::string status = m_anfrage.value("status", std::string());
        if (status != "ausgefuellt" && status != "gelesen") {
            j["success"] = false;
            j["code"] = "falscher_stand";
            return jsonAntwort(j, 409);
        }
        m_gelesenSeiten = int(json::ganzzahl(*body, "seiten").value_or(0));
        m_anfrage["status"] = "gelesen";
        m_server.melde(QStringLiteral("KK-Vollmacht %1 gelesen (%2 Seiten)").arg(kDemoId).arg(m_gelesenSeiten));
        j["success"] = true;
        return jsonAntwort(j);
    }
    if (aktion == QLatin1String("ablehnen")) {
        if (!offen()) {
            j["success"] = false;
            j["code"] = "falscher_stand";
            return jsonAntwort(j);
        }
        m_ablehnung = Json::object();
        if (body->contains("gruende"))
            m_ablehnung["gruende"] = (*body)["gruende"];
        if (body->contains("grund"))
            m_ablehnung["grund"] = (*body)["grund"];
        for (const char* feld : kVollmachtFelder)
            m_anfrage[feld] = nullptr;
        m_anfrage["status"] = "abgebrochen";
        m_anfrage["abgebrochen_von"] = "mitglied";
        m_server.melde(QStringLiteral("KK-Vollmacht %1 abgelehnt: %2")
                           .arg(kDemoId)
                           .arg(QString::fromStdString(m_ablehnung.dump())));
        j["success"] = true;
        return jsonAntwort(j);
    }
    return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
}

} // namespace norvana::standin
