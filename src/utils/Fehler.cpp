#include "utils/Fehler.h"
#include "utils/Stapel.h"

namespace norvana {

Fehler::Fehler(const QString& text) : std::runtime_error(text.toStdString()), m_adressen(stapelAdressen(1)) {}

const QStringList& Fehler::stapel() const
{
    if (!m_stapelGelesen) {
        m_stapel = stapelText(m_adressen);
        m_stapelGelesen = true;
    }
    return m_stapel;
}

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
