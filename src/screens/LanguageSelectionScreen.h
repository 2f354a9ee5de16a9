#pragma once

#include <QCoroTask>
#include <QWidget>
#include <functional>

namespace norvana {

// First-run language picker. Stand-in until the welcome issue builds it.
class LanguageSelectionScreen : public QWidget
{
    Q_OBJECT
public:
    LanguageSelectionScreen(std::function<void()> onChosen, bool ausEinstellungen, QWidget* parent = nullptr);

    // Saves the language, then (while still shown) reports the choice.
    QCoro::Task<> waehlen(QString code);

private:
    std::function<void()> m_onChosen;
};

} // namespace norvana
