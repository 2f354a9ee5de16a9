#include "BerichtsEndpunkte.h"
#include "StandinServer.h"

#include <QDir>
#include <QFile>

namespace norvana::standin {

namespace {

struct Ziel
{
    const char* pfad;
    const char* art;
};

constexpr Ziel ziele[] = {
    {"/api/logs/store.php", "Protokoll"},
    {"/api/logs/mitglieder_windows.php", "Start-Protokoll"},
    {"/api/logs/mitglieder_flatpack.php", "Start-Protokoll"},
    {"/api/diagnostic/log.php", "Diagnose"},
    {"/api/security/tls_failure_test.php", "Sicherheitsereignisse"},
    {"/api/telemetry/battery_usage_test.php", "Akku-Telemetrie"},
};

// "0007_api_logs_store.php.body": arrival order first, then the path it came to.
void ablegen(const QString& ordner, const Anfrage& anfrage)
{
    static int folge = 0;
    QString name = anfrage.pfad.mid(1);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    QDir().mkpath(ordner);
    QFile datei(QDir(ordner).filePath(QStringLiteral("%1_%2.body").arg(++folge, 4, 10, QLatin1Char('0')).arg(name)));
    if (datei.open(QIODevice::WriteOnly))
        datei.write(anfrage.body);
}

} // namespace

void BerichtsEndpunkte::anbieten(StandinServer& server)
{
    for (const Ziel& z : ziele) {
        const QString art = QString::fromLatin1(z.art);
        server.bediene(QStringLiteral("POST"), QLatin1String(z.pfad),
                       [&server, art](const Anfrage& a) { return annehmen(server, art, a); });
    }
}

Antwort BerichtsEndpunkte::annehmen(StandinServer& server, const QString& art, const Anfrage& anfrage)
{
    if (anfrage.body.isEmpty())
        return fehlerAntwort(400, QStringLiteral("Leere Anfrage."));
    if (!server.optionen().berichtsOrdner.isEmpty())
        ablegen(server.optionen().berichtsOrdner, anfrage);
    server.melde(QStringLiteral("%1 erhalten (%2 Bytes)").arg(art).arg(anfrage.body.size()));
    Json j = Json::object();
    j["success"] = true;
    return jsonAntwort(j);
}

} // namespace norvana::standin
