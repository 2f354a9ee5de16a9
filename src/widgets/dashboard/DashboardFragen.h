#pragma once

#include "services/sitzung/PopupKette.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace norvana {

// What each of the dashboard's questions shows, over the given window.
class DashboardFragen
{
public:
    // aufgabenNeuLaden reloads the member's tasks (the task start question
    // takes it); sofort: the web-chat check looks for an open request at once.
    static QCoro::Task<> zeigen(PopupKette::Frage frage, QPointer<QWidget> kontext,
                                std::function<QCoro::Task<>()> aufgabenNeuLaden = {}, bool sofort = false);
    // zeigen over kontext, as the chain's step function.
    static std::function<QCoro::Task<>(PopupKette::Frage)> fuer(QPointer<QWidget> kontext,
                                                                std::function<QCoro::Task<>()> aufgabenNeuLaden = {},
                                                                bool sofort = false);

    // The questions of the features. Each completes when its pop-up is
    // finished; until its feature is built each stands in with nothing due.
    static QCoro::Task<> _alleinFragePruefen(QPointer<QWidget> kontext);
    static QCoro::Task<> _anreisePruefen(QPointer<QWidget> kontext);
    static QCoro::Task<> _datenPruefungPruefen(QPointer<QWidget> kontext);
    static QCoro::Task<> benachrichtigungConsentZeigen(QPointer<QWidget> kontext);
    static QCoro::Task<> wetterHinweiseZeigen(QPointer<QWidget> kontext);
    static QCoro::Task<> vollmachtAnfrageZeigen(QPointer<QWidget> kontext);
    static QCoro::Task<> aufgabeStartFrageZeigen(QPointer<QWidget> kontext,
                                                 std::function<QCoro::Task<>()> aufgabenNeuLaden);
    static QCoro::Task<> _webChatPruefen(QPointer<QWidget> kontext, bool sofort = false);
};

} // namespace norvana
