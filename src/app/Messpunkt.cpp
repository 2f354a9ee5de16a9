#include "app/Messpunkt.h"
#include "app/BildschirmRunde.h"
#include "screens/LanguageSelectionScreen.h"
#include "screens/WelcomeScreen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMetaObject>

#include <chrono>
#include <cstdio>

namespace norvana {

namespace {

// Peak resident memory so far, in kB (Linux; 0 elsewhere).
long spitzeKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

class ErstesBild : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!m_fertig && e->type() == QEvent::Paint &&
            (qobject_cast<WelcomeScreen*>(o) || qobject_cast<LanguageSelectionScreen*>(o))) {
            m_fertig = true;
            // Queued: runs once this paint has reached the window.
            QMetaObject::invokeMethod(
                this,
                [] {
                    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count();
                    std::printf("erstes-bild %lld %ld\n", static_cast<long long>(ns), spitzeKb());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_fertig = false;
};

} // namespace

void Messpunkt::einrichten()
{
    const QString punkt = qEnvironmentVariable("NORVANA_MESSPUNKT");
    if (punkt == u"bildschirme") {
        BildschirmRunde::starten();
        return;
    }
    if (punkt == u"getippt") {
        BildschirmRunde::getipptStarten();
        return;
    }
    if (punkt == u"flut" || punkt == u"flut-chat") {
        BildschirmRunde::flutStarten(punkt == u"flut-chat");
        return;
    }
    if (punkt != u"erstes-bild")
        return;
    auto* app = QCoreApplication::instance();
    app->installEventFilter(new ErstesBild(app));
}

} // namespace norvana
