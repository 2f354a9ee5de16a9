#pragma once

#include "models/termine/WetterLage.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

namespace norvana {

class ApiService;

// What the member chose in the weather-warning dialog.
struct WetterHinweiseWahl
{
    bool ja = false;
    bool regen = false;
    bool sturm = false;
    bool schnee = false;
    bool hitze = false;
    bool amtlich = false;
    bool chat = false;
    bool sms = false;
    bool mail = false;
    // The app's language as a two-letter code.
    QString sprache;
};

// The weather-warning preferences' server side for the dialog: whether to
// ask, saving a choice, and asking later. The request on its way is this
// object's; the dialog shows beschaeftigt() and the outcome.
class WetterHinweiseSteuerung : public QObject
{
    Q_OBJECT
public:
    explicit WetterHinweiseSteuerung(ApiService* api, QObject* parent = nullptr);

    bool beschaeftigt() const { return m_beschaeftigt; }

    // The preferences to ask about when the server wants the member asked; none otherwise
    // or on any failure.
    QCoro::Task<std::optional<WetterHinweise>> frageFaellig();
    // True when the server took the choice; a failure gives false. Nothing while busy.
    QCoro::Task<bool> speichern(WetterHinweiseWahl wahl);
    // Tells the server to ask later; failures are ignored. Nothing while busy.
    QCoro::Task<> spaeter();
    // The same for a view that does not wait: gespeichert and spaeterGesagt follow.
    // Nothing while busy.
    void speichernLosschicken(WetterHinweiseWahl wahl);
    void spaeterLosschicken();

signals:
    void geaendert();
    void gespeichert(bool ok);
    void spaeterGesagt();

private:
    void beschaeftigtSetzen(bool wert);

    QPointer<ApiService> m_api;
    bool m_beschaeftigt = false;
};

} // namespace norvana
