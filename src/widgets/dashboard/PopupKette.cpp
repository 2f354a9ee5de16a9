#include "widgets/dashboard/PopupKette.h"
#include "services/Dienste.h"
#include "services/api/ApiService.h"
#include "services/calls/VoiceCallService.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/telemetry/LoggerService.h"
#include "widgets/aufgaben/AufgabeStartFrage.h"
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

QList<PopupKette::Schritt> PopupKette::dashboardSchritte(std::function<QCoro::Task<>()> aufgabenNeuLaden)
{
    return {
        {QStringLiteral("attendance question"), true, &PopupKette::_alleinFragePruefen},
        {QStringLiteral("travel question"), true, &PopupKette::_anreisePruefen},
        {QStringLiteral("data check"), true, &PopupKette::_datenPruefungPruefen},
        {QStringLiteral("reminder consent"), false, &PopupKette::benachrichtigungConsentZeigen},
        {QStringLiteral("weather-warning preferences"), false, &PopupKette::wetterHinweiseZeigen},
        {QStringLiteral("power-of-attorney request"), false, &PopupKette::vollmachtAnfrageZeigen},
        {QStringLiteral("task start question"), false,
         [aufgabenNeuLaden](QPointer<QWidget> kontext) { return aufgabeStartFrageZeigen(kontext, aufgabenNeuLaden); }},
        {QStringLiteral("web-chat confirmation"), true,
         [](QPointer<QWidget> kontext) { return _webChatPruefen(kontext, false); }},
    };
}

// Each stands in for its feature's question until that feature is built:
// nothing is due, so it completes at once.

QCoro::Task<> PopupKette::_alleinFragePruefen(QPointer<QWidget>)
{
    co_return;
}

QCoro::Task<> PopupKette::_anreisePruefen(QPointer<QWidget>)
{
    co_return;
}

QCoro::Task<> PopupKette::_datenPruefungPruefen(QPointer<QWidget>)
{
    co_return;
}

QCoro::Task<> PopupKette::benachrichtigungConsentZeigen(QPointer<QWidget> kontext)
{
    auto zeigen = BenachrichtigungConsentDialog::zeigenFallsNoetig(kontext, &Dienste::hole<ApiService>());
    co_await zeigen;
}

QCoro::Task<> PopupKette::wetterHinweiseZeigen(QPointer<QWidget>)
{
    co_return;
}

QCoro::Task<> PopupKette::vollmachtAnfrageZeigen(QPointer<QWidget>)
{
    co_return;
}

QCoro::Task<> PopupKette::aufgabeStartFrageZeigen(QPointer<QWidget> kontext, std::function<QCoro::Task<>()> aufgabenNeuLaden)
{
    // Only the dashboard's chain, which brings its task reload, asks.
    if (!aufgabenNeuLaden || !kontext)
        co_return;
    auto frage = AufgabeStartFrage::zeigenFallsNoetig(kontext.data(), &Dienste::hole<ApiService>(),
                                                     [aufgabenNeuLaden] { aufgabenNeuLaden(); });
    co_await frage;
}

QCoro::Task<> PopupKette::_webChatPruefen(QPointer<QWidget> kontext, bool sofort)
{
    auto pruefen = webChatBestaetigungPruefen(kontext, sofort);
    co_await pruefen;
}

} // namespace norvana
