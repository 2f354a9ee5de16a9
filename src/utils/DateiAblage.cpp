#include "utils/DateiAblage.h"

#include "utils/Fehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace norvana {

QString groesseText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(double(bytes) / 1024, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024 * 1024), 0, 'f', 1);
}

QString sichererDateiname(const QString& name)
{
    QString s;
    s.reserve(name.size());
    for (const QChar c : name) {
        const bool verboten = c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("<>:\"/\\|?*").contains(c);
        s += verboten ? QLatin1Char('_') : c;
    }
    while (!s.isEmpty() && (s.front() == QLatin1Char(' ') || s.front() == QLatin1Char('.')))
        s.remove(0, 1);
    while (!s.isEmpty() && (s.back() == QLatin1Char(' ') || s.back() == QLatin1Char('.')))
        s.chop(1);
    if (s.isEmpty())
        s = QStringLiteral("datei");
    if (s.size() > 120) {
        const qsizetype punkt = s.lastIndexOf(QLatin1Char('.'));
        const QString endung = punkt > 0 && s.size() - punkt <= 8 ? s.mid(punkt) : QString();
        s = s.left(120 - endung.size()) + endung;
    }
    return s;
}

QCoro::Task<std::optional<QString>> dateiAblegen(QByteArray bytes, QString dateiname)
{
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (ordner.isEmpty())
        ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (ordner.isEmpty() || !QDir().mkpath(ordner))
        co_return std::nullopt;
    const QString name = sichererDateiname(dateiname);
    const QFileInfo info(name);
    const QString basis = info.completeBaseName();
    const QString endung = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString ziel = QDir(ordner).filePath(name);
    for (int n = 1; QFileInfo::exists(ziel) || QFileInfo::exists(ziel + QStringLiteral(".teil")); ++n)
        ziel = QDir(ordner).filePath(basis + QStringLiteral("(%1)").arg(n) + endung);
    const QString teil = ziel + QStringLiteral(".teil");
    QFile datei(teil);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly) || datei.write(bytes) != bytes.size()
        || !datei.flush()) {
        const QString fehler = datei.errorString();
        datei.close();
        QFile::remove(teil);
        throw Fehler(QStringLiteral("FileSystemException: ") + fehler);
    }
    datei.close();
    if (!QFile::rename(teil, ziel)) {
        QFile::remove(teil);
        throw Fehler(QStringLiteral("FileSystemException: rename failed"));
    }
    co_return ziel;
}

} // namespace norvana
