#include "services/platform/PortalTextgroesse_linux.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <functional>

namespace norvana {

namespace {
const QString kDienst = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPfad = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSchnittstelle = QStringLiteral("org.freedesktop.portal.Settings");
const QString kBereich = QStringLiteral("org.gnome.desktop.interface");
const QString kSchluessel = QStringLiteral("text-scaling-factor");
constexpr int kFristMs = 3000;

// Receives the portal's change signal: QtDBus delivers to slots only.
class Aenderungen final : public QObject
{
    Q_OBJECT
public:
    Aenderungen(std::function<void(const QVariant&)> melden, QObject* parent)
        : QObject(parent), m_melden(std::move(melden))
    {
    }

public slots:
    void einstellungGeaendert(const QString& bereich, const QString& schluessel, const QDBusVariant& wert)
    {
        if (bereich == kBereich && schluessel == kSchluessel)
            m_melden(QVariant::fromValue(wert));
    }

private:
    std::function<void(const QVariant&)> m_melden;
};

} // namespace

std::optional<double> PortalTextgroesse::zahlAus(const QVariant& wert)
{
    // Read() wraps the value in one variant more than ReadOne().
    QVariant v = wert;
    for (int i = 0; i < 3 && v.metaType() == QMetaType::fromType<QDBusVariant>(); ++i)
        v = v.value<QDBusVariant>().variant();
    if (v.metaType() != QMetaType::fromType<double>())
        return std::nullopt;
    return v.toDouble();
}

void PortalTextgroesse::beobachten()
{
    if (m_beobachtet)
        return;
    m_beobachtet = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto* empfaenger = new Aenderungen(
        [this](const QVariant& wert) {
            if (const auto zahl = zahlAus(wert))
                melden(*zahl);
        },
        this);
    bus.connect(kDienst, kPfad, kSchnittstelle, QStringLiteral("SettingChanged"), empfaenger,
                SLOT(einstellungGeaendert(QString, QString, QDBusVariant)));
    QDBusMessage anfrage = QDBusMessage::createMethodCall(kDienst, kPfad, kSchnittstelle, QStringLiteral("Read"));
    anfrage << kBereich << kSchluessel;
    auto* beobachter = new QDBusPendingCallWatcher(bus.asyncCall(anfrage, kFristMs), this);
    connect(beobachter, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusMessage antwort = w->reply();
        w->deleteLater();
        // No portal or no such setting: the desktop publishes none.
        if (antwort.type() != QDBusMessage::ReplyMessage || antwort.arguments().isEmpty())
            return;
        if (const auto zahl = zahlAus(antwort.arguments().constFirst()))
            melden(*zahl);
    });
}

} // namespace norvana

#include "PortalTextgroesse_linux.moc"
