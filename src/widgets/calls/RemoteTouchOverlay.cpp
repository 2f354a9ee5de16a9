#include "widgets/calls/RemoteTouchOverlay.h"

#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"
#include "widgets/remote/Fernsitzung.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <algorithm>

namespace norvana {

namespace {

const QColor blau(0x21, 0x96, 0xF3);
// Touch points get their own ids above the mouse's.
constexpr int mausZeiger = 0;

} // namespace

RemoteTouchOverlay::RemoteTouchOverlay(QWidget* kind, QWidget* parent)
    : RemoteTouchOverlay(kind, Fernsitzung::agent(), parent)
{
}

RemoteTouchOverlay::RemoteTouchOverlay(QWidget* kind, std::shared_ptr<Fernsitzung> sitzung, QWidget* parent)
    : Huelle(parent), m_sitzung(std::move(sitzung)), m_ticker(std::make_unique<Zeitgeber>()),
      m_maler(new TouchPainter)
{
    setObjectName(QStringLiteral("RemoteTouchOverlay"));
    setKind(kind);
    ueberlagern(m_maler);
    m_maler->hide();
    m_ticker->setIntervall(taktMs);
    connect(m_ticker.get(), &Zeitgeber::timeout, this, &RemoteTouchOverlay::_tick);
    if (m_sitzung) {
        connect(m_sitzung.get(), &Fernsitzung::stateStream, this, &RemoteTouchOverlay::_zustand);
        _zustand(m_sitzung->state());
    }
}

RemoteTouchOverlay::~RemoteTouchOverlay()
{
    if (qApp)
        qApp->removeEventFilter(this);
    m_ticker->stop();
}

bool RemoteTouchOverlay::taktLaeuft() const
{
    return m_ticker->isActive();
}

QWidget* RemoteTouchOverlay::maler() const
{
    return m_maler;
}

void RemoteTouchOverlay::_zustand(RemoteAgentState s)
{
    const bool aktiv = s != RemoteAgentState::idle;
    if (aktiv == m_aktiv)
        return;
    m_aktiv = aktiv;
    if (aktiv) {
        qApp->installEventFilter(this);
        m_maler->show();
        m_maler->raise();
        // Placed now, not on the next turn of the event loop: the first touch may come before.
        m_maler->setGeometry(rect());
    } else {
        qApp->removeEventFilter(this);
        m_zeiger.clear();
        m_wellen.clear();
        m_maler->hide();
    }
    neuAufbauen();
    _taktAnpassen();
}

bool RemoteTouchOverlay::innerhalb(const QObject* o) const
{
    const auto* w = qobject_cast<const QWidget*>(o);
    return w && (w == this || isAncestorOf(w));
}

bool RemoteTouchOverlay::eventFilter(QObject* o, QEvent* e)
{
    // Watches only: every event goes on to its receiver.
    if (!m_aktiv)
        return false;
    const QEvent::Type typ = e->type();
    const bool maus = typ == QEvent::MouseButtonPress || typ == QEvent::MouseButtonDblClick
                      || typ == QEvent::MouseMove || typ == QEvent::MouseButtonRelease;
    const bool touch = typ == QEvent::TouchBegin || typ == QEvent::TouchUpdate || typ == QEvent::TouchEnd
                       || typ == QEvent::TouchCancel;
    if ((!maus && !touch) || !innerhalb(o))
        return false;
    if (maus) {
        // Touches on widgets that take no touch events arrive as mouse events.
        auto* m = static_cast<QMouseEvent*>(e);
        const QPointF ort = mapFromGlobal(m->globalPosition());
        if (typ == QEvent::MouseMove) {
            _move(mausZeiger, ort);
        } else if (typ != QEvent::MouseButtonRelease) {
            // A touch its widget did not take goes on as mouse events from here:
            // the touch points seen so far end here without a ring.
            if (m->source() != Qt::MouseEventNotSynthesized)
                m_zeiger.removeIf([](const auto& eintrag) { return eintrag.key() != mausZeiger; });
            _down(mausZeiger, ort);
        }
        else if (m->buttons() == Qt::NoButton) // the last button up lifts the pointer
            _end(mausZeiger);
        return false;
    }
    for (const QEventPoint& p : static_cast<QTouchEvent*>(e)->points()) {
        const int id = p.id() + 1;
        if (typ == QEvent::TouchCancel || p.state() == QEventPoint::Released)
            _end(id);
        else if (p.state() == QEventPoint::Pressed)
            _down(id, mapFromGlobal(p.globalPosition()));
        else
            _move(id, mapFromGlobal(p.globalPosition()));
    }
    return false;
}

void RemoteTouchOverlay::_down(int zeiger, const QPointF& ort)
{
    m_zeiger.insert(zeiger, ort);
    neuAufbauen();
    _taktAnpassen();
}

void RemoteTouchOverlay::_move(int zeiger, const QPointF& ort)
{
    // A hovering pointer is not drawn.
    auto it = m_zeiger.find(zeiger);
    if (it == m_zeiger.end() || *it == ort)
        return;
    *it = ort;
    neuAufbauen();
}

void RemoteTouchOverlay::_end(int zeiger)
{
    const auto it = m_zeiger.constFind(zeiger);
    if (it == m_zeiger.constEnd())
        return;
    m_wellen.append({*it, Uhr::monoton()});
    m_zeiger.erase(it);
    neuAufbauen();
    _taktAnpassen();
}

void RemoteTouchOverlay::_tick()
{
    if (!m_aktiv)
        return;
    const bool warLeer = m_wellen.isEmpty();
    const qint64 jetzt = Uhr::monoton();
    m_wellen.removeIf([jetzt](const Welle& w) { return jetzt - w.seit > wellenMs; });
    if (!(m_zeiger.isEmpty() && m_wellen.isEmpty() && warLeer))
        neuAufbauen();
    _taktAnpassen();
}

void RemoteTouchOverlay::_taktAnpassen()
{
    // Nothing to draw or fade: no frames.
    const bool noetig = m_aktiv && (!m_zeiger.isEmpty() || !m_wellen.isEmpty());
    if (noetig && !m_ticker->isActive())
        m_ticker->start();
    else if (!noetig && m_ticker->isActive())
        m_ticker->stop();
}

void RemoteTouchOverlay::neuAufbauen()
{
    ++m_neuaufbauten;
    m_maler->setzen(m_zeiger.values(), m_wellen, wellenMs);
}

TouchPainter::TouchPainter(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fernwartung-beruehrungen"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void TouchPainter::setzen(QList<QPointF> zeiger, QList<RemoteTouchOverlay::Welle> wellen, qint64 dauerMs)
{
    m_zeiger = std::move(zeiger);
    m_wellen = std::move(wellen);
    m_dauer = dauerMs;
    update();
}

QList<TouchPainter::Kreis> TouchPainter::kreise(qint64 jetzt) const
{
    QList<Kreis> k;
    for (const QPointF& p : m_zeiger) {
        k.append({p, 22, 0.25, true, 0});
        k.append({p, 10, 0.9, true, 0});
        k.append({p, 22, 0.9, false, 2});
    }
    for (const RemoteTouchOverlay::Welle& w : m_wellen) {
        const double t = std::clamp(double(jetzt - w.seit) / double(m_dauer), 0.0, 1.0);
        k.append({w.ort, 14 + 30 * t, 0.8 * (1 - t), false, 3});
    }
    return k;
}

void TouchPainter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Kreis& k : kreise(Uhr::monoton())) {
        QColor farbe = blau;
        farbe.setAlphaF(float(k.deckkraft));
        if (k.gefuellt) {
            p.setPen(Qt::NoPen);
            p.setBrush(farbe);
        } else {
            p.setPen(QPen(farbe, k.strich));
            p.setBrush(Qt::NoBrush);
        }
        p.drawEllipse(k.mitte, k.radius, k.radius);
    }
}

} // namespace norvana
