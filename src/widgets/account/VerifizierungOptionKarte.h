#pragma once

#include "widgets/Tastflaeche.h"

class QLabel;

namespace norvana {

class Icon;

// One choice of the verification's stages 2, 3 and 5: a rounded box with a radio
// mark, filled for the chosen entry. The chosen card has a 2-unit border and shows
// mark, icon and title in the accent of its stage; an unchosen one a 1-unit border
// and its mark in the disabled colour.
class VerifizierungOptionKarte : public Tastflaeche
{
    Q_OBJECT
public:
    enum class Stil {
        mitgliedsart, // mark and title, the description below the title; no icon
        finanz,       // mark, icon and title in one row
        beginn,       // mark, then icon and title with the description below
    };

    VerifizierungOptionKarte(Stil stil, const QString& wert, const QString& icon, const QString& titel,
                             const QString& beschreibung = {}, QWidget* parent = nullptr);

    QString wert() const { return m_wert; }
    bool gewaehlt() const { return m_gewaehlt; }
    void setGewaehlt(bool ja);
    // On a read-only stage a tap does nothing.
    void setEditierbar(bool ja);
    QString titel() const;
    QString beschreibung() const;

private:
    void farbenSetzen();

    Stil m_stil;
    QString m_wert;
    bool m_gewaehlt = false;
    Icon* m_marke;
    Icon* m_icon = nullptr;
    QLabel* m_titel;
    QLabel* m_text = nullptr;
};

} // namespace norvana
