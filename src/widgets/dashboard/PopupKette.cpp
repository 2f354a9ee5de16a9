#include "widgets/dashboard/PopupKette.h"
#include "services/Dienste.h"
#include "services/api/ApiService.h"
#include "services/calls/VoiceCallService.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/telemetry/LoggerService.h"
#include "widgets/nachfragen/BenachrichtigungConsentDialog.h"
#include "widgets/nachfragen/WebChatBestaetigungDialog.h"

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

QList<PopupKette::Schritt> PopupKette::dashboardSchritte()
{
    // The questions of features not built yet stand in with nothing due, so
    // they complete at once.
    auto nichtsFaellig = [](QPointer<QWidget>) -> QCoro::Task<> { co_return; };
    return {
        {QStringLiteral("attendance question"), true, nichtsFaellig},
        {QStringLiteral("travel question"), true, nichtsFaellig},
        {QStringLiteral("data check"), true, nichtsFaellig},
        {QStringLiteral("reminder consent"), false,
         [](QPointer<QWidget> k) { return BenachrichtigungConsentDialog::zeigenFallsNoetig(k, &Dienste::hole<ApiService>()); }},
        {QStringLiteral("weather-warning preferences"), false, nichtsFaellig},
        {QStringLiteral("power-of-attorney request"), false, nichtsFaellig},
        {QStringLiteral("task start question"), false, nichtsFaellig},
        {QStringLiteral("web-chat confirmation"), true, [](QPointer<QWidget> k) { return webChatBestaetigungPruefen(k, false); }},
    };
}

} // namespace norvana
