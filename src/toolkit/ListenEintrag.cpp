#include "toolkit/ListenEintrag.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Icon.h"
#include "toolkit/Karte.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/TextLabel.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace norvana {

ListenEintrag::ListenEintrag(const QString& titel, const QString& untertitel, QWidget* parent)
    : QWidget(parent), m_layout(new QHBoxLayout(this)), m_titel(new TextLabel(titel)),
      m_untertitel(new TextLabel(untertitel))
{
    m_layout->setContentsMargins(16, 8, 16, 8);
    m_layout->setSpacing(16);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    texte->setContentsMargins(0, 0, 0, 0);
    for (QLabel* l : {m_titel, m_untertitel}) {
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        texte->addWidget(l);
    }
    Typo::anwenden(m_titel, TextStil::bodyLarge().mitFarbe(&AppColors::textPrimary));
    Typo::anwenden(m_untertitel, TextStil::bodyMedium().mitFarbe(&AppColors::textSecondary));
    m_layout->addLayout(texte, 1);
    setAttribute(Qt::WA_Hover);
    setKlickbar(true);
    erneuern();
    benennen();
}

void ListenEintrag::setTitel(const QString& titel)
{
    m_titel->setText(titel);
    benennen();
}

void ListenEintrag::setUntertitel(const QString& untertitel)
{
    m_untertitel->setText(untertitel);
    erneuern();
    benennen();
}

void ListenEintrag::benennen()
{
    if (!accessibleName().isEmpty() && accessibleName() != m_textName)
        return;
    const QString titel = m_titel->text().trimmed();
    const QString unter = m_untertitel->text().trimmed();
    m_textName = unter.isEmpty() ? titel : titel + QStringLiteral(", ") + unter;
    setAccessibleName(m_textName);
}

void ListenEintrag::setIconName(const QString& name)
{
    setFuehrend(new Icon(name, 24, &AppColors::textSecondary));
}

void ListenEintrag::setFuehrend(QWidget* w)
{
    if (m_fuehrend)
        m_fuehrend->deleteLater();
    m_fuehrend = w;
    if (w) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_layout->insertWidget(0, w, 0, Qt::AlignVCenter);
    }
}

void ListenEintrag::setAbschluss(QWidget* w)
{
    if (m_abschluss)
        m_abschluss->deleteLater();
    m_abschluss = w;
    if (w)
        m_layout->addWidget(w, 0, Qt::AlignVCenter);
}

void ListenEintrag::setPfeil(bool ja)
{
    if (ja && !m_pfeil) {
        m_pfeil = new Icon(QStringLiteral("chevron_right"), 24, &AppColors::textSecondary);
        m_pfeil->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_layout->addWidget(m_pfeil, 0, Qt::AlignVCenter);
    } else if (!ja && m_pfeil) {
        m_pfeil->deleteLater();
        m_pfeil = nullptr;
    }
}

void ListenEintrag::setKlickbar(bool ja)
{
    m_tippen.klickbar = ja;
    setCursor(ja ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(ja ? Qt::TabFocus : Qt::NoFocus);
    update();
}

void ListenEintrag::setAusgewaehlt(bool ja)
{
    m_ausgewaehlt = ja;
    update();
}

void ListenEintrag::erneuern()
{
    m_untertitel->setVisible(!m_untertitel->text().isEmpty());
    setMinimumHeight(m_untertitel->text().isEmpty() ? 56 : 72);
}

void ListenEintrag::paintEvent(QPaintEvent*)
{
    const FarbSchema& s = AppColorsX::scheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inside a card the layers keep to the card's rounded corners.
    QPainterPath flaeche;
    flaeche.addRect(rect());
    if (auto* k = qobject_cast<Karte*>(parentWidget())) {
        QPainterPath rund;
        rund.addRoundedRect(k->kartenRect().translated(-pos()), k->radius(), k->radius());
        flaeche = flaeche.intersected(rund);
    }
    if (m_ausgewaehlt)
        p.fillPath(flaeche, s.secondaryContainer);
    if (m_tippen.klickbar && isEnabled()) {
        const double a = m_tippen.gedrueckt ? 0.12 : underMouse() ? 0.08 : 0;
        if (a > 0)
            p.fillPath(flaeche, StilBlatt::mitAlpha(s.onSurface, a));
        if (Fokusring::sichtbar(this)) {
            p.setClipPath(flaeche);
            Fokusring::malen(p, flaeche.boundingRect(), 0, this);
        }
    }
}

void ListenEintrag::mousePressEvent(QMouseEvent* e)
{
    if (!m_tippen.druecken(this, e))
        QWidget::mousePressEvent(e);
}

void ListenEintrag::mouseReleaseEvent(QMouseEvent* e)
{
    bool klick = false;
    if (!m_tippen.loslassen(this, e, klick))
        QWidget::mouseReleaseEvent(e);
    else if (klick)
        emit geklickt();
}

void ListenEintrag::keyPressEvent(QKeyEvent* e)
{
    if (m_tippen.taste(e))
        emit geklickt();
    else
        QWidget::keyPressEvent(e);
}

void ListenEintrag::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange)
        for (QLabel* l : {m_titel, m_untertitel})
            l->setEnabled(isEnabled());
    QWidget::changeEvent(e);
}

} // namespace norvana
