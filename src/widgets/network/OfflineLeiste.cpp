#include "widgets/network/OfflineLeiste.h"
#include "toolkit/Fokusring.h"
#include "l10n/AppLocalizations.h"
#include "services/network/OfflineWaechter.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "widgets/network/OfflineSchirm.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

namespace norvana {

namespace {
constexpr int kRand = 16;
constexpr int kSymbol = 18;
constexpr int kAbstand = 12;
} // namespace

OfflineLeiste::OfflineLeiste(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("offline-leiste"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Raised above the content: its shadow falls on the app below.
    auto* schatten = new QGraphicsDropShadowEffect(this);
    schatten->setBlurRadius(10);
    schatten->setOffset(0, 2);
    schatten->setColor(QColor(0, 0, 0, 0x50));
    setGraphicsEffect(schatten);
}

QSize OfflineLeiste::sizeHint() const
{
    return {320, hoehe};
}

void OfflineLeiste::aktualisieren(const OfflineWaechter& waechter, const AppLocalizations& texte)
{
    m_wieder = waechter.zustand() == OfflineZustand::wiederVerbunden;
    if (m_wieder)
        setText(texte.offlineWieder());
    else if (waechter.versuchtGerade() || waechter.sekunden() < 1)
        setText(texte.offlineLeisteVerbinde());
    else
        setText(texte.offlineLeiste(waechter.sekunden()));
    // Only a button while there is a notice to go back to.
    setEnabled(!m_wieder);
    setCursor(m_wieder ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setAccessibleName(text());
    update();
}

QColor OfflineLeiste::hintergrund() const
{
    return m_wieder ? QColor::fromRgba(OfflineSchirm::gruen) : AppColorsX::scheme(this).inverseSurface;
}

QColor OfflineLeiste::vordergrund() const
{
    return m_wieder ? QColor(Qt::white) : AppColorsX::scheme(this).onInverseSurface;
}

void OfflineLeiste::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect leiste(0, 0, width(), hoehe);
    QColor grund = hintergrund();
    if (isDown())
        grund = grund.lighter(115);
    p.fillRect(leiste, grund);

    const QColor farbe = vordergrund();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int links = kRand;
    int rechts = width() - kRand;
    const int mitte = hoehe / 2;
    auto symbolRect = [&](int x) { return QRectF(x, mitte - kSymbol / 2.0, kSymbol, kSymbol); };
    const QString symbol = m_wieder ? QStringLiteral("wifi") : QStringLiteral("wifi_off");
    if (rtl) {
        MaterialIcons::malen(p, symbolRect(rechts - kSymbol), symbol, farbe, layoutDirection());
        rechts -= kSymbol + kAbstand;
    } else {
        MaterialIcons::malen(p, symbolRect(links), symbol, farbe, layoutDirection());
        links += kSymbol + kAbstand;
    }
    if (!m_wieder) {
        constexpr int pfeil = 22;
        const QRectF r(rtl ? links : rechts - pfeil, mitte - pfeil / 2.0, pfeil, pfeil);
        MaterialIcons::malen(p, r, QStringLiteral("expand_more"), farbe, layoutDirection());
        if (rtl)
            links += pfeil + kAbstand;
        else
            rechts -= pfeil + kAbstand;
    }

    p.setFont(Typo::schrift(TextStil::labelLarge()));
    p.setPen(farbe);
    const QRect textRect(links, 0, std::max(0, rechts - links), hoehe);
    const QString zeile = p.fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width());
    p.drawText(textRect, int(Qt::AlignVCenter) | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::TextSingleLine, zeile);

    Fokusring::malenWennSichtbar(p, QRectF(leiste), 0, this);
}

} // namespace norvana
