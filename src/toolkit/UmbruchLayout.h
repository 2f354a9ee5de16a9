#pragma once

#include <QLayout>
#include <QList>
#include <QMetaType>

#include <limits>

namespace norvana {

// How a wrapping row layout places its parts and what it asks of its parent.
struct UmbruchArt
{
    // Between the parts of a row, and between rows.
    int abstand = 0;
    int zeilenAbstand = 0;
    // Of each row across the width (left, centre, right), and of each part within its
    // row's height (top, centre, bottom).
    Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignTop;
    // Right to left (the parent widget's direction) mirrors the rows.
    bool spiegeln = true;
    // A part wider than the row gets the row's width, and its height for that width;
    // otherwise it keeps its size and stands out on both sides of a centred row.
    bool einpassen = true;
    // Its preferred size: all parts in one row; otherwise its minimum size.
    bool eineZeile = true;
    // Its minimum size: the largest minimum of a part, each part's width counted up to
    // teilBreiteHoechstens; with breitesterTeil, the widest part's preferred width and
    // the height of the rows at that width.
    int teilBreiteHoechstens = std::numeric_limits<int>::max();
    bool breitesterTeil = false;
};

// Parts side by side in rows, wrapping to the next row where the width ends (pills,
// chips, reply buttons, the links of a footer). Hidden parts take no room.
class UmbruchLayout final : public QLayout
{
public:
    explicit UmbruchLayout(const UmbruchArt& art, QWidget* parent = nullptr);
    ~UmbruchLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int i) const override;
    QLayoutItem* takeAt(int i) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int breite) const override;
    void setGeometry(const QRect& r) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;

private:
    int legen(const QRect& r, bool setzen) const;

    QList<QLayoutItem*> m_teile;
    UmbruchArt m_art;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::UmbruchArt)
