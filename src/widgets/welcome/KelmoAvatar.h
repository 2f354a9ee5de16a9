#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

namespace norvana {

class Schattenwurf;

// The founder persona's round avatar: a circle of the given diameter with a
// diagonal blue gradient (its own pair in the dark theme), a soft blue
// shadow, a border of width 4 only when rand is given, and the mascot icon
// mirrored in white at 0.56 of the diameter. objectName "kelmo-gesicht",
// accessible name "Kelmo". The shadow falls outside the widget's own square.
class KelmoAvatar : public QWidget
{
    Q_OBJECT
public:
    explicit KelmoAvatar(int durchmesser, std::optional<QColor> rand = std::nullopt, QWidget* parent = nullptr);

    int durchmesser() const { return m_durchmesser; }
    std::optional<QColor> rand() const { return m_rand; }

    // Appearance while it animates in: opacity and scale about its centre (1, 1 when still).
    void setAuftritt(double deckkraft, double skalierung);

    QSize sizeHint() const override { return {m_durchmesser, m_durchmesser}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_durchmesser;
    std::optional<QColor> m_rand;
    Schattenwurf* m_wurf;
};

} // namespace norvana
