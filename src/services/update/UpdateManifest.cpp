#include "services/update/UpdateManifest.h"

#include "utils/Fehler.h"
#include "utils/Json.h"

namespace norvana {

namespace {

// A text, null or absent; anything else makes the manifest unreadable.
std::optional<QString> textOderNichts(const Json& j, const char* key)
{
    const Json* f = json::feld(j, key);
    if (!f || f->is_null())
        return std::nullopt;
    if (!f->is_string())
        throw Fehler(QStringLiteral("\"%1\" is not a string").arg(QLatin1String(key)));
    return json::q(f->get<std::string>());
}

QString pflichtText(const Json& j, const char* key)
{
    const auto t = json::text(j, key);
    if (!t)
        throw Fehler(QStringLiteral("\"%1\" is missing or not a string").arg(QLatin1String(key)));
    return *t;
}

} // namespace

UpdateManifest updateManifestLesen(const QByteArray& body)
{
    const auto j = json::parsen(body);
    if (!j || !j->is_object())
        throw Fehler(QStringLiteral("not a JSON object"));
    UpdateManifest m;
    m.info.version = pflichtText(*j, "version");
    const auto build = json::ganzzahl(*j, "build_number");
    if (!build)
        throw Fehler(QStringLiteral("\"build_number\" is missing or not an integer"));
    m.buildNumber = *build;
    m.info.installerUrl = pflichtText(*j, "download_url");
    m.info.changelog = textOderNichts(*j, "changelog").value_or(QString());
    (void)textOderNichts(*j, "min_version");
    if (const Json* f = json::feld(*j, "force_update"); f && !f->is_null()) {
        if (!f->is_boolean())
            throw Fehler(QStringLiteral("\"force_update\" is not a boolean"));
        m.info.forced = f->get<bool>();
    }
    m.info.sha256 = textOderNichts(*j, "sha256");
    // Optional: older manifests carry no size.
    if (const Json* f = json::feld(*j, "size"); f && !f->is_null()) {
        const auto n = json::ganzzahl(*f);
        if (!n || *n < 1)
            throw Fehler(QStringLiteral("\"size\" is not a positive integer"));
        m.info.groesse = *n;
    }
    return m;
}

} // namespace norvana
