#include "basis/Startprotokoll.h"
#include "utils/Uhr.h"

#include <QDebug>
#include <QDir>

namespace norvana {

namespace {

// Empty and open for the lines to come: one write a line, unbuffered, so that each line is in
// the file as soon as it is logged, without opening the file again for it.
bool protokollLeeren(QFile& datei)
{
    datei.close();
    return datei.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
}

} // namespace

QString Startprotokoll::zeitStempel(const QDateTime& zeit)
{
    // Microseconds would follow the milliseconds when not zero; QDateTime
    // keeps milliseconds only, so they never appear.
    return zeit.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString Startprotokoll::dauerText(std::chrono::milliseconds d)
{
    const qint64 ms = d.count();
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3600000)
        .arg((ms / 60000) % 60, 2, 10, QLatin1Char('0'))
        .arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg((ms % 1000) * 1000, 6, 10, QLatin1Char('0'));
}

QString Startprotokoll::_resolveDir()
{
    const QString local = qEnvironmentVariable("LOCALAPPDATA");
    if (!local.isEmpty())
        return local + QStringLiteral("\\NORVANA\\Mitglieder");
    QString temp;
    if (qEnvironmentVariableIsSet("TEMP"))
        temp = qEnvironmentVariable("TEMP");
    else
        temp = qEnvironmentVariable("TMP");
    if (!temp.isEmpty())
        return temp;
    return QDir::tempPath();
}

QString Startprotokoll::logFilePath()
{
    return s_logFile ? s_logFile->fileName() : QString();
}

void Startprotokoll::zuruecksetzen()
{
    s_entries.clear();
    s_logFile.reset();
    s_hadError = false;
}

void Startprotokoll::dateiAnlegen()
{
    if (s_logFile) {
        protokollLeeren(*s_logFile);
        return;
    }
    // On Linux the Windows-style separators of the folder become part of
    // the name; the folder is still one the user owns.
    const QString ordner = _resolveDir();
    std::unique_ptr<QFile> datei;
    if (QDir().mkpath(ordner))
        datei = std::make_unique<QFile>(ordner + QStringLiteral("/startup.log"));
    if (!datei || !protokollLeeren(*datei)) {
        datei = std::make_unique<QFile>(QDir::tempPath() + QDir::separator()
                                        + QStringLiteral("norvanaev-mitglieder-startup.log"));
        if (!protokollLeeren(*datei))
            datei.reset();
    }
    s_logFile = std::move(datei);
}

void Startprotokoll::log(const QString& text)
{
    const QString zeile = QLatin1Char('[') + zeitStempel(Uhr::jetzt()) + QStringLiteral("] ") + text;
    s_entries.append(zeile);
    qDebug().noquote() << zeile;
    if (s_logFile && s_logFile->isOpen())
        s_logFile->write((zeile + QLatin1Char('\n')).toUtf8());
}

} // namespace norvana
