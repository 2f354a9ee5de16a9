#pragma once

#include <QWidget>

namespace norvana {

// Help for a person with a problem with the app. Stand-in until the problem
// help issue builds it.
class ProblemHelpScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ProblemHelpScreen(QString phone, QWidget* parent = nullptr);
    QString phone() const { return m_phone; }

private:
    QString m_phone;
};

} // namespace norvana
