#include "widgets/dashboard/PopupKette.h"
#include "services/Dienste.h"
#include "services/calls/VoiceCallService.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/telemetry/LoggerService.h"

#include <exception>

namespace norvana {

PopupKette::PopupKette(QPointer<QWidget> kontext, LageLesen lage, QObject* parent)
    : QObject(parent), m_kontext(std::move(kontext)), m_lage(std::move(lage))
{
}

bool PopupKette::popupErlaubt(const Lage& lage)
{
    return lage.mounted && (!lage.lebenszustand || *lage.lebenszustand == AppLebenszustand::resumed)
           && lage.anruf == CallState::idle && !lage.klingelschirmOffen;
}

QCoro::Task<> PopupKette::einzeln(Schritt schritt)
{
    QPointer<PopupKette> self(this);
    const Lage lage = m_lage();
    if (!lage.mounted || !m_kontext || (schritt.bewacht && !popupErlaubt(lage))) {
        emit schrittUebersprungen(schritt.name);
        co_return;
    }
    emit schrittBegonnen(schritt.name);
    if (!schritt.zeigen)
        co_return;
    try {
        auto lauf = schritt.zeigen(m_kontext);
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
        auto lauf = einzeln(s);
        co_await lauf;
    }
}

QList<PopupKette::Schritt> PopupKette::dashboardSchritte(std::function<QCoro::Task<>(QPointer<QWidget>)> aufgabenStartFrage)
{
    // Each stands in for its feature's question until that feature is built:
    // nothing is due, so it completes at once.
    auto nichtsFaellig = [](QPointer<QWidget>) -> QCoro::Task<> { co_return; };
    return {
        {QStringLiteral("attendance question"), true, nichtsFaellig},
        {QStringLiteral("travel question"), true, nichtsFaellig},
        {QStringLiteral("data check"), true, nichtsFaellig},
        {QStringLiteral("reminder consent"), false, nichtsFaellig},
        {QStringLiteral("weather-warning preferences"), false, nichtsFaellig},
        {QStringLiteral("power-of-attorney request"), false, nichtsFaellig},
        {QStringLiteral("task start question"), false, aufgabenStartFrage ? aufgabenStartFrage : nichtsFaellig},
        {QStringLiteral("web-chat confirmation"), true, nichtsFaellig},
    };
}

} // namespace norvana
