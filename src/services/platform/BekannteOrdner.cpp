#include "services/platform/BekannteOrdner.h"

#include <QStandardPaths>

namespace norvana {

namespace {

// QStandardPaths reads the XDG user folders on Linux and the known folders on Windows.
class SystemOrdner final : public BekannteOrdner
{
public:
    QString downloads() const override { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }
    QString dokumente() const override { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
    QString temporaer() const override { return QStandardPaths::writableLocation(QStandardPaths::TempLocation); }
};

} // namespace

std::unique_ptr<BekannteOrdner> BekannteOrdner::standard()
{
    return std::make_unique<SystemOrdner>();
}

} // namespace norvana
