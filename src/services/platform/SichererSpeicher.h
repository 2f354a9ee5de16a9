#pragma once

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

namespace norvana {

// Secure credential storage (the keys are in Schluessel.h).
// Operations throw SpeicherFehler when the store fails.
class SichererSpeicher
{
public:
    virtual ~SichererSpeicher() = default;
    virtual QCoro::Task<std::optional<QString>> lesen(QString key) = 0;
    virtual QCoro::Task<> schreiben(QString key, QString value) = 0;
    virtual QCoro::Task<> loeschen(QString key) = 0;
    // False while what is written lasts only as long as this process (no
    // keyring answered); known after the first call.
    virtual bool haeltUeberLaeufe() const { return true; }

    static std::unique_ptr<SichererSpeicher> standard();
    // Loads what standard() talks through (the Secret Service's libraries), for a worker at the
    // start: its first call then does not wait for them. Thread-safe.
    static void vorladen();
};

class SpeicherFehler : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Keeps secrets for this process only.
// Tests use it in place of a keyring, so by default it claims to last.
class FluechtigerSpeicher : public SichererSpeicher
{
public:
    explicit FluechtigerSpeicher(bool haelt = true) : m_haelt(haelt) {}
    QCoro::Task<std::optional<QString>> lesen(QString key) override;
    QCoro::Task<> schreiben(QString key, QString value) override;
    QCoro::Task<> loeschen(QString key) override;
    bool haeltUeberLaeufe() const override { return m_haelt; }
    const QMap<QString, QString>& inhalt() const { return m_werte; }

private:
    QMap<QString, QString> m_werte;
    bool m_haelt;
};

} // namespace norvana
