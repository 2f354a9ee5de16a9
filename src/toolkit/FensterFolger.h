#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace norvana {

// Makes a widget whose size hint depends on its window (dialogs sized to a
// share of the main window) recompute it when shown and whenever that window
// is resized. Lives as the widget's child.
class FensterFolger : public QObject
{
public:
    explicit FensterFolger(QWidget* widget);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* m_widget;
    QPointer<QWidget> m_fenster;
};

} // namespace norvana
