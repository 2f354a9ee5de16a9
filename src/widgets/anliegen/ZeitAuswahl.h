#pragma once

#include <QComboBox>

namespace norvana {

// The question card's time field: a drop-down on the input colour, rounder
// than the form fields, in 14-point text, its border red while the time it
// holds is wrong. It keeps its look when hovered or focused.
class ZeitAuswahl final : public QComboBox
{
    Q_OBJECT
public:
    explicit ZeitAuswahl(QWidget* parent = nullptr);

    void setFehler(bool fehler);
    bool fehler() const { return m_fehler; }
    QColor randFarbe() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void eigenesSetzen();
    bool m_fehler = false;
};

} // namespace norvana
