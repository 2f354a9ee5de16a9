#include "services/platform/Einstellungen.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace norvana {

std::optional<QString> Einstellungen::text(const QString& key) const
{
    const QVariant v = wert(key);
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return std::nullopt;
}

void Einstellungen::beschaedigtAblegen(const QString& key)
{
    const QVariant alt = wert(key);
    if (!alt.isValid())
        return;
    const QString kopie = key + QStringLiteral(".damaged");
    setzen(kopie, alt);
    entfernen(key);
    qWarning().noquote() << QStringLiteral("[Settings] stored value \"%1\" does not read; kept a copy as \"%2\" and "
                                           "going on without it")
                                .arg(key, kopie);
}

std::optional<bool> Einstellungen::wahrheit(const QString& key) const
{
    const QVariant v = wert(key);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // QSettings files hand booleans back as text.
    if (v.typeId() == QMetaType::QString) {
        if (v.toString() == QLatin1String("true"))
            return true;
        if (v.toString() == QLatin1String("false"))
            return false;
    }
    return std::nullopt;
}

std::optional<qint64> Einstellungen::ganzzahl(const QString& key) const
{
    const QVariant v = wert(key);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::QString: {
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok);
        if (ok)
            return n;
        break;
    }
    default:
        break;
    }
    return std::nullopt;
}

std::optional<double> Einstellungen::zahl(const QString& key) const
{
    const QVariant v = wert(key);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok && v.typeId() != QMetaType::Bool)
        return d;
    return std::nullopt;
}

std::optional<QStringList> Einstellungen::textListe(const QString& key) const
{
    const QVariant v = wert(key);
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList();
    return std::nullopt;
}

namespace {

QStringList zeilen(const QByteArray& inhalt)
{
    QStringList ergebnis;
    for (QByteArray zeile : inhalt.split('\n')) {
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        if (!zeile.trimmed().isEmpty())
            ergebnis.append(QString::fromUtf8(zeile));
    }
    return ergebnis;
}

// QSettings syncs what it writes to the disk (its lock file and the file itself), which
// costs a start milliseconds for a file thrown away at once: a folder in memory where
// the system has one.
QString probeOrt()
{
    const QString muster = QStringLiteral("/norvana-probe-XXXXXX");
#ifdef Q_OS_LINUX
    const QFileInfo speicher(QStringLiteral("/dev/shm"));
    if (speicher.isDir() && speicher.isWritable())
        return speicher.filePath() + muster;
#endif
    return QDir::tempPath() + muster;
}

// QSettings drops lines it cannot read without a word, and the next write makes
// that loss final. Reading the file, writing what was understood to a scratch
// file and comparing shows whether anything was dropped.
bool liestSauber(const QString& datei, const QByteArray& inhalt)
{
    if (inhalt.trimmed().isEmpty())
        return true;
    // decode() is lazy: only the conversion to QString runs the decoder.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString entschluesselt = utf8.decode(inhalt);
    if (utf8.hasError())
        return false;
    QSettings gelesen(datei, QSettings::IniFormat);
    if (gelesen.status() != QSettings::NoError)
        return false;
    QTemporaryDir ablage(probeOrt());
    if (!ablage.isValid())
        return true; // cannot tell; never flag a good file on a guess
    const QString probe = ablage.filePath(QStringLiteral("probe.ini"));
    {
        QSettings neu(probe, QSettings::IniFormat);
        for (const QString& key : gelesen.allKeys())
            neu.setValue(key, gelesen.value(key));
        neu.sync();
        if (neu.status() != QSettings::NoError)
            return true;
    }
    QFile geschrieben(probe);
    if (!geschrieben.open(QIODevice::ReadOnly))
        return true;
    return zeilen(geschrieben.readAll()) == zeilen(inhalt);
}

// Keeps a copy of a damaged file beside it before anything overwrites it.
const QString& geprueft(const QString& datei)
{
    QFile quelle(datei);
    if (!quelle.open(QIODevice::ReadOnly))
        return datei;
    const QByteArray inhalt = quelle.readAll();
    if (liestSauber(datei, inhalt))
        return datei;
    // A file that stays as it was (nothing written since) has its copy already: one is enough.
    const QFileInfo ort(datei);
    const QStringList frueher =
        ort.dir().entryList({ort.fileName() + QStringLiteral(".damaged-*")}, QDir::Files, QDir::Name);
    for (const QString& name : frueher) {
        QFile alt(ort.dir().filePath(name));
        if (alt.size() == inhalt.size() && alt.open(QIODevice::ReadOnly) && alt.readAll() == inhalt) {
            qWarning().noquote() << "[Settings] settings file does not read back cleanly; its copy" << name
                                 << "is kept already, going on with what could be read";
            return datei;
        }
    }
    const QString kopie = datei + QStringLiteral(".damaged-")
                          + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QSaveFile ziel(kopie);
    const bool gesichert = ziel.open(QIODevice::WriteOnly) && ziel.write(inhalt) == inhalt.size() && ziel.commit();
    if (gesichert)
        qWarning().noquote() << "[Settings] settings file does not read back cleanly; kept a copy as"
                             << QFileInfo(kopie).fileName() << "and going on with what could be read";
    else
        qWarning().noquote() << "[Settings] settings file does not read back cleanly and no copy could be kept;"
                             << "going on with what could be read";
    return datei;
}

// An INI file in the user's application-data folder. QSettings writes it to a
// temporary file and renames that over the old one (atomic sync is required),
// so a crash while writing leaves the old or the new file, never a torn one.
class DateiEinstellungen final : public Einstellungen
{
public:
    explicit DateiEinstellungen(const QString& datei) : m_settings(geprueft(datei), QSettings::IniFormat)
    {
        m_settings.setAtomicSyncRequired(true);
        entferneReste();
    }
    QVariant wert(const QString& key) const override { return m_settings.value(key); }
    void setzen(const QString& key, const QVariant& value) override
    {
        m_settings.setValue(key, value);
        schreiben();
    }
    void entfernen(const QString& key) override
    {
        m_settings.remove(key);
        schreiben();
    }
    bool enthaelt(const QString& key) const override { return m_settings.contains(key); }
    QStringList schluessel() const override { return m_settings.allKeys(); }
    void neuLaden() override { m_settings.sync(); }

private:
    void schreiben()
    {
        entferneLeereSperre();
        m_settings.sync();
        // The value stays in memory for this session; say that it did not reach the disk.
        if (m_settings.status() == QSettings::AccessError)
            qWarning().noquote() << "[Settings] could not write the settings file";
    }

