#pragma once

#include "utils/signatur/Unterschrift.h"

#include <QWidget>

namespace norvana {

// The signature pad: a white field on which the member draws with the mouse,
// a pen or a finger; it records the points and paints them with the pen.
class UnterschriftFeld : public QWidget
{
    Q_OBJECT
public:
    explicit UnterschriftFeld(QWidget* parent = nullptr);

    const UnterschriftZeichnung& zeichnung() const { return m_zeichnung; }
    bool leer() const { return m_zeichnung.leer(); }
    std::optional<QString> svg() const { return m_zeichnung.svg(); }
    void leeren();
    // Without its own white box and border: a frame around it draws them.
    void setOhneRahmen(bool ja);

    QSize sizeHint() const override { return {320, 180}; }

signals:
    // After every recorded point and after clearing.
    void geaendert();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void melden(qsizetype vorher);

    UnterschriftZeichnung m_zeichnung;
    bool m_ohneRahmen = false;
};

} // namespace norvana
