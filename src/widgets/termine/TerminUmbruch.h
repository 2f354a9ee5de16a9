#pragma once

#include <QLayout>
#include <QList>

namespace norvana {

// Lines of widgets that wrap when the width runs out (pills, reply buttons).
class TerminUmbruch final : public QLayout
{
public:
    TerminUmbruch(int abstand, int zeilenAbstand, QWidget* parent = nullptr);
    ~TerminUmbruch() override;

    void addItem(QLayoutItem* item) override { m_teile << item; }
    int count() const override { return int(m_teile.size()); }
    QLayoutItem* itemAt(int i) const override { return m_teile.value(i); }
    QLayoutItem* takeAt(int i) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    void setGeometry(const QRect& r) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;

private:
    int legen(const QRect& r, bool setzen) const;

    QList<QLayoutItem*> m_teile;
    int m_abstand;
    int m_zeilenAbstand;
};

} // namespace norvana
