#pragma once

#include <QMetaType>
#include <QColor>
#include <QTabBar>

namespace norvana {

// A tab bar whose tabs have a shape of their own (a pill behind the chosen tab,
// or a line under it) and plain icons and labels in colours of their own,
// inside the tab's margin and padding.
class EigeneReiter : public QTabBar
{
    Q_OBJECT
public:
    struct Aussehen
    {
        int seite = 12;       // padding left and right
        int oben = 10;        // padding above and below
        int aussen = 0;       // margin above and below the shape
        int linie = 0;        // the line under each tab, inside the shape
        int mindestHoehe = 0; // of what lies inside the padding
        double radius = 0;
        QColor ueber;              // the shape of a hovered tab; invalid: none
        QColor gewaehlt;           // the shape of the chosen tab, hovered or not; invalid: none
        QColor linieGewaehlt;      // the chosen tab's line; invalid: none
        QColor text, textGewaehlt; // the labels' colour; invalid: the palette's
        bool gewaehltFett = false; // the chosen tab's label in bold

        bool operator==(const Aussehen&) const = default;
    };

    explicit EigeneReiter(QWidget* parent = nullptr);

    void setAussehen(const Aussehen& aussehen);
    const Aussehen& aussehen() const { return m_aussehen; }

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent*) override;

private:
    void reiterMalen(QPainter& p, int index) const;
    Aussehen m_aussehen;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::EigeneReiter::Aussehen)
