#include "widgets/fotoeditor/DunklerKnopf.h"

#include "toolkit/Fokusring.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Typo.h"
#include "widgets/fotoeditor/FotoEditorDunkel.h"

#include <QImage>
#include <QPainter>

namespace norvana {

DunklerKnopf::DunklerKnopf(const QString& icon, const QString& text, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon)
{
    setText(text);
    setToolTip(text);
    setCursor(Qt::PointingHandCursor);
    setFont(Typo::schrift(TextStil{12}));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void DunklerKnopf::setIconName(const QString& icon)
{
    m_icon = icon;
    update();
}

void DunklerKnopf::setIconGroesse(int px)
{
    m_iconGroesse = px;
    updateGeometry();
    update();
}

void DunklerKnopf::setBild(const QImage& bild)
{
    m_bild = bild;
    updateGeometry();
    update();
}

QSize DunklerKnopf::sizeHint() const
{
    const QFontMetrics fm(font());
    const int textBreite = text().isEmpty() ? 0 : fm.horizontalAdvance(text());
    if (!m_bild.isNull())
        return {std::max(m_bild.width(), textBreite) + 12, m_bild.height() + fm.height() + 16};
    if (m_icon.isEmpty())
        return {textBreite + 24, 40};
    if (text().isEmpty())
        return {40, 40};
    return {std::max(m_iconGroesse + 16, textBreite + 12), m_iconGroesse + 4 + fm.height() + 12};
}

QSize DunklerKnopf::minimumSizeHint() const
{
    const QSize s = sizeHint();
    return {std::min(s.width(), 48), s.height()};
}

void DunklerKnopf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1.0 : 0.38);
    const QColor weiss(Qt::white);
    if (isChecked() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, isChecked() ? 46 : 28));
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 10, 10);
    }
    // The keyboard focus: the shared ring on the editor's dark bar.
    Fokusring::malenWennSichtbar(p, QRectF(rect()), 12, this, fotoeditor::kLeiste);
    const QFontMetrics fm(font());
    p.setFont(font());
    p.setPen(weiss);
    const QString zeile = fm.elidedText(text(), Qt::ElideRight, std::max(0, width() - 8));
    if (!m_bild.isNull()) {
        const QRect bild((width() - m_bild.width()) / 2, 6, m_bild.width(), m_bild.height());
        p.drawImage(bild, m_bild);
        p.drawText(QRect(4, bild.bottom() + 4, width() - 8, fm.height()), Qt::AlignCenter, zeile);
        return;
    }
    if (m_icon.isEmpty()) {
        p.drawText(rect(), Qt::AlignCenter, zeile);
        return;
    }
    if (text().isEmpty()) {
        const QRectF r((width() - m_iconGroesse) / 2.0, (height() - m_iconGroesse) / 2.0, m_iconGroesse, m_iconGroesse);
        MaterialIcons::malen(p, r, m_icon, weiss, layoutDirection());
        return;
    }
    const int hoehe = m_iconGroesse + 4 + fm.height();
    const int oben = (height() - hoehe) / 2;
    MaterialIcons::malen(p, QRectF((width() - m_iconGroesse) / 2.0, oben, m_iconGroesse, m_iconGroesse), m_icon, weiss,
                         layoutDirection());
    p.drawText(QRect(4, oben + m_iconGroesse + 4, width() - 8, fm.height()), Qt::AlignCenter, zeile);
}

} // namespace norvana
