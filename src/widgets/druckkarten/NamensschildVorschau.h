#pragma once

#include "utils/druckkarten/NamensschildFunktion.h"
#include "utils/druckkarten/NamensschildSaison.h"

#include <QWidget>

namespace norvana {

// Today's badge as it will print, 360 px wide (4 px per mm); scaled down to
// the width it gets, never enlarged.
class NamensschildVorschau : public QWidget
{
    Q_OBJECT
public:
    explicit NamensschildVorschau(QWidget* parent = nullptr);

    void setzen(const NamensschildDaten& daten, bool rollstuhl, bool gehoerlos, NsSaison saison);
    bool rollstuhl() const { return m_rollstuhl; }
    bool gehoerlos() const { return m_gehoerlos; }
    NsSaison saison() const { return m_saison; }

    // The badge's own height at 360 px.
    double schildHoehe() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void malen(QPainter& p) const;
    NamensschildDaten m_daten;
    bool m_rollstuhl = false;
    bool m_gehoerlos = false;
    NsSaison m_saison = NsSaison::winter;
};

} // namespace norvana
