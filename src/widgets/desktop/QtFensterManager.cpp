#include "widgets/desktop/QtFensterManager.h"
#include "services/Dienste.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/Plattform.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace norvana {

std::unique_ptr<FensterManager> FensterManager::standard()
{
    return std::make_unique<QtFensterManager>();
}

QtFensterManager::QtFensterManager() = default;

void QtFensterManager::hauptfensterAnmelden(QWidget* fenster)
{
    if (auto* m = qobject_cast<QtFensterManager*>(&Plattform::hole<FensterManager>()))
        m->anhaengen(fenster);
}

void QtFensterManager::anhaengen(QWidget* fenster)
{
    if (m_fenster == fenster)
        return;
    if (m_fenster)
        m_fenster->removeEventFilter(this);
    disconnect(m_zerstoertVerbindung);
    m_fenster = fenster;
    if (!fenster)
        return;
    m_zerstoert = false;
    fenster->installEventFilter(this);
    m_zerstoertVerbindung = connect(fenster, &QObject::destroyed, this, [] {
        Dienste::hole<AppLebenszyklus>().setHauptfenster(Hauptfensterzustand::geschlossen);
    });
    lebenszyklusMelden(!fenster->isVisible());
    auto wartend = std::move(m_wartend);
    m_wartend.clear();
    for (auto& schritt : wartend)
        if (m_fenster)
            schritt(m_fenster);
}

void QtFensterManager::ausfuehren(std::function<void(QWidget*)> schritt)
{
    if (m_fenster)
        schritt(m_fenster);
    else if (!m_zerstoert)
        m_wartend.push_back(std::move(schritt));
}

QCoro::Task<> QtFensterManager::initialisieren()
{
    co_return;
}

QCoro::Task<> QtFensterManager::bereitZumZeigen()
{
    // Ready at once: what is asked before the root widget exists is kept.
    co_return;
}

void QtFensterManager::flaggeSetzen(Qt::WindowType flagge, bool an)
{
    ausfuehren([flagge, an](QWidget* w) {
        const Qt::WindowFlags alt = w->windowFlags();
        Qt::WindowFlags neu = alt;
        neu.setFlag(flagge, an);
        if (neu == alt)
            return;
        // No native window yet: it is made with these flags. setWindowFlags
        // would re-parent and re-polish the whole tree of a root just built.
        if (!w->testAttribute(Qt::WA_WState_Created)) {
            // Clearing Tool also clears the window bit, which setParent
            // would put back for a widget without parent.
            if (!w->parentWidget())
                neu |= Qt::Window;
            w->overrideWindowFlags(neu);
            return;
        }
        // Changing flags hides a shown window.
        const bool sichtbar = w->isVisible();
        w->setWindowFlags(neu);
        if (sichtbar)
            w->show();
    });
}

void QtFensterManager::setTitelleistenStil(TitelleistenStil stil)
{
    flaggeSetzen(Qt::FramelessWindowHint, stil == TitelleistenStil::verborgen);
}

bool QtFensterManager::istVollbild() const
{
    return m_fenster && m_fenster->isFullScreen();
}

void QtFensterManager::setVollbild(bool an)
{
    ausfuehren([an](QWidget* w) {
        Qt::WindowStates s = w->windowState();
        s.setFlag(Qt::WindowFullScreen, an);
        w->setWindowState(s);
    });
}

bool QtFensterManager::istMaximiert() const
{
    return m_fenster && m_fenster->isMaximized();
}

void QtFensterManager::entmaximieren()
{
    ausfuehren([](QWidget* w) { w->setWindowState(w->windowState() & ~Qt::WindowMaximized); });
}

bool QtFensterManager::istMinimiert() const
{
    return m_fenster && m_fenster->isMinimized();
}

void QtFensterManager::wiederherstellen()
{
    ausfuehren([](QWidget* w) { w->setWindowState(w->windowState() & ~Qt::WindowMinimized); });
}

void QtFensterManager::setGroesse(QSize groesse)
{
    ausfuehren([groesse](QWidget* w) { w->resize(groesse); });
}

void QtFensterManager::zentrieren()
{
    ausfuehren([](QWidget* w) {
        QScreen* bildschirm = QGuiApplication::screenAt(QCursor::pos());
        if (!bildschirm)
            bildschirm = QGuiApplication::primaryScreen();
        if (!bildschirm)
            return;
        // move() places the frame; centre the frame, title bar included.
        const QSize rand = w->frameGeometry().size() - w->geometry().size();
        QRect rahmen(QPoint(), w->size() + rand);
        rahmen.moveCenter(bildschirm->availableGeometry().center());
        w->move(rahmen.topLeft());
    });
}

void QtFensterManager::setMindestgroesse(QSize groesse)
{
    ausfuehren([groesse](QWidget* w) { w->setMinimumSize(groesse); });
}

void QtFensterManager::setHintergrundfarbe(QColor farbe)
{
    m_hintergrund = farbe;
    ausfuehren([](QWidget* w) { w->update(); });
}

void QtFensterManager::setTaskleisteAuslassen(bool auslassen)
{
    // A tool window has no taskbar entry.
    flaggeSetzen(Qt::Tool, auslassen);
}

void QtFensterManager::setTitel(const QString& titel)
{
    ausfuehren([titel](QWidget* w) { w->setWindowTitle(titel); });
}

void QtFensterManager::setImmerOben(bool an)
{
    flaggeSetzen(Qt::WindowStaysOnTopHint, an);
}

void QtFensterManager::zeigen()
{
    ausfuehren([](QWidget* w) {
        if (w->isMinimized())
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->show();
    });
}

void QtFensterManager::fokussieren()
{
    ausfuehren([](QWidget* w) {
        w->raise();
        w->activateWindow();
    });
}

void QtFensterManager::verbergen()
{
    ausfuehren([](QWidget* w) { w->hide(); });
}

void QtFensterManager::setSchliessenVerhindern(bool an)
{
    m_schliessenVerhindern = an;
}

void QtFensterManager::zerstoeren()
{
    m_schliessenVerhindern = false;
    m_zerstoert = true;
    m_wartend.clear();
    if (!m_fenster)
        return;
    QWidget* w = m_fenster;
    w->close();
    w->deleteLater();
}

void QtFensterManager::lebenszyklusMelden(bool verborgen)
{
    Hauptfensterzustand z = Hauptfensterzustand::sichtbar;
    if (!m_fenster || !m_fenster->isVisible())
        z = Hauptfensterzustand::verborgen;
    else if (m_fenster->isMinimized())
        // Some platforms send a hide event for a minimised window.
        z = Hauptfensterzustand::minimiert;
    else if (verborgen)
        z = Hauptfensterzustand::verborgen;
    Dienste::hole<AppLebenszyklus>().setHauptfenster(z);
}

bool QtFensterManager::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt != m_fenster)
        return false;
    switch (ereignis->type()) {
    case QEvent::Close:
        if (m_schliessenVerhindern) {
            ereignis->ignore();
            emit schliessenAngefragt();
            return true;
        }
        break;
    case QEvent::Show:
    case QEvent::WindowStateChange:
        lebenszyklusMelden(false);
        break;
    case QEvent::Hide:
        lebenszyklusMelden(true);
        break;
    case QEvent::Paint:
        // The window's own colour below the content (a palette would reach
        // every child and fight the theme).
        if (m_hintergrund.isValid()) {
            QPainter p(m_fenster);
            p.fillRect(m_fenster->rect(), m_hintergrund);
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace norvana
