#include "WizardEndpunkte.h"
#include "AnmeldungKontaktEndpunkte.h"
#include "StandinServer.h"
#include "models/wizard/WizardStep.h"
#include "services/account/MitgliedFelder.h"
#include "services/wizard/WizardSteuerung.h"

#include "utils/Uhr.h"

#include <QDate>

namespace norvana::standin {

namespace {

bool wizIdGueltig(const QString& id)
{
    return id.size() >= 16 && id.size() <= 64;
}

int wizAlterAm(const QDate& geburt, const QDate& heute)
{
    int alter = heute.year() - geburt.year();
    if (heute.month() < geburt.month() || (heute.month() == geburt.month() && heute.day() < geburt.day()))
        --alter;
    return alter;
}

Json wizStufe(int n, const QString& ausgefuellt)
{
    Json s = Json::object();
    s["stufe"] = n;
    s["status"] = "ausgefuellt";
    s["ausgefuellt_am"] = json::s(ausgefuellt);
    s["geprueft_am"] = nullptr;
    s["notiz"] = nullptr;
    s["approvals"] = Json::array();
    return s;
}

} // namespace

WizardEndpunkte::WizardEndpunkte(StandinServer& server) : m_server(server)
{
    const auto pfad = [](const char* datei) { return QLatin1String(Basis) + QLatin1String(datei); };
    m_server.bediene(QStringLiteral("POST"), pfad("start.php"), [this](const Anfrage& a) { return start(a); });
    m_server.bediene(QStringLiteral("POST"), pfad("get_state.php"), [this](const Anfrage& a) { return getState(a); });
    m_server.bediene(QStringLiteral("POST"), pfad("save_step.php"), [this](const Anfrage& a) { return saveStep(a); });
    m_server.bediene(QStringLiteral("POST"), pfad("check_age.php"), [this](const Anfrage& a) { return checkAge(a); });
    m_server.bediene(QStringLiteral("POST"), pfad("finalize.php"), [this](const Anfrage& a) { return finalize(a); });
    m_server.bediene(QStringLiteral("POST"), pfad("withdraw.php"), [this](const Anfrage& a) { return withdraw(a); });
    m_server.bediene(QStringLiteral("POST"), pfad("check_status.php"),
                     [this](const Anfrage& a) { return checkStatus(a); });
}

QString WizardEndpunkte::duplikatFuer(const QString& nachname)
{
    const QString n = nachname.trimmed().toLower();
    if (n == QLatin1String("mitglied"))
        return QStringLiteral("login");
    if (n == QLatin1String("antrag"))
        return QStringLiteral("pending");
    if (n == QLatin1String("zurueck"))
        return QStringLiteral("recently_withdrawn");
    if (n == QLatin1String("frueher"))
        return QStringLiteral("previously_withdrawn");
    if (n == QLatin1String("anruf"))
        return QStringLiteral("call_us");
    return {};
}

Json WizardEndpunkte::daten(const QString& id) const
{
    auto it = m_entwuerfe.constFind(id);
    return it == m_entwuerfe.constEnd() ? Json::object() : it->daten;
}

WizardEndpunkte::Entwurf* WizardEndpunkte::entwurf(const Anfrage& a, QString* id)
{
    const std::optional<Json> k = jsonKoerper(a);
    const std::optional<QString> i = k ? json::text(*k, "anonymous_id") : std::nullopt;
    if (!i)
        return nullptr;
    if (id)
        *id = *i;
    auto it = m_entwuerfe.find(*i);
    return it == m_entwuerfe.end() ? nullptr : &*it;
}

QString WizardEndpunkte::nummerFuer(Entwurf& e)
{
    if (e.mitgliedernummer.isEmpty())
        e.mitgliedernummer = QStringLiteral("M%1").arg(m_naechsteNummer++);
    return e.mitgliedernummer;
}

Antwort WizardEndpunkte::start(const Anfrage& a)
{
    QString id;
    Entwurf* e = entwurf(a, &id);
    if (!wizIdGueltig(id))
        return fehlerAntwort(400, QStringLiteral("Ungültige ID."));
    const bool weiter = e != nullptr;
    if (!e)
        e = &*m_entwuerfe.insert(id, Entwurf{});
    m_server.melde(weiter ? QStringLiteral("Anmeldung fortgesetzt bei Schritt %1").arg(e->schritt)
                          : QStringLiteral("Neue Anmeldung begonnen"));
    Json j = Json::object();
    j["success"] = true;
    j["anonymous_id"] = json::s(id);
    j["current_step"] = json::s(e->schritt);
    j["resumed"] = weiter;
    return jsonAntwort(j);
}

Antwort WizardEndpunkte::getState(const Anfrage& a)
{
    Entwurf* e = entwurf(a);
    if (!e)
        return fehlerAntwort(404, QStringLiteral("Kein Entwurf."));
    Json j = Json::object();
    j["success"] = true;
    j["mitgliedernummer"] = e->mitgliedernummer.isEmpty() ? Json(nullptr) : Json(json::s(e->mitgliedernummer));
    j["current_step"] = json::s(e->schritt);
    j["data"] = e->daten;
    return jsonAntwort(j);
}

Antwort WizardEndpunkte::saveStep(const Anfrage& a)
{
    Entwurf* e = entwurf(a);
    const std::optional<Json> k = jsonKoerper(a);
    const std::optional<QString> schritt = k ? json::text(*k, "step") : std::nullopt;
    const Json* daten = k ? json::feld(*k, "data") : nullptr;
    if (!e || !schritt || !daten || !daten->is_object())
        return fehlerAntwort(e ? 400 : 404, QStringLiteral("Schritt nicht gespeichert."));
    for (auto it = daten->begin(); it != daten->end(); ++it)
        e->daten[it.key()] = it.value();
    if (e->userId) {
        e->korrigiert.insert(*schritt, Uhr::jetzt());
    } else {
        // The draft stands at the step after the saved one, where a resumed wizard opens.
        const std::optional<QString> finanz = json::text(e->daten, "finanzielle_situation");
        const std::optional<WizardStep> weiter =
            WizardSteuerung::_nextStep(wizardStepFromName(*schritt), e->minderjaehrig, zahlungswegEntfaellt(finanz));
        e->schritt = weiter ? wizardStepName(*weiter) : *schritt;
    }
    m_server.melde(QStringLiteral("Anmeldung: Schritt %1 gespeichert").arg(*schritt));
    return jsonAntwort({{"success", true}});
}

Antwort WizardEndpunkte::checkAge(const Anfrage& a)
{
    Entwurf* e = entwurf(a);
    const std::optional<Json> k = jsonKoerper(a);
    const QDate geburt =
        QDate::fromString(k ? json::text(*k, "geburtsdatum").value_or(QString()) : QString(), Qt::ISODate);
    if (!e || !geburt.isValid())
        return fehlerAntwort(e ? 400 : 404, QStringLiteral("Ungültiges Geburtsdatum."));
    const int alter = wizAlterAm(geburt, Uhr::jetzt().date());
    Json j = Json::object();
    j["success"] = true;
    if (alter < 16) {
        j["status"] = "too_young";
        j["mitgliedernummer"] = nullptr;
        j["duplicate"] = nullptr;
        m_server.melde(QStringLiteral("Anmeldung: unter 16 (%1 Jahre)").arg(alter));
        return jsonAntwort(j);
    }
    e->minderjaehrig = alter < 18;
    j["status"] = e->minderjaehrig ? "minor" : "ok";
    j["mitgliedernummer"] = json::s(nummerFuer(*e));
    const QString dup = duplikatFuer(json::text(e->daten, "nachname").value_or(QString()));
    if (dup.isEmpty())
        j["duplicate"] = {{"found", false}};
    else
        j["duplicate"] = {{"found", true}, {"action", json::s(dup)}};
    m_server.melde(QStringLiteral("Anmeldung: Alter %1, Nummer %2%3")
                       .arg(alter)
                       .arg(e->mitgliedernummer, dup.isEmpty() ? QString() : QStringLiteral(", bekannt: ") + dup));
    return jsonAntwort(j);
}

Antwort WizardEndpunkte::finalize(const Anfrage& a)
{
    QString id;
    Entwurf* e = entwurf(a, &id);
    if (!e)
        return fehlerAntwort(404, QStringLiteral("Kein Entwurf."));
    if (const QStringList fehlt = m_server.anmeldungKontakt().unbestaetigt(id); !fehlt.isEmpty()) {
        const bool telefon = fehlt.contains(QLatin1String("telefon"));
        const bool mail = fehlt.contains(QLatin1String("email"));
        Json j = Json::object();
        j["success"] = false;
        j["fehler"] = "kontakt_unbestaetigt";
        j["message"] = telefon && mail ? "Bitte bestätige zuerst deine Telefonnummer und deine E-Mail-Adresse."
                       : telefon       ? "Bitte bestätige zuerst deine Telefonnummer."
                                       : "Bitte bestätige zuerst deine E-Mail-Adresse.";
        j["fehlt"] = Json::array();
        for (const QString& f : fehlt)
            j["fehlt"].push_back(json::s(f));
        m_server.melde(QStringLiteral("Anmeldung: Kontaktdaten noch nicht bestätigt (%1)").arg(fehlt.join(", ")));
        return jsonAntwort(j, 422);
    }
    if (!e->userId)
        e->userId = m_naechsterNutzer++;
    e->status = e->minderjaehrig ? QStringLiteral("waiting_for_parent_consent") : QStringLiteral("neu");
    e->schritt = QStringLiteral("done");
    e->eingereicht = Uhr::jetzt();
    e->korrigiert.clear();
    Json j = Json::object();
    j["success"] = true;
    j["mitgliedernummer"] = json::s(nummerFuer(*e));
    j["user_id"] = e->userId;
    j["status"] = json::s(e->status);
    j["is_minor"] = e->minderjaehrig;
    j["message"] = "Danke! Dein Antrag ist beim Vorstand eingegangen.";
    m_server.melde(QStringLiteral("Anmeldung abgeschlossen: %1").arg(e->mitgliedernummer));
    return jsonAntwort(j, 201);
}

Antwort WizardEndpunkte::withdraw(const Anfrage& a)
{
    QString id;
    if (!entwurf(a, &id))
        return Antwort::mitTyp(404, {}, {});
    m_entwuerfe.remove(id);
    m_server.melde(QStringLiteral("Anmeldung zurückgezogen"));
    return jsonAntwort({{"success", true}});
}

Antwort WizardEndpunkte::checkStatus(const Anfrage& a)
{
    Entwurf* e = entwurf(a);
    if (!e)
        return Antwort::mitTyp(404, {}, {});
    Json stufen = Json::array();
    if (e->userId) {
        const QDateTime jetzt = Uhr::jetzt();
        const bool geprueft =
            !e->minderjaehrig && e->eingereicht.isValid() && e->eingereicht.msecsTo(jetzt) >= kPruefungNachMs;
        if (geprueft && e->status == QLatin1String("neu")) {
            e->status = QStringLiteral("verifizierung");
            m_server.melde(QStringLiteral("Anmeldung %1: Vorstand prüft").arg(e->mitgliedernummer));
        }
        const QString eingang = zeitText(e->eingereicht.isValid() ? e->eingereicht : jetzt);
        const QString erste = zeitText(e->eingereicht.addMSecs(kPruefungNachMs / 2));
        const QString zweite = zeitText(e->eingereicht.addMSecs(kPruefungNachMs));
        for (int n = 1; n <= 8; ++n) {
            Json s = wizStufe(n, eingang);
            if (!geprueft) {
                stufen.push_back(s);
                continue;
            }
            const auto ja = [](const char* funktion, const QString& am) {
                return Json{{"decision", "geprueft"}, {"approver_funktion", funktion}, {"approved_at", json::s(am)}};
            };
            if (n == 3) {
                const auto neu = e->korrigiert.constFind(QStringLiteral("3"));
                if (neu != e->korrigiert.constEnd()) {
                    s["ausgefuellt_am"] = json::s(zeitText(*neu));
                } else {
                    s["status"] = "abgelehnt";
                    s["geprueft_am"] = json::s(zweite);
                    s["geprueft_von_funktion"] = "Kassenwart";
                    s["notiz"] = "Nachweis: Bitte einen aktuellen Bescheid hochladen.\n"
                                 "Die Angabe passt nicht zu den eingereichten Unterlagen.";
                    s["approvals"] = Json::array({ja("1. Vorsitzender", erste),
                                                  {{"decision", "abgelehnt"},
                                                   {"approver_funktion", "Kassenwart"},
                                                   {"approved_at", json::s(zweite)}}});
                }
            } else if (n == 4 || n == 5) {
                s["approvals"] = Json::array({ja("1. Vorsitzender", erste)});
            } else {
                s["status"] = "geprueft";
                s["geprueft_am"] = json::s(zweite);
                s["geprueft_von_funktion"] = "Kassenwart";
                s["approvals"] = Json::array({ja("1. Vorsitzender", erste), ja("Kassenwart", zweite)});
            }
            stufen.push_back(s);
        }
    }
    Json j = Json::object();
    j["success"] = true;
    j["mitgliedernummer"] = e->mitgliedernummer.isEmpty() ? Json(nullptr) : Json(json::s(e->mitgliedernummer));
    j["user_id"] = e->userId ? Json(e->userId) : Json(nullptr);
    j["status"] = e->status.isEmpty() ? Json(nullptr) : Json(json::s(e->status));
    j["is_active"] = false;
    j["is_minor"] = e->minderjaehrig;
    j["stufen"] = stufen;
    return jsonAntwort(j);
}

} // namespace norvana::standin
