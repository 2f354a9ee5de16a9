#pragma once

#include "services/platform/Dateiwahl.h"

namespace norvana::test {

// A picker that answers with the files a test set, and notes what it was asked for.
class FakeDateiwahl final : public Dateiwahl
{
public:
    QCoro::Task<QStringList> mehrereWaehlen(QStringList endungen) override
    {
        m_gefragt = endungen;
        ++m_aufrufe;
        co_return m_antwort;
    }

    void setzeAntwort(QStringList dateien) { m_antwort = std::move(dateien); }
    const QStringList& gefragt() const { return m_gefragt; }
    int aufrufe() const { return m_aufrufe; }

private:
    QStringList m_antwort;
    QStringList m_gefragt;
    int m_aufrufe = 0;
};

} // namespace norvana::test
