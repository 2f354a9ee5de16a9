#pragma once

#include "widgets/eastern/EasterBackgroundPainter.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace norvana {

// The translucent Easter meadow over or behind a screen area. It never takes
// mouse, wheel or touch input: everything reaches the controls below it.
class EasterSzene : public QWidget
{
    Q_OBJECT
public:
    EasterSzene(Brightness brightness, QWidget* parent);

    const EasterBackgroundPainter& maler() const { return m_maler; }
    // A new painter; repaints only when its brightness differs.
    void setMaler(const EasterBackgroundPainter& maler);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    EasterBackgroundPainter m_maler;
};

// Adds the Easter scene to one area in April, over it (behindChild false) or
// behind its content (true; the area's content must let it show through, as
// the chat list's transparent rows do). Outside April it adds no widget at
// all and the area stays as it is. Lives as long as the area; its host calls
// aktualisieren() at each of its own updates, so the season is checked anew.
class SeasonalBackground : public QObject
{
    Q_OBJECT
public:
    SeasonalBackground(QWidget* child, bool behindChild);

    // The local calendar month is April (not the UTC one).
    static bool isEasterSeason();

    QWidget* child() const { return m_child; }
    bool behindChild() const { return m_behindChild; }
    // The scene layer while in season, else none.
    EasterSzene* szene() const { return m_szene; }

    void aktualisieren();

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void stapeln();

    QPointer<QWidget> m_child;
    bool m_behindChild;
    QPointer<EasterSzene> m_szene;
};

} // namespace norvana
