#include "services/sitzung/PopupKette.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/calls/VoiceCallService.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/sitzung/Vordergrund.h"

#include <exception>

namespace norvana {

namespace {
QCoro::Task<> frageZeigen(PopupKette::Frage frage, std::function<QCoro::Task<>(PopupKette::Frage)> zeigen)
{
    if (!zeigen)
        co_return;
    auto lauf = zeigen(frage);
    co_await lauf;
}
} // namespace

PopupKette::PopupKette(LageLesen lage, QObject* parent) : QObject(parent), m_lage(std::move(lage)) {}

bool PopupKette::popupErlaubt(const Lage& lage)
{
    return lage.mounted && (!lage.lebenszustand || *lage.lebenszustand == AppLebenszustand::resumed)
           && lage.anruf == CallState::idle && !lage.klingelschirmOffen;
}

QCoro::Task<> PopupKette::einzeln(Schritt schritt)
{
    QPointer<PopupKette> self(this);
    auto erlaubt = [this, &schritt] {
        const Lage lage = m_lage();
        return lage.mounted && (!schritt.bewacht || popupErlaubt(lage));
    };
    if (!erlaubt()) {
        emit schrittUebersprungen(schritt.name);
        co_return;
    }
    auto anstellen = Dienste::hole<Vordergrund>().anstellen();
    const Vordergrund::Halt halt = co_await anstellen;
    if (!self)
        co_return;
    // The wait may have outlasted the guard, or the session.
    if (!halt || !erlaubt()) {
        emit schrittUebersprungen(schritt.name);
        co_return;
    }
    emit schrittBegonnen(schritt.name);
    if (!schritt.zeigen)
        co_return;
    try {
        auto lauf = schritt.zeigen();
        co_await lauf;
    } catch (const std::exception& e) {
        // A failed question never stops the ones after it.
        if (self)
            Dienste::hole<LoggerService>().warning(QStringLiteral("DASH"),
                                                   schritt.name + QStringLiteral(" failed: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<> PopupKette::ablaufen(QList<Schritt> schritte)
{
    if (m_gelaufen)
        co_return;
    m_gelaufen = true;
    QPointer<PopupKette> self(this);
    for (const Schritt& s : schritte) {
        if (!self)
            co_return;
        if (m_vorDemSchritt) {
            auto warten = m_vorDemSchritt();
            co_await warten;
            if (!self)
                co_return;
        }
        auto lauf = einzeln(s);
        co_await lauf;
    }
}

QString PopupKette::name(Frage frage)
{
    switch (frage) {
    case Frage::alleinFrage:
        return QStringLiteral("attendance question");
    case Frage::anreise:
        return QStringLiteral("travel question");
    case Frage::datenPruefung:
        return QStringLiteral("data check");
    case Frage::benachrichtigungConsent:
        return QStringLiteral("reminder consent");
    case Frage::wetterHinweise:
        return QStringLiteral("weather-warning preferences");
    case Frage::vollmachtAnfrage:
        return QStringLiteral("power-of-attorney request");
    case Frage::aufgabeStartFrage:
        return QStringLiteral("task start question");
    case Frage::webChat:
        return QStringLiteral("web-chat confirmation");
    }
    return {};
}

bool PopupKette::bewacht(Frage frage)
{
    return frage == Frage::alleinFrage || frage == Frage::anreise || frage == Frage::datenPruefung
           || frage == Frage::webChat;
}

PopupKette::Schritt PopupKette::schritt(Frage frage, std::function<QCoro::Task<>(Frage)> zeigen)
{
    // The coroutine takes its values, not the lambda's captures.
    return {name(frage), bewacht(frage), [frage, zeigen] { return frageZeigen(frage, zeigen); }};
}

QList<PopupKette::Schritt> PopupKette::dashboardSchritte(std::function<QCoro::Task<>(Frage)> zeigen)
{
    QList<Schritt> s;
    for (Frage f : {Frage::alleinFrage, Frage::anreise, Frage::datenPruefung, Frage::benachrichtigungConsent,
                    Frage::wetterHinweise, Frage::vollmachtAnfrage, Frage::aufgabeStartFrage, Frage::webChat})
        s << schritt(f, zeigen);
    return s;
}

} // namespace norvana
