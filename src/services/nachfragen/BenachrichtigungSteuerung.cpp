#include "services/nachfragen/BenachrichtigungSteuerung.h"

#include "models/account/BenachrichtigungStand.h"
#include "models/account/Erledigt.h"
#include "services/api/ApiService.h"
#include "services/api/ApiWerkzeuge.h"

namespace norvana {

BenachrichtigungSteuerung::BenachrichtigungSteuerung(ApiService* api, QObject* parent) : QObject(parent), m_api(api) {}

void BenachrichtigungSteuerung::beschaeftigtSetzen(bool wert)
{
    if (m_beschaeftigt == wert)
        return;
    m_beschaeftigt = wert;
    emit geaendert();
}

QCoro::Task<std::optional<bool>> BenachrichtigungSteuerung::frageFaellig()
{
    if (!m_api)
        co_return std::nullopt;
    try {
        auto lesen = m_api->werkzeuge().benachrichtigung();
        const ApiErgebnis<BenachrichtigungStand> stand = co_await lesen;
        if (!stand)
            co_return std::nullopt;
        // With weather preferences of their own, weather is asked elsewhere.
        const bool wetterGetrennt = stand->mitWetterHinweisen;
        if (!(wetterGetrennt ? stand->fragenSms : stand->fragen))
            co_return std::nullopt;
        co_return !wetterGetrennt;
    } catch (...) {
        // Asked again when the server says so next time.
        co_return std::nullopt;
    }
}

QCoro::Task<bool> BenachrichtigungSteuerung::speichern(BenachrichtigungWahl wahl)
{
    if (m_beschaeftigt || !m_api)
        co_return false;
    QPointer<BenachrichtigungSteuerung> self(this);
    beschaeftigtSetzen(true);
    bool ok = false;
    try {
        auto senden = m_api->werkzeuge().benachrichtigungSpeichern(wahl.medikamente, wahl.termine, wahl.wetter);
        const ApiErgebnis<Erledigt> antwort = co_await senden;
        ok = antwort.ok();
    } catch (...) {
        ok = false;
    }
    if (self)
        beschaeftigtSetzen(false);
    co_return ok;
}

QCoro::Task<> BenachrichtigungSteuerung::spaeter()
{
    if (m_beschaeftigt || !m_api)
        co_return;
    QPointer<BenachrichtigungSteuerung> self(this);
    beschaeftigtSetzen(true);
    try {
        auto senden = m_api->werkzeuge().benachrichtigungSpaeter();
        co_await senden;
    } catch (...) {
        // A failed "later" ends like a successful one.
    }
    if (self)
        beschaeftigtSetzen(false);
}

} // namespace norvana
