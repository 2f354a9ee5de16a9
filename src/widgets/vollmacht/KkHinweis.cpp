#include "widgets/vollmacht/KkHinweis.h"

#include "toolkit/Icon.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace norvana {

KkHinweis::KkHinweis(const QString& icon, const QString& text, FarbRolle farbe, QWidget* parent)
    : QWidget(parent), m_farbe(farbe.gesetzt() ? farbe : FarbRolle(&AppColors::info))
{
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(14, 14, 14, 14);
    reihe->setSpacing(12);
    m_icon = new Icon(icon, 22, m_farbe, this);
    reihe->addWidget(m_icon, 0, Qt::AlignTop);
    m_text = Typo::textZeile(this, TextStil{15, QFont::Normal, &AppColors::textPrimary});
    m_text->setWordWrap(true);
    reihe->addWidget(m_text, 1);
    setText(text);
}

void KkHinweis::setText(const QString& text)
{
    m_text->setText(text);
}

QString KkHinweis::text() const
{
    return m_text->text();
}

void KkHinweis::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor grund = m_farbe.farbe();
    QColor rand = grund;
    grund.setAlphaF(0.10f);
    rand.setAlphaF(0.50f);
    p.setBrush(grund);
    p.setPen(QPen(rand, 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace norvana
