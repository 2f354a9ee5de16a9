#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

class QWidget;

namespace norvana {

// Shows a local file. Stands in for the member tools' viewer until it is
// built: the file goes to the system's application for it. Reached through
// Dienste::hole<FileViewer>().
class FileViewer
{
public:
    virtual ~FileViewer() = default;
    static std::unique_ptr<FileViewer> standard();

    virtual QCoro::Task<> open(QWidget* kontext, QString datei, QString dateiname) = 0;
};

} // namespace norvana
