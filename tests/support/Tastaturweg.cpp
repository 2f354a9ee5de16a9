#include "Tastaturweg.h"
#include "Fenster.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Tastatur.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QWidget>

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

} // namespace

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
