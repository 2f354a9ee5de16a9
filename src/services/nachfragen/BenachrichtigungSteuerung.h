#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <optional>

namespace norvana {

class ApiService;

// The member's answers in the SMS consent dialog; none: not asked.
struct BenachrichtigungWahl
{
    std::optional<bool> termine;
    std::optional<bool> medikamente;
    std::optional<bool> wetter;
};

// The SMS consent's server side for the dialog: whether to ask, saving the
// answers, and asking later. The request on its way is this object's; the
// dialog shows beschaeftigt() and the outcome.
class BenachrichtigungSteuerung : public QObject
{
    Q_OBJECT
public:
    explicit BenachrichtigungSteuerung(ApiService* api, QObject* parent = nullptr);

    bool beschaeftigt() const { return m_beschaeftigt; }

    // When the server wants the member asked: whether weather is asked here
    // too (false when weather warnings have preferences of their own). None
    // otherwise or on any failure.
    QCoro::Task<std::optional<bool>> frageFaellig();
    // True when the server took the answers; a failure gives false. Nothing while busy.
    QCoro::Task<bool> speichern(BenachrichtigungWahl wahl);
    // Tells the server to ask later; failures are ignored. Nothing while busy.
    QCoro::Task<> spaeter();

signals:
    void geaendert();

private:
    void beschaeftigtSetzen(bool wert);

    QPointer<ApiService> m_api;
    bool m_beschaeftigt = false;
};

} // namespace norvana
