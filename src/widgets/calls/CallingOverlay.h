#pragma once

#include <QWidget>
#include <functional>

class QLabel;

namespace norvana {

class Rundknopf;

// The chat's bar while its own call is being set up: blue, a spinner,
// "calling" above the target's name, and a hang-up that cancels.
class CallingOverlay : public QWidget
{
    Q_OBJECT
public:
    CallingOverlay(QString targetName, std::function<void()> onCancel, QWidget* parent = nullptr);

    Rundknopf* abbrechen() const { return m_abbrechen; }
    void retranslate();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_targetName;
    std::function<void()> m_onCancel;
    QLabel* m_calling;
    QLabel* m_name;
    Rundknopf* m_abbrechen;
};

} // namespace norvana
