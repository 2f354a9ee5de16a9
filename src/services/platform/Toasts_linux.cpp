#include "services/platform/Toasts.h"

#ifdef NORVANA_HAVE_QTDBUS
#include "services/platform/ToastGruppen.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#endif

namespace norvana {

namespace {

#ifdef NORVANA_HAVE_QTDBUS
// The freedesktop notification service on the session bus. A toast of a
// group replaces that group's last one (replaces_id: the number the answer
// to the last call gave).
class FreedesktopToasts final : public Toasts
{
public:
    FreedesktopToasts()
        : m_gruppen(
            [this](const Toast& toast, const QString& appId, uint ersetzt,
                   std::function<void(std::optional<uint>)> fertig) {
                auto* warten = new QDBusPendingCallWatcher(
                    QDBusConnection::sessionBus().asyncCall(aufruf(toast, appId, ersetzt)), &m_kontext);
                QObject::connect(warten, &QDBusPendingCallWatcher::finished, &m_kontext,
                                 [fertig = std::move(fertig)](QDBusPendingCallWatcher* w) {
                                     w->deleteLater();
                                     const QDBusPendingReply<uint> antwort = *w;
                                     fertig(antwort.isValid() && !antwort.isError()
                                                ? std::optional<uint>(antwort.value())
                                                : std::nullopt);
                                 });
            },
            [](uint nummer) {
                QDBusMessage ruf = QDBusMessage::createMethodCall(
                    QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
                    QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("CloseNotification"));
                ruf << nummer;
                QDBusConnection::sessionBus().send(ruf);
            })
    {
    }

    void zeigen(const Toast& toast, const QString& appId) override
    {
        if (!toast.gruppe.isEmpty()) {
            m_gruppen.zeigen(toast, appId);
            return;
        }
        // The answer (the toast's number) is of no use: toasts carry no action.
        QDBusConnection::sessionBus().send(aufruf(toast, appId, 0));
    }

    void zurueckziehen(const QString& gruppe) override { m_gruppen.zurueckziehen(gruppe); }

private:
    static QDBusMessage aufruf(const Toast& toast, const QString& appId, uint ersetzt)
    {
        QDBusMessage ruf = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        QVariantMap hinweise;
        // Lets the desktop group our toasts under the program's entry.
        hinweise.insert(QStringLiteral("desktop-entry"), appId);
        ruf << appId << ersetzt << QString() << toast.titel << toast.text << QStringList() << hinweise << int(-1);
        return ruf;
    }

    // Made before m_gruppen, which sends through it; the answers' watchers are its children.
    QObject m_kontext;
    ToastGruppen m_gruppen;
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
