#include "toolkit/Chip.h"
#include "toolkit/MaterialIcons.h"

#include <QStyle>

namespace norvana {

Chip::Chip(const QString& text, Art art, QWidget* parent) : QPushButton(text, parent), m_art(art)
{
    setProperty("art", QStringLiteral("chip"));
    setCursor(Qt::PointingHandCursor);
    setCheckable(art == Art::filter || art == Art::auswahl);
    if (art == Art::auswahl)
        setProperty("rund", QStringLiteral("true"));
    setIconSize(QSize(24, 18)); // 18 for the glyph, 6 to the text
    connect(this, &QPushButton::toggled, this, &Chip::erneuern);
    erneuern();
}

void Chip::setIconName(const QString& name)
{
    m_icon = name;
    erneuern();
}

void Chip::erneuern()
{
    QString name = m_icon;
    FarbRolle farbe = &FarbSchema::primary;
    if (m_art == Art::filter && isChecked()) {
        name = QStringLiteral("check");
        farbe = &FarbSchema::onSecondaryContainer;
    }
    setIcon(name.isEmpty() ? QIcon() : MaterialIcons::icon(name, farbe));
    const QString mit = name.isEmpty() ? QString() : QStringLiteral("true");
    if (property("mitIcon").toString() != mit) {
        setProperty("mitIcon", mit);
        style()->unpolish(this);
        style()->polish(this);
    }
    update();
}

} // namespace norvana
