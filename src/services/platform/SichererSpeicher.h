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

    static std::unique_ptr<SichererSpeicher> standard();
};

class SpeicherFehler : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Keeps secrets for this process only.
class FluechtigerSpeicher : public SichererSpeicher
{
public:
    QCoro::Task<std::optional<QString>> lesen(QString key) override;
    QCoro::Task<> schreiben(QString key, QString value) override;
    QCoro::Task<> loeschen(QString key) override;
    const QMap<QString, QString>& inhalt() const { return m_werte; }

private:
    QMap<QString, QString> m_werte;
};

} // namespace norvana
