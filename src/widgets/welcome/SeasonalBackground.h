#pragma once

#include <QWidget>

namespace norvana {

// Holds one child and, in the Easter season, a seasonal decoration behind or
// over it. Stand-in until the decorations are built: the child alone.
class SeasonalBackground : public QWidget
{
    Q_OBJECT
public:
    SeasonalBackground(QWidget* kind, bool behind, QWidget* parent = nullptr);

    // True exactly in April (local calendar).
    static bool isEasterSeason();
    QWidget* kind() const { return m_kind; }

private:
    QWidget* m_kind;
    bool m_behind;
};

} // namespace norvana
