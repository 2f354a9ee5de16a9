#include "services/platform/UPowerStromquelle_linux.h"
#include "utils/Fehler.h"

#include <QCoroSignal>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <cmath>

namespace norvana {

namespace {
const QString kDienst = QStringLiteral("org.freedesktop.UPower");
const QString kPfad = QStringLiteral("/org/freedesktop/UPower/devices/DisplayDevice");
const QString kGeraet = QStringLiteral("org.freedesktop.UPower.Device");
const QString kEigenschaften = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int kFristMs = 3000;
} // namespace

UPowerStromquelle::UPowerStromquelle() = default;

AkkuZustand UPowerStromquelle::ausUPower(uint state)
{
    switch (state) {
    case 1:
        return AkkuZustand::laedt;
    case 2:
    case 3:
        return AkkuZustand::entlaedt;
    case 4:
        return AkkuZustand::voll;
    case 5:
        return AkkuZustand::angeschlossenNichtLadend;
    default:
        return AkkuZustand::unbekannt;
    }
}

QCoro::Task<std::optional<QVariant>> UPowerStromquelle::eigenschaft(QString name)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        co_return std::nullopt;
    QDBusMessage anfrage = QDBusMessage::createMethodCall(kDienst, kPfad, kEigenschaften, QStringLiteral("Get"));
    anfrage << kGeraet << name;
    auto* beobachter = new QDBusPendingCallWatcher(bus.asyncCall(anfrage, kFristMs), this);
    if (!beobachter->isFinished()) {
        auto aufgabe = qCoro(beobachter, &QDBusPendingCallWatcher::finished);
        co_await aufgabe;
    }
    const QDBusMessage antwort = beobachter->reply();
    beobachter->deleteLater();
    if (antwort.type() != QDBusMessage::ReplyMessage || antwort.arguments().isEmpty())
        co_return std::nullopt;
    co_return antwort.arguments().constFirst().value<QDBusVariant>().variant();
}

QCoro::Task<AkkuZustand> UPowerStromquelle::zustand()
{
    auto t = eigenschaft(QStringLiteral("State"));
    const auto wert = co_await t;
    if (!wert)
        co_return m_ersatz.zustandJetzt();
    co_return ausUPower(wert->toUInt());
}

QCoro::Task<std::optional<int>> UPowerStromquelle::ladestand()
{
    auto tVorhanden = eigenschaft(QStringLiteral("IsPresent"));
    const auto vorhanden = co_await tVorhanden;
    if (!vorhanden)
        co_return m_ersatz.ladestandJetzt();
    // A computer without battery: UPower reports the display device as absent.
    if (!vorhanden->toBool())
        co_return std::nullopt;
    auto tProzent = eigenschaft(QStringLiteral("Percentage"));
    const auto prozent = co_await tProzent;
    if (!prozent)
        co_return m_ersatz.ladestandJetzt();
    co_return int(std::lround(prozent->toDouble()));
}

void UPowerStromquelle::beobachten()
{
    if (m_beobachtet)
        return;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        throw Fehler(QStringLiteral("no system bus: ") + bus.lastError().message());
    if (!bus.connect(kDienst, kPfad, kEigenschaften, QStringLiteral("PropertiesChanged"), this,
                     SLOT(eigenschaftenGeaendert(QString, QVariantMap, QStringList))))
        throw Fehler(QStringLiteral("UPower signal not available: ") + bus.lastError().message());
    m_beobachtet = true;
}

void UPowerStromquelle::eigenschaftenGeaendert(const QString& schnittstelle, const QVariantMap& geaendert,
                                              const QStringList& ungueltig)
{
    if (schnittstelle != kGeraet)
        return;
    if (geaendert.contains(QStringLiteral("State")))
        emit zustandGeaendert(ausUPower(geaendert.value(QStringLiteral("State")).toUInt()));
    else if (ungueltig.contains(QStringLiteral("State")))
        emit zustandGeaendert(AkkuZustand::unbekannt);
}

} // namespace norvana
