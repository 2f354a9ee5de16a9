#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <variant>

class QObject;

namespace norvana {

// One soft card shadow.
struct AufgabeSchatten
{
    QColor farbe;
    QPointF versatz;
    double unschaerfe = 0;
    double ausdehnung = 0;
};

// The colour set of every task screen, one for light and one for dark; a
// screen takes the set of the theme in force and never mixes the two.
struct AufgabeFarben
{
    QColor hintergrund;
    QColor karte;
    QColor text;
    QColor textLeise;
    QColor linie;
    QColor rosa;
    QColor rosaFlaeche;
    QColor rosaText;
    QColor gruen;
    QColor gruenFlaeche;
    QColor orange;
    QColor orangeFlaeche;
    QColor rot;
    QColor rotFlaeche;
    QColor blau;
    QColor lila;
    QColor lilaFlaeche;
    QColor grauFlaeche;
    QList<AufgabeSchatten> schatten;
    bool dunkel = false;

    static const AufgabeFarben& hell();
    static const AufgabeFarben& dunkelSatz();
    // The set of the theme's brightness; the context is only for symmetry with
    // the other colour sets and may be null.
    static const AufgabeFarben& von(const QObject* kontext = nullptr);
};

// A colour of a block: fixed, or a role of the task colour set that is read
// again whenever the theme changes.
class AufgabeTon
{
public:
    AufgabeTon() = default;
    AufgabeTon(const QColor& fest) : m_wert(fest) {}
    AufgabeTon(Qt::GlobalColor fest) : m_wert(QColor(fest)) {}
    AufgabeTon(QColor AufgabeFarben::*rolle) : m_wert(rolle) {}

    bool gesetzt() const { return !std::holds_alternative<std::monostate>(m_wert); }
    QColor farbe(const AufgabeFarben& f) const;
    QColor farbeOder(const AufgabeFarben& f, QColor AufgabeFarben::*ersatz) const
    {
        return gesetzt() ? farbe(f) : f.*ersatz;
    }

private:
    std::variant<std::monostate, QColor, QColor AufgabeFarben::*> m_wert;
};

} // namespace norvana
