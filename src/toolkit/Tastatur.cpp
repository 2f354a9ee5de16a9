#include "toolkit/Tastatur.h"

#include "toolkit/Fokusring.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace norvana {

namespace {

const char* const wegZurueckName = "wegZurueck";
const char* const ersterFokusName = "ersterFokus";
const char* const ueberlageName = "ueberlage";
const char* const gruppeName = "tastenGruppe";

// The choices of the group w is one of, in the order of the screen (rows top to
// bottom, each in its reading direction); none when w is in no group.
QList<QAbstractButton*> gruppeVon(const QWidget* w)
{
    const QWidget* behaelter = w ? w->parentWidget() : nullptr;
    if (!qobject_cast<const QAbstractButton*>(w) || !behaelter || !behaelter->property(gruppeName).toBool())
        return {};
    QList<QAbstractButton*> knoepfe;
    for (QObject* o : behaelter->children())
        if (auto* b = qobject_cast<QAbstractButton*>(o); b && b->isVisible() && b->isEnabled())
            knoepfe << b;
    const bool rtl = behaelter->layoutDirection() == Qt::RightToLeft;
    std::stable_sort(knoepfe.begin(), knoepfe.end(), [rtl](const QAbstractButton* a, const QAbstractButton* b) {
        const QRect ra = a->geometry(), rb = b->geometry();
        if (ra.center().y() / std::max(1, ra.height()) != rb.center().y() / std::max(1, rb.height()))
            return ra.top() < rb.top();
        return rtl ? ra.left() > rb.left() : ra.left() < rb.left();
    });
    return knoepfe;
}

// The group's one stop: the focused choice, else the chosen one, else the first.
const QAbstractButton* gruppenStopp(const QList<QAbstractButton*>& knoepfe)
{
    for (const QAbstractButton* b : knoepfe)
        if (b->hasFocus())
            return b;
    for (const QAbstractButton* b : knoepfe)
        if (b->isChecked())
            return b;
    return knoepfe.isEmpty() ? nullptr : knoepfe.first();
}

QList<QPointer<QWidget>> g_ueberlagen;

// The navigator whose routes w stands above: the one that holds it, else the window's.
Navigator* navigatorZu(const QWidget* w)
{
    for (const QWidget* x = w; x; x = x->parentWidget())
        if (auto* n = qobject_cast<const Navigator*>(x))
            return const_cast<Navigator*>(n);
    QWidget* fenster = w ? w->window() : nullptr;
    return fenster ? fenster->findChild<Navigator*>() : nullptr;
}

// Whether the focus waits on a container of w (a route that has not chosen a control
// yet, or whose control went): nothing the member picked would be taken from them.
bool fokusWartetUeber(const QWidget* w)
{
    // In a window not yet active: the control it gives the focus to when it becomes so.
    QWidget* f = QApplication::focusWidget();
    if (!f || f->window() != w->window())
        f = w->window()->focusWidget();
    // Or rests, until it comes, on the control the route opened on.
    return !f || (f != w && f->isAncestorOf(w) && !Tastatur::erreichbar(f)) || (Navigator::wartetAufStart(f) && f != w);
}

// The marked first focus of a route that shows it only later (an input under a
// loading view, a field enabled once its data arrived) takes the focus when it
// can, while the route has none on a control.
class ErsterFokusWaechter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() == QEvent::Show || e->type() == QEvent::EnabledChange) && o->isWidgetType()) {
            QPointer<QWidget> w(static_cast<QWidget*>(o));
            // After the layout has given it its place.
            QTimer::singleShot(0, this, [w] {
                if (w && Tastatur::erreichbar(w) && fokusWartetUeber(w))
                    w->setFocus(Qt::OtherFocusReason);
            });
        }
        return false;
    }
};

