#include "utils/Fehler.h"
#include "services/platform/Stapel.h"

namespace norvana {

Fehler::Fehler(const QString& text) : std::runtime_error(text.toStdString()), m_stapel(aktuellerStapel(1)) {}

QString fehlerText(std::exception_ptr e)
{
    try {
        if (e)
            std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return QString::fromUtf8(ex.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
    return {};
}

QStringList fehlerStapel(std::exception_ptr e)
{
    try {
        if (e)
            std::rethrow_exception(e);
    } catch (const Fehler& f) {
        return f.stapel();
    } catch (...) {
    }
    return {};
}

bool istZeitUeberschreitung(std::exception_ptr e)
{
    try {
        if (e)
            std::rethrow_exception(e);
    } catch (const ZeitUeberschreitung&) {
        return true;
    } catch (...) {
    }
    return false;
}

} // namespace norvana
