#include "toolkit/ResponsiveScaling.h"
#include "services/platform/Plattform.h"
#include "services/platform/Textgroesse.h"
#include "toolkit/Responsive.h"
#include "toolkit/Thema.h"

namespace norvana {

ResponsiveScaling::ResponsiveScaling(QWidget* kind, QWidget* parent) : Huelle(parent)
{
    setObjectName(QStringLiteral("ResponsiveScaling"));
    setKind(kind);
    // The member's own text size: taken when known, followed when changed.
    Textgroesse& text = Plattform::hole<Textgroesse>();
    if (text.bekannt())
        Responsive::setSystemTextFaktor(text.faktor());
    connect(&text, &Textgroesse::geaendert, this, [this](double faktor) {
        Responsive::setSystemTextFaktor(faktor);
        messen();
    });
    text.beobachten();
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
