#include "SignaturEndpunkte.h"
#include "StandinServer.h"
#include "VollmachtEndpunkte.h"
#include "utils/Uhr.h"

namespace norvana::standin {

namespace {

struct DemoSignatur
{
    qint64 id;
    const char* titel;
    const char* status;
    bool wartet;
    int seiten;
};

const DemoSignatur demoSignaturen[] = {
    {41, "Einverständnis Fotos beim Sommerfest", "offen", false, 2},
    {38, "Mitgliedsvertrag", "signiert", true, 1},
    {37, "Datenschutzerklärung", "signiert", false, 1},
    {30, "Beitragsordnung 2025", "abgelehnt", false, 1},
    {29, "Einladung Jahresversammlung", "widerrufen", false, 1},
    {28, "Ehrenamtsvereinbarung", "abgelaufen", false, 1},
};

QByteArray signaturPdfSeiten(const QString& titel, int seiten, bool gesiegelt)
{
    QList<QStringList> inhalt;
    for (int i = 1; i <= seiten; ++i) {
        QStringList zeilen{titel, QStringLiteral("Seite %1 von %2").arg(i).arg(seiten)};
        if (gesiegelt)
            zeilen << QStringLiteral("Elektronisch unterschrieben und gesiegelt");
        inhalt << zeilen;
    }
    return einfachesPdf(inhalt);
}

} // namespace

SignaturEndpunkte::SignaturEndpunkte(StandinServer& server) : m_server(server)
{
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/member/signatur_manage.php"),
                     [this](const Anfrage& a) { return verwalten(a); });
    m_server.bediene(QStringLiteral("GET"), QStringLiteral("/api/member/signatur_pdf.php"),
                     [this](const Anfrage& a) { return pdf(a); });
}

Json SignaturEndpunkte::liste(const QString& mitglied) const
{
    Json liste = Json::array();
    auto eintrag = [&](qint64 id, const QString& titel, const QString& status, bool wartet, int seiten) {
        const QString jetzt = m_status.value(id, status);
        liste.push_back(Json{{"id", id},
                             {"dokument_titel", json::s(titel)},
                             {"status", json::s(jetzt)},
                             {"wartet_auf_mitunterzeichner", wartet && jetzt == QLatin1String("signiert")},
                             {"vorab_gelesen", false},
                             {"pdf_seiten", seiten}});
    };
    if (const std::optional<qint64> vollmacht = m_server.vollmacht().signaturId(mitglied))
        eintrag(*vollmacht, QStringLiteral("Vollmacht gegenüber der Krankenkasse"), QStringLiteral("offen"), true,
                VollmachtEndpunkte::kDemoSeiten);
    for (const DemoSignatur& d : demoSignaturen)
        eintrag(d.id, QString::fromUtf8(d.titel), QString::fromLatin1(d.status), d.wartet, d.seiten);
    return liste;
}

Antwort SignaturEndpunkte::verwalten(const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const QString mitglied = sitzung->mitglied;
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const QString aktion = koerper ? json::text(*koerper, "action").value_or(QString()) : QString();
    if (aktion == QLatin1String("list"))
        return jsonAntwort(Json{{"success", true}, {"signaturen", liste(mitglied)}});
    const std::optional<qint64> id = koerper ? json::ganzzahl(*koerper, "signatur_id") : std::nullopt;
    bool offen = false;
    for (const Json& e : liste(mitglied))
        offen = offen || (id && e["id"] == Json(*id) && e["status"] == Json("offen"));
    if (aktion == QLatin1String("tan_anfordern")) {
        if (!offen)
            return jsonAntwort(Json{{"success", false}, {"message", "Diese Anfrage ist nicht mehr offen."}});
        // To the member's own mobile number, as the profile holds it.
        const StandinDaten::Mitglied* m = m_server.daten().mitglied(mitglied);
        const QString an = m ? rufnummerMaske(json::q(m->anschrift.value("telefon_mobil", std::string()))) : QString();
        if (an.isEmpty())
            return jsonAntwort(Json{{"success", false}, {"message", "Keine Mobilnummer hinterlegt."}});
        m_server.melde(QStringLiteral("Signatur %1: SMS-Code %2 an %3").arg(*id).arg(kCode).arg(an));
        return jsonAntwort(Json{{"success", true}, {"gesendet_an", json::s(an)}});
    }
    if (aktion == QLatin1String("signieren") || aktion == QLatin1String("ablehnen")) {
        m_letzter = *koerper;
        if (!offen)
            return jsonAntwort(Json{{"success", false}, {"message", "Diese Anfrage ist nicht mehr offen."}});
        if (aktion == QLatin1String("ablehnen")) {
            m_status.insert(*id, QStringLiteral("abgelehnt"));
            m_server.melde(QStringLiteral("Signatur %1 abgelehnt: \"%2\"")
                               .arg(*id)
                               .arg(json::text(*koerper, "grund").value_or(QString())));
            return jsonAntwort(Json{{"success", true}});
        }
        if (json::text(*koerper, "tan").value_or(QString()) != kCode)
            return jsonAntwort(Json{{"success", false}, {"grund", "tan_falsch"}, {"message", "Code falsch."}});
        m_status.insert(*id, QStringLiteral("signiert"));
        m_server.vollmacht().unterschrieben(*id, Uhr::jetzt());
        m_server.melde(QStringLiteral("Signatur %1 unterschrieben um %2 auf %3")
                           .arg(*id)
                           .arg(json::text(*koerper, "signed_at_local").value_or(QString()),
                                json::text(*koerper, "device_hostname").value_or(QStringLiteral("(ohne Gerät)"))));
        return jsonAntwort(Json{{"success", true}});
    }
    return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
}

Antwort SignaturEndpunkte::pdf(const Anfrage& anfrage)
{
    StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    bool zahl = false;
    const qint64 id = anfrage.query.queryItemValue(QStringLiteral("id")).toLongLong(&zahl);
    const QString fassung = anfrage.query.queryItemValue(QStringLiteral("which"));
    for (const Json& e : liste(sitzung->mitglied)) {
        if (!zahl || e["id"] != Json(id))
            continue;
        const bool gesiegelt = fassung == QLatin1String("signiert");
        if (gesiegelt && (e["status"] != Json("signiert") || e["wartet_auf_mitunterzeichner"] == Json(true)))
            return fehlerAntwort(404, QStringLiteral("Noch nicht gesiegelt."));
        return Antwort::mitTyp(200, "application/pdf",
                               signaturPdfSeiten(json::text(e, "dokument_titel").value_or(QString()),
                                                 int(e.value("pdf_seiten", 1)), gesiegelt));
    }
    return fehlerAntwort(404, QStringLiteral("Nicht gefunden."));
}

} // namespace norvana::standin
