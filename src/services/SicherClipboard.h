#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

namespace norvana {

class Zeitgeber;

// Removes the application's own clipboard text 30 s after the last copy and
// tells the registered notice. Text another application put there is never
// touched.
class SicherClipboard
{
public:
    // The notice: the time of clearing and whether it is reported late.
    using Melder = std::function<void(const QDateTime& zeit, bool spaet)>;

    static constexpr qint64 loeschenNachMs = 30000;
    static QString kanalName() { return QStringLiteral("de.norvanaev.mitglied/zwischenablage"); }

    // Whether a native guard took over the text; this build has none.
    static bool nativ(const QString& text);
    // The application put text on the clipboard: (re)start the 30 s.
    static void ohneKanalGelegt(const QString& text);
    // Another application took the clipboard over: nothing of ours is left to clear.
    static void fremdUebernommen();
    static void leeren();

    // One notice at a time; loesen only forgets the notice of the same owner.
    static void melderSetzen(const void* besitzer, Melder melder);
    static void melderLoesen(const void* besitzer);

    static bool pending() { return s_pending; }
    // Tests: back to the start state.
    static void zuruecksetzen();

private:
    static void _zeigen(const QDateTime& zeit, bool spaet);
    static QVariant kanalHandler(const QString& methode, const QVariant& argument);
    static void timerWeg();

    static inline bool s_pending = false;
    static inline QString s_text;
    static inline QPointer<Zeitgeber> s_clearTimer;
    static inline Melder s_melder;
    static inline const void* s_melderVon = nullptr;
};

} // namespace norvana