QPointer<ErsterFokusWaechter> g_ersterFokus;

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
            if (tabAusUeberlage(static_cast<QWidget*>(o), k) || pfeilInGruppe(static_cast<QWidget*>(o), k))
                return true;
            return enterAufKnopf(static_cast<QWidget*>(o), k);
        }
        case QEvent::Hide:
            if (o->isWidgetType())
                ueberlageVersteckt(static_cast<QWidget*>(o));
            break;
        case QEvent::Show:
        case QEvent::EnabledChange:
            // A route that opened before its controls came starts on the first of them.
            if (o->isWidgetType())
                if (QWidget* f = static_cast<QWidget*>(o)->window()->focusWidget(); Navigator::wartetAufStart(f))
                    if (Navigator* nav = navigatorZu(f))
                        nav->startNachholen();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            if (e->spontaneous()) {
                Fokusring::setzePerTastatur(false);
                // The member chose where to go on: a focus still to be placed stays where it is.
                if (o->isWidgetType())
                    if (QWidget* f = static_cast<QWidget*>(o)->window()->focusWidget(); Navigator::wartetAufStart(f))
                        if (Navigator* nav = navigatorZu(f))
                            nav->startAufgeben();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Tab on a control of an overlay goes on in the cycle of the route on top,
    // which holds the overlays' controls too.
    static bool tabAusUeberlage(QWidget* w, const QKeyEvent* k)
    {
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (!tab || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) || !w->hasFocus())
            return false;
        QWidget* ueber = Tastatur::ueberlageVon(w);
        Navigator* nav = ueber ? navigatorZu(ueber) : nullptr;
        if (!nav)
            return false;
        const bool zurueck = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
        return nav->fokusWeiter(!zurueck);
    }

    // The arrows go from choice to choice inside a group, the way the row runs on the screen.
    static bool pfeilInGruppe(QWidget* w, const QKeyEvent* k)
    {
        const int taste = k->key();
        if (taste != Qt::Key_Left && taste != Qt::Key_Right && taste != Qt::Key_Up && taste != Qt::Key_Down)
            return false;
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier))
            return false;
        const QList<QAbstractButton*> knoepfe = gruppeVon(w);
        const qsizetype jetzt = knoepfe.indexOf(qobject_cast<QAbstractButton*>(w));
        if (jetzt < 0)
            return false;
        const bool rtl = w->parentWidget()->layoutDirection() == Qt::RightToLeft;
        const bool vor = taste == Qt::Key_Down || (taste == Qt::Key_Right) != rtl;
        const qsizetype n = (jetzt + (vor ? 1 : -1) + knoepfe.size()) % knoepfe.size();
        knoepfe[n]->setFocus(vor ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    // An overlay (or a part of it) that goes while it has the focus gives it back
    // to the route on top, not to whatever follows it in the window.
    static void ueberlageVersteckt(QWidget* w)
    {
        QWidget* f = QApplication::focusWidget();
        if (!f || (f != w && !w->isAncestorOf(f)))
            return;
        QWidget* ueber = Tastatur::ueberlageVon(w);
        if (Navigator* nav = ueber ? navigatorZu(ueber) : nullptr)
            nav->fokusZurRoute();
    }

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

// Where the member types: a field, not a button or a list.
bool eingabe(const QWidget* w)
{
    if (const auto* zeile = qobject_cast<const QLineEdit*>(w))
        return !zeile->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return !text->isReadOnly();
    if (const auto* wahl = qobject_cast<const QComboBox*>(w))
        return wahl->isEditable();
    return qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}

// Siblings in reading order by their places: sorted by their tops, a sibling whose
// top lies above the middle of the line's first one joins that line, and a line
// runs in the language's direction.
void ordnen(QList<const QWidget*>& teile, bool rechtsNachLinks)
{
    std::stable_sort(teile.begin(), teile.end(),
                     [](const QWidget* a, const QWidget* b) { return a->geometry().top() < b->geometry().top(); });
    for (qsizetype i = 0; i < teile.size();) {
        const QRect erste = teile[i]->geometry();
        qsizetype ende = i + 1;
        while (ende < teile.size() && teile[ende]->geometry().top() < erste.center().y())
            ++ende;
        std::stable_sort(teile.begin() + i, teile.begin() + ende,
                         [rechtsNachLinks](const QWidget* a, const QWidget* b) {
                             return rechtsNachLinks ? a->geometry().right() > b->geometry().right()
                                                    : a->geometry().left() < b->geometry().left();
                         });
        i = ende;
    }
}

bool sammeln(const QWidget* w, const QWidget* auch, QList<QWidget*>& folge);

// Adds the stops of w's shown children (and of the one that holds auch) in reading order.
void kinderSammeln(const QWidget* w, const QWidget* auch, QList<QWidget*>& folge)
{
    QList<const QWidget*> kinder;
    for (QObject* o : w->children())
        if (o->isWidgetType()) {
            const auto* k = static_cast<const QWidget*>(o);
            if (!k->isWindow() && (k->isVisible() || k == auch || k->isAncestorOf(auch)))
                kinder << k;
        }
    ordnen(kinder, w->isRightToLeft());
    for (const QWidget* k : std::as_const(kinder))
        sammeln(k, auch, folge);
}

// Adds the stops under w (w's own first) in reading order; true when there was one.
bool sammeln(const QWidget* w, const QWidget* auch, QList<QWidget*>& folge)
{
    const qsizetype vorher = folge.size();
    if (w == auch || Tastatur::erreichbar(w))
        folge << const_cast<QWidget*>(w);
    kinderSammeln(w, auch, folge);
    return folge.size() > vorher;
}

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
    if (!w)
        return;
    w->setProperty(ersterFokusName, true);
    if (!g_ersterFokus && qApp)
        g_ersterFokus = new ErsterFokusWaechter(qApp);
    if (g_ersterFokus)
        w->installEventFilter(g_ersterFokus);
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

bool Tastatur::ersterFokusVorgesehen(const QWidget* route)
{
    if (!route)
        return false;
    const auto alle = route->findChildren<QWidget*>();
    return std::any_of(alle.begin(), alle.end(),
                       [](const QWidget* w) { return w->property(ersterFokusName).toBool(); });
}

QList<QWidget*> Tastatur::lesefolge(const QWidget* bereich, const QWidget* auch)
{
    QList<QWidget*> folge;
    if (!bereich)
        return folge;
    if (auch && !bereich->isAncestorOf(auch))
        auch = nullptr;
    kinderSammeln(bereich, auch, folge);
    return folge;
}

QWidget* Tastatur::nachfolger(const QWidget* bereich, QPoint ort)
{
    const QList<QWidget*> folge = lesefolge(bereich);
    const bool rnl = bereich && bereich->isRightToLeft();
    for (QWidget* w : folge) {
        const QRect r(w->mapTo(bereich, QPoint(0, 0)), w->size());
        if (r.top() > ort.y() || (r.bottom() >= ort.y() && (rnl ? r.center().x() < ort.x() : r.center().x() > ort.x())))
            return w;
    }
    return nullptr;
}

// The stops of bereich in reading order without those laid out around others: a screen
// that takes the focus to hear its keys is no control to start on.
static QList<QWidget*> startStopps(const QWidget* bereich)
{
    QList<QWidget*> folge = Tastatur::lesefolge(bereich);
    const QList<QWidget*> alle = folge;
    folge.removeIf([&alle](const QWidget* w) {
        return w->layout()
               && std::any_of(alle.begin(), alle.end(), [w](const QWidget* x) { return x != w && w->isAncestorOf(x); });
    });
    return folge;
}

bool Tastatur::fokusBeginnen(QWidget* bereich)
{
    QWidget* ziel = ersterFokus(bereich);
    if (!ziel) {
        const QList<QWidget*> folge = startStopps(bereich);
        // The first stop when it takes input the member types or chooses by keys,
        // else the first field.
        if (!folge.isEmpty() && folge.first()->focusPolicy() == Qt::StrongFocus
            && !qobject_cast<QAbstractButton*>(folge.first()))
            ziel = folge.first();
        for (qsizetype i = 0; !ziel && i < folge.size(); ++i)
            if (eingabe(folge[i]))
                ziel = folge[i];
    }
    if (!ziel)
        return false;
    ziel->setFocus(Qt::OtherFocusReason);
    for (QWidget* w = ziel->parentWidget(); w && w != bereich; w = w->parentWidget())
        if (auto* flaeche = qobject_cast<QScrollArea*>(w))
            flaeche->ensureWidgetVisible(ziel, 16, 16);
    return true;
}

bool Tastatur::fokusOeffnen(QWidget* bereich)
{
    if (fokusBeginnen(bereich))
        return true;
    // The first control as the member reads (a question's first answer), so the focus
    // shows from the start; never the way back, where a first Enter or Space would leave.
    const QList<QWidget*> folge = startStopps(bereich);
    // A pop-up's close button is passed over like its way back, unless it is all the pop-up has.
    auto erster = std::find_if(folge.begin(), folge.end(), [](const QWidget* w) {
        const auto* knopf = qobject_cast<const IconKnopf*>(w);
        return !istWegZurueck(w) && !(knopf && knopf->iconName() == QLatin1String("close"));
    });
    if (erster == folge.end())
        erster = std::find_if(folge.begin(), folge.end(), [](const QWidget* w) { return !istWegZurueck(w); });
    if (erster == folge.end())
        return false;
    QWidget* ziel = *erster;
    ziel->setFocus(Qt::OtherFocusReason);
    for (QWidget* w = ziel->parentWidget(); w && w != bereich; w = w->parentWidget())
        if (auto* flaeche = qobject_cast<QScrollArea*>(w))
            flaeche->ensureWidgetVisible(ziel, 16, 16);
    return true;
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
    // Of a group of like choices only one is a stop.
    if (const QList<QAbstractButton*> gruppe = gruppeVon(w); !gruppe.isEmpty() && gruppenStopp(gruppe) != w)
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

void Tastatur::alsGruppe(QWidget* behaelter)
{
    if (behaelter)
        behaelter->setProperty(gruppeName, true);
}

void Tastatur::alsUeberlage(QWidget* w)
{
    if (!w || w->property(ueberlageName).toBool())
        return;
    w->setProperty(ueberlageName, true);
    g_ueberlagen.removeAll(nullptr);
    g_ueberlagen << w;
}

QWidget* Tastatur::ueberlageVon(const QWidget* w)
{
    for (const QWidget* x = w; x; x = x->parentWidget())
        if (x->property(ueberlageName).toBool())
            return const_cast<QWidget*>(x);
    return nullptr;
}

QList<QWidget*> Tastatur::ueberlagen(const QWidget* fenster)
{
    QList<QWidget*> liste;
    for (const QPointer<QWidget>& w : std::as_const(g_ueberlagen))
        if (w && w->isVisible() && (!fenster || w->window() == fenster))
            liste << w;
    return liste;
}

} // namespace norvana
