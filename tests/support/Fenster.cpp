#include "Fenster.h"

#include "Bildschirmfoto.h"
#include "toolkit/ZeilenListe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTextDocumentFragment>

namespace norvana::test {

QString Fenster::text(const QWidget* w)
{
    if (!w)
        return {};
    const QString roh = w->property("text").toString();
    return Qt::mightBeRichText(roh) ? QTextDocumentFragment::fromHtml(roh).toPlainText() : roh;
}

QStringList Fenster::texte(const QWidget* w)
{
    QStringList t;
    if (!w)
        return t;
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            t << l->text();
    return t;
}

QWidget* Fenster::mitText(const QString& gesucht) const
{
    if (!m_wurzel)
        return nullptr;
    for (QWidget* w : m_wurzel->findChildren<QWidget*>())
        if (sichtbar(w) && text(w) == gesucht)
            return w;
    qWarning("no control shows %s", qPrintable(gesucht));
    return nullptr;
}

bool Fenster::sichtbar(const QWidget* w)
{
    if (!w || !w->isVisible() || w->width() <= 0 || w->height() <= 0)
        return false;
    // A scroll area or a too small parent may clip it away entirely.
    QRect rest = w->rect();
    for (const QWidget* kind = w; kind->parentWidget() && !kind->isWindow(); kind = kind->parentWidget()) {
        rest.translate(kind->pos());
        rest &= kind->parentWidget()->rect();
        if (rest.isEmpty())
            return false;
    }
    return true;
}

bool Fenster::klicken(QWidget* w)
{
    if (!sichtbar(w) || !w->isEnabled())
        return false;
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
    return true;
}

Fenster::Zeile Fenster::zeile(const QString& schluessel) const
{
    if (!m_wurzel)
        return {};
    for (ZeilenListe* liste : m_wurzel->findChildren<ZeilenListe*>()) {
        if (!sichtbar(liste))
            continue;
        const QModelIndex index = liste->zeileMit(schluessel);
        if (!index.isValid())
            continue;
        const QRect flaeche = liste->visualRect(index) & liste->viewport()->rect();
        if (!flaeche.isEmpty())
            return {liste, flaeche};
    }
    return {};
}

bool Fenster::klicken(const Zeile& zeile)
{
    if (!zeile || !sichtbar(zeile.liste) || !zeile.liste->isEnabled())
        return false;
    QTest::mouseClick(zeile.liste->viewport(), Qt::LeftButton, {}, zeile.flaeche.center());
    QCoreApplication::processEvents();
    return true;
}

bool Fenster::tippen(QWidget* w, const QString& text)
{
    if (!w || !w->isEnabled())
        return false;
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(w, text);
    QCoreApplication::processEvents();
    return true;
}

QString Fenster::bildPfad(const QString& name)
{
    const QString aus = qEnvironmentVariable("NORVANA_TEST_OUT");
    const QString basis = aus.isEmpty() ? QDir::tempPath() + QStringLiteral("/norvana-test-out")
                                        : QFileInfo(aus).absolutePath();
    const QString ordner = basis + QStringLiteral("/bilder");
    QDir().mkpath(ordner);
    return ordner + QLatin1Char('/') + (name.endsWith(QLatin1String(".png")) ? name : name + QStringLiteral(".png"));
}

bool Fenster::bild(QWidget* w, const QString& name)
{
    if (!w)
        return false;
    layoutAbwarten(w);
    return alsPngSpeichern(w->grab(), bildPfad(name));
}

} // namespace norvana::test
