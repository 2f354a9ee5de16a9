#include "toolkit/IconKnopf.h"
#include "toolkit/MaterialIcons.h"

#include <QEvent>
#include <QStyle>

namespace norvana {

IconKnopf::IconKnopf(const QString& icon, const QString& tooltip, QWidget* parent)
    : QToolButton(parent), m_icon(icon)
{
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    m_tipName = tooltip;
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(24, 24));
    setAutoRaise(true);
    erneuern();
}

bool IconKnopf::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTipChange) {
        if (accessibleName().isEmpty() || accessibleName() == m_tipName) {
            m_tipName = toolTip();
            setAccessibleName(m_tipName);
        }
    }
    return QToolButton::event(e);
}

void IconKnopf::setIconName(const QString& name)
{
    m_icon = name;
    erneuern();
}

void IconKnopf::setFarbe(FarbRolle farbe)
{
    m_farbe = std::move(farbe);
    erneuern();
}

void IconKnopf::setArt(Art art)
{
    m_art = art;
    setProperty("art", art == Art::gefuellt ? QStringLiteral("gefuellt")
                       : art == Art::tonal  ? QStringLiteral("tonal")
                                            : QString());
    erneuern();
}

void IconKnopf::setAufLeiste(bool ja)
{
    setProperty("aufLeiste", ja ? QStringLiteral("true") : QString());
    if (ja && !m_farbe.gesetzt())
        m_farbe = &AppColors::appBarForeground;
    erneuern();
}

void IconKnopf::erneuern()
{
    FarbRolle f = m_farbe;
    if (!f.gesetzt())
        f = m_art == Art::gefuellt ? FarbRolle(&FarbSchema::onPrimary)
            : m_art == Art::tonal  ? FarbRolle(&FarbSchema::onSecondaryContainer)
                                   : FarbRolle(&FarbSchema::onSurfaceVariant);
    setIcon(MaterialIcons::icon(m_icon, f));
    style()->unpolish(this);
    style()->polish(this);
    update();
}

} // namespace norvana
