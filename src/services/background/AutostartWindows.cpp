#include "services/background/AutostartWindows.h"
#include "services/platform/Plattform.h"
#include "services/platform/Registrierung.h"

namespace norvana {

namespace {

constexpr auto kBenutzer = Registrierung::Bereich::aktuellerBenutzer;

// The path as it stands, without the quotes around it.
QString ohneAnfuehrung(const QString& wert)
{
    const QString t = wert.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        return t.mid(1, t.size() - 2);
    return t;
}

} // namespace

const QString& AutostartWindows::runSchluessel()
{
    static const QString s = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    return s;
}

const QString& AutostartWindows::freigabeSchluessel()
{
    static const QString s = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run");
    return s;
}

bool AutostartWindows::freigegeben(const std::optional<QByteArray>& wert)
{
    if (!wert || wert->isEmpty())
        return true;
    return (quint8(wert->at(0)) & 1) == 0;
}

QByteArray AutostartWindows::freigabeWert()
{
    QByteArray wert(12, '\0');
    wert[0] = '\x02';
    return wert;
}

bool AutostartWindows::istAn()
{
    Registrierung& reg = Plattform::hole<Registrierung>();
    const std::optional<QString> befehl = reg.text(kBenutzer, runSchluessel(), name());
    if (!befehl || ohneAnfuehrung(*befehl) != pfad())
        return false;
    // Without the start-up settings' key nothing has switched the entry off.
    return freigegeben(reg.binaer(kBenutzer, freigabeSchluessel(), name()));
}

void AutostartWindows::einschalten()
{
    Registrierung& reg = Plattform::hole<Registrierung>();
    // Quoted: a path with blanks must not be read as a shorter program plus arguments.
    reg.setzeText(kBenutzer, runSchluessel(), name(), QLatin1Char('"') + pfad() + QLatin1Char('"'));
    reg.setzeBinaer(kBenutzer, freigabeSchluessel(), name(), freigabeWert());
}

void AutostartWindows::ausschalten()
{
    Registrierung& reg = Plattform::hole<Registrierung>();
    reg.entfernen(kBenutzer, runSchluessel(), name());
    reg.entfernen(kBenutzer, freigabeSchluessel(), name());
}

} // namespace norvana
