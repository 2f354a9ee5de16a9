#include "app/Anwendung.h"
#include "services/FrameworkFehler.h"
#include "utils/Fehler.h"
#include "utils/Stapel.h"

#include <norvana/BuildSettings.h>

#include <typeinfo>

namespace norvana {

Anwendung::Anwendung(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("NORVANA Mitglieder"));
    setOrganizationName(QStringLiteral("NORVANA"));
    setApplicationVersion(QString::fromLatin1(build::appVersion));
}

bool Anwendung::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Fehler& f) {
        FrameworkFehler::melden({QStringLiteral("Fehler"), f.text(), f.stapel(), false, std::current_exception()});
    } catch (const std::exception& e) {
        FrameworkFehler::melden(
            {typName(typeid(e)), QString::fromUtf8(e.what()), {}, false, std::current_exception()});
    } catch (...) {
        FrameworkFehler::melden(
            {QStringLiteral("unknown"), QStringLiteral("unknown error"), {}, false, std::current_exception()});
    }
    return false;
}

} // namespace norvana
