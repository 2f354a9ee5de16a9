#pragma once

#include <QAbstractButton>

namespace norvana {

// A button of the photo editor's dark look: a white icon with an optional
// label below it, or a label alone; white at 38 % when disabled, a light
// ring when selected.
class DunklerKnopf : public QAbstractButton
{
    Q_OBJECT
public:
    explicit DunklerKnopf(const QString& icon, const QString& text = {}, QWidget* parent = nullptr);

    void setIconName(const QString& icon);
    QString iconName() const { return m_icon; }
    void setIconGroesse(int px);
    // A picture above the label instead of the icon (filter previews).
    void setBild(const QImage& bild);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icon;
    int m_iconGroesse = 22;
    QImage m_bild;
};

} // namespace norvana
