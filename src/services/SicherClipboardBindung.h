#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace norvana {

// Clipboard-guarding application binding.
class SicherClipboardBindung : public QObject
{
    Q_OBJECT
public:
    // Makes the clipboard guard part of the application before anything else.
    static void ensureInitialized();
};

} // namespace norvana
