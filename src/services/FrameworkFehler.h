#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

namespace norvana {

// An error that escaped an event handler or slot (the framework's error report).
struct FrameworkFehlerBericht {
    QString typ;   // the error type's name
    QString text;  // the exception's text
    QStringList stapel;
    bool leise = false;
    std::exception_ptr fehler;  // the caught exception itself, when there is one
};

// The chain of handlers for framework errors. Each installer wraps the one
// before it, so the last one installed runs first.
class FrameworkFehler
{
public:
    using Handler = std::function<void(const FrameworkFehlerBericht&)>;
    static void setzen(Handler handler) { s_handler = std::move(handler); }
    static const Handler& aktuell() { return s_handler; }
    static void melden(const FrameworkFehlerBericht& bericht)
    {
        if (s_handler)
            s_handler(bericht);
    }

private:
    static inline Handler s_handler;
};

} // namespace norvana
