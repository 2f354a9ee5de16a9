#pragma once

#include "services/platform/Schluessel.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace norvana {

class LoggerService;

// The dashboard's own update check: silent once a day, or on the member's
// request with snack bars. Tells the window whether a check runs and whether
// an update was found (that stays for the object's life). Log tag "UPDATE".
class UpdatePruefung : public QObject
{
    Q_OBJECT
public:
    explicit UpdatePruefung(QObject* parent = nullptr);

    static constexpr const schluessel::Einstellung<QString>& letztePruefung = schluessel::letzteUpdatePruefung;

    bool laeuft() const { return m_laeuft; }
    bool verfuegbar() const { return m_verfuegbar; }

    // One check; a call while one runs does nothing.
    QCoro::Task<> pruefen(QPointer<QWidget> kontext, bool silent = false);
    // The silent check, at most once per local day ("last_update_check").
    QCoro::Task<> einmalAmTag(QPointer<QWidget> kontext);

    void _setzen(std::optional<bool> laeuft, std::optional<bool> verfuegbar);
    // No more notifications after this.
    void dispose();

signals:
    void geaendert();

private:
    void fehlerZeigen(const QWidget* kontext);

    bool m_laeuft = false;
    bool m_verfuegbar = false;
    bool m_entsorgt = false;
    LoggerService* m_log;
};

} // namespace norvana
