#include "services/platform/Toasts.h"

#ifdef NORVANA_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QHash>
#include <QObject>
#include <algorithm>
#include <optional>
#include <QStringList>
#include <QVariantMap>
#endif

namespace norvana {

namespace {

#ifdef NORVANA_HAVE_QTDBUS
// The freedesktop notification service on the session bus. A toast of a
// group replaces that group's last one (the server's number for it, from the
// answer to the last call). While that answer is awaited only the newest
// toast of the group waits, so a burst keeps one toast per group at most.
class FreedesktopToasts final : public Toasts
{
public:
    void zeigen(const Toast& toast, const QString& appId) override
    {
        if (toast.gruppe.isEmpty()) {
            // The answer (the toast's number) is of no use: toasts carry no action.
            QDBusConnection::sessionBus().send(aufruf(toast, appId, 0));
            return;
        }
        Gruppe& g = gruppe(toast.gruppe);
        if (g.unterwegs) {
            g.wartend = Wartend{toast, appId};
            return;
        }
        senden(toast.gruppe, g, toast, appId);
    }

private:
    struct Wartend
    {
        Toast toast;
        QString appId;
    };
    struct Gruppe
    {
        uint nummer = 0;
        bool unterwegs = false;
        std::optional<Wartend> wartend;
    };
    // Groups remembered at most; the longest idle one is forgotten first
    // (its next toast then appears beside the old one).
    static constexpr int maxGruppen = 64;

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

    Gruppe& gruppe(const QString& name)
    {
        m_folge.removeOne(name);
        m_folge.append(name);
        while (m_folge.size() > maxGruppen) {
            const auto alt = std::find_if(m_folge.cbegin(), m_folge.cend(),
                                          [this](const QString& n) { return !m_gruppen.value(n).unterwegs; });
            if (alt == m_folge.cend())
                break;
            m_gruppen.remove(*alt);
            m_folge.erase(alt);
        }
        return m_gruppen[name];
    }

    void senden(const QString& name, Gruppe& g, const Toast& toast, const QString& appId)
    {
        g.unterwegs = true;
        auto* warten = new QDBusPendingCallWatcher(
            QDBusConnection::sessionBus().asyncCall(aufruf(toast, appId, g.nummer)), &m_kontext);
        QObject::connect(warten, &QDBusPendingCallWatcher::finished, &m_kontext, [this, name](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusPendingReply<uint> antwort = *w;
            auto it = m_gruppen.find(name);
            if (it == m_gruppen.end())
                return;
            it->unterwegs = false;
            if (antwort.isValid() && !antwort.isError())
                it->nummer = antwort.value();
            if (std::optional<Wartend> naechster = std::exchange(it->wartend, std::nullopt))
                senden(name, *it, naechster->toast, naechster->appId);
        });
    }

    QObject m_kontext;
    QHash<QString, Gruppe> m_gruppen;
    QStringList m_folge;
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
