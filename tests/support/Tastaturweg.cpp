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
