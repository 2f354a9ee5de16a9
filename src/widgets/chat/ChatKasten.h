#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <optional>

class QPainter;

namespace norvana {

// A rounded box behind a part of the chat: its ground, a border inside the
// rectangle, one radius for every corner or one for each.
struct ChatKasten
{
    QColor grund;
    QColor rand;
    double randBreite = 0;
    double radius = 0;
    // Corners of their own (top left, top right, bottom right, bottom left) instead of the radius.
    std::optional<std::array<double, 4>> ecken;

    void malen(QPainter* p, const QRectF& r) const;
};

// A box and nothing else (status dots, badges).
class ChatKastenFlaeche : public QWidget
{
public:
    explicit ChatKastenFlaeche(const ChatKasten& kasten, QWidget* parent = nullptr);
    void setKasten(const ChatKasten& kasten);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    ChatKasten m_kasten;
};

// A label on a box: its text or picture inside the border and the padding.
class ChatKastenZeile : public QLabel
{
public:
    ChatKastenZeile(const ChatKasten& kasten, const QMargins& polster, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // What a framed label adds to its measure beyond the indent it sets its text in by.
    QSize randZugabe() const;
    ChatKasten m_kasten;
    // Border or padding: the label counts as framed.
    bool m_gerahmt;
};

// A button drawn as its box and its text in the middle, in a colour and pixel size of its own
// (0: the button's font). Without a ground or border it is the style's button with this text.
class ChatKastenKnopf : public QToolButton
{
    Q_OBJECT
public:
    ChatKastenKnopf(const ChatKasten& kasten, const QColor& textFarbe, int pixel, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    ChatKasten m_kasten;
    QColor m_textFarbe;
    int m_pixel;
};

// How a push button of the chat looks: its box, the padding inside the border, the label's
// colour and font.
struct ChatTastenAussehen
{
    ChatKasten kasten;
    QMargins polster;
    QColor text;
    int pixel = 14;
    QFont::Weight gewicht = QFont::Medium;
};

// A push button's box and its label (text, icon) inside the border and the padding.
void chatTasteMalen(QPushButton* knopf, const ChatTastenAussehen& a);
// The box around the button's text and icon, measured in the look's font as QPushButton does.
QSize chatTastenGroesse(const QPushButton* knopf, const ChatTastenAussehen& a);

// A push button drawn and measured as its look says.
class ChatKastenTaste : public QPushButton
{
    Q_OBJECT
public:
    using Aussehen = ChatTastenAussehen;

    explicit ChatKastenTaste(const QString& text, QWidget* parent = nullptr);
    void setAussehen(const Aussehen& a);
    QSize sizeHint() const override { return chatTastenGroesse(this, m_a); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Aussehen m_a;
};

// The widget's own font at a pixel size and weight (0 / none: as it is) and its text colour
// (invalid: as it is), fixed: they follow neither the theme nor the text scale.
void chatSchrift(QWidget* w, int pixel, std::optional<QFont::Weight> gewicht = std::nullopt, const QColor& farbe = {});

} // namespace norvana
