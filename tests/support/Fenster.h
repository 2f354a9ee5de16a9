#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QRect>
#include <QWidget>

class QAbstractItemView;

namespace norvana::test {

// What a test does with a window the way a member would: finds controls by
// their key (objectName) or visible text, asks whether they can be seen,
// clicks and types, and keeps a picture for people to look at.
class Fenster
{
public:
    explicit Fenster(QWidget* wurzel) : m_wurzel(wurzel) {}

    QWidget* wurzel() const { return m_wurzel; }

    // The first control with that key; nullptr (and a warning naming it) when there is none.
    template <typename T = QWidget>
    T* finde(const QString& schluessel) const
    {
        T* w = m_wurzel ? m_wurzel->findChild<T*>(schluessel) : nullptr;
        if (!w)
            qWarning("no control %s", qPrintable(schluessel));
        return w;
    }

    // The first visible control that shows exactly this text (rich text read as plain).
    QWidget* mitText(const QString& text) const;
    // The text a control shows: its "text" property, rich text read as plain.
    static QString text(const QWidget* w);
    // Every non-empty text the labels under w show, in order.
    static QStringList texte(const QWidget* w);

    // Shown, with a size, and not cut away entirely by the widgets around it.
    static bool sichtbar(const QWidget* w);
    bool sichtbar(const QString& schluessel) const { return sichtbar(finde(schluessel)); }

    // A left click in the middle; false when the control is missing, unseen or disabled.
    static bool klicken(QWidget* w);
    bool klicken(const QString& schluessel) const { return klicken(finde(schluessel)); }
    // A painted row of a list (its key in ZeilenRolle::schluessel), at least partly in view.
    struct Zeile
    {
        QAbstractItemView* liste = nullptr;
        QRect flaeche; // in the list's viewport
        explicit operator bool() const { return liste != nullptr; }
    };
    Zeile zeile(const QString& schluessel) const;
    // A left click in the middle of the row's visible part; false when there is none.
    static bool klicken(const Zeile& zeile);

    // Focus and type the text; false when the control is missing or disabled.
    static bool tippen(QWidget* w, const QString& text);
    bool tippen(const QString& schluessel, const QString& text) const { return tippen(finde(schluessel), text); }

    // "<build>/bilder/<name>.png" (next to $NORVANA_TEST_OUT, else in a temporary folder).
    static QString bildPfad(const QString& name);
    // Saves a picture of w (never compared).
    static bool bild(QWidget* w, const QString& name);
    bool bild(const QString& name) const { return bild(m_wurzel, name); }

private:
    QWidget* m_wurzel;
};

} // namespace norvana::test
