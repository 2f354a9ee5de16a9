#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace norvana {

class Animation;
class AppLocalizations;
class Icon;
class Knopf;
class OfflineTakt;
class OfflineWaechter;

// The full-window offline notice: opaque, takes every click, and says what
// happens next (countdown, try now, hide). Reconnected it turns green for a
// moment with "Verbindung wiederhergestellt".
class OfflineSchirm : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb gruen = 0xFF2E7D32;
    static constexpr int farbWechselMs = 200;
    static constexpr int maxBreite = 420;

    explicit OfflineSchirm(QWidget* parent = nullptr);

    void aktualisieren(const OfflineWaechter& waechter, const AppLocalizations& texte);
    // The background now (between the surface and green while it changes).
    QColor hintergrund() const;

signals:
    // "Ausblenden": the notice gives way to the bar.
    void ausblendenGewuenscht();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void farbenAnwenden();

    QScrollArea* m_rolle;
    QWidget* m_spalte;
    QWidget* m_kreis;
    Icon* m_symbol;
    QLabel* m_titel;
    QLabel* m_text;
    OfflineTakt* m_takt;
    Knopf* m_jetzt;
    Knopf* m_ausblenden;
    // 0: surface, 1: green.
    double m_gruen = 0;
    bool m_wieder = false;
    QPointer<Animation> m_wechsel;
};

} // namespace norvana
