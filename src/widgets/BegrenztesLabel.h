#pragma once

#include <QLabel>

namespace norvana {

// A wrapping plain-text label that grows to at most a number of lines, the
// last one shown ending in an ellipsis when the text runs on; the limit
// follows font changes (text scale).
class BegrenztesLabel : public QLabel
{
    Q_OBJECT
public:
    explicit BegrenztesLabel(const QString& text, int maxZeilen, QWidget* parent = nullptr);

    int maxZeilen() const { return m_maxZeilen; }
    // The lines drawn for text at that width.
    static QStringList zeilen(const QString& text, const QFont& schrift, int breite, int maxZeilen);

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void begrenzen();
    int m_maxZeilen;
};

} // namespace norvana
