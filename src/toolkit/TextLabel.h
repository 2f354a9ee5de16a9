#pragma once

#include <QLabel>
#include <QMargins>

#include <array>

namespace norvana {

// A text label that keeps what it has measured. A plain QLabel shapes its whole
// text again for every size question, and layouts ask it many times per pass
// (height for width above all); this one answers again from what it measured
// as long as nothing that decides the size has changed.
class TextLabel : public QLabel
{
public:
    explicit TextLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    explicit TextLabel(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {}

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int breite) const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // Everything QLabel's measuring reads; a change to any of it starts afresh.
    struct Schluessel
    {
        QString text;
        QFont schrift;
        QMargins raender;
        int ausrichtung = 0;
        int einzug = 0;
        int rand = 0;
        int maxBreite = 0;
        int format = 0;
        bool umbruch = false;
        Qt::LayoutDirection richtung = Qt::LeftToRight;
        bool operator==(const Schluessel&) const = default;
    };
    Schluessel aktuell() const;
    // false: the label shows a picture or rich text; QLabel answers itself.
    bool pruefen() const;

    mutable Schluessel m_schluessel;
    mutable bool m_gueltig = false;
    mutable QSize m_hinweis, m_minimum;
    mutable std::array<QPoint, 4> m_hoehen{}; // (width, height) pairs, x < 0 unused
    mutable int m_naechste = 0;
};

} // namespace norvana
