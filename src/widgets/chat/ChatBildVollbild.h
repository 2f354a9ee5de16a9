#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <optional>

class QLabel;
class QToolButton;

namespace norvana {

// A picture of the chat across the whole window: a top bar with the back
// control and the file name, the picture fitted into the rest; the wheel or
// +/- zooms, dragging pans, Escape or the back control closes.
class ChatBildVollbild : public QWidget
{
    Q_OBJECT
public:
    static constexpr double minZoom = 1.0;
    static constexpr double maxZoom = 8.0;

    ChatBildVollbild(QImage bild, const QString& titel, QWidget* parent = nullptr);

    double zoom() const { return m_zoom; }
    QPointF verschiebung() const { return m_versatz; }
    QToolButton* zurueck() const { return m_zurueck; }
    void zoomen(double faktor, QPointF um);
    void schliessen();

signals:
    void geschlossen();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QRectF bildFlaeche() const;
    QRectF grundRechteck() const;
    void begrenzen();

    QImage m_bild;
    QWidget* m_leiste;
    QToolButton* m_zurueck;
    QLabel* m_titel;
    double m_zoom = 1.0;
    QPointF m_versatz;
    std::optional<QPointF> m_griff;
};

} // namespace norvana
