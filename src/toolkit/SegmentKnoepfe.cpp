#include "toolkit/SegmentKnoepfe.h"
#include "toolkit/MaterialIcons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace norvana {

SegmentKnoepfe::SegmentKnoepfe(QWidget* parent)
    : QWidget(parent), m_layout(new QHBoxLayout(this)), m_gruppe(new QButtonGroup(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_gruppe->setExclusive(true);
    connect(m_gruppe, &QButtonGroup::idToggled, this, [this](int id, bool an) {
        erneuern();
        if (an || !m_gruppe->exclusive())
            emit auswahlGeaendert(id);
    });
}

QPushButton* SegmentKnoepfe::addSegment(const QString& text, const QString& schluessel, const QString& icon)
{
    auto* k = new QPushButton(text, this);
    k->setObjectName(schluessel);
    k->setCheckable(true);
    k->setCursor(Qt::PointingHandCursor);
    k->setProperty("segmentiert", QStringLiteral("true"));
    k->setIconSize(QSize(24, 18)); // 18 for the glyph, 6 to the text
    k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_gruppe->addButton(k, int(m_knoepfe.size()));
    m_knoepfe << k;
    m_icons << icon;
    m_layout->addWidget(k);
    if (m_knoepfe.size() == 1 && m_gruppe->exclusive())
        k->setChecked(true);
    erneuern();
    return k;
}

void SegmentKnoepfe::setMehrfach(bool ja)
{
    m_gruppe->setExclusive(!ja);
}

void SegmentKnoepfe::setAuswahl(int index)
{
    if (QPushButton* k = segment(index))
        k->setChecked(true);
}

void SegmentKnoepfe::setOhneHaken(bool ja)
{
    m_ohneHaken = ja;
    erneuern();
}

int SegmentKnoepfe::auswahl() const
{
    return m_gruppe->checkedId();
}

QList<int> SegmentKnoepfe::ausgewaehlt() const
{
    QList<int> r;
    for (int i = 0; i < m_knoepfe.size(); ++i)
        if (m_knoepfe[i]->isChecked())
            r << i;
    return r;
}

QPushButton* SegmentKnoepfe::segment(int index) const
{
    return index >= 0 && index < m_knoepfe.size() ? m_knoepfe[index] : nullptr;
}

void SegmentKnoepfe::erneuern()
{
    const int n = int(m_knoepfe.size());
    for (int i = 0; i < n; ++i) {
        QPushButton* k = m_knoepfe[i];
        const QString lage = n == 1 ? QStringLiteral("einziges")
                             : i == 0     ? QStringLiteral("erstes")
                             : i == n - 1 ? QStringLiteral("letztes")
                                          : QStringLiteral("mitte");
        if (k->property("segment").toString() != lage) {
            k->setProperty("segment", lage);
            k->style()->unpolish(k);
            k->style()->polish(k);
        }
        const QString icon = k->isChecked() && !m_ohneHaken ? QStringLiteral("check") : m_icons[i];
        k->setIcon(icon.isEmpty() ? QIcon()
                                  : MaterialIcons::icon(icon, k->isChecked() ? FarbRolle(&FarbSchema::onSecondaryContainer)
                                                                             : FarbRolle(&FarbSchema::onSurface)));
    }
}

} // namespace norvana
