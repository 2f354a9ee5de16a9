#pragma once

#include "services/standort/Standort.h"

namespace norvana::test {

// A position service that answers the point a test set, and counts the questions.
class FakeStandort final : public Standort
{
public:
    QCoro::Task<std::optional<GeoPunkt>> hier() override
    {
        ++m_fragen;
        co_return m_punkt;
    }

    void setzePunkt(std::optional<GeoPunkt> punkt) { m_punkt = punkt; }
    int fragen() const { return m_fragen; }

private:
    std::optional<GeoPunkt> m_punkt;
    int m_fragen = 0;
};

} // namespace norvana::test
