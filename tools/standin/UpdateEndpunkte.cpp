#include "UpdateEndpunkte.h"
#include "StandinServer.h"

#include <QDate>
#include <QStringList>

#include <norvana/BuildSettings.h>

namespace norvana::standin {

namespace {

// major × 10000 + minor × 100 + patch, as the release builds number themselves.
qint64 bauNummer(const QString& version)
{
    const QStringList teile = version.split(QLatin1Char('.'));
    if (teile.size() < 3)
        return 0;
    qint64 n = 0;
    for (int i = 0; i < 3; ++i)
        n = n * 100 + teile.at(i).toLongLong();
    return n;
}

} // namespace

UpdateEndpunkte::UpdateEndpunkte(StandinServer& server)
{
    server.bediene(QStringLiteral("GET"), QLatin1String(ManifestPfad), [&server](const Anfrage&) {
        const QString version = QString::fromLatin1(build::appVersion);
        Json j = Json::object();
        j["version"] = json::s(version);
        j["build_number"] = bauNummer(version);
        j["download_url"] = json::s(server.basis().resolved(QUrl(QStringLiteral("/update/mitglieder/latest/"
                                                                                  "norvanaev_mitglied_update.exe")))
                                        .toString());
        j["changelog"] = "Stand-in: no installer is served.";
        j["min_version"] = nullptr;
        j["force_update"] = false;
        j["sha256"] = nullptr;
        j["size"] = nullptr;
        return jsonAntwort(j);
    });
    server.bediene(QStringLiteral("GET"), QLatin1String(VerlaufPfad), [](const Anfrage&) {
        const QString version = QString::fromLatin1(build::appVersion);
        const QString heute = QDate::currentDate().toString(Qt::ISODate);
        Json eintrag = Json::object();
        eintrag["version"] = json::s(version);
        eintrag["build_number"] = bauNummer(version);
        eintrag["release_date"] = json::s(heute);
        eintrag["title"] = "Lokaler Stand";
        eintrag["changes"] = Json::array({Json{{"category", "Features"}, {"items", Json::array({"Lokaler Testserver"})}}});
        Json j = Json::object();
        j["success"] = true;
        j["versions"] = Json::array({eintrag});
        j["last_updated"] = json::s(heute);
        return jsonAntwort(j);
    });
}

} // namespace norvana::standin
