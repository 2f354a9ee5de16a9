#pragma once

#include "utils/druckkarten/NamensschildSaison.h"
#include "utils/druckkarten/VisitenkarteDaten.h"

#include <QWidget>

namespace norvana {

class Fortschrittsring;

// One side of the business card on screen, as wide as it is given and at
// least 55/85 of that high. The front follows the printed card scaled from
// its 85 mm; the back is set in fixed sizes. A tap reports itself.
class VisitenkarteSeite : public QWidget
{
    Q_OBJECT
public:
    VisitenkarteSeite(bool rueckseite, QWidget* parent = nullptr);

    void setzen(const VisitenkarteDaten& daten, NsSaison saison, const QString& sprache, bool laden);
    bool rueckseite() const { return m_rueckseite; }
    bool laedt() const { return m_laden; }
    NsSaison saison() const { return m_saison; }
    // The card-language flag's plate, null for German or while loading.
    QWidget* sprachPlatte() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;

signals:
    void angetippt();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Paints the side, or only measures it; the height used.
    // With marken, the accessible marks are moved over what it paints.
    double malen(QPainter* p, double breite, bool marken = false) const;
    void markenSetzen();

    bool m_rueckseite;
    VisitenkarteDaten m_daten;
    NsSaison m_saison = NsSaison::winter;
    QString m_sprache = QStringLiteral("de");
    bool m_laden = true;
    Fortschrittsring* m_ring = nullptr;
    QWidget* m_platte = nullptr;
    QWidget* m_code = nullptr;
    QWidget* m_zeichen = nullptr;
    QList<QWidget*> m_flaggen;
    QWidget* m_rollstuhl = nullptr;
    QWidget* m_gehoerlos = nullptr;
};

} // namespace norvana
