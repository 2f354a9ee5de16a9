#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

namespace norvana {

class KelmoNachLinks;

// The guide persona's round picture: a blue gradient circle with the persona's
// figure, a soft shadow, and a ring when one is asked for. The widget keeps
// room for the shadow around the circle; the circle sits in its centre.
class KelmoAvatar : public QWidget
{
    Q_OBJECT
public:
    KelmoAvatar(int durchmesser, std::optional<QColor> rand = std::nullopt, QWidget* parent = nullptr);

    int durchmesser() const { return m_durchmesser; }
    std::optional<QColor> rand() const { return m_rand; }
    void setRand(std::optional<QColor> rand);
    // The circle inside the widget.
    QRectF kreis() const;
    // The two colours of the gradient in the theme in force.
    static QPair<QColor, QColor> verlauf();
    KelmoNachLinks* figur() const { return m_figur; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    int m_durchmesser;
    std::optional<QColor> m_rand;
    KelmoNachLinks* m_figur;
};

} // namespace norvana
