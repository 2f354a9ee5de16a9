#pragma once

#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>

namespace norvana {

// A surface painted with a gradient of theme colours (read at paint time, so
// it follows theme switches): the hero gradient behind the public screens,
// the short one behind dialogs and sheets.
class VerlaufsFlaeche : public QWidget
{
    Q_OBJECT
public:
    using Farben = std::function<QList<QColor>()>;

    explicit VerlaufsFlaeche(Farben farben = heldenVerlauf(), QWidget* parent = nullptr);

    // The three colours of AppColors::heroGradient, top to bottom.
    static Farben heldenVerlauf();
    static Farben heldenVerlaufKurz();

    void setFarben(Farben farben);
    // Rounded corners; nurOben keeps the lower corners square (sheets).
    void setRadius(double radius, bool nurOben = false);
    // From the top left to the bottom right instead of top to bottom.
    void setDiagonal(bool ja);
    // Paints only the upper part, as tall as hoehe() says (the rest stays clear).
    void setMalHoehe(std::function<int()> hoehe);

    QList<QColor> farben() const { return m_farben ? m_farben() : QList<QColor>{}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Farben m_farben;
    std::function<int()> m_hoehe;
    double m_radius = 0;
    bool m_nurOben = false;
    bool m_diagonal = false;
};

} // namespace norvana