    // QSettings locks the file with "<name>.lock" while it writes. A process killed
    // between creating that file and writing its owner into it leaves it empty, and
    // an empty lock only counts as stale after 30 s: every write would hang that
    // long. Only this process writes the file, so an empty lock is such a leftover.
    void entferneLeereSperre() const
    {
        const QFileInfo sperre(m_settings.fileName() + QStringLiteral(".lock"));
        if (sperre.exists() && sperre.size() == 0 && QFile::remove(sperre.filePath()))
            qWarning().noquote() << "[Settings] removed an empty lock file left by an earlier run";
    }

    // QSettings writes "<name>.XXXXXX" and renames it over the file; a writer
    // killed in between leaves it. Only this process writes the file, so at
    // start every such file is a leftover.
    void entferneReste() const
    {
        const QFileInfo datei(m_settings.fileName());
        const QDir ordner = datei.absoluteDir();
        const QString muster = QRegularExpression::escape(datei.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}");
        const QRegularExpression rest(QRegularExpression::anchoredPattern(muster));
        for (const QString& name : ordner.entryList({datei.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
            if (rest.match(name).hasMatch() && QFile::remove(ordner.filePath(name)))
                qWarning().noquote() << "[Settings] removed a temporary file left by an interrupted write:" << name;
    }

    mutable QSettings m_settings;
};

} // namespace

std::unique_ptr<Einstellungen> Einstellungen::ausDatei(const QString& datei)
{
    return std::make_unique<DateiEinstellungen>(datei);
}

std::unique_ptr<Einstellungen> Einstellungen::standard()
{
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (ordner.isEmpty() || !QDir().mkpath(ordner))
        return std::make_unique<SpeicherEinstellungen>();
    return ausDatei(ordner + QStringLiteral("/einstellungen.ini"));
}

} // namespace norvana
