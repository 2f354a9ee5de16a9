#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace norvana {

class AnrufOverlay;
class Icon;
class IconKnopf;
class Rundknopf;
class Navigator;
enum class CallState;

// The floating call card's view: green, rounded, over a blurred picture of
// what lies beneath. Its texts are fixed German ones. Only its buttons and
// dragging react.
class AnrufKarte : public QWidget
{
    Q_OBJECT
public:
    AnrufKarte(AnrufOverlay& overlay, Navigator* navigator);

    QLabel* titel() const { return m_titel; }
    QLabel* hinweis() const { return m_hinweis; }
    IconKnopf* oeffnen() const { return m_oeffnen; }
    Rundknopf* auflegen() const { return m_auflegen; }
    // Size and position from the window and the overlay's place.
    void anordnen();
    void zustand(CallState state);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void showEvent(QShowEvent* e) override;

private:
    void hintergrundAuffrischen();
    void obenHalten();

    AnrufOverlay& m_overlay;
    QPointer<Navigator> m_navigator;
    QPointer<QObject> m_navigatorObjekt;
    Icon* m_symbol;
    QLabel* m_titel;
    QLabel* m_hinweis;
    IconKnopf* m_oeffnen;
    Rundknopf* m_auflegen;
    QPixmap m_hintergrund;
    QPoint m_griff;
};

} // namespace norvana
