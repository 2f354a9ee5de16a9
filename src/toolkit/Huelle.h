#pragma once

#include <QWidget>

class QGridLayout;

namespace norvana {

// An app-wide wrapper around one child: the child fills it, and overlays the
// wrapper adds stack above the child in the same place.
class Huelle : public QWidget
{
    Q_OBJECT
public:
    explicit Huelle(QWidget* parent = nullptr);
    void setKind(QWidget* kind);
    QWidget* kind() const { return m_kind; }

protected:
    // Adds a widget drawn above the child (aligned as given).
    void ueberlagern(QWidget* w, Qt::Alignment ausrichtung = {});

private:
    QGridLayout* m_layout;
    QWidget* m_kind = nullptr;
};

} // namespace norvana
