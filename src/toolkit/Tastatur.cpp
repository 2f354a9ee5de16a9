#include "toolkit/Tastatur.h"

#include "toolkit/Fokusring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>

namespace norvana {

namespace {

const char* const wegZurueckName = "wegZurueck";
const char* const ersterFokusName = "ersterFokus";

class TastenFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (!o->isWidgetType())
                break;
            if (k->key() != Qt::Key_Shift && k->key() != Qt::Key_Control && k->key() != Qt::Key_Alt
                && k->key() != Qt::Key_Meta)
                Fokusring::setzePerTastatur(true);
            return enterAufKnopf(static_cast<QWidget*>(o), k);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            if (e->spontaneous())
                Fokusring::setzePerTastatur(false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Enter and Return act on a focused button as Space does (a check box or
    // radio button keeps Space alone, as its row of a form would).
    static bool enterAufKnopf(QWidget* w, const QKeyEvent* k)
    {
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (!b || !b->hasFocus() || !b->isEnabled() || qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            return false;
        if (!k->isAutoRepeat())
            b->click();
        return true;
    }
};

QPointer<TastenFilter> g_filter;

} // namespace

void Tastatur::einrichten()
{
    if (g_filter || !qApp)
        return;
    g_filter = new TastenFilter(qApp);
    qApp->installEventFilter(g_filter);
}

void Tastatur::alsWegZurueck(QAbstractButton* b)
{
    if (b)
        b->setProperty(wegZurueckName, true);
}

bool Tastatur::istWegZurueck(const QWidget* w)
{
    return w && w->property(wegZurueckName).toBool();
}

QAbstractButton* Tastatur::wegZurueck(const QWidget* route)
{
    if (!route)
        return nullptr;
    const auto knoepfe = route->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : knoepfe)
        if (istWegZurueck(b) && b->isVisibleTo(route) && b->isEnabled())
            return b;
    return nullptr;
}

void Tastatur::alsErsterFokus(QWidget* w)
{
    if (w)
        w->setProperty(ersterFokusName, true);
}

QWidget* Tastatur::ersterFokus(const QWidget* route)
{
    if (!route)
        return nullptr;
    const auto alle = route->findChildren<QWidget*>();
    for (QWidget* w : alle) {
        if (!w->property(ersterFokusName).toBool())
            continue;
        QWidget* ziel = w->focusProxy() ? w->focusProxy() : w;
        if (ziel->isVisibleTo(route) && ziel->isEnabled() && ziel->focusPolicy() != Qt::NoFocus)
            return ziel;
    }
    return nullptr;
}

bool Tastatur::erreichbar(const QWidget* w)
{
    if (!w || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
        return false;
    // A scroll area shows no focus; its content takes it.
    if (qobject_cast<const QScrollArea*>(w))
        return false;
    if (w->width() <= 0 || w->height() <= 0)
        return false;
    for (const QWidget* x = w; x && !x->isWindow(); x = x->parentWidget()) {
        if (x->width() <= 0 || x->height() <= 0)
            return false;
        if (const auto* deck = qobject_cast<const QGraphicsOpacityEffect*>(x->graphicsEffect());
            deck && deck->isEnabled() && deck->opacity() < 0.05)
            return false;
    }
    return true;
}

} // namespace norvana
