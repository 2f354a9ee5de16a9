#include "widgets/BegrenztesLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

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

QStringList BegrenztesLabel::zeilen(const QString& text, const QFont& schrift, int breite, int maxZeilen)
{
    QStringList ergebnis;
    if (text.isEmpty() || breite <= 0 || maxZeilen <= 0)
        return ergebnis;
    QTextLayout satz(text, schrift);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    satz.setTextOption(option);
    satz.beginLayout();
    QList<QPair<int, int>> stuecke;
    for (QTextLine z = satz.createLine(); z.isValid(); z = satz.createLine()) {
        z.setLineWidth(breite);
        stuecke.append({z.textStart(), z.textLength()});
    }
    satz.endLayout();
    const QFontMetrics fm(schrift);
    for (int i = 0; i < stuecke.size() && i < maxZeilen; ++i) {
        const bool letzte = i == maxZeilen - 1 && stuecke.size() > maxZeilen;
        // The last line shown takes the rest of the text and ends in an ellipsis.
        const QString stueck =
            letzte ? text.mid(stuecke[i].first).simplified() : text.mid(stuecke[i].first, stuecke[i].second).trimmed();
        ergebnis << (letzte ? fm.elidedText(stueck, Qt::ElideRight, breite) : stueck);
    }
    return ergebnis;
}

void BegrenztesLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = contentsRect();
    const QFontMetrics fm(font());
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.setFont(font());
    // The painter starts in the application's direction; a label set to its own keeps it.
    p.setLayoutDirection(layoutDirection());
    int y = r.top();
    for (const QString& zeile : zeilen(text(), font(), r.width(), m_maxZeilen)) {
        p.drawText(QRect(r.left(), y, r.width(), fm.lineSpacing()), int(horizontal | Qt::AlignVCenter), zeile);
        y += fm.lineSpacing();
    }
}

void BegrenztesLabel::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange)
        begrenzen();
    QLabel::changeEvent(e);
}

} // namespace norvana
