#include "toolkit/TextLabel.h"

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

} // namespace norvana
