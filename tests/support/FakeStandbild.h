#pragma once

#include "services/platform/Standbild.h"

namespace norvana::test {

// A camera that hands over the file a test set (none: no picture), and notes
// the quality it was asked for.
class FakeStandbild final : public Standbild
{
public:
    QCoro::Task<std::optional<QString>> aufnehmen(QWidget*, int qualitaet) override
    {
        m_qualitaet = qualitaet;
        ++m_aufrufe;
        co_return m_antwort;
    }

    void setzeAntwort(std::optional<QString> pfad) { m_antwort = std::move(pfad); }
    int qualitaet() const { return m_qualitaet; }
    int aufrufe() const { return m_aufrufe; }

private:
    std::optional<QString> m_antwort;
    int m_qualitaet = -1;
    int m_aufrufe = 0;
};

} // namespace norvana::test
