#include "toolkit/Unterlage.h"
#include "toolkit/MaterialMalen.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace norvana {

Unterlage::Unterlage(QWidget* w) : QObject(w)
{
    w->installEventFilter(this);
}

void Unterlage::setzen(QWidget* w, const Aussehen& aussehen)
{
    auto* u = const_cast<Unterlage*>(von(w));
    if (!u)
        u = new Unterlage(w);
    u->m_aussehen = aussehen;
    w->update();
}

const Unterlage* Unterlage::von(const QWidget* w)
{
    return w ? w->findChild<Unterlage*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool Unterlage::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::Paint || o != parent())
        return false;
    auto* w = static_cast<QWidget*>(o);
    QPainter p(w);
    malen(&p, w->rect(), m_aussehen.radius, m_aussehen.grund.farbeOder(Qt::transparent),
          m_aussehen.rand.farbeOder(Qt::transparent), m_aussehen.randBreite);
    return false; // the widget draws itself on top
}

void Unterlage::malen(QPainter* p, const QRect& r, double radius, const QColor& grund, const QColor& rand,
                      int randBreite)
{
    // As a sheet rounds them: no corners where two do not fit along a side.
    const qreal e = 2 * radius > r.width() || 2 * radius > r.height() ? 0 : radius;
    const qreal b = randBreite, h = b / 2;
    const QRectF k(r);
    const qreal links = k.x(), oben = k.y(), rechts = k.x() + k.width(), unten = k.y() + k.height();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The background reaches to the middle of the border, its corners rounded there.
    const QColor flaeche = stil::achtBit(grund);
    if (flaeche.alpha() > 0 && e == 0) {
        p->fillRect(r, flaeche);
    } else if (flaeche.alpha() > 0) {
        const qreal d = 2 * e - b;
        QPainterPath pfad;
        pfad.moveTo(links + e, oben + h);
        pfad.lineTo(rechts - e, oben + h);
        pfad.arcTo(rechts - h - d, oben + h, d, d, 90, -90);
        pfad.lineTo(rechts - h, unten - e);
        pfad.arcTo(rechts - h - d, unten - h - d, d, d, 0, -90);
        pfad.lineTo(links + e, unten - h);
        pfad.arcTo(links + h, unten - h - d, d, d, 270, -90);
        pfad.lineTo(links + h, oben + e);
        pfad.arcTo(links + h, oben + h, d, d, 180, -90);
        pfad.closeSubpath();
        p->fillPath(pfad, flaeche);
    }
    // The border inside the rectangle, side by side (bottom, right, left, top), each
    // with the halves of its two corners next to it.
    const QColor linie = stil::achtBit(rand);
    if (b > 0 && linie.alpha() > 0) {
        const qreal d = 2 * e - b;
        const QPointF lo(links + h, oben + h), ro(rechts - 2 * e + h, oben + h), lu(links + h, unten - 2 * e + h),
            ru(rechts - 2 * e + h, unten - 2 * e + h);
        struct Seite
        {
            QRectF kante;
            QPointF ecke1;
            int start1, spanne1;
            QPointF ecke2;
            int start2, spanne2;
        };
        const Seite seiten[] = {
            {QRectF(QPointF(links + e, unten - b), QPointF(rechts - e, unten)), lu, -90, -45, ru, -90, 45},
            {QRectF(QPointF(rechts - b, oben + e), QPointF(rechts, unten - e)), ro, 45, -45, ru, 315, 45},
            {QRectF(QPointF(links, oben + e), QPointF(links + b, unten - e)), lo, 135, 45, lu, 180, 45},
            {QRectF(QPointF(links + e, oben), QPointF(rechts - e, oben + b)), lo, 135, -45, ro, 45, 45},
        };
        for (const Seite& s : seiten) {
            p->setPen(Qt::NoPen);
            p->setBrush(linie);
            p->drawRect(s.kante);
            if (e == 0)
                continue;
            p->setPen(QPen(linie, b, Qt::SolidLine, Qt::SquareCap));
            p->setBrush(Qt::NoBrush);
            p->drawArc(QRectF(s.ecke1, QSizeF(d, d)), s.start1 * 16, s.spanne1 * 16);
            p->drawArc(QRectF(s.ecke2, QSizeF(d, d)), s.start2 * 16, s.spanne2 * 16);
        }
    }
    p->restore();
}

} // namespace norvana
