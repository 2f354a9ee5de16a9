#include "widgets/welcome/SprachFlagge.h"
#include "l10n/AppLanguage.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

// The flags live in a static library: their resource must be pulled in by hand.
static void flaggenRessource()
{
    Q_INIT_RESOURCE(flags);
}

namespace norvana {

SprachFlagge::SprachFlagge(const QString& code, int durchmesser, QWidget* parent)
    : QWidget(parent), m_code(code), m_durchmesser(durchmesser), m_bild(new QSvgRenderer(this))
{
    static const bool geladen = (flaggenRessource(), true);
    Q_UNUSED(geladen)
    setFixedSize(durchmesser, durchmesser);
    if (const AppLanguage* s = appLanguage(code)) {
        m_bild->load(QStringLiteral(":/") + s->flagAsset());
        setAccessibleName(s->nativeName);
    }
}

bool SprachFlagge::geladen() const
{
    return m_bild->isValid();
}

void SprachFlagge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF kreis = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath pfad;
    pfad.addEllipse(kreis);
    p.save();
    p.setClipPath(pfad);
    if (m_bild->isValid()) {
        // Cover: the shorter side of the picture fills the circle.
        const QSizeF bild = m_bild->viewBoxF().size();
        const double faktor = std::max(kreis.width() / bild.width(), kreis.height() / bild.height());
        const QSizeF gross = bild * faktor;
        const QRectF ziel(kreis.center().x() - gross.width() / 2, kreis.center().y() - gross.height() / 2,
                          gross.width(), gross.height());
        m_bild->render(&p, ziel);
    } else {
        p.fillPath(pfad, QColor(0, 0, 0, 30));
    }
    p.restore();
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kreis);
}

} // namespace norvana
