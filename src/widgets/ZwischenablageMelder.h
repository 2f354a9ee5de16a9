#pragma once

#include "toolkit/Huelle.h"

#include <QDateTime>

class QLabel;

namespace norvana {

class Zeitgeber;

// The outermost wrapper of every route: while it exists it is the clipboard
// guard's notice and shows "Zwischenablage gelöscht" for 3 s after a clearing.
class ZwischenablageMelder : public Huelle
{
    Q_OBJECT
public:
    static constexpr qint64 anzeigeMs = 3000;

    explicit ZwischenablageMelder(QWidget* kind, QWidget* parent = nullptr);
    ~ZwischenablageMelder() override;

    // The clearing happened at zeit; spaet names the time in the text.
    void _zeigen(const QDateTime& zeit, bool spaet);

protected:
    void changeEvent(QEvent* e) override;

private:
    void einfaerben();

    QWidget* m_hinweis;
    QLabel* m_symbol;
    QLabel* m_text;
    Zeitgeber* m_ausblenden;
};

} // namespace norvana
