#include "services/platform/NetworkManagerWlanInfo_linux.h"
#include "utils/Fehler.h"

#include <QCoroSignal>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace norvana {

namespace {

const QString kDienst = QStringLiteral("org.freedesktop.NetworkManager");
const QString kPfad = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kGeraet = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString kFunk = QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless");
const QString kZugangspunkt = QStringLiteral("org.freedesktop.NetworkManager.AccessPoint");
const QString kEigenschaften = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int kFristMs = 3000;
constexpr uint kGeraetWlan = 2; // NM_DEVICE_TYPE_WIFI

// The reply, an error reply included; nullopt without a system bus.
QCoro::Task<std::optional<QDBusMessage>> antwortAuf(QDBusMessage anfrage)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        co_return std::nullopt;
    auto* beobachter = new QDBusPendingCallWatcher(bus.asyncCall(anfrage, kFristMs));
    if (!beobachter->isFinished()) {
        auto fertig = qCoro(beobachter, &QDBusPendingCallWatcher::finished);
        co_await fertig;
    }
    QDBusMessage antwort = beobachter->reply();
    beobachter->deleteLater();
    co_return antwort;
}

Fehler dbusFehler(const QDBusMessage& antwort)
{
    return Fehler(QStringLiteral("NetworkManager: ") + antwort.errorName() + QStringLiteral(" ") + antwort.errorMessage());
}

QCoro::Task<QDBusMessage> rufen(QDBusMessage anfrage)
{
    auto t = antwortAuf(std::move(anfrage));
    const std::optional<QDBusMessage> antwort = co_await t;
    if (!antwort)
        throw Fehler(QStringLiteral("NetworkManager: no system bus"));
    if (antwort->type() != QDBusMessage::ReplyMessage)
        throw dbusFehler(*antwort);
    co_return *antwort;
}

QCoro::Task<QVariant> eigenschaft(QString pfad, QString schnittstelle, QString name)
{
    QDBusMessage anfrage = QDBusMessage::createMethodCall(kDienst, pfad, kEigenschaften, QStringLiteral("Get"));
    anfrage << schnittstelle << name;
    auto ruf = rufen(anfrage);
    const QDBusMessage antwort = co_await ruf;
    if (antwort.arguments().isEmpty())
        throw Fehler(QStringLiteral("NetworkManager: no value for ") + name);
    co_return antwort.arguments().constFirst().value<QDBusVariant>().variant();
}

QDBusObjectPath alsPfad(const QVariant& wert)
{
    if (wert.canConvert<QDBusObjectPath>())
        return wert.value<QDBusObjectPath>();
    return {};
}


} // namespace

QCoro::Task<bool> NetworkManagerWlanInfo::darfLesen()
{
    co_return true;
}

QCoro::Task<std::optional<QVariant>> NetworkManagerWlanInfo::zugangspunkt(QString name)
{
    auto geraeteRuf = antwortAuf(QDBusMessage::createMethodCall(kDienst, kPfad, kDienst, QStringLiteral("GetDevices")));
    const std::optional<QDBusMessage> geraete = co_await geraeteRuf;
    // No system bus or no NetworkManager: nothing reports Wi-Fi here.
    if (!geraete || geraete->errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown"))
        co_return std::nullopt;
    if (geraete->type() != QDBusMessage::ReplyMessage)
        throw dbusFehler(*geraete);
    QList<QDBusObjectPath> pfade;
    if (!geraete->arguments().isEmpty())
        pfade = qdbus_cast<QList<QDBusObjectPath>>(geraete->arguments().constFirst());
    for (const QDBusObjectPath& geraet : pfade) {
        auto artRuf = eigenschaft(geraet.path(), kGeraet, QStringLiteral("DeviceType"));
        const QVariant art = co_await artRuf;
        if (art.toUInt() != kGeraetWlan)
            continue;
        auto punktRuf = eigenschaft(geraet.path(), kFunk, QStringLiteral("ActiveAccessPoint"));
        const QDBusObjectPath punkt = alsPfad(co_await punktRuf);
        // "/" while the device is not connected.
        if (punkt.path().isEmpty() || punkt.path() == QLatin1String("/"))
            continue;
        auto wertRuf = eigenschaft(punkt.path(), kZugangspunkt, name);
        const QVariant wert = co_await wertRuf;
        co_return wert;
    }
    co_return std::nullopt;
}

QCoro::Task<QString> NetworkManagerWlanInfo::ssid()
{
    auto t = zugangspunkt(QStringLiteral("Ssid"));
    const std::optional<QVariant> wert = co_await t;
    if (!wert)
        co_return QString();
    // An SSID is bytes; nearly always UTF-8.
    co_return QString::fromUtf8(wert->toByteArray());
}

QCoro::Task<QString> NetworkManagerWlanInfo::bssid()
{
    auto t = zugangspunkt(QStringLiteral("HwAddress"));
    const std::optional<QVariant> wert = co_await t;
    co_return wert ? wert->toString() : QString();
}

} // namespace norvana
