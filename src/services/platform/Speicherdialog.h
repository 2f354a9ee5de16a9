#pragma once

#include "services/platform/BekannteOrdner.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace norvana {

// The system's save dialog over the screen that asked, opening in the folder
// given: the member picks the place, the dialog writes the bytes there. The implementation lives with the widgets; its standard() is
// defined there.
class Speicherdialog
{
public:
    virtual ~Speicherdialog() = default;
    static std::unique_ptr<Speicherdialog> standard();

    // The path written; none when the member cancelled. Throws when the chosen
    // file cannot be written.
    virtual QCoro::Task<std::optional<QString>> speichern(QString vorschlag, QByteArray bytes, Startordner ordner) = 0;
};

} // namespace norvana
