#include "KontaktEndpunkte.h"
#include "StandinServer.h"

#include <QRandomGenerator>

namespace norvana::standin {

namespace {

QString maskiert(const QString& kanal, const QString& wert)
{
    if (kanal == QLatin1String("email")) {
        const qsizetype at = wert.indexOf(u'@');
        return at > 1 ? wert.left(1) + QStringLiteral("•••") + wert.mid(at) : wert;
    }
    const QString ziffern = QString(wert).remove(u' ');
    return QStringLiteral("••• ") + ziffern.right(3);
}

} // namespace

KontaktEndpunkte::KontaktEndpunkte(StandinServer& server) : m_server(server)
{
    m_server.bediene(QStringLiteral("POST"), QLatin1String(Pfad), [this](const Anfrage& a) { return bearbeiten(a); });
}

KontaktEndpunkte::Stand& KontaktEndpunkte::stand(const QString& mitglied)
{
    // The address and the number are the member's record, which the profile and the
    // verification change too: read afresh each time.
    const auto ausDerAkte = [this, &mitglied](Stand& s) -> Stand& {
        if (const StandinDaten::Mitglied* m = m_server.daten().mitglied(mitglied)) {
            s.email.wert = m->email;
            s.telefon.wert = json::q(m->anschrift.value("telefon_mobil", ""));
        }
        return s;
    };
    auto it = m_staende.find(mitglied);
    if (it != m_staende.end())
        return ausDerAkte(*it);
    Stand s;
    ausDerAkte(s);
    // The first member's address is due, the number was confirmed in the spring.
    const bool erstes =
        !m_server.daten().mitglieder().isEmpty() && m_server.daten().mitglieder().first().nummer == mitglied;
    s.email.faellig = erstes;
    s.email.bestaetigtAm = erstes ? QString() : QStringLiteral("2026-04-14");
    s.telefon.bestaetigtAm = QStringLiteral("2026-05-03");
    return *m_staende.insert(mitglied, s);
}

void KontaktEndpunkte::allesFaellig(const QString& mitglied)
{
    Stand& s = stand(mitglied);
    s.email.faellig = true;
    s.telefon.faellig = true;
    m_server.melde(QStringLiteral("E-mail address and mobile number of %1 are due for confirmation").arg(mitglied));
}

Json KontaktEndpunkte::kanalJson(const Kanal& k, bool telefon)
{
    Json j{{"faellig", k.faellig},
           {"code_offen", !k.code.isEmpty()},
           {"wert", json::s(k.wert)},
           {"vorhanden", !k.wert.trimmed().isEmpty()},
           {"bestaetigt_am", k.bestaetigtAm.isEmpty() ? Json() : Json(json::s(k.bestaetigtAm))}};
    if (telefon) {
        // A German landline starts with 0 and a digit other than 1.
        const QString z = QString(k.wert).remove(u' ');
        j["sms_moeglich"] = !(z.startsWith(u'0') && !z.startsWith(QLatin1String("01")));
    }
    return j;
}

Antwort KontaktEndpunkte::bearbeiten(const Anfrage& anfrage)
{
    const StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    if (!koerper)
        return fehlerAntwort(400, QStringLiteral("Ungültige Anfrage."));
    Stand& s = stand(sitzung->mitglied);
    const QString aktion = json::text(*koerper, "aktion").value_or(QString());
    if (aktion == QLatin1String("status"))
        return jsonAntwort(
            Json{{"success", true}, {"email", kanalJson(s.email, false)}, {"telefon", kanalJson(s.telefon, true)}});
    const QString kanalName = json::text(*koerper, "kanal").value_or(QString());
    if (kanalName != QLatin1String("email") && kanalName != QLatin1String("telefon"))
        return fehlerAntwort(400, QStringLiteral("Unbekannter Kanal."));
    Kanal& k = s.kanal(kanalName);
    if (aktion == QLatin1String("code_anfordern")) {
        const QDateTime jetzt = QDateTime::currentDateTime();
        if (k.gesendet.isValid() && k.gesendet.secsTo(jetzt) < WartenSekunden)
            return jsonAntwort(Json{{"success", false},
                                    {"message", "Bitte warten Sie, bevor Sie einen neuen Code anfordern."},
                                    {"warten_sekunden", WartenSekunden - k.gesendet.secsTo(jetzt)}},
                               429);
        const QString neu = json::text(*koerper, "neu").value_or(QString()).trimmed();
        if (kanalName == QLatin1String("email") && json::feld(*koerper, "neu") && !neu.contains(u'@'))
            return jsonAntwort(Json{{"success", false}, {"message", "Das ist keine gültige E-Mail-Adresse."}}, 422);
        k.neu = neu;
        k.code = QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
        k.gesendet = jetzt;
        const QString ziel = neu.isEmpty() ? k.wert : neu;
        m_server.melde(QStringLiteral("Contact code %1 for %2 (%3) of %4")
                           .arg(k.code, kanalName, maskiert(kanalName, ziel), sitzung->mitglied));
        return jsonAntwort(Json{
            {"success", true}, {"ziel_kurz", json::s(maskiert(kanalName, ziel))}, {"warten_sekunden", WartenSekunden}});
    }
    if (aktion == QLatin1String("code_pruefen")) {
        if (k.code.isEmpty() || json::text(*koerper, "code").value_or(QString()) != k.code)
            return jsonAntwort(Json{{"success", false}, {"message", "Der Code stimmt nicht."}}, 422);
        if (!k.neu.isEmpty()) {
            k.wert = k.neu;
            if (StandinDaten::Mitglied* m = m_server.daten().mitglied(sitzung->mitglied)) {
                if (kanalName == QLatin1String("email"))
                    m->email = k.neu;
                else
                    m->anschrift["telefon_mobil"] = json::s(k.neu);
            }
        }
        k.neu.clear();
        k.code.clear();
        k.gesendet = {};
        k.faellig = false;
        k.bestaetigtAm = QDate::currentDate().toString(Qt::ISODate);
        return jsonAntwort(Json{{"success", true}, {"message", "Bestätigt."}});
    }
    return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
}

} // namespace norvana::standin
