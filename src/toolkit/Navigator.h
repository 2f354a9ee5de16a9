#pragma once

#include <QPointer>
#include <QStackedLayout>
#include <QWidget>

namespace norvana {

// The root navigator: a stack of full-window routes.
class Navigator : public QWidget
{
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    void push(QWidget* route);
    // Replaces the top route (or sets the first one).
    void replace(QWidget* route);
    // Removes every route and shows this one alone.
    void setRoot(QWidget* route);
    void pop();
    QWidget* current() const;
    int depth() const;

    // The one root navigator of the process (none before the root window exists).
    static Navigator* global();

signals:
    void routesChanged();

private:
    QStackedLayout* m_stack;
};

} // namespace norvana
