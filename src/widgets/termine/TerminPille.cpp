#include "widgets/termine/TerminPille.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Typo.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace norvana {

namespace {

constexpr double pilleIcon = 14;
constexpr double pilleRandX = 10;
constexpr double pilleRandY = 5;
constexpr double pilleAbstand = 5;

struct PillenWahl
{
    QString text;
    QString icon;
    FarbRolle vorder;
    FarbRolle hinter;
};

PillenWahl pillenWahl(const std::optional<QString>& response)
{
    const AppLocalizations& t = AppLocalizations::get();
    const QString r = response.value_or(QString());
    if (r == QLatin1String("confirmed"))
        return {t.statusConfirmed(), QStringLiteral("check_circle"), &StartFarben::okText, &StartFarben::okFill};
    if (r == QLatin1String("declined"))
        return {t.statusDeclined(), QStringLiteral("cancel"), &StartFarben::danger, &StartFarben::neutralFill};
    if (r == QLatin1String("rescheduling"))
        return {t.statusRescheduling(), QStringLiteral("schedule"), &StartFarben::neutralText,
                &StartFarben::neutralFill};
    return {t.statusPending(), QStringLiteral("hourglass_empty"), &StartFarben::warnText, &StartFarben::warnFill};
}

} // namespace

TerminPille::TerminPille(QString text, QString icon, FarbRolle vorder, FarbRolle hinter, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)), m_icon(std::move(icon)), m_vorder(vorder), m_hinter(hinter)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAccessibleName(m_text);
}

QFont TerminPille::schrift() const
{
    return Typo::schrift({12, QFont::Bold});
}

QSize TerminPille::sizeHint() const
{
    const QFontMetricsF fm(schrift());
    const double hoehe = std::max(pilleIcon, fm.height()) + 2 * pilleRandY;
    const double breite = 2 * pilleRandX + pilleIcon + pilleAbstand + fm.horizontalAdvance(m_text);
    return QSizeF(breite, hoehe).toSize() + QSize(1, 0);
}

QSize TerminPille::minimumSizeHint() const
{
    const QSize s = sizeHint();
    return {int(2 * pilleRandX + pilleIcon + pilleAbstand + 16), s.height()};
}

void TerminPille::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) {
        updateGeometry();
        update();
    }
}

void TerminPille::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    QPainterPath pfad;
    pfad.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(pfad, m_hinter.farbe());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QColor vorn = m_vorder.farbe();
    const double iconX = rtl ? r.right() - pilleRandX - pilleIcon : r.left() + pilleRandX;
    MaterialIcons::malen(p, QRectF(iconX, r.center().y() - pilleIcon / 2, pilleIcon, pilleIcon), m_icon, vorn,
                         layoutDirection());
    const QFont f = schrift();
    p.setFont(f);
    p.setPen(vorn);
    const double textBreite = std::max(0.0, r.width() - 2 * pilleRandX - pilleIcon - pilleAbstand);
    const QString gekuerzt = QFontMetricsF(f).elidedText(m_text, Qt::ElideRight, textBreite);
    const double textX = rtl ? r.left() + pilleRandX : iconX + pilleIcon + pilleAbstand;
    p.drawText(QRectF(textX, r.top(), textBreite, r.height()),
               Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), gekuerzt);
}

TerminStatusPille::TerminStatusPille(const std::optional<QString>& response, QWidget* parent)
    : TerminPille(pillenWahl(response).text, pillenWahl(response).icon, pillenWahl(response).vorder,
                  pillenWahl(response).hinter, parent)
{
}

} // namespace norvana
