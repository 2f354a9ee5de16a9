#include "widgets/vollmacht/KkWahlkarte.h"
#include "toolkit/Fokusring.h"

#include "toolkit/Icon.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace norvana {

namespace {

constexpr double kWahlkarteRadius = 14;

} // namespace

KkWahlkarte::KkWahlkarte(const QString& titel, const QString& untertitel, QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(16, 12, 16, 12);
    reihe->setSpacing(14);
    m_icon = new Icon(QStringLiteral("radio_button_unchecked"), 26, FarbRolle(&AppColors::textSecondary), this);
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    reihe->addWidget(m_icon, 0, Qt::AlignVCenter);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    m_titel = Typo::textZeile(this, TextStil{17, QFont::Bold, &AppColors::textPrimary});
    m_titel->setWordWrap(true);
    spalte->addWidget(m_titel);
    m_untertitel = Typo::textZeile(this, TextStil{15, QFont::Normal, &AppColors::textSecondary});
    m_untertitel->setWordWrap(true);
    spalte->addWidget(m_untertitel);
    reihe->addLayout(spalte, 1);
    setTexte(titel, untertitel);
    setGewaehlt(false);
}

void KkWahlkarte::setTexte(const QString& titel, const QString& untertitel)
{
    m_titel->setText(titel);
    m_untertitel->setText(untertitel);
    m_untertitel->setVisible(!untertitel.isEmpty());
    setText(titel);
    setAccessibleName(titel);
    setAccessibleDescription(untertitel);
    updateGeometry();
}

void KkWahlkarte::setGewaehlt(bool ja)
{
    setChecked(ja);
    m_icon->setName(ja ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"));
    m_icon->setFarbe(ja ? FarbRolle(&AppColors::primary) : FarbRolle(&AppColors::textSecondary));
    update();
}

int KkWahlkarte::heightForWidth(int breite) const
{
    return std::max(64, layout()->totalHeightForWidth(breite));
}

QSize KkWahlkarte::sizeHint() const
{
    const int breite = 400;
    return {breite, heightForWidth(breite)};
}

QSize KkWahlkarte::minimumSizeHint() const
{
    return {160, 64};
}

void KkWahlkarte::paintEvent(QPaintEvent*)
{
    const AppColors& c = AppColorsX::colors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool an = isChecked();
    const double strich = an ? 2 : 1;
    const QRectF r = QRectF(rect()).adjusted(strich / 2, strich / 2, -strich / 2, -strich / 2);
    QColor flaeche = c.surface;
    if (an) {
        flaeche = c.primary;
        flaeche.setAlphaF(0.10f);
    }
    p.setBrush(flaeche);
    p.setPen(QPen(an ? c.primary : c.border, strich));
    p.drawRoundedRect(r, kWahlkarteRadius, kWahlkarteRadius);
    if (isDown() || underMouse()) {
        QColor schicht = c.primary;
        schicht.setAlphaF(isDown() ? 0.10f : 0.05f);
        p.setPen(Qt::NoPen);
        p.setBrush(schicht);
        p.drawRoundedRect(r, kWahlkarteRadius, kWahlkarteRadius);
    }
    Fokusring::malenWennSichtbar(p, QRectF(rect()), kWahlkarteRadius, this);
}

} // namespace norvana
