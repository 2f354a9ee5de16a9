#include "services/platform/Toasts.h"

#ifdef NORVANA_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>
#endif

namespace norvana {

namespace {

#ifdef NORVANA_HAVE_QTDBUS
// The freedesktop notification service on the session bus.
class FreedesktopToasts final : public Toasts
{
public:
    void zeigen(const Toast& toast, const QString& appId) override
    {
        QDBusMessage ruf = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        QVariantMap hinweise;
        // Lets the desktop group our toasts under the program's entry.
        hinweise.insert(QStringLiteral("desktop-entry"), appId);
        ruf << appId << uint(0) << QString() << toast.titel << toast.text << QStringList() << hinweise << int(-1);
        // The answer (the toast's number) is of no use: toasts carry no action.
        QDBusConnection::sessionBus().send(ruf);
    }
};
#endif

// Without a session bus nothing can be shown; dropping is the quiet answer.
class StilleToasts final : public Toasts
{
public:
    void zeigen(const Toast&, const QString&) override {}
};

} // namespace

std::unique_ptr<Toasts> Toasts::standard()
{
#ifdef NORVANA_HAVE_QTDBUS
    return std::make_unique<FreedesktopToasts>();
#else
    return std::make_unique<StilleToasts>();
#endif
}

} // namespace norvana
