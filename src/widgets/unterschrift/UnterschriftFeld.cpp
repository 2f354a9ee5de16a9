#include "widgets/unterschrift/UnterschriftFeld.h"

#include "widgets/aufgaben/AufgabeFarben.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace norvana {

namespace {

// The mouse counts as one pointer; touches synthesise it.
constexpr int unterschriftMaus = 0;

} // namespace

UnterschriftFeld::UnterschriftFeld(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(180);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::CrossCursor);
    // Drawing never scrolls the page around it.
    setAttribute(Qt::WA_AcceptTouchEvents, false);
}

void UnterschriftFeld::leeren()
{
    m_zeichnung.leeren();
    update();
    emit geaendert();
}

void UnterschriftFeld::setOhneRahmen(bool ja)
{
    m_ohneRahmen = ja;
    update();
}

void UnterschriftFeld::melden(qsizetype vorher)
{
    if (m_zeichnung.punkte().size() == vorher)
        return;
    update();
    emit geaendert();
}

void UnterschriftFeld::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    const qsizetype vorher = m_zeichnung.punkte().size();
    m_zeichnung.druecken(unterschriftMaus, e->position(), size());
    e->accept();
    melden(vorher);
}

void UnterschriftFeld::mouseMoveEvent(QMouseEvent* e)
{
    const qsizetype vorher = m_zeichnung.punkte().size();
    m_zeichnung.bewegen(unterschriftMaus, e->position(), size());
    e->accept();
    melden(vorher);
}

void UnterschriftFeld::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    const qsizetype vorher = m_zeichnung.punkte().size();
    m_zeichnung.loslassen(unterschriftMaus, e->position(), size());
    e->accept();
    melden(vorher);
}

bool UnterschriftFeld::event(QEvent* e)
{
    // A wheel or swipe over the pad stays with it.
    if (e->type() == QEvent::Wheel) {
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

void UnterschriftFeld::paintEvent(QPaintEvent*)
{
    const AufgabeFarben& f = AufgabeFarben::von(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    if (!m_ohneRahmen) {
        p.setPen(QPen(f.linie, 1.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(r, 18, 18);
        QPainterPath rand;
        rand.addRoundedRect(r, 18, 18);
        p.setClipPath(rand);
    }
    QPen stift(Qt::black, UnterschriftZeichnung::stiftBreite, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(stift);
    p.setBrush(Qt::NoBrush);
    const QList<UnterschriftPunkt>& punkte = m_zeichnung.punkte();
    for (qsizetype i = 0; i < punkte.size(); ++i) {
        const UnterschriftPunkt& pt = punkte.at(i);
        const bool allein = pt.start && (i + 1 == punkte.size() || punkte.at(i + 1).start);
        if (allein) {
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawEllipse(pt.ort, UnterschriftZeichnung::stiftBreite / 2, UnterschriftZeichnung::stiftBreite / 2);
            p.restore();
        } else if (!pt.start && i > 0) {
            p.drawLine(punkte.at(i - 1).ort, pt.ort);
        }
    }
}

} // namespace norvana
