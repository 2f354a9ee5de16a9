#pragma once

#include "services/remote/RemoteAgentState.h"

#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;

namespace norvana {

class Fernsitzung;
class Icon;
class IconKnopf;

// The strip at the top of the dashboard while remote support connects or
// runs: what happens, the shared microphone's mute button and the stop
// button. Hidden while the agent is idle. Keys "fernwartung-banner",
// "fernwartung-mikro", "fernwartung-stopp".
class RemoteSharingBanner : public QWidget
{
    Q_OBJECT
public:
    // Follows the registered agent.
    explicit RemoteSharingBanner(QWidget* parent = nullptr);
    explicit RemoteSharingBanner(std::shared_ptr<Fernsitzung> sitzung, QWidget* parent = nullptr);
    ~RemoteSharingBanner() override;

    RemoteAgentState stand() const { return m_letzterStand; }
    bool stumm() const { return m_stumm; }
    // The strip's colour now (invalid while idle).
    QColor hintergrund() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void _zustand(RemoteAgentState s);
    void aufbauen();
    void retranslate();

    std::shared_ptr<Fernsitzung> m_sitzung;
    RemoteAgentState m_letzterStand = RemoteAgentState::idle;
    bool m_stumm = false;

    Icon* m_symbol;
    QLabel* m_text;
    IconKnopf* m_mikro;
    QPushButton* m_stopp;
};

} // namespace norvana
