#pragma once

#include <QWidget>

class QLabel;

namespace norvana {

// The association's name with its tagline, in white and three accent colours,
// for the dark title areas of the public screens. It has no background of its own
// and takes only the height it needs; the tagline's words wrap in a narrow window,
// the name stays on one line.
class NorvanaHeader : public QWidget
{
    Q_OBJECT
public:
    // Without the tagline only the name is shown.
    explicit NorvanaHeader(bool mitLeitspruch = true, QWidget* parent = nullptr);

    // Everything on one line each; at least as wide as the name.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void schriftenSetzen();

    QLabel* m_name;
    QList<QLabel*> m_worte;
    QList<QLabel*> m_punkte;
    QLabel* m_schluss = nullptr;
};

} // namespace norvana
