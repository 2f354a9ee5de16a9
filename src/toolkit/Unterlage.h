#pragma once

#include "utils/FarbRolle.h"

#include <QObject>

class QColor;
class QPainter;
class QRect;
class QWidget;

namespace norvana {

// A box in one colour with rounded corners and an optional border, painted
// under a widget's own drawing as a sheet's background and border are: for
// badges, handles and panels whose colour no palette role carries. The colours
// are read at each paint, so roles follow a theme switch.
class Unterlage : public QObject
{
    Q_OBJECT
public:
    struct Aussehen
    {
        FarbRolle grund;
        double radius = 0;
        FarbRolle rand;
        int randBreite = 0;
    };

    // Gives w the box, or its box a new look, and repaints w.
    static void setzen(QWidget* w, const Aussehen& aussehen);
    // The box w has; nullptr: none.
    static const Unterlage* von(const QWidget* w);

    const Aussehen& aussehen() const { return m_aussehen; }

    // A box as a sheet draws its background, border and corners, in r.
    static void malen(QPainter* p, const QRect& r, double radius, const QColor& grund, const QColor& rand,
                      int randBreite);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    explicit Unterlage(QWidget* w);
    Aussehen m_aussehen;
};

} // namespace norvana
