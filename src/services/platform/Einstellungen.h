#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace norvana {

// Key-value preference store (the keys are in Schluessel.h).
// Typed readers answer nullopt when the key is missing or holds another type.
class Einstellungen
{
public:
    virtual ~Einstellungen() = default;

    virtual QVariant wert(const QString& key) const = 0;
    virtual void setzen(const QString& key, const QVariant& value) = 0;
    virtual void entfernen(const QString& key) = 0;
    virtual bool enthaelt(const QString& key) const = 0;
    virtual QStringList schluessel() const = 0;
    // Re-reads the store (another process may have written it).
    virtual void neuLaden() = 0;

    std::optional<QString> text(const QString& key) const;
    std::optional<bool> wahrheit(const QString& key) const;
    std::optional<qint64> ganzzahl(const QString& key) const;
    std::optional<double> zahl(const QString& key) const;
    std::optional<QStringList> textListe(const QString& key) const;

    // For a stored value its reader cannot read: logs one line, keeps a copy
    // under "<key>.damaged" and removes the value, so that the reader goes on
    // with its defaults and its next write loses nothing of the old one.
    void beschaedigtAblegen(const QString& key);

    static std::unique_ptr<Einstellungen> standard();
    // A file-backed store at that path; a file that does not read back cleanly
    // is kept beside it as "<name>.damaged-<time>". Temporary files that a
    // writer killed mid-write left beside it ("<name>.XXXXXX") are removed.
    static std::unique_ptr<Einstellungen> ausDatei(const QString& datei);
};

// In memory only (tests, and a fallback when no file can be written).
class SpeicherEinstellungen final : public Einstellungen
{
public:
    QVariant wert(const QString& key) const override { return m_werte.value(key); }
    void setzen(const QString& key, const QVariant& value) override { m_werte.insert(key, value); }
    void entfernen(const QString& key) override { m_werte.remove(key); }
    bool enthaelt(const QString& key) const override { return m_werte.contains(key); }
    QStringList schluessel() const override { return m_werte.keys(); }
    void neuLaden() override {}

private:
    QVariantMap m_werte;
};

} // namespace norvana
