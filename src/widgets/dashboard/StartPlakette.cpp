#include "widgets/dashboard/StartPlakette.h"

#include "utils/StartFarben.h"

namespace norvana {

StartPlakette::StartPlakette(int anzahl, QWidget* parent)
    : Abzeichen(QString(), TextStil{11, QFont::Bold, FarbRolle(Qt::white)}, parent)
{
    setObjectName(QStringLiteral("StartPlakette"));
    setFarben(FarbRolle(&StartFarben::danger));
    setRadius(9);
    setInnenabstand(5, 0);
    setAnzahl(anzahl);
}

QString StartPlakette::textFuer(int anzahl)
{
    return anzahl >= 10 ? QStringLiteral("9+") : QString::number(anzahl);
}

QSize StartPlakette::sizeHint() const
{
    return Abzeichen::sizeHint().expandedTo(QSize(18, 18));
}

void StartPlakette::setAnzahl(int anzahl)
{
    m_anzahl = anzahl;
    setText(textFuer(anzahl));
    setAccessibleName(QString::number(anzahl));
}

} // namespace norvana
