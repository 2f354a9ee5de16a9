#include "Tastaturweg.h"
#include "Fenster.h"
#include "toolkit/Fokusring.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Tastatur.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTest>
#include <QWidget>

#include <cmath>

namespace norvana::test {

namespace {

QString beschreibung(const QWidget* w)
{
    QString weg;
    for (const QWidget* x = w; x && weg.count(u'/') < 3; x = x->parentWidget()) {
        const QString teil =
            x->objectName().isEmpty() ? QString::fromLatin1(x->metaObject()->className()) : x->objectName();
        weg = weg.isEmpty() ? teil : teil + u'/' + weg;
        if (!x->objectName().isEmpty())
            break;
    }
    return weg;
}

// The picture of w as the window shows it (a ring may be drawn by w's parent).
QImage bildVon(QWidget* w)
{
    QWidget* fenster = w->window();
    const QRect ort(w->mapTo(fenster, QPoint(0, 0)), w->size());
    return fenster->grab(ort.adjusted(-3, -3, 3, 3)).toImage().convertToFormat(QImage::Format_RGB32);
}

QString nameVon(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    QString name = a ? a->text(QAccessible::Name) : QString();
    // A list is named by the row the focus is on.
    if (auto* liste = qobject_cast<QAbstractItemView*>(w); liste && liste->currentIndex().isValid() && a) {
        if (QAccessibleInterface* zeile = a->focusChild())
            name = zeile->text(QAccessible::Name).isEmpty() ? name : zeile->text(QAccessible::Name);
        if (name.isEmpty())
            name = liste->currentIndex().data(Qt::AccessibleTextRole).toString();
        if (name.isEmpty())
            name = liste->currentIndex().data(Qt::DisplayRole).toString();
    }
    return name.trimmed();
}

double leuchtdichte(const QColor& c)
{
    auto kanal = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
}

double kontrast(const QColor& a, const QColor& b)
{
    const double la = leuchtdichte(a), lb = leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The route's window made active and settled; what stood in the way, or nothing.
QString aktivieren(QWidget* route)
{
    if (!route)
        return QStringLiteral("no route");
    QWidget* fenster = route->window();
    fenster->activateWindow();
    if (!QTest::qWaitForWindowActive(fenster))
        return QStringLiteral("the window does not become active");
    QApplication::processEvents();
    return {};
}

// The frame of the route that holds w: the navigator's child it sits in.
QWidget* rahmenVon(QWidget* w)
{
    for (QWidget* x = w; x; x = x->parentWidget())
        if (qobject_cast<Navigator*>(x->parentWidget()))
            return x;
    return w ? w->window() : nullptr;
}

bool feld(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QTextEdit*>(w))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return !e->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}

// Whether b comes after a as the member reads: in the container both share, the part
// that holds b lies on a later line than the one that holds a, or on the same line
// further in the language's direction.
bool liestSichDanach(const QWidget* a, const QWidget* b)
{
    if (a->isAncestorOf(b))
        return true;
    if (b->isAncestorOf(a))
        return false;
    const QWidget* gemeinsam = a->parentWidget();
    while (gemeinsam && !gemeinsam->isAncestorOf(b))
        gemeinsam = gemeinsam->parentWidget();
    if (!gemeinsam)
        return true;
    const auto teilIn = [gemeinsam](const QWidget* w) {
        while (w->parentWidget() != gemeinsam)
            w = w->parentWidget();
        return w;
    };
    const QRect ra = teilIn(a)->geometry();
    const QRect rb = teilIn(b)->geometry();
    const bool eineZeile = rb.top() < ra.center().y() && ra.top() < rb.center().y();
    if (!eineZeile)
        return rb.top() >= ra.center().y();
    return gemeinsam->isRightToLeft() ? rb.right() <= ra.right() : rb.left() >= ra.left();
}

// Tab (or Shift+Tab) from the focus until it comes back; the stops, and whether it came back.
struct Runde
{
    QList<QPointer<QWidget>> stopps;
    bool zurueck = false;
    QStringList fehler;
};

Runde runde(QWidget* fenster, int hoechstens, bool rueckwaerts, bool pruefen)
{
    Runde r;
    QWidget* start = QApplication::focusWidget();
    for (int i = 0; start && i < hoechstens; ++i) {
        QWidget* jetzt = QApplication::focusWidget();
        if (!jetzt) {
            r.fehler << QStringLiteral("the focus went nowhere after %1 keys").arg(i);
            return r;
        }
        QTest::keyClick(jetzt, Qt::Key_Tab, rueckwaerts ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* neu = QApplication::focusWidget();
        if (neu == start) {
            r.zurueck = true;
            break;
        }
        if (neu && r.stopps.contains(neu)) {
            r.fehler << QStringLiteral("%1 goes round from %2 without coming back to %3")
                            .arg(rueckwaerts ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"), beschreibung(neu),
                                 beschreibung(start));
            return r;
        }
        r.stopps << neu;
        if (pruefen)
            r.fehler << fokusFehler(fenster);
    }
    if (!r.zurueck && r.fehler.isEmpty())
        r.fehler << QStringLiteral("the focus does not come back to %1 within %2 keys")
                        .arg(start ? beschreibung(start) : QStringLiteral("none"))
                        .arg(hoechstens);
    r.stopps.prepend(start);
    return r;
}

QString stoppNamen(const QList<QPointer<QWidget>>& stopps)
{
    QStringList namen;
    for (const QWidget* w : stopps)
        namen << (w ? beschreibung(w) : QStringLiteral("gone"));
    return namen.join(QStringLiteral(", "));
}

} // namespace

QStringList ringFehler(QWidget* w)
{
    if (!w)
        return {QStringLiteral("no control")};
    QApplication::processEvents();
    const QString wer = beschreibung(w);
    const QImage mit = bildVon(w);
    Fokusring::setzePerTastatur(false);
    const QImage ohne = bildVon(w);
    Fokusring::setzePerTastatur(true);
    if (mit.size() != ohne.size())
        return {wer + QStringLiteral(": pictures of different sizes")};
    // Where the ring must run: the control, or the row the focus is on.
    QSize ort = w->size();
    if (auto* liste = qobject_cast<QAbstractItemView*>(w); liste && liste->currentIndex().isValid())
        ort = liste->visualRect(liste->currentIndex()).size();
    // A control that rings only a part of itself says which (a list's attachment in a row).
    if (const QRect teil = w->property("fokusringTeil").toRect(); teil.isValid())
        ort = teil.size();
    const qsizetype umfang = 2 * (qsizetype(ort.width()) + ort.height());
    const double dpr = mit.devicePixelRatio() > 0 ? mit.devicePixelRatio() : 1.0;
    qsizetype stark = 0;
    for (int y = 0; y < mit.height(); ++y)
        for (int x = 0; x < mit.width(); ++x)
            if (mit.pixel(x, y) != ohne.pixel(x, y) && kontrast(mit.pixelColor(x, y), ohne.pixelColor(x, y)) >= 3)
                ++stark;
    stark = qsizetype(stark / (dpr * dpr));
    if (stark * 4 < umfang * 3)
        return {QStringLiteral("%1: the ring stands out 3:1 along %2 pixels of an outline of %3")
                    .arg(wer)
                    .arg(stark)
                    .arg(umfang)};
    return {};
}

QStringList rundgangFehler(QWidget* route, int hoechstens, bool ohneErstesFeld)
{
    QStringList fehler;
    if (const QString f = aktivieren(route); !f.isEmpty())
        return {f};
    QWidget* fenster = route->window();
    QWidget* rahmen = rahmenVon(route);
    Fokusring::setzePerTastatur(true);

    // Where the route's focus starts.
    QWidget* start = QApplication::focusWidget();
    if (!start || (start != rahmen && !rahmen->isAncestorOf(start)))
        return {QStringLiteral("the route does not hold the focus (%1)")
                    .arg(start ? beschreibung(start) : QStringLiteral("none"))};
    QList<QPointer<QWidget>> stoppsDerRoute;
    for (QWidget* w : rahmen->findChildren<QWidget*>())
        if (Tastatur::erreichbar(w) && w->isVisible())
            stoppsDerRoute << w;
    const auto ersteFelder = [&] {
        for (QWidget* w : Tastatur::lesefolge(rahmen))
            if (feld(w))
                return true;
        return false;
    };
    if (!ohneErstesFeld && !feld(start) && ersteFelder() && !Tastatur::ersterFokus(rahmen))
        fehler << QStringLiteral("the route has fields but opens with the focus on %1").arg(beschreibung(start));
    if (stoppsDerRoute.isEmpty())
        return fehler;

    if (!Tastatur::erreichbar(start))
        QTest::keyClick(start, Qt::Key_Tab);

    // Forward: every stop once, each seen and named, in reading order.
    const Runde vor = runde(fenster, hoechstens, false, true);
    fehler << vor.fehler;
    // Once round, the order goes back up once (from the last stop to the first).
    QStringList zurueck;
    for (qsizetype i = 0; vor.zurueck && i < vor.stopps.size(); ++i) {
        QWidget* a = vor.stopps[i];
        QWidget* b = vor.stopps[(i + 1) % vor.stopps.size()];
        if (a && b && a != b && !liestSichDanach(a, b))
            zurueck << QStringLiteral("Tab goes from %1 to %2, which comes before it in reading order")
                           .arg(beschreibung(a), beschreibung(b));
    }
    if (zurueck.size() > 1)
        fehler << zurueck;
    // A group of like choices (buttons that exclude each other) is one stop: Qt keeps
    // the others of the group out of the Tab order while one has the focus.
    for (QWidget* w : std::as_const(stoppsDerRoute))
        if (w && !vor.stopps.contains(w) && Tastatur::erreichbar(w))
            fehler
                << QStringLiteral("%1: Tab never reaches it (stops: %2)").arg(beschreibung(w), stoppNamen(vor.stopps));
    // Backward: round as well.
    fehler << runde(fenster, hoechstens, true, false).fehler;
    return fehler;
}

QStringList oeffnungsFehler(QWidget* route)
{
    if (const QString f = aktivieren(route); !f.isEmpty())
        return {f};
    QWidget* rahmen = rahmenVon(route);
    const auto zurueck = [](const QWidget* w) {
        const auto* knopf = qobject_cast<const IconKnopf*>(w);
        return Tastatur::istWegZurueck(w) || (knopf && knopf->iconName() == QLatin1String("close"));
    };
    // Content that comes while the route opens may still take the focus on.
    QList<QWidget*> stopps;
    (void)QTest::qWaitFor(
        [&] {
            stopps = Tastatur::lesefolge(rahmen);
            const QWidget* f = QApplication::focusWidget();
            return stopps.isEmpty()
                   || (f && rahmen->isAncestorOf(f) && Tastatur::erreichbar(f) && (stopps.size() == 1 || !zurueck(f)));
        },
        2000);
    if (stopps.isEmpty())
        return {};
    QWidget* f = QApplication::focusWidget();
    if (!f || !rahmen->isAncestorOf(f) || !Tastatur::erreichbar(f))
        return {QStringLiteral("opens with the focus on %1, not on one of its controls (the first: %2)")
                    .arg(f ? beschreibung(f) : QStringLiteral("none"), beschreibung(stopps.first()))};
    QStringList fehler;
    if (stopps.size() > 1 && zurueck(f))
        fehler << QStringLiteral("opens with the focus on its way back %1 (the first of its other controls: %2)")
                      .arg(beschreibung(f), beschreibung(stopps.first() == f ? stopps[1] : stopps.first()));
    // Seen as the walk sees each stop; a field shows its focus by its line and caret
    // whatever the last input was, any other control by its ring.
    const Fokusring::Eingabe vorher = Fokusring::eingabe();
    if (!feld(f) && !Fokusring::perTastatur())
        fehler << QStringLiteral("%1: the focus shows no ring before the first key").arg(beschreibung(f));
    fehler << fokusFehler(route->window());
    Fokusring::setzeEingabe(vorher);
    return fehler;
}

bool escapeVerlaesst(QWidget* route)
{
    QPointer<QWidget> r(route);
    QWidget* fokus = QApplication::focusWidget();
    if (!r || !fokus)
        return false;
    QPointer<Navigator> nav(Navigator::von(route));
    QTest::keyClick(fokus, Qt::Key_Escape);
    // A way back may first tell the server (a question put off).
    return QTest::qWaitFor(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !r || !r->isVisible() || !nav || (nav->current() != r && !r->isAncestorOf(nav->current()));
        },
        5000);
}

QStringList fokusFehler(QWidget* fenster)
{
    QStringList fehler;
    // What the last key changed is laid out and painted first.
    QApplication::processEvents();
    QWidget* w = QApplication::focusWidget();
    if (!w || (fenster && fenster != w && !fenster->isAncestorOf(w))) {
        fehler << QStringLiteral("the focus left the window (%1)").arg(w ? beschreibung(w) : QStringLiteral("none"));
        return fehler;
    }
    const QString wer = beschreibung(w);
    if (!Fenster::sichtbar(w))
        fehler << QStringLiteral("%1: has the focus but cannot be seen").arg(wer);
    if (nameVon(w).isEmpty())
        fehler << QStringLiteral("%1: has the focus but no name").arg(wer);
    // The picture with the focus against the one without: first the ring alone
    // (the member took the mouse), then, for an editor that shows its focus
    // whatever the input, without the focus.
    // The pictures are taken without running the event loop in between: nothing else
    // changes (or goes) meanwhile.
    const QImage mit = bildVon(w);
    Fokusring::setzePerTastatur(false);
    QImage ohne = bildVon(w);
    Fokusring::setzePerTastatur(true);
    if (mit == ohne) {
        w->clearFocus();
        ohne = bildVon(w);
        w->setFocus(Qt::TabFocusReason);
    }
    if (mit == ohne)
        fehler << QStringLiteral("%1: shows no focus").arg(wer);
    return fehler;
}

Tastaturweg tastaturWeg(QWidget* fenster, int hoechstens, bool rueckwaerts)
{
    Tastaturweg weg;
    QWidget* start = QApplication::focusWidget();
    if (!start) {
        weg.fehler << QStringLiteral("nothing has the focus");
        return weg;
    }
    for (int i = 0; i < hoechstens; ++i) {
        QWidget* jetzt = QApplication::focusWidget();
        if (!jetzt) {
            weg.fehler << QStringLiteral("the focus went nowhere after %1 keys").arg(i);
            break;
        }
        QTest::keyClick(jetzt, Qt::Key_Tab, rueckwaerts ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* neu = QApplication::focusWidget();
        // A window of one stop, which has the focus already: that stop is the walk.
        if (neu == start && i == 0 && Tastatur::erreichbar(start)) {
            weg.stopps << start;
            weg.fehler << fokusFehler(fenster);
        }
        if (neu == start || (neu && weg.stopps.contains(neu)))
            break;
        weg.stopps << neu;
        weg.fehler << fokusFehler(fenster);
    }
    if (start && QApplication::focusWidget() != start && start->isVisible())
        start->setFocus(Qt::TabFocusReason);
    return weg;
}

bool tabBis(QWidget* fenster, const QString& schluessel, int hoechstens)
{
    for (int i = 0; i <= hoechstens; ++i) {
        QWidget* w = QApplication::focusWidget();
        if (w && w->objectName() == schluessel && (!fenster || fenster->isAncestorOf(w)))
            return true;
        if (!w)
            return false;
        QTest::keyClick(w, Qt::Key_Tab);
    }
    return false;
}

bool perTastaturBedienbar(QWidget* fenster, int hoechstens)
{
    const Tastaturweg weg = tastaturWeg(fenster, hoechstens);
    for (const QString& f : weg.fehler)
        qWarning().noquote() << f;
    if (weg.stopps.isEmpty()) {
        qWarning("no stop reached by Tab");
        return false;
    }
    return weg.fehler.isEmpty();
}

bool einmalPerTastatur(QWidget* fenster, int hoechstens)
{
    if (!fenster)
        return false;
    QWidget* oben = fenster->window();
    oben->activateWindow();
    if (!QTest::qWaitForWindowActive(oben)) {
        qWarning("the window does not become active");
        return false;
    }
    QApplication::processEvents();
    QWidget* jetzt = QApplication::focusWidget();
    if (!jetzt || (jetzt != fenster && !fenster->isAncestorOf(jetzt)) || !Tastatur::erreichbar(jetzt)) {
        for (QWidget* x = fenster->nextInFocusChain(); x && x != fenster; x = x->nextInFocusChain())
            if (fenster->isAncestorOf(x) && Tastatur::erreichbar(x)) {
                x->setFocus(Qt::TabFocusReason);
                break;
            }
    }
    Fokusring::setzePerTastatur(true);
    return perTastaturBedienbar(fenster, hoechstens);
}

} // namespace norvana::test
