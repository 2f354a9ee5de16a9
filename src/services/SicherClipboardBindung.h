#pragma once

#include <QObject>
#include <QPointer>

namespace norvana {

class Zwischenablage;

// The clipboard guard's place between the application and the system
// clipboard: every text the application puts there arms the 30 s clearing,
// so no screen has to do anything.
class SicherClipboardBindung : public QObject
{
    Q_OBJECT
public:
    // Installs the binding once and returns it (the first thing the entry point does).
    static SicherClipboardBindung& ensureInitialized();

private:
    SicherClipboardBindung() = default;
    // Follows the platform's clipboard (tests swap it).
    void anbinden();
    void geaendert();

    QPointer<Zwischenablage> m_ablage;
    static inline SicherClipboardBindung* s_steht = nullptr;
};

} // namespace norvana
