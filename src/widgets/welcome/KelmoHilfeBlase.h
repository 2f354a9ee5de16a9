#pragma once

#include <QWidget>

class QLabel;

namespace norvana {

class Sprechblase;
class Tastflaeche;

// The guide persona on the help pages: a figure in a translucent white circle
// and, beside it, a speech bubble with a bold first line, a message and the
// persona's sign-off.
class KelmoHilfeBlase : public QWidget
{
    Q_OBJECT
public:
    // figur goes into a circle of kreis pixels.
    KelmoHilfeBlase(QWidget* figur, int kreis, QWidget* parent = nullptr);

    void setTexte(const QString& erste, const QString& nachricht);
    QWidget* kreis() const;
    Sprechblase* blase() const { return m_blase; }
    QLabel* ersteZeile() const { return m_erste; }
    QLabel* nachricht() const { return m_nachricht; }
    // The figure slides in from the start side while fading in; the bubble follows.
    void eintreten();

private:
    Tastflaeche* m_kreis;
    Sprechblase* m_blase;
    QLabel* m_erste;
    QLabel* m_nachricht;
};

} // namespace norvana
