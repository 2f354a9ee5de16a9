#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace norvana {

// The body of a question dialog: scrollable content with an inner margin of
// 20, as tall as its content for the given width.
class NachfrageRahmen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBreite = 460;
    explicit NachfrageRahmen(QWidget* parent = nullptr);

    QVBoxLayout* inhalt() const { return m_spalte; }
    // After parts were shown or hidden: the dialog takes its new height.
    void hoeheNeu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QScrollArea* m_rolle;
    QWidget* m_inhalt;
    QVBoxLayout* m_spalte;
};

} // namespace norvana
