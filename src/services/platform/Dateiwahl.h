#pragma once

#include "services/platform/BekannteOrdner.h"

#include <QCoroTask>
#include <QStringList>
#include <memory>

namespace norvana {

// The system's file-open picker, over the screen that asked (its route: the
// picker goes with it), opening in the folder given. The implementation lives
// with the widgets; its standard() is defined there.
class Dateiwahl
{
public:
    virtual ~Dateiwahl() = default;
    static std::unique_ptr<Dateiwahl> standard();

    // Several files with one of the extensions (without dot); empty when the
    // member picked nothing.
    virtual QCoro::Task<QStringList> mehrereWaehlen(QStringList endungen, Startordner ordner) = 0;
    // Where to save a file, starting from the suggested name; empty when the
    // member cancelled.
    virtual QCoro::Task<QString> speicherortWaehlen(QString vorschlag, Startordner ordner) = 0;
    // One file with one of the extensions; empty when the member picked nothing.
    virtual QCoro::Task<QString> einenWaehlen(QStringList endungen, Startordner ordner) = 0;
};

} // namespace norvana
