#pragma once

#include <QCoroTask>
#include <QDate>
#include <optional>

class QWidget;

namespace norvana {

// The modal date picker. The implementation lives with the widgets; its
// standard() is defined there.
class Datumswahl
{
public:
    virtual ~Datumswahl() = default;
    static std::unique_ptr<Datumswahl> standard();

    // Shows the picker over kontext's window at anfang, allowing erster to
    // letzter; none when the member dismissed it.
    virtual QCoro::Task<std::optional<QDate>> waehlen(QWidget* kontext, QDate anfang, QDate erster, QDate letzter) = 0;
};

} // namespace norvana
