#pragma once

#include <QAbstractButton>

namespace norvana {

class Animation;

// A Material switch (52 x 32): checkable, toggled by click, Space or Enter.
class Schalter : public QAbstractButton
{
    Q_OBJECT
public:
    explicit Schalter(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {52, 32}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
    // Track colour now (for tests).
    QColor spurFarbe() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void checkStateSet() override;
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool hitButton(const QPoint&) const override { return true; }

private:
    void gleiten();
    double m_lage = 0; // 0 off, 1 on
    Animation* m_animation = nullptr;
};

} // namespace norvana
