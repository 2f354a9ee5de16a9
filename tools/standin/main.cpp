#include "MitarbeiterKonsole.h"
#include "StandinDaten.h"
#include "StandinServer.h"
#include "TestZertifikate.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <unistd.h>

using namespace norvana;

namespace {

void zeile(const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // The PDFs it makes draw text, which needs the font database of a GUI application; the
    // offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("norvana_standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Local stand-in for the association's server, for development only. Serves HTTPS and the "
        "web-socket on 127.0.0.1 with an authority made at start, and keeps its state in memory."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1 (default 8443; 0 takes a free one)."),
                                        QStringLiteral("port"), QStringLiteral("8443"));
    const QCommandLineOption ordnerOption(QStringLiteral("cert-dir"),
                                          QStringLiteral("Folder that receives ca.pem, the root the client trusts."),
                                          QStringLiteral("folder"));
    const QCommandLineOption verzugOption(QStringLiteral("approval-delay"),
                                          QStringLiteral("Seconds until staff approve a waiting device (default 20)."),
                                          QStringLiteral("seconds"), QStringLiteral("20"));
    const QCommandLineOption fehlerOption(QStringLiteral("fail-sign-in"),
                                          QStringLiteral("Answer every sign-in request with HTTP 500."));
    const QCommandLineOption berichtOption(QStringLiteral("upload-dir"),
                                           QStringLiteral("Folder that receives every report body the client uploads "
                                                          "(logs, diagnostics, telemetry), one file each."),
                                           QStringLiteral("folder"));
    const QCommandLineOption relaisPortOption(QStringLiteral("relay-port"),
                                              QStringLiteral("Port of the local TURN relay on 127.0.0.1 (default 3478)."),
                                              QStringLiteral("port"), QStringLiteral("3478"));
    const QCommandLineOption geheimnisOption(
        QStringLiteral("relay-secret-file"),
        QStringLiteral("File whose first line is the secret the local relay shares (coturn's static-auth-secret)."),
        QStringLiteral("file"));
    const QCommandLineOption konsoleOption(
        QStringLiteral("console"),
        QStringLiteral("Read staff console commands from standard input even when it is no terminal."));
    const QCommandLineOption anliegenOption(
        QStringLiteral("extra-tickets"),
        QStringLiteral("Concerns every member has beyond the four demo ones (default 0), for long lists."),
        QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption begleitungOption(
        QStringLiteral("companion-delay"),
        QStringLiteral("Seconds until today's companion scans a check-in code (default 20; the check-out code 10 s "
                       "later)."),
        QStringLiteral("seconds"), QStringLiteral("20"));
    parser.addOptions({portOption, ordnerOption, verzugOption, fehlerOption, berichtOption, relaisPortOption,
                       geheimnisOption, konsoleOption, anliegenOption, begleitungOption});
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    bool verzugOk = false;
    const double verzug = parser.value(verzugOption).toDouble(&verzugOk);
    bool relaisOk = false;
    const uint relaisPort = parser.value(relaisPortOption).toUInt(&relaisOk);
    bool anliegenOk = false;
    const int zusatzAnliegen = parser.value(anliegenOption).toInt(&anliegenOk);
    bool begleitungOk = false;
    const double begleitung = parser.value(begleitungOption).toDouble(&begleitungOk);
    if (!portOk || port > 65535 || !verzugOk || verzug < 0 || !parser.isSet(ordnerOption) || !relaisOk
        || relaisPort == 0 || relaisPort > 65535 || !anliegenOk || zusatzAnliegen < 0 || zusatzAnliegen > 100000
        || !begleitungOk || begleitung < 0 || begleitung > 86400) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }

    standin::StandinServer::Optionen optionen;
    optionen.freigabeNachMs = qint64(verzug * 1000);
    optionen.anmeldungFehlschlagen = parser.isSet(fehlerOption);
    optionen.zusatzAnliegen = zusatzAnliegen;
    optionen.begleitungNachMs = qint64(begleitung * 1000);
    if (parser.isSet(berichtOption))
        optionen.berichtsOrdner = QDir(parser.value(berichtOption)).absolutePath();
    optionen.relaisPort = quint16(relaisPort);
    if (parser.isSet(geheimnisOption)) {
        QFile datei(parser.value(geheimnisOption));
        if (!datei.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "norvana_standin: cannot read the relay secret file\n");
            return 2;
        }
        optionen.relaisGeheimnis = datei.readLine().trimmed();
        if (optionen.relaisGeheimnis.isEmpty()) {
            std::fprintf(stderr, "norvana_standin: the relay secret file is empty\n");
            return 2;
        }
    }
    standin::StandinServer server(optionen);
    QObject::connect(&server, &standin::StandinServer::meldung, &server, &zeile);
    QObject::connect(&server, &standin::StandinServer::beantwortet, &server,
                     [](const QString& methode, const QString& pfad, int status) {
                         zeile(QStringLiteral("  %1 %2 -> %3").arg(methode, pfad).arg(status));
                     });

    if (!server.starten(quint16(port))) {
        std::fprintf(stderr, "norvana_standin: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    // Written only once the port is open: whoever waits for the file may connect at once.
    const QString ordner = QDir(parser.value(ordnerOption)).absolutePath();
    if (!test::TestZertifikate::schreibePem(ordner)) {
        std::fprintf(stderr, "norvana_standin: cannot write the certificates into %s\n", qPrintable(ordner));
        return 1;
    }

    zeile(QStringLiteral("NORVANA stand-in server on %1 (web-socket %2/wss/)")
              .arg(server.basis().toString(), server.wsBasis().toString()));
    zeile(QStringLiteral("Trusted root for the client: %1").arg(QDir(ordner).filePath(QStringLiteral("ca.pem"))));
    zeile(QStringLiteral("Demo members:"));
    for (const auto& m : server.daten().mitglieder())
        zeile(QStringLiteral("  %1  %2  %3")
                  .arg(m.nummer, m.name().leftJustified(16),
                       m.sofortFreigabe ? QStringLiteral("signed in at once")
                                        : QStringLiteral("device needs staff approval, given %1 s after the request")
                                              .arg(verzug)));
    if (optionen.anmeldungFehlschlagen)
        zeile(QStringLiteral("Every sign-in request is answered with HTTP 500 (--fail-sign-in)."));
    // Without a terminal (CI, a closed input) the console does not read at all.
    standin::MitarbeiterKonsole konsole(server);
    if (parser.isSet(konsoleOption) || ::isatty(STDIN_FILENO)) {
        konsole.lesenAus(STDIN_FILENO);
        zeile(QStringLiteral("Staff console: type help for the commands."));
    }
    zeile(QStringLiteral("Ready."));
    return app.exec();
}
