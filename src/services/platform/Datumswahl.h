#pragma once

#include <QCoroTask>
#include <QDate>
#include <QLocale>
#include <QString>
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
    // letzter, with a title when one is given, in the locale's month and day
    // names (none: the default locale); none when the member dismissed it.
    virtual QCoro::Task<std::optional<QDate>> waehlen(QWidget* kontext, QDate anfang, QDate erster, QDate letzter,
                                                      QString titel = {},
                                                      std::optional<QLocale> locale = std::nullopt) = 0;
};

} // namespace norvana
