#pragma once

#include <QCoroTask>
#include <QStringList>
#include <memory>

namespace norvana {

// The system's file-open picker. The implementation lives with the widgets;
// its standard() is defined there.
class Dateiwahl
{
public:
    virtual ~Dateiwahl() = default;
    static std::unique_ptr<Dateiwahl> standard();

    // Several files with one of the extensions (without dot); empty when the
    // member picked nothing.
    virtual QCoro::Task<QStringList> mehrereWaehlen(QStringList endungen) = 0;
    // Where to save a file, starting from the suggested name; empty when the
    // member cancelled.
    virtual QCoro::Task<QString> speicherortWaehlen(QString vorschlag) = 0;
    // One file with one of the extensions; empty when the member picked nothing.
    virtual QCoro::Task<QString> einenWaehlen(QStringList endungen) = 0;
};

} // namespace norvana
