#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPainter>
#include <QPalette>
#include <QString>
#include <QWidget>

// The photo editor's dark look and the pieces its view and its tool bars share.
namespace norvana::fotoeditor {

inline const QColor kLeiste(18, 18, 18);

// Line width and text height: slider steps to fractions of the photo's width.
constexpr double kLinienSchritt = 1.0 / 400;
constexpr double kSchriftSchritt = 1.0 / 100;

enum Einstellung { keine = -1, linienstaerke = 0, deckkraft = 1, farbe = 2 };

// A round colour swatch; a ring when chosen.
class FarbKnopf : public QAbstractButton
{
public:
    explicit FarbKnopf(QColor farbe) : m_farbe(farbe)
    {
        setCheckable(true);
        setFixedSize(36, 36);
        setCursor(Qt::PointingHandCursor);
    }
    QColor farbe() const { return m_farbe; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 130), 1));
        p.setBrush(m_farbe);
        p.drawEllipse(QRectF(rect()).adjusted(7, 7, -7, -7));
        if (isChecked()) {
            p.setPen(QPen(Qt::white, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        }
    }

private:
    QColor m_farbe;
};

inline void dunkel(QWidget* w, const QColor& grund = kLeiste)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, grund);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Base, grund);
    p.setColor(QPalette::Button, grund);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

inline QString neigungText(int grad)
{
    return QStringLiteral("%1\u00b0").arg(grad);
}

} // namespace norvana::fotoeditor
