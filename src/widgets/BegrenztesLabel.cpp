#include "widgets/BegrenztesLabel.h"

#include <QEvent>

namespace norvana {

BegrenztesLabel::BegrenztesLabel(const QString& text, int maxZeilen, QWidget* parent)
    : QLabel(text, parent), m_maxZeilen(maxZeilen)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    begrenzen();
}

void BegrenztesLabel::begrenzen()
{
    const QFontMetrics fm(font());
    const QMargins m = contentsMargins();
    setMaximumHeight(m_maxZeilen * fm.lineSpacing() + m.top() + m.bottom() + 1);
}

void BegrenztesLabel::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange)
        begrenzen();
    QLabel::changeEvent(e);
}

} // namespace norvana
