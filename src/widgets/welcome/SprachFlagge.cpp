#include "widgets/welcome/SprachFlagge.h"
#include "l10n/AppLanguage.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QThreadPool>

// The flags live in a static library: their resource must be pulled in by hand.
static void flaggenRessource()
{
    Q_INIT_RESOURCE(flags);
}

namespace norvana {

namespace {

// One picture per language for the whole process: every flag of a code draws from it. Read on
// whichever thread asks first; a picture is only drawn on the application's thread.
QSvgRenderer* flaggenBild(const QString& code)
{
    static const bool geladen = (flaggenRessource(), true);
    Q_UNUSED(geladen)
    static QMutex sperre;
    static QHash<QString, QSvgRenderer*> bilder;
    const QMutexLocker gesperrt(&sperre);
    auto it = bilder.constFind(code);
    if (it != bilder.cend())
        return *it;
    auto* bild = new QSvgRenderer;
    if (const AppLanguage* s = appLanguage(code))
        bild->load(QStringLiteral(":/") + s->flagAsset());
    if (const QCoreApplication* app = QCoreApplication::instance(); app && bild->thread() != app->thread())
        bild->moveToThread(app->thread());
    bilder.insert(code, bild);
    return bild;
}

void flaggeMalen(QPainter& p, const QRectF& box, QSvgRenderer* bild)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF kreis = box.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath pfad;
    pfad.addEllipse(kreis);
    p.save();
    p.setClipPath(pfad, Qt::IntersectClip);
    if (bild->isValid()) {
        // Cover: the shorter side of the picture fills the circle.
        const QSizeF groesse = bild->viewBoxF().size();
        const double faktor = std::max(kreis.width() / groesse.width(), kreis.height() / groesse.height());
        const QSizeF gross = groesse * faktor;
        const QRectF ziel(kreis.center().x() - gross.width() / 2, kreis.center().y() - gross.height() / 2,
                          gross.width(), gross.height());
        bild->render(&p, ziel);
    } else {
        p.fillPath(pfad, QColor(0, 0, 0, 30));
    }
    p.restore();
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kreis);
    p.restore();
}

} // namespace

SprachFlagge::SprachFlagge(const QString& code, int durchmesser, QWidget* parent)
    : QWidget(parent), m_code(code), m_durchmesser(durchmesser), m_bild(flaggenBild(code))
{
    setFixedSize(durchmesser, durchmesser);
    if (const AppLanguage* s = appLanguage(code))
        setAccessibleName(s->nativeName);
}

bool SprachFlagge::geladen() const
{
    return m_bild->isValid();
}

void SprachFlagge::malen(QPainter& p, const QRectF& box, const QString& code)
{
    flaggeMalen(p, box, flaggenBild(code));
}

void SprachFlagge::vorbereiten(const QStringList& codes)
{
    // Reading the ten flags of the first screen was a fortieth of the main thread's work to the
    // first start's first frame; a pool thread reads them while that thread lays the screen out.
    QThreadPool::globalInstance()->start([codes] {
        for (const QString& code : codes)
            flaggenBild(code);
    });
}

void SprachFlagge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    flaggeMalen(p, QRectF(rect()), m_bild);
}

} // namespace norvana
