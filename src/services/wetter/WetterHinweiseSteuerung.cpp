#include "services/wetter/WetterHinweiseSteuerung.h"

#include "models/account/BenachrichtigungStand.h"
#include "models/account/Erledigt.h"
#include "services/api/ApiService.h"
#include "services/api/ApiWerkzeuge.h"
#include "services/telemetry/LaufenLassen.h"

namespace norvana {

WetterHinweiseSteuerung::WetterHinweiseSteuerung(ApiService* api, QObject* parent) : QObject(parent), m_api(api) {}

void WetterHinweiseSteuerung::beschaeftigtSetzen(bool wert)
{
    if (m_beschaeftigt == wert)
        return;
    m_beschaeftigt = wert;
    emit geaendert();
}

QCoro::Task<std::optional<WetterHinweise>> WetterHinweiseSteuerung::frageFaellig()
{
    if (!m_api)
        co_return std::nullopt;
    try {
        auto lesen = m_api->werkzeuge().benachrichtigung();
        const ApiErgebnis<BenachrichtigungStand> stand = co_await lesen;
        if (!stand || !stand->wetterFragen || !stand->wetterHinweise)
            co_return std::nullopt;
        co_return *stand->wetterHinweise;
    } catch (...) {
        // Not asked this time.
        co_return std::nullopt;
    }
}

QCoro::Task<bool> WetterHinweiseSteuerung::speichern(WetterHinweiseWahl wahl)
{
    if (m_beschaeftigt || !m_api)
        co_return false;
    QPointer<WetterHinweiseSteuerung> self(this);
    beschaeftigtSetzen(true);
    ApiWerkzeuge::WetterHinweise werte;
    werte.ja = wahl.ja;
    if (wahl.ja) {
        werte.regen = wahl.regen;
        werte.sturm = wahl.sturm;
        werte.schnee = wahl.schnee;
        werte.hitze = wahl.hitze;
        werte.amtlich = wahl.amtlich;
        werte.chat = wahl.chat;
        werte.sms = wahl.sms;
        werte.mail = wahl.mail;
    }
    werte.sprache = wahl.sprache;
    bool ok = false;
    try {
        auto senden = m_api->werkzeuge().wetterHinweiseSpeichern(werte);
        const ApiErgebnis<Erledigt> antwort = co_await senden;
        ok = antwort.ok();
    } catch (...) {
        ok = false;
    }
    if (self)
        beschaeftigtSetzen(false);
    co_return ok;
}

void WetterHinweiseSteuerung::speichernLosschicken(WetterHinweiseWahl wahl)
{
    if (m_beschaeftigt)
        return;
    laufenLassen([](QPointer<WetterHinweiseSteuerung> self, WetterHinweiseWahl wahl) -> QCoro::Task<> {
        auto speichern = self->speichern(std::move(wahl));
        const bool ok = co_await speichern;
        if (self)
            emit self->gespeichert(ok);
    }(this, std::move(wahl)));
}

void WetterHinweiseSteuerung::spaeterLosschicken()
{
    if (m_beschaeftigt)
        return;
    laufenLassen([](QPointer<WetterHinweiseSteuerung> self) -> QCoro::Task<> {
        auto spaeter = self->spaeter();
        co_await spaeter;
        if (self)
            emit self->spaeterGesagt();
    }(this));
}

QCoro::Task<> WetterHinweiseSteuerung::spaeter()
{
    if (m_beschaeftigt || !m_api)
        co_return;
    QPointer<WetterHinweiseSteuerung> self(this);
    beschaeftigtSetzen(true);
    try {
        auto senden = m_api->werkzeuge().wetterHinweiseSpaeter();
        co_await senden;
    } catch (...) {
        // The server asks again when it wants to.
    }
    if (self)
        beschaeftigtSetzen(false);
}

} // namespace norvana
