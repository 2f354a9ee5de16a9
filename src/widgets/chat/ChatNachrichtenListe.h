#pragma once

#include <QList>
#include <QListView>
#include <functional>

namespace norvana {

class ChatBlasenDelegate;

// The chat's message list. It places its rows itself, from a running sum of their heights: a row
// whose height changes moves only the rows below it, and the row at the top of the view stays
// where it is (or the list at its end). A long conversation starts with estimated heights; the
// rows that come into view get their real height before they are painted. It stays a QListView
// for its accessibility and its users, but QListView's own layout of every row never runs.
// By keys the list is one stop while a message with attachments is in it: the arrows walk the
// attachments of those messages in reading order (Left and Right mirrored right to left), Enter
// or Space opens the one the ring is on.
class ChatNachrichtenListe : public QListView
{
    Q_OBJECT
    // Where the ring runs inside the list, for the focus checks.
    Q_PROPERTY(QRect fokusringTeil READ fokusTeil)

public:
    ChatNachrichtenListe(const ChatBlasenDelegate* delegate, QWidget* parent);

    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& punkt) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;
    void reset() override;

    // The content's height, all rows together.
    int gesamtHoehe() const { return m_oben.isEmpty() ? 0 : m_oben.last(); }
    // The viewport paints the list's styled background under its rows itself, as Qt painted it
    // behind the viewport: opaque, a scroll moves what is painted and paints only what comes into
    // view. Off, what lies behind the list shows through between the rows.
    void setzeDeckend(bool deckend);
    // What Enter or Space does on an attachment of the current row (the model's row).
    void setzeOeffnen(std::function<void(int zeile, int anhang)> oeffnen) { m_oeffnen = std::move(oeffnen); }
    // The current row's attachment the keys act on.
    int aktuellerAnhang() const { return m_anhang; }
    // Its place in the list's coordinates (the ring runs around it), or none.
    QRect fokusTeil() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags befehl) override;
    QRegion visualRegionForSelection(const QItemSelection& auswahl) const override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void dataChanged(const QModelIndex& von, const QModelIndex& bis, const QList<int>& rollen = QList<int>()) override;
    void verticalScrollbarAction(int aktion) override;
    void horizontalScrollbarAction(int aktion) override;
    QSize viewportSizeHint() const override;
    void keyPressEvent(QKeyEvent* e) override;
    void currentChanged(const QModelIndex& aktuell, const QModelIndex& vorher) override;

private:
    // Where the view stands: the row at its top and how far that row's top is above the view.
    struct Halt
    {
        int zeile = -1;
        int versatz = 0;
        bool amEnde = true;
    };
    Halt halt() const;
    void zurueck(const Halt& h);
    bool gelegt() const;
    int zeileBei(int y) const;
    int hoeheVon(const QStyleOptionViewItem& o, int zeile) const;
    // The width the rows are laid out for: the viewport's, less the scroll bar that their height brings.
    int schmaleBreite() const;
    void summen(int ab);
    void _entfernt(const QModelIndex& parent, int start, int end);
    // The rows in view get their real heights.
    void inSicht();
    // The row's attachments, which the member can act on by keys.
    int anhaenge(int zeile) const;
    bool handelbar(int zeile) const { return anhaenge(zeile) > 0; }
    // One attachment on in richtung's direction (1 or -1), across messages; false at either end.
    bool schreiten(int richtung);
    void anhangSetzen(int zeile, int anhang);
    // The next such row from zeile on in schritt's direction, or -1.
    int naechsteHandelbare(int zeile, int schritt) const;
    // The list is a stop while it has such a row; its name is that of the row the keys act on.
    void stoppPruefen();
    std::function<void(int, int)> m_oeffnen;
    int m_anhang = 0;

    const ChatBlasenDelegate* m_d;
    QList<int> m_hoehe;
    // m_oben[r]: the top of row r; one more entry, the end of the last row.
    QList<int> m_oben{0};
    int m_breite = -1;
    bool m_dabei = false;
    // The list's styled background, painted from ort of the viewport on.
    void hintergrundMalen(QPainter& p, const QPoint& ort) const;
    // Its colour when it is one plain opaque colour over the viewport, else invalid.
    QColor grundFarbe() const;
};

} // namespace norvana
