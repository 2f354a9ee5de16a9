#include "services/wizard/WizardService.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/network/EigenerAbruf.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/network/TransportFehler.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "utils/FormatFehler.h"
#include "utils/JsonStelle.h"
#include "utils/JsonZahl.h"
#include "utils/Uhr.h"

#include <QRandomGenerator>

namespace norvana {

namespace {

const QString wizTag = QStringLiteral("WIZ");

// A reply that is not what the endpoint promises. The text is ours alone
// (a field name, a byte position), never anything the reply said.
class WizardAntwortFehler : public Fehler
{
public:
    explicit WizardAntwortFehler(const QString& text) : Fehler(text) {}
};

void wizLogFehler(const QString& text)
{
    Dienste::hole<LoggerService>().error(wizTag, text);
}

QString wizArtName(TransportFehler::Art art)
{
    switch (art) {
    case TransportFehler::Art::tls:
        return QStringLiteral("tls");
    case TransportFehler::Art::verbindung:
        return QStringLiteral("connection");
    case TransportFehler::Art::protokoll:
        return QStringLiteral("protocol");
    case TransportFehler::Art::abgebrochen:
        return QStringLiteral("aborted");
    case TransportFehler::Art::aufgegeben:
        return QStringLiteral("time-out");
    case TransportFehler::Art::sonstiges:
        break;
    }
    return QStringLiteral("other");
}

// The kind of what was caught, for the log: nothing of a body or a server text.
QString wizFehlerArt(std::exception_ptr e)
{
    QString art;
    try {
        std::rethrow_exception(e);
    } catch (const TransportFehler& t) {
        art = QStringLiteral("transport error (%1)").arg(wizArtName(t.art()));
    } catch (const ZeitUeberschreitung&) {
        art = QStringLiteral("time-out");
    } catch (const WizardAntwortFehler& f) {
        art = f.text();
    } catch (const FormatFehler&) {
        art = QStringLiteral("stage record of the wrong kind");
    } catch (const SpeicherFehler&) {
        art = QStringLiteral("secure storage error");
    } catch (...) {
        art = QStringLiteral("unexpected error");
    }
    return LoggerService::fehlerFuerLog(art);
}

void wizLogAusnahme(const char* was, std::exception_ptr e)
{
    wizLogFehler(QLatin1String(was) + QStringLiteral(": ") + wizFehlerArt(e));
}

void wizLogStatus(const char* was, const HttpAntwort& a)
{
    wizLogFehler(QStringLiteral("%1 HTTP %2 (%3 Byte)").arg(QLatin1String(was)).arg(a.status).arg(a.body.size()));
}

Json wizObjekt(const QByteArray& body)
{
    std::size_t stelle = 0;
    std::optional<Json> j = json::parsen(body, stelle);
    if (!j)
        throw WizardAntwortFehler(QStringLiteral("reply is no JSON (byte %1)").arg(stelle));
    if (!j->is_object())
        throw WizardAntwortFehler(QStringLiteral("reply is no JSON object"));
    return std::move(*j);
}

// The reply object, or none for a body that is not one.
std::optional<Json> wizObjektOderNichts(const QByteArray& body)
{
    std::optional<Json> j = json::parsen(body);
    if (!j || !j->is_object())
        return std::nullopt;
    return j;
}

bool wizErfolg(const Json& j)
{
    return json::wahrheit(j, "success") == true;
}

// The server's words for a refusal: a "message" text that is not blank.
std::optional<QString> wizGrund(const Json& j)
{
    const Json* m = json::feld(j, "message");
    if (!m || !m->is_string())
        return std::nullopt;
    const QString t = json::text(j, "message").value_or(QString()).trimmed();
    return t.isEmpty() ? std::nullopt : std::optional(t);
}

QString wizPflichtText(const Json& j, const char* key)
{
    const std::optional<QString> t = json::text(j, key);
    if (!t)
        throw WizardAntwortFehler(QStringLiteral("\"%1\" is missing or no text").arg(QLatin1String(key)));
    return *t;
}

// Absent or null give none; another kind than text breaks the reply.
std::optional<QString> wizTextOderNull(const Json& j, const char* key)
{
    const Json* f = json::feld(j, key);
    if (!f || f->is_null())
        return std::nullopt;
    if (!f->is_string())
        throw WizardAntwortFehler(QStringLiteral("\"%1\" is no text").arg(QLatin1String(key)));
    return json::q(f->get<std::string>());
}

std::optional<QString> wizNichtLeer(std::optional<QString> t)
{
    if (t && t->isEmpty())
        return std::nullopt;
    return t;
}

QVariant wizAlsVariant(const Json& j);

QVariantMap wizAlsMap(const Json& j)
{
    QVariantMap m;
    for (auto it = j.begin(); it != j.end(); ++it)
        m.insert(json::q(it.key()), wizAlsVariant(it.value()));
    return m;
}

QVariant wizAlsVariant(const Json& j)
{
    if (j.is_boolean())
        return j.get<bool>();
    if (j.is_number_integer() || j.is_number_unsigned()) {
        if (const std::optional<qint64> n = json::ganzzahl(j))
            return *n;
        return j.get<double>();
    }
    if (j.is_number_float())
        return j.get<double>();
    if (j.is_string())
        return json::q(j.get<std::string>());
    if (j.is_array()) {
        QVariantList l;
        for (const Json& e : j)
            l << wizAlsVariant(e);
        return l;
    }
    if (j.is_object())
        return wizAlsMap(j);
    return {};
}

Json wizAlsJson(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return nullptr;
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        Json l = Json::array();
        for (const QVariant& e : v.toList())
            l.push_back(wizAlsJson(e));
        return l;
    }
    case QMetaType::QVariantMap: {
        Json o = Json::object();
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it)
            o[json::s(it.key())] = wizAlsJson(it.value());
        return o;
    }
    default:
        return json::s(v.toString());
    }
}

