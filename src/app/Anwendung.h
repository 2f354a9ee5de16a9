#pragma once

#include <QApplication>

namespace norvana {

// The application object: hands exceptions that escape event handlers to the
// framework error chain instead of ending the process.
class Anwendung : public QApplication
{
    Q_OBJECT
public:
    Anwendung(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace norvana
