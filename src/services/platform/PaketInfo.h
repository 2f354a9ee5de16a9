#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

namespace norvana {

// What the operating system's package information says about the program.
class PaketInfo
{
public:
    virtual ~PaketInfo() = default;
    // The version name without the build number ("1.4.2").
    virtual QCoro::Task<QString> version() = 0;

    static std::unique_ptr<PaketInfo> standard();
};

} // namespace norvana
