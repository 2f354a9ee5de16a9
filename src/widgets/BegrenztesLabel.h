#pragma once

#include <QLabel>

namespace norvana {

// A wrapping plain-text label that grows to at most a number of lines; the
// limit follows font changes (text scale).
class BegrenztesLabel : public QLabel
{
    Q_OBJECT
public:
    explicit BegrenztesLabel(const QString& text, int maxZeilen, QWidget* parent = nullptr);

    int maxZeilen() const { return m_maxZeilen; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void begrenzen();
    int m_maxZeilen;
};

} // namespace norvana
