#include "services/chat/ClipboardImport.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/platform/Plattform.h"
#include "services/platform/Zwischenablage.h"
#include "utils/Fehler.h"
#include "utils/Uhr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace norvana {

namespace {

const QString importTag = QStringLiteral("CHAT");

QString fehlerText(const std::exception& e)
{
    return LoggerService::fehlerFuerLog(e);
}

} // namespace

bool ClipboardImport::erlaubteEndung(const QString& pfad)
{
    const qsizetype punkt = pfad.lastIndexOf(QLatin1Char('.'));
    const QString endung = (punkt < 0 ? pfad : pfad.mid(punkt + 1)).toLower();
    static const QStringList erlaubt{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                     QStringLiteral("pdf"), QStringLiteral("txt")};
    return erlaubt.contains(endung);
}

QStringList ClipboardImport::read(const QString& ordner)
{
    Zwischenablage& ablage = Plattform::hole<Zwischenablage>();
    try {
        const QByteArray bild = ablage.bildPng();
        if (!bild.isEmpty()) {
            if (auto datei = writeTemp(bild, {}, ordner))
                return {*datei};
        }
    } catch (const std::exception& e) {
        Dienste::hole<LoggerService>().debug(importTag, QStringLiteral("ClipboardImport: kein Bild in der Ablage (")
                                                            + fehlerText(e) + QLatin1Char(')'));
    }
    try {
        QStringList ergebnis;
        for (const QString& pfad : ablage.dateiPfade()) {
            if (ergebnis.size() >= maxDateien)
                break;
            if (erlaubteEndung(pfad) && QFileInfo::exists(pfad))
                ergebnis << pfad;
        }
        return ergebnis;
    } catch (const std::exception& e) {
        Dienste::hole<LoggerService>().debug(importTag, QStringLiteral("ClipboardImport: keine Dateien in der Ablage (")
                                                            + fehlerText(e) + QLatin1Char(')'));
        return {};
    }
}

std::optional<QString> ClipboardImport::validate(const QStringList& dateien)
{
    if (dateien.size() > maxDateien)
        return QStringLiteral("Maximal 10 Dateien");
    qint64 summe = 0;
    for (const QString& pfad : dateien) {
        const QFileInfo info(pfad);
        if (!info.exists() || !info.isFile())
            throw Fehler(QStringLiteral("FileSystemException: Cannot retrieve length of file"));
        summe += info.size();
    }
    if (summe > maxGesamtBytes)
        return QStringLiteral("Maximale Gesamtgröße: 50 MB");
    return std::nullopt;
}

std::optional<QString> ClipboardImport::writeTemp(const QByteArray& bytes, const QString& mimeTyp,
                                                  const QString& ordner)
{
    const QString endung = mimeTyp == QStringLiteral("image/jpeg") ? QStringLiteral("jpg") : QStringLiteral("png");
    const QString basis = (ordner.isEmpty() ? QDir::tempPath() : ordner) + QLatin1Char('/') + QStringLiteral("einfuegen_")
                          + QString::number(Uhr::msSeitEpoch());
    QString pfad = basis + QLatin1Char('.') + endung;
    // Two pastes in one millisecond, or a file planted under the name, must not be written over.
    for (int n = 2; QFileInfo::exists(pfad) && n < 100; ++n)
        pfad = basis + QLatin1Char('_') + QString::number(n) + QLatin1Char('.') + endung;
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly) || datei.write(bytes) != bytes.size()
        || !datei.flush()) {
        // The error text only: a path would name the member's file in the log.
        Dienste::hole<LoggerService>().error(
            importTag, QStringLiteral("ClipboardImport: Zwischendatei fehlgeschlagen: ") + datei.errorString());
        return std::nullopt;
    }
    return pfad;
}

} // namespace norvana
