#pragma once

#include <QWidget>

class QLabel;

namespace norvana {

// Welcome screen. Stand-in until the welcome issue builds it.
class WelcomeScreen : public QWidget
{
    Q_OBJECT
public:
    explicit WelcomeScreen(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* e) override;

private:
    void retranslate();
    QLabel* m_titel;
};

} // namespace norvana
