#include "widgets/termine/TreffpunktUhr.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Typo.h"
#include "utils/StartFarben.h"
#include "services/termine/TerminTeile.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace norvana {

double TreffpunktRingMaler::begrenzt(double anteil)
{
    return std::clamp(anteil, 0.02, 1.0);
}

int TreffpunktRingMaler::spannWinkel() const
{
    return -int(std::lround(begrenzt(anteil) * 360.0 * 16.0));
}

void TreffpunktRingMaler::malen(QPainter& p, const QSizeF& flaeche) const
{
    const double w = 0.09 * flaeche.width();
    const double seite = std::min(flaeche.width(), flaeche.height());
    const QRectF kreis(w / 2, w / 2, seite - w, seite - w);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(spur, w));
    p.drawEllipse(kreis);
    p.setPen(QPen(bogen, w, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(kreis, startWinkel(), spannWinkel());
    p.restore();
}

bool TreffpunktRingMaler::neuMalen(const TreffpunktRingMaler& alt) const
{
    return anteil != alt.anteil || bogen != alt.bogen || spur != alt.spur;
}

TreffpunktUhr::TreffpunktUhr(const Termin& termin, const QDateTime& jetzt, double groesse, QWidget* parent)
    : QWidget(parent), m_nummer(termin.treffpunktNummer()), m_groesse(groesse)
{
    setObjectName(QStringLiteral("treffpunkt-uhr"));
    if (const std::optional<QDateTime> treffen = termin.treffenUm()) {
        const qint64 m = minutenBis(jetzt, *treffen);
        if (m >= 0 && m <= 60)
            m_minuten = m;
    }
    setFixedSize(sizeHint());
    if (m_minuten)
        setAccessibleName(QString::number(*m_minuten) + QLatin1Char(' ')
                          + AppLocalizations::get(this).treffpunktRingEinheit());
}

QSize TreffpunktUhr::sizeHint() const
{
    const int s = int(std::ceil(m_groesse));
    return {s, s};
}

QString TreffpunktUhr::icon() const
{
    if (m_minuten)
        return {};
    switch (m_nummer.value_or(0)) {
    case 1:
        return QStringLiteral("place");
    case 2:
        return QStringLiteral("home");
    case 3:
        return QStringLiteral("train");
    case 4:
        return QStringLiteral("directions_bus");
    case 5:
        return QStringLiteral("storefront");
    default:
        return QStringLiteral("help_outline");
    }
}

TreffpunktRingMaler TreffpunktUhr::ring() const
{
    const StartFarben& f = StartFarben::von(this);
    const double anteil = m_minuten ? 1.0 - double(*m_minuten) / 60.0 : 0.0;
    return {anteil, f.okText, f.muted};
}

void TreffpunktUhr::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const StartFarben& f = StartFarben::von(this);
    const QSizeF flaeche(m_groesse, m_groesse);
    if (!m_minuten) {
        p.setPen(Qt::NoPen);
        p.setBrush(f.muted);
        p.drawEllipse(QRectF(QPointF(0, 0), flaeche));
        const double i = 0.45 * m_groesse;
        MaterialIcons::malen(p, QRectF((m_groesse - i) / 2, (m_groesse - i) / 2, i, i), icon(), f.okText,
                             layoutDirection());
        return;
    }
    ring().malen(p, flaeche);
    // The figure and its unit, one block centred in the ring.
    QFont zahl = Typo::schrift({0.3 * m_groesse, QFont::Black});
    zahl.setPixelSize(std::max(1, int(std::lround(0.3 * m_groesse))));
    QFont einheit = Typo::schrift({0.15 * m_groesse, QFont::Normal});
    einheit.setPixelSize(std::max(1, int(std::lround(0.15 * m_groesse))));
    const double zahlHoehe = 0.3 * m_groesse * 1.0;
    const double einheitHoehe = 0.15 * m_groesse * 1.1;
    const double oben = (m_groesse - zahlHoehe - einheitHoehe) / 2;
    p.setPen(f.okText);
    p.setFont(zahl);
    p.drawText(QRectF(0, oben, m_groesse, zahlHoehe), Qt::AlignCenter, QString::number(*m_minuten));
    p.setFont(einheit);
    const QString wort = AppLocalizations::get(this).treffpunktRingEinheit();
    p.drawText(QRectF(0, oben + zahlHoehe, m_groesse, einheitHoehe), Qt::AlignCenter,
               QFontMetricsF(einheit).elidedText(wort, Qt::ElideRight, 0.7 * m_groesse));
}

} // namespace norvana
