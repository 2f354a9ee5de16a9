#include "toolkit/LinksNachRechts.h"

#include <QWidget>

namespace norvana {

void LinksNachRechtsZeile::setGeometry(const QRect& flaeche)
{
    // A right-to-left widget mirrors its box's direction: reversed there, it stands left to right.
    const QWidget* traeger = parentWidget();
    setDirection(traeger && traeger->isRightToLeft() ? QBoxLayout::RightToLeft : QBoxLayout::LeftToRight);
    QHBoxLayout::setGeometry(flaeche);
}

} // namespace norvana
