#include "services/platform/SichererSpeicher.h"

namespace norvana {

QCoro::Task<std::optional<QString>> FluechtigerSpeicher::lesen(QString key)
{
    auto it = m_werte.constFind(key);
    if (it == m_werte.constEnd())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<> FluechtigerSpeicher::schreiben(QString key, QString value)
{
    m_werte.insert(key, value);
    co_return;
}

QCoro::Task<> FluechtigerSpeicher::loeschen(QString key)
{
    m_werte.remove(key);
    co_return;
}

} // namespace norvana
