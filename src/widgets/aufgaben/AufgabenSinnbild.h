#pragma once

#include <QWidget>

class QLabel;

namespace norvana {

class Icon;

// The task icon of the action bar: pink while tasks wait, grey otherwise,
// with a red counter badge over its top right corner.
class AufgabenSinnbild : public QWidget
{
    Q_OBJECT
public:
    explicit AufgabenSinnbild(int anzahl, double groesse = 28, QWidget* parent = nullptr);

    int anzahl() const { return m_anzahl; }
    void setAnzahl(int anzahl);
    QColor iconFarbe() const;
    // "9+" above nine.
    static QString badgeText(int anzahl);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void anordnen();
    void faerben();

    int m_anzahl;
    double m_groesse;
    Icon* m_icon;
    QLabel* m_zahl;
};

} // namespace norvana