Json wizDatenAlsJson(const WizardEingaben& daten)
{
    Json o = Json::object();
    for (const auto& [k, v] : daten)
        o[json::s(k)] = wizAlsJson(v);
    return o;
}

QString wizDatumText(QDate d)
{
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

Einstellungen& wizPrefs()
{
    return Plattform::hole<Einstellungen>();
}

} // namespace

std::unique_ptr<WizardService> WizardService::standard()
{
    return std::make_unique<WizardService>(HttpClientFactory::createPinnedHttpClient());
}

WizardService::WizardService(std::unique_ptr<HttpClient> client, DeviceKeyService* geraete)
    : m_client(std::move(client)), m_geraete(geraete)
{
}

WizardService::~WizardService() = default;

HttpClient& WizardService::client()
{
    if (!m_client)
        m_client = HttpClientFactory::createPinnedHttpClient();
    return *m_client;
}

QString WizardService::_neueId()
{
    // 16 bytes from the operating system's secure source.
    quint32 worte[4];
    QRandomGenerator::system()->fillRange(worte);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(worte), sizeof worte).toHex());
}

QCoro::Task<std::optional<QString>> WizardService::_gespeicherteId()
{
    SichererSpeicher& geheim = Plattform::hole<SichererSpeicher>();
    auto lesen = schluessel::wizardAnonymousId.lesen(geheim);
    std::optional<QString> id = co_await lesen;
    Einstellungen& e = wizPrefs();
    if (!geheim.haeltUeberLaeufe()) {
        // Without a keyring the preferences hold the only copy that outlives this run.
        const std::optional<QString> dort = schluessel::wizardAnonymousIdFrueher.suchen(e);
        if (dort && dort->size() >= 16)
            co_return dort;
        co_return id;
    }
    if (const std::optional<QString> frueher = schluessel::wizardAnonymousIdFrueher.suchen(e)) {
        // Moved once: the secret first, so that a failing store loses nothing.
        if (!id || id->size() < 16) {
            auto schreiben = schluessel::wizardAnonymousId.schreiben(geheim, *frueher);
            co_await schreiben;
            id = frueher;
        }
        schluessel::wizardAnonymousIdFrueher.entfernen(e);
    }
    co_return id;
}

QCoro::Task<QString> WizardService::ensureId()
{
    if (m_anonymousId) {
        QString gehalten = *m_anonymousId;
        co_return gehalten;
    }
    auto lesen = _gespeicherteId();
    std::optional<QString> id = co_await lesen;
    if (!id || id->size() < 16) {
        id = _neueId();
        auto schreiben = schluessel::wizardAnonymousId.schreiben(Plattform::hole<SichererSpeicher>(), *id);
        co_await schreiben;
    }
    Einstellungen& e = wizPrefs();
    if (!Plattform::hole<SichererSpeicher>().haeltUeberLaeufe() && schluessel::wizardAnonymousIdFrueher.suchen(e) != id)
        schluessel::wizardAnonymousIdFrueher.schreiben(e, *id);
    m_anonymousId = id;
    QString ergebnis = *id;
    co_return ergebnis;
}

