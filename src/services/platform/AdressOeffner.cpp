#include "services/platform/AdressOeffner.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QUrl>

namespace norvana {

namespace {

const QString kTag = QStringLiteral("SYS");

class SystemOeffner final : public AdressOeffner
{
protected:
    bool starten(const QUrl& adresse) override
    {
        // QDesktopServices needs the GUI side of the application.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return false;
        return QDesktopServices::openUrl(adresse);
    }
};

bool telefonnummer(const QString& nummer)
{
    static const QRegularExpression muster(QStringLiteral("^\\+?[0-9][0-9 ()/.\\-]*$"));
    return muster.match(nummer).hasMatch();
}

} // namespace

bool AdressOeffner::zulaessig(const QUrl& adresse, Arten erlaubt)
{
    if (!adresse.isValid())
        return false;
    const QString schema = adresse.scheme().toLower();
    if (schema == QLatin1String("https"))
        return erlaubt.testFlag(Art::web) && !adresse.host().isEmpty();
    if (schema == QLatin1String("mailto"))
        return erlaubt.testFlag(Art::mail) && adresse.path().contains(QLatin1Char('@'));
    if (schema == QLatin1String("tel"))
        return erlaubt.testFlag(Art::telefon) && telefonnummer(adresse.path());
    if (schema == QLatin1String("sms"))
        return erlaubt.testFlag(Art::sms) && telefonnummer(adresse.path());
    return false;
}

bool AdressOeffner::oeffnen(const QUrl& adresse, Arten erlaubt)
{
    if (!zulaessig(adresse, erlaubt)) {
        // The scheme only: the rest of an address may carry tokens.
        const QString schema = adresse.scheme().toLower();
        Dienste::hole<LoggerService>().warning(kTag,
            !adresse.isValid()     ? QStringLiteral("Adresse abgelehnt: nicht lesbar")
                : schema.isEmpty() ? QStringLiteral("Adresse abgelehnt: ohne Schema")
                                   : QStringLiteral("Adresse abgelehnt (Schema \"%1\")").arg(schema));
        return false;
    }
    if (!starten(adresse)) {
        Dienste::hole<LoggerService>().warning(
            kTag, QStringLiteral("Adresse nicht ge\u00f6ffnet: das System hat sie nicht angenommen"));
        return false;
    }
    return true;
}

std::unique_ptr<AdressOeffner> AdressOeffner::standard()
{
    return std::make_unique<SystemOeffner>();
}

} // namespace norvana
