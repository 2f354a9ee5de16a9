#include "services/platform/Konnektivitaet.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

#include <optional>

namespace norvana {

namespace {

// Qt's network information (NetworkManager on Linux, the network list manager
// on Windows); without a back end the interfaces that are up decide, and no
// changes are reported. Loading the back end costs milliseconds (plugins, GIO,
// D-Bus), so it waits for beobachten(), after the first frame.
class QtKonnektivitaet final : public Konnektivitaet
{
public:
    void beobachten() override
    {
        if (m_beobachtet)
            return;
        m_beobachtet = true;
        if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
            m_info = QNetworkInformation::instance();
        if (!m_info)
            return;
        connect(m_info, &QNetworkInformation::reachabilityChanged, this, &QtKonnektivitaet::melden);
        connect(m_info, &QNetworkInformation::transportMediumChanged, this, &QtKonnektivitaet::melden);
        // What was answered before the back end came may have been less exact.
        if (m_zuletzt && lesen() != *m_zuletzt)
            melden();
    }

    QCoro::Task<QStringList> pruefen() override
    {
        // A copy: GCC 12 moves from a member named in co_return.
        QStringList antwort = lesen();
        m_zuletzt = antwort;
        co_return antwort;
    }

private:
    void melden()
    {
        m_zuletzt = lesen();
        emit geaendert(*m_zuletzt);
    }

    QStringList lesen() const
    {
        if (m_info) {
            if (m_info->reachability() == QNetworkInformation::Reachability::Disconnected)
                return {QStringLiteral("none")};
            if (m_info->supports(QNetworkInformation::Feature::TransportMedium)) {
                switch (m_info->transportMedium()) {
                case QNetworkInformation::TransportMedium::Ethernet: return {QStringLiteral("ethernet")};
                case QNetworkInformation::TransportMedium::WiFi: return {QStringLiteral("wifi")};
                case QNetworkInformation::TransportMedium::Cellular: return {QStringLiteral("mobile")};
                case QNetworkInformation::TransportMedium::Bluetooth: return {QStringLiteral("bluetooth")};
                default: break;
                }
            }
        }
        return ausSchnittstellen();
    }

    static QStringList ausSchnittstellen()
    {
        QStringList arten;
        for (const QNetworkInterface& s : QNetworkInterface::allInterfaces()) {
            const auto f = s.flags();
            if (!(f & QNetworkInterface::IsUp) || !(f & QNetworkInterface::IsRunning) || (f & QNetworkInterface::IsLoopBack))
                continue;
            QString art;
            switch (s.type()) {
            case QNetworkInterface::Ethernet: art = QStringLiteral("ethernet"); break;
            case QNetworkInterface::Wifi: art = QStringLiteral("wifi"); break;
            default: art = QStringLiteral("other"); break;
            }
            if (!arten.contains(art))
                arten << art;
        }
        if (arten.isEmpty())
            arten << QStringLiteral("none");
        return arten;
    }

    QNetworkInformation* m_info = nullptr;
    bool m_beobachtet = false;
    std::optional<QStringList> m_zuletzt;
};

} // namespace

std::unique_ptr<Konnektivitaet> Konnektivitaet::standard()
{
    return std::make_unique<QtKonnektivitaet>();
}

} // namespace norvana
