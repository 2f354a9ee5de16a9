#include "widgets/FileViewer.h"

#include <QDesktopServices>
#include <QUrl>

namespace norvana {

namespace {

class SystemFileViewer final : public FileViewer
{
public:
    QCoro::Task<> open(QWidget* kontext, QString datei, QString dateiname) override
    {
        Q_UNUSED(kontext);
        Q_UNUSED(dateiname);
        QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
        co_return;
    }
};

} // namespace

std::unique_ptr<FileViewer> FileViewer::standard()
{
    return std::make_unique<SystemFileViewer>();
}

} // namespace norvana
