#include "services/platform/Einstellungen.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace norvana {

std::optional<QString> Einstellungen::text(const QString& key) const
{
    const QVariant v = wert(key);
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return std::nullopt;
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

// An INI file in the user's application-data folder.
class DateiEinstellungen final : public Einstellungen
{
public:
    explicit DateiEinstellungen(const QString& datei) : m_settings(datei, QSettings::IniFormat) {}
    QVariant wert(const QString& key) const override { return m_settings.value(key); }
    void setzen(const QString& key, const QVariant& value) override
    {
        m_settings.setValue(key, value);
        m_settings.sync();
    }
    void entfernen(const QString& key) override
    {
        m_settings.remove(key);
        m_settings.sync();
    }
    bool enthaelt(const QString& key) const override { return m_settings.contains(key); }
    QStringList schluessel() const override { return m_settings.allKeys(); }
    void neuLaden() override { m_settings.sync(); }

private:
    mutable QSettings m_settings;
};

} // namespace

std::unique_ptr<Einstellungen> Einstellungen::standard()
{
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (ordner.isEmpty() || !QDir().mkpath(ordner))
        return std::make_unique<SpeicherEinstellungen>();
    return std::make_unique<DateiEinstellungen>(ordner + QStringLiteral("/einstellungen.ini"));
}

} // namespace norvana
