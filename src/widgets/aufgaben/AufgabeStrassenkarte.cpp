// The task cards' street map: the painted streets, the pin and its tip (declared in
// AufgabeTeile.h with the other building blocks).
#include "widgets/aufgaben/AufgabeTeile.h"

#include "l10n/AppLocalizations.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "toolkit/Animation.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>

namespace norvana {

// ---- map ------------------------------------------------------------------------

namespace intern {

StrassenMaler::StrassenMaler(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

StrassenMaler::Farben StrassenMaler::fuer(bool dunkel)
{
    if (dunkel)
        return {QColor::fromRgba(0xFF1E232A), QColor::fromRgba(0xFF2C323B), QColor::fromRgba(0xFF1C2D24),
                QColor::fromRgba(0xFF1B2838)};
    return {QColor::fromRgba(0xFFEAEFF3), QColor(Qt::white), QColor::fromRgba(0xFFD8EEDD),
            QColor::fromRgba(0xFFD6E6F5)};
}

void StrassenMaler::setFarben(const Farben& f)
{
    if (f == m_farben && !m_bild.isNull())
        return;
    m_farben = f;
    bildMalen();
    update();
}

void StrassenMaler::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    bildMalen();
}

void StrassenMaler::bildMalen()
{
    if (width() <= 0 || height() <= 0)
        return;
    ++m_neu;
    const qreal dpr = devicePixelRatioF();
    m_bild = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    m_bild.setDevicePixelRatio(dpr);
    const double w = width();
    const double h = height();
    QPainter p(&m_bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, w, h), m_farben.boden);
    p.setPen(Qt::NoPen);
    p.setBrush(m_farben.park);
    p.drawRoundedRect(QRectF(0.06 * w, 0.10 * h, 0.24 * w, 0.36 * h), 14, 14);
    QPainterPath wasser(QPointF(0.62 * w, h));
    wasser.quadTo(QPointF(0.78 * w, 0.62 * h), QPointF(w, 0.7 * h));
    wasser.lineTo(w, h);
    wasser.closeSubpath();
    p.setBrush(m_farben.wasser);
    p.drawPath(wasser);
    QPen breit(m_farben.strassen, 10, Qt::SolidLine, Qt::RoundCap);
    p.setPen(breit);
    p.drawLine(QPointF(0.5 * w, -10), QPointF(0.5 * w, h + 10));
    p.drawLine(QPointF(-10, 0.62 * h), QPointF(w + 10, 0.62 * h));
    QPen schmal(m_farben.strassen, 6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(schmal);
    p.drawLine(QPointF(0.02 * w, 0.98 * h), QPointF(0.8 * w, 0.02 * h));
    p.drawLine(QPointF(0.78 * w, -10), QPointF(0.78 * w, 0.62 * h));
    p.drawLine(QPointF(-10, 0.24 * h), QPointF(0.5 * w, 0.24 * h));
}

void StrassenMaler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(QPointF(0, 0), m_bild);
}

Spitze::Spitze(QWidget* parent) : QWidget(parent)
{
    setFixedSize(14, 9);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Spitze::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(0xFFC2185B));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(14, 0), QPointF(7, 9)}));
}

} // namespace intern

namespace {

// The pin sits above the map; its own widget keeps the map's picture untouched.
class Nadel : public QWidget
{
public:
    Nadel(const QString& icon, QWidget* parent) : QWidget(parent), m_icon(icon)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(56 + 24, 56 + 24);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF kreis(12, 12, 56, 56);
        intern::schattenMalen(p, kreis, 28, {{QColor(0, 0, 0, 51), {0, 4}, 12, 0}});
        p.setBrush(QColor::fromRgba(0xFFC2185B));
        p.setPen(QPen(Qt::white, 3));
        p.drawEllipse(kreis.adjusted(1.5, 1.5, -1.5, -1.5));
        QRectF feld(0, 0, 28, 28);
        feld.moveCenter(kreis.center());
        MaterialIcons::malen(p, feld, m_icon, Qt::white, layoutDirection());
    }

private:
    QString m_icon;
};

} // namespace

AufgabeKartenFlaeche::AufgabeKartenFlaeche(const QString& icon, QWidget* parent)
    : AufgabeBlock(parent), m_maler(new intern::StrassenMaler(this)), m_spitze(new intern::Spitze(this)), m_icon(icon)
{
    setFixedHeight(150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_nadel = new Nadel(icon, this);
    m_spitze->raise();
    faerben();
}

void AufgabeKartenFlaeche::faerben()
{
    m_maler->setFarben(intern::StrassenMaler::fuer(farben().dunkel));
}

void AufgabeKartenFlaeche::resizeEvent(QResizeEvent* e)
{
    AufgabeBlock::resizeEvent(e);
    m_maler->setGeometry(rect());
    QPainterPath pfad;
    pfad.addRoundedRect(QRectF(rect()), 24, 24);
    m_maler->setMask(QRegion(pfad.toFillPolygon().toPolygon()));
    const QPointF mitte = QRectF(rect()).center();
    // The pin is centred; the tip touches it from below.
    m_nadel->move(int(std::lround(mitte.x() - 40)), int(std::lround(mitte.y() - 40)));
    m_spitze->move(int(std::lround(mitte.x() - 7)), int(std::lround(mitte.y() + 28)));
}

void AufgabeKartenFlaeche::paintEvent(QPaintEvent*) {}

} // namespace norvana
