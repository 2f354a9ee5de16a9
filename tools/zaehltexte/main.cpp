#include "Zaehltexte.h"

#include "l10n/TextQuellen.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("norvana_zaehltexte"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints every message of one language that carries a number, at the counts 0 1 2 3 5 11 21 101, "
        "with the plural form each count takes, for reading the texts as the member sees them."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("code"), QStringLiteral("Language code (ar, bg, cs ...)."));
    QCommandLineOption dir(QStringLiteral("dir"), QStringLiteral("Folder with keys.json and texts/."),
                           QStringLiteral("folder"), QString::fromUtf8(norvana::l10n::textVerzeichnis));
    parser.addOption(dir);
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    QString fehler;
    const QString text = norvana::zaehltexte::bericht(parser.value(dir), parser.positionalArguments().first(), &fehler);
    if (text.isEmpty()) {
        std::fputs(qPrintable(fehler + QLatin1Char('\n')), stderr);
        return 1;
    }
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stdout);
    return 0;
}
