#include "services/platform/PaketInfo.h"

#include <QCoreApplication>

#include <norvana/BuildSettings.h>

namespace norvana {

namespace {

class ProgrammPaket final : public PaketInfo
{
public:
    QCoro::Task<QString> version() override
    {
        QString v = QCoreApplication::applicationVersion();
        if (v.isEmpty())
            v = QString::fromUtf8(build::appVersion);
        co_return v.section(QLatin1Char('+'), 0, 0);
    }
};

} // namespace

std::unique_ptr<PaketInfo> PaketInfo::standard()
{
    return std::make_unique<ProgrammPaket>();
}

} // namespace norvana
