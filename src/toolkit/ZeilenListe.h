#pragma once

#include <QHash>
#include <QListView>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <optional>

namespace norvana {

// Roles every model behind a ZeilenListe answers.
namespace ZeilenRolle {
enum : int {
    // The row's stable key ("ticket-karte-42"): layouts are kept by it, tests find rows by it.
    schluessel = Qt::UserRole + 100,
};
}

// A list that can grow, as painted rows: a QListView over a model whose rows
// a ZeilenDelegate paints, so only the rows in view cost anything. Rows of
// varying height, scrolled per pixel, the page's background showing through;
// a click, Enter or Space on an enabled row reports it as chosen.
//   auto* liste = new ZeilenListe(this);
//   liste->setModel(modell);
//   liste->setItemDelegate(new MeinDelegate(liste));
//   connect(liste, &ZeilenListe::gewaehlt, this, [](const QModelIndex& i) { ... });
class ZeilenListe : public QListView
{
    Q_OBJECT
public:
    explicit ZeilenListe(QWidget* parent = nullptr);

    // The row with that key, or an invalid index.
    QModelIndex zeileMit(const QString& schluessel) const;
    // The row the mouse holds down (drawn pressed).
    QModelIndex gedrueckt() const { return m_gedrueckt; }
    // As tall as all its rows, with no scroll bar of its own: a short list
    // inside a page that scrolls as a whole.
    void setHoeheNachInhalt(bool ja);
    bool hoeheNachInhalt() const { return m_nachInhalt; }

    void setModel(QAbstractItemModel* modell) override;
    void doItemsLayout() override;
    bool hasHeightForWidth() const override { return m_nachInhalt; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void gewaehlt(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void inhaltGeaendert();

    QPersistentModelIndex m_gedrueckt;
    QList<QMetaObject::Connection> m_modellVerbindungen;
    bool m_nachInhalt = false;
    int m_inhaltHoehe = -1;
};

// Paints the rows of a ZeilenListe. A subclass gives a row's height for a
// width and paints it; heights are kept by the row's key and width until
// vergessen() (theme, text size, language) or zeileVergessen() (the row
// changed). Helpers paint the shared pieces: card, chip, icon, text.
class ZeilenDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // How the row is shown right now.
    struct Zustand
    {
        bool ueber = false;
        bool gedrueckt = false;
        bool fokus = false;
        bool aktiv = true;
        Qt::LayoutDirection richtung = Qt::LeftToRight;
    };

    explicit ZeilenDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const final;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const final;

    void vergessen();
    void zeileVergessen(const QModelIndex& index);
    // The same once the current paint is over (a row that finds its height out of date while painting).
    void spaeterVergessen(const QModelIndex& index) const;
    // The height the list was given for the row, or -1 when it has none yet.
    int gemessen(const QModelIndex& index) const;

    // A card's fill, its hover/press/focus layer and border (the look of the tappable boxes).
    static void karte(QPainter& p, const QRectF& r, double radius, const QColor& fuellung, const QColor& rand,
                      double randBreite, const Zustand& z, bool tippbar);
    // A chip of one line of text: its size for the padding, and painted into r.
    static QSize chipGroesse(const QFont& f, const QString& text, int waagrecht, int senkrecht);
    static void chip(QPainter& p, const QRect& r, const QFont& f, const QString& text, const QColor& textFarbe,
                     const QColor& fuellung, double radius, std::optional<QColor> rand, int waagrecht, int senkrecht);
    // The height of plain text wrapped at words into breite.
    static int textHoehe(const QFont& f, const QString& text, int breite);
    static void text(QPainter& p, const QRect& r, const QFont& f, const QColor& farbe, const QString& text,
                     int ausrichtung = Qt::AlignLeft | Qt::AlignTop);

protected:
    virtual int hoehe(const QModelIndex& index, int breite) const = 0;
    virtual void malen(QPainter& p, const QRect& r, const QModelIndex& index, const Zustand& z) const = 0;

private:
    static int zeilenBreite(const QStyleOptionViewItem& option);

    mutable QHash<QString, std::pair<int, int>> m_hoehen;       // key -> (width, height) in the view
    mutable QHash<QString, std::pair<int, int>> m_andereBreite; // the same for a width a layout asked about
    mutable bool m_neuAnordnen = false;
};

} // namespace norvana