QCoro::Task<HttpAntwort> WizardService::_post(const char* datei, QByteArray body, std::chrono::milliseconds zeit)
{
    DeviceKeyService* geraete = m_geraete ? m_geraete : Dienste::vorhanden<DeviceKeyService>();
    eigenerAbruf::Kopf k{.userAgent = QByteArrayLiteral("NORVANA-Mitglied/1.0")};
    if (geraete)
        k.geraeteSchluessel = geraete->deviceKey();
    const QUrl url = ServerAdresse::endpunkt(QStringLiteral("/api/public/wizard/") + QLatin1String(datei));
    auto senden = client().post(url, eigenerAbruf::kopfzeilen(k), body, zeit);
    HttpAntwort antwort = co_await senden;
    co_return antwort;
}

QCoro::Task<std::optional<WizardStartResult>> WizardService::start()
{
    try {
        schluessel::wizardOhneEntwurf.entfernen(wizPrefs());
        auto holen = ensureId();
        const QString id = co_await holen;
        const Json body{{"anonymous_id", json::s(id)}};
        auto senden = _post("start.php", json::schreiben(body), startZeit);
        const HttpAntwort antwort = co_await senden;
        if (antwort.status != 200) {
            wizLogStatus("wizard.start", antwort);
            co_return std::nullopt;
        }
        const Json j = wizObjekt(antwort.body);
        if (!wizErfolg(j))
            co_return std::nullopt;
        (void)wizPflichtText(j, "anonymous_id");
        co_return WizardStartResult{wizardStepFromName(wizPflichtText(j, "current_step"))};
    } catch (...) {
        wizLogAusnahme("wizard.start", std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<WizardEntwurf>> WizardService::getState()
{
    try {
        auto holen = ensureId();
        const QString id = co_await holen;
        const Json body{{"anonymous_id", json::s(id)}};
        auto senden = _post("get_state.php", json::schreiben(body), stateZeit);
        const HttpAntwort antwort = co_await senden;
        if (antwort.status != 200)
            co_return std::nullopt;
        const Json j = wizObjekt(antwort.body);
        if (!wizErfolg(j))
            co_return std::nullopt;
        WizardEntwurf entwurf;
        entwurf.currentStep = json::text(j, "current_step").value_or(QString());
        entwurf.mitgliedernummer = wizNichtLeer(wizTextOderNull(j, "mitgliedernummer"));
        const Json* daten = json::feld(j, "data");
        if (daten && !daten->is_null()) {
            if (!daten->is_object())
                throw WizardAntwortFehler(QStringLiteral("\"data\" is no object"));
            entwurf.data = wizAlsMap(*daten);
        }
        if (entwurf.mitgliedernummer)
            m_mitgliedernummer = entwurf.mitgliedernummer;
        co_return entwurf;
    } catch (...) {
        wizLogAusnahme("wizard.getState", std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<WizardGespeichert> WizardService::saveStep(WizardStep step, WizardEingaben data)
{
    try {
        auto holen = ensureId();
        const QString id = co_await holen;
        Json body = Json::object();
        body["anonymous_id"] = json::s(id);
        body["step"] = json::s(wizardStepName(step));
        body["data"] = wizDatenAlsJson(data);
        auto senden = _post("save_step.php", json::schreiben(body), saveZeit);
        const HttpAntwort antwort = co_await senden;
        if (antwort.status != 200) {
            wizLogStatus("wizard.save", antwort);
            const std::optional<Json> o = wizObjektOderNichts(antwort.body);
            co_return WizardGespeichert{false, o ? wizGrund(*o) : std::nullopt};
        }
        const Json o = wizObjekt(antwort.body);
        if (wizErfolg(o))
            co_return WizardGespeichert{true, std::nullopt};
        co_return WizardGespeichert{false, wizGrund(o)};
    } catch (...) {
        wizLogAusnahme("wizard.save", std::current_exception());
    }
    co_return WizardGespeichert{};
}

QCoro::Task<std::optional<WizardCheckAgeResult>> WizardService::checkAge(QDate geburtsdatum)
{
    try {
        auto holen = ensureId();
        const QString id = co_await holen;
        Json body = Json::object();
        body["anonymous_id"] = json::s(id);
        body["geburtsdatum"] = json::s(wizDatumText(geburtsdatum));
        auto senden = _post("check_age.php", json::schreiben(body), ageZeit);
        const HttpAntwort antwort = co_await senden;
        if (antwort.status != 200)
            co_return std::nullopt;
        const Json j = wizObjekt(antwort.body);
        if (!wizErfolg(j))
            co_return std::nullopt;
        const std::optional<WizardAgeStatus> status =
            wizardAgeStatusFromName(json::text(j, "status").value_or(QString()));
        if (!status)
            co_return std::nullopt;
        if (const std::optional<QString> nummer = wizNichtLeer(wizTextOderNull(j, "mitgliedernummer")))
            m_mitgliedernummer = nummer;
        if (*status == WizardAgeStatus::tooYoung)
            _markDeviceBlocked(geburtsdatum);
        WizardCheckAgeResult ergebnis{*status, std::nullopt};
        const Json* dup = json::feld(j, "duplicate");
        if (dup && dup->is_object() && json::wahrheit(*dup, "found") == true)
            ergebnis.duplicateAction = _parseDuplicateAction(json::text(*dup, "action"));
        co_return ergebnis;
    } catch (...) {
        wizLogAusnahme("wizard.checkAge", std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<WizardFinalizeOutcome> WizardService::finalize(QString sprache)
{
    try {
        auto holen = ensureId();
        const QString id = co_await holen;
        Json body = Json::object();
        body["anonymous_id"] = json::s(id);
        body["kontakt_bestaetigung"] = true;
        body["sprache"] = json::s(sprache);
        auto senden = _post("finalize.php", json::schreiben(body), finalizeZeit);
        const HttpAntwort antwort = co_await senden;
        const std::optional<Json> j = wizObjektOderNichts(antwort.body);
        const Json leer = Json::object();
        const Json& o = j ? *j : leer;
        if (antwort.status == 200 || antwort.status == 201) {
            if (!wizErfolg(o))
                co_return WizardFinalizeOutcome::failure(json::text(o, "code"));
            WizardFinalizeResult r;
            r.mitgliedernummer = wizPflichtText(o, "mitgliedernummer");
            r.status = wizPflichtText(o, "status");
            r.isMinor = json::wahrheit(o, "is_minor") == true;
            r.message = json::text(o, "message").value_or(QString());
            const Json* user = json::feld(o, "user_id");
            if (!user || !user->is_number())
                throw WizardAntwortFehler(QStringLiteral("\"user_id\" is missing or no number"));
            co_return WizardFinalizeOutcome::success(std::move(r));
        }
        wizLogStatus("wizard.finalize", antwort);
        std::optional<QString> code = json::text(o, "code");
        if (!code)
            code = json::text(o, "fehler");
        // "fehlt" names what is missing; the pages do not show it.
        co_return WizardFinalizeOutcome::failure(code, json::text(o, "message"));
    } catch (...) {
        wizLogAusnahme("wizard.finalize", std::current_exception());
    }
    co_return WizardFinalizeOutcome::failure();
}

QCoro::Task<WizardWithdrawOutcome> WizardService::withdrawRequest()
{
    try {
        auto holen = ensureId();
        const QString id = co_await holen;
        const Json body{{"anonymous_id", json::s(id)}};
        auto senden = _post("withdraw.php", json::schreiben(body), withdrawZeit);
        const HttpAntwort antwort = co_await senden;
        if (antwort.status == 404)
            co_return WizardWithdrawOutcome::nothingToWithdraw;
        if (antwort.status != 200) {
            wizLogStatus("wizard.withdraw", antwort);
            co_return WizardWithdrawOutcome::failed;
        }
        co_return wizErfolg(wizObjekt(antwort.body)) ? WizardWithdrawOutcome::ok : WizardWithdrawOutcome::failed;
    } catch (...) {
        wizLogAusnahme("wizard.withdraw", std::current_exception());
    }
    co_return WizardWithdrawOutcome::failed;
}

QCoro::Task<std::optional<WizardStatusProbe>> WizardService::checkUserStatus()
{
    try {
        std::optional<QString> id = m_anonymousId;
        if (!id) {
            auto lesen = _gespeicherteId();
            id = co_await lesen;
        }
        if (!id || id->size() < 16 || schluessel::wizardOhneEntwurf.suchen(wizPrefs()) == *id)
            co_return std::nullopt;
        const Json body{{"anonymous_id", json::s(*id)}};
        auto senden = _post("check_status.php", json::schreiben(body), statusZeit);
        const HttpAntwort antwort = co_await senden;
        if (antwort.status == 204 || antwort.status == 404) {
            schluessel::wizardOhneEntwurf.schreiben(wizPrefs(), *id);
            co_return std::nullopt;
        }
        if (antwort.status != 200)
            co_return std::nullopt;
        const Json j = wizObjekt(antwort.body);
        if (!wizErfolg(j))
            co_return std::nullopt;
        WizardStatusProbe p;
        p.mitgliedernummer = wizTextOderNull(j, "mitgliedernummer");
        if (const Json* u = json::feld(j, "user_id"); u && !u->is_null()) {
            const std::optional<qint64> id = json::ganzzahlAbgeschnitten(*u);
            if (!id)
                throw WizardAntwortFehler(QStringLiteral("\"user_id\" is no number"));
            p.userId = *id;
        }
        p.status = wizTextOderNull(j, "status");
        p.isActive = json::wahrheit(j, "is_active") == true;
        p.isMinor = json::wahrheit(j, "is_minor") == true;
        if (const Json* stufen = json::feld(j, "stufen"); stufen && !stufen->is_null()) {
            if (!stufen->is_array())
                throw WizardAntwortFehler(QStringLiteral("\"stufen\" is no list"));
            for (const Json& e : *stufen) {
                if (!e.is_object())
                    continue;
                if (e.contains("geprueft_von_funktion"))
                    p.anyReviewed = true;
                p.stufen << WizardStufeStatus::ausJson(e);
            }
        }
        co_return p;
    } catch (...) {
        wizLogAusnahme("wizard.checkUserStatus", std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<> WizardService::resetLocal()
{
    Einstellungen& e = wizPrefs();
    schluessel::wizardResumeSuppressed.entfernen(e);
    schluessel::wizardOhneEntwurf.entfernen(e);
    schluessel::wizardAnonymousIdFrueher.entfernen(e);
    m_anonymousId.reset();
    m_mitgliedernummer.reset();
    auto loeschen = schluessel::wizardAnonymousId.loeschen(Plattform::hole<SichererSpeicher>());
    co_await loeschen;
}

void WizardService::suppressAutoResume()
{
    schluessel::wizardResumeSuppressed.schreiben(wizPrefs(), true);
}

bool WizardService::isAutoResumeSuppressed()
{
    return schluessel::wizardResumeSuppressed.lesen(wizPrefs());
}

QCoro::Task<> WizardService::clearAutoResumeSuppression()
{
    schluessel::wizardResumeSuppressed.entfernen(wizPrefs());
    co_return;
}

void WizardService::_markDeviceBlocked(QDate geburtsdatum)
{
    QDate tag(geburtsdatum.year() + 16, geburtsdatum.month(), geburtsdatum.day());
    if (!tag.isValid()) // 29 February in a year without it
        tag = QDate(geburtsdatum.year() + 16, 3, 1);
    const QDateTime moment(tag, QTime(0, 0));
    schluessel::wizardBlockedUnder16Until.schreiben(wizPrefs(), moment.toString(Qt::ISODateWithMs));
}

std::optional<QDateTime> WizardService::deviceBlockedUntil() const
{
    const std::optional<QString> t = schluessel::wizardBlockedUnder16Until.suchen(wizPrefs());
    if (!t)
        return std::nullopt;
    const QDateTime moment = QDateTime::fromString(*t, Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

bool WizardService::isDeviceBlocked()
{
    const std::optional<QDateTime> moment = deviceBlockedUntil();
    if (!moment)
        return false;
    // From the birthday's midnight on, the applicant is 16.
    if (Uhr::jetzt() >= *moment) {
        schluessel::wizardBlockedUnder16Until.entfernen(wizPrefs());
        return false;
    }
    return true;
}

} // namespace norvana
