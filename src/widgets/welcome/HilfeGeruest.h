#pragma once

#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace norvana {

class IconKnopf;

// The frame of the help pages for people with a problem: the hero gradient,
// a header row (white back arrow, centred title, a space as wide as the
// arrow) and a scrolling, centred column that begins with the association's
// header. The back arrow closes the route that holds the frame.
class HilfeGeruest : public QWidget
{
    Q_OBJECT
public:
    // schluessel names the controls: "<schluessel>-zurueck", "<schluessel>-titel".
    explicit HilfeGeruest(const QString& schluessel, QWidget* parent = nullptr);

    void setTitel(const QString& titel);
    QLabel* titel() const { return m_titel; }
    IconKnopf* zurueck() const { return m_zurueck; }
    QScrollArea* rollen() const { return m_rollen; }
    // The column under the association's header.
    QVBoxLayout* spalte() const { return m_spalte; }
    QWidget* spalteWidget() const { return m_spalteWidget; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void benennen();
    IconKnopf* m_zurueck;
    QLabel* m_titel;
    QScrollArea* m_rollen;
    QWidget* m_spalteWidget;
    QVBoxLayout* m_spalte;
};

} // namespace norvana
