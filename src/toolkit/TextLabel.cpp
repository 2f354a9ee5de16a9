#include "toolkit/TextLabel.h"

#include <QPainter>
#include <QStyle>

namespace norvana {

TextLabel::Schluessel TextLabel::aktuell() const
{
    return {text(),   font(),         contentsMargins(), int(alignment()), indent(),
            margin(), maximumWidth(), int(textFormat()), wordWrap(),       layoutDirection()};
}

bool TextLabel::pruefen() const
{
    // Pictures, movies and rich text measure in ways the key does not see.
    if (textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text())))
        return false;
    if (!pixmap().isNull() || movie())
        return false;
    Schluessel jetzt = aktuell();
    if (!m_gueltig || !(jetzt == m_schluessel)) {
        m_schluessel = std::move(jetzt);
        m_gueltig = true;
        m_hinweis = m_minimum = QSize();
        m_hoehen.fill(QPoint(-1, 0));
        m_naechste = 0;
    }
    return true;
}

QSize TextLabel::sizeHint() const
{
    if (!pruefen())
        return QLabel::sizeHint();
    if (!m_hinweis.isValid())
        m_hinweis = QLabel::sizeHint();
    return m_hinweis;
}

QSize TextLabel::minimumSizeHint() const
{
    if (!pruefen())
        return QLabel::minimumSizeHint();
    if (!m_minimum.isValid())
        m_minimum = QLabel::minimumSizeHint();
    return m_minimum;
}

int TextLabel::heightForWidth(int breite) const
{
    if (!pruefen())
        return QLabel::heightForWidth(breite);
    for (const QPoint& p : m_hoehen)
        if (p.x() == breite)
            return p.y();
    const int hoehe = QLabel::heightForWidth(breite);
    m_hoehen[m_naechste] = QPoint(breite, hoehe);
    m_naechste = (m_naechste + 1) % int(m_hoehen.size());
    return hoehe;
}

void TextLabel::paintEvent(QPaintEvent* e)
{
    // QLabel places a plain text by the text's own direction, so a Latin line in a
    // right-to-left screen would stand on the left. Leading and trailing follow the
    // widget, as every other part of a mirrored screen does; the line itself keeps
    // its own direction.
    const bool schlicht =
        textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    const Qt::LayoutDirection textRichtung = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    if (!schlicht || textRichtung == layoutDirection() || (alignment() & Qt::AlignAbsolute) || !pixmap().isNull()
        || movie() || indent() > 0
        || (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
        || text().isEmpty()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const int m = margin();
    const QRect flaeche = contentsRect().adjusted(m, m, -m, -m);
    int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()))
                | (textRichtung == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    style()->drawItemText(&p, flaeche, flags, palette(), isEnabled(), text(), foregroundRole());
}

} // namespace norvana
