#pragma once

#include <QString>
#include <memory>

namespace norvana {

// The member's known folders. An empty text: the system has none of that kind.
class BekannteOrdner
{
public:
    virtual ~BekannteOrdner() = default;
    static std::unique_ptr<BekannteOrdner> standard();

    virtual QString downloads() const = 0;
    virtual QString dokumente() const = 0;
    // The user's own temporary folder.
    virtual QString temporaer() const = 0;
};

} // namespace norvana
