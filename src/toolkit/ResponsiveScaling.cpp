#include "toolkit/ResponsiveScaling.h"
#include "toolkit/Responsive.h"
#include "toolkit/Thema.h"

namespace norvana {

ResponsiveScaling::ResponsiveScaling(QWidget* kind, QWidget* parent) : Huelle(parent)
{
    setObjectName(QStringLiteral("ResponsiveScaling"));
    setKind(kind);
}

void ResponsiveScaling::messen()
{
    MediaDaten m;
    m.groesse = window()->size();
    m.textFaktor = Responsive::systemTextFaktor();
    m_scaler = Responsive::textScaler(m);
    Thema::instanz().setzeTextFaktor(m_scaler.faktor());
}

void ResponsiveScaling::resizeEvent(QResizeEvent* e)
{
    Huelle::resizeEvent(e);
    messen();
}

void ResponsiveScaling::showEvent(QShowEvent* e)
{
    Huelle::showEvent(e);
    messen();
}

} // namespace norvana
