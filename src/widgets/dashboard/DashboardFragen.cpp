#include "widgets/dashboard/DashboardFragen.h"
#include "services/Dienste.h"
#include "services/dashboard/DashboardFragenDienste.h"
#include "services/nachfragen/BenachrichtigungSteuerung.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "widgets/termine/AlleinFrageFenster.h"
#include "widgets/termine/AnreiseFenster.h"
#include "widgets/aufgaben/AufgabeStartFrage.h"
#include "widgets/datenpruefung/DatenPruefungFenster.h"
#include "widgets/nachfragen/BenachrichtigungConsentDialog.h"
#include "services/wetter/WetterHinweiseSteuerung.h"
#include "widgets/wetter/WetterHinweiseDialog.h"
#include "widgets/nachfragen/WebChatBestaetigungDialog.h"
#include "widgets/vollmacht/KkVollmachtAnfrageDialog.h"

namespace norvana {

using Frage = PopupKette::Frage;

QCoro::Task<> DashboardFragen::zeigen(Frage frage, QPointer<QWidget> kontext,
                                      std::function<QCoro::Task<>()> aufgabenNeuLaden, bool sofort)
{
    // Every question needs the window it shows over.
    if (!kontext)
        co_return;
    switch (frage) {
    case Frage::alleinFrage: {
        auto t = _alleinFragePruefen(kontext);
        co_await t;
        break;
    }
    case Frage::anreise: {
        auto t = _anreisePruefen(kontext);
        co_await t;
        break;
    }
    case Frage::datenPruefung: {
        auto t = _datenPruefungPruefen(kontext);
        co_await t;
        break;
    }
    case Frage::benachrichtigungConsent: {
        auto t = benachrichtigungConsentZeigen(kontext);
        co_await t;
        break;
    }
    case Frage::wetterHinweise: {
        auto t = wetterHinweiseZeigen(kontext);
        co_await t;
        break;
    }
    case Frage::vollmachtAnfrage: {
        auto t = vollmachtAnfrageZeigen(kontext);
        co_await t;
        break;
    }
    case Frage::aufgabeStartFrage: {
        auto t = aufgabeStartFrageZeigen(kontext, aufgabenNeuLaden);
        co_await t;
        break;
    }
    case Frage::webChat: {
        auto t = _webChatPruefen(kontext, sofort);
        co_await t;
        break;
    }
    }
}

std::function<QCoro::Task<>(Frage)> DashboardFragen::fuer(QPointer<QWidget> kontext,
                                                          std::function<QCoro::Task<>()> aufgabenNeuLaden, bool sofort)
{
    return [kontext, aufgabenNeuLaden, sofort](Frage frage) {
        return zeigen(frage, kontext, aufgabenNeuLaden, sofort);
    };
}

QCoro::Task<> DashboardFragen::_alleinFragePruefen(QPointer<QWidget> kontext)
{
    // Not while the data check or the travel pop-ups run: it starts once they end.
    for (;;) {
        std::shared_ptr<AlleinFrageFenster::Lauf> davor = DatenPruefungFenster::laufend();
        if (!davor)
            davor = AnreiseFenster::laufend();
        if (!davor)
            break;
        AlleinFrageFenster::Lauf::Warten warten{davor};
        co_await warten;
    }
    MitgliedSitzung* sitzung = Dienste::vorhanden<MitgliedSitzung>();
    if (!kontext || !sitzung)
        co_return;
    auto zeigen = AlleinFrageFenster::zeigenFallsNoetig(kontext, sitzung->mitgliedernummer());
    co_await zeigen;
}

QCoro::Task<> DashboardFragen::_anreisePruefen(QPointer<QWidget> kontext)
{
    // Not while the data check runs: it starts once that ends.
    while (auto davor = DatenPruefungFenster::laufend()) {
        DatenPruefungFenster::Lauf::Warten warten{davor};
        co_await warten;
    }
    if (!kontext)
        co_return;
    auto zeigen = AnreiseFenster::zeigenFallsNoetig(kontext);
    co_await zeigen;
}

QCoro::Task<> DashboardFragen::_datenPruefungPruefen(QPointer<QWidget> kontext)
{
    if (!kontext)
        co_return;
    auto zeigen = DatenPruefungFenster::zeigenFallsNoetig(kontext);
    co_await zeigen;
}

QCoro::Task<> DashboardFragen::benachrichtigungConsentZeigen(QPointer<QWidget> kontext)
{
    auto zeigen = BenachrichtigungConsentDialog::zeigenFallsNoetig(kontext, dashboardFragenDienste::benachrichtigung());
    co_await zeigen;
}

QCoro::Task<> DashboardFragen::wetterHinweiseZeigen(QPointer<QWidget> kontext)
{
    auto zeigen = WetterHinweiseDialog::zeigenFallsNoetig(kontext, dashboardFragenDienste::wetterHinweise());
    co_await zeigen;
}

QCoro::Task<> DashboardFragen::vollmachtAnfrageZeigen(QPointer<QWidget> kontext)
{
    if (!kontext)
        co_return;
    auto zeigen = KkVollmachtAnfrageDialog::zeigenFallsNoetig(kontext.data(), dashboardFragenDienste::vollmacht());
    co_await zeigen;
}

QCoro::Task<> DashboardFragen::aufgabeStartFrageZeigen(QPointer<QWidget> kontext,
                                                       std::function<QCoro::Task<>()> aufgabenNeuLaden)
{
    // Only the dashboard's chain, which brings its task reload, asks.
    if (!aufgabenNeuLaden || !kontext)
        co_return;
    auto frage = AufgabeStartFrage::zeigenFallsNoetig(kontext.data(), dashboardFragenDienste::aufgaben(),
                                                      [aufgabenNeuLaden] { aufgabenNeuLaden(); });
    co_await frage;
}

QCoro::Task<> DashboardFragen::_webChatPruefen(QPointer<QWidget> kontext, bool sofort)
{
    auto pruefen = webChatBestaetigungPruefen(kontext, sofort);
    co_await pruefen;
}

} // namespace norvana
