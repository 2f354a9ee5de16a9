#include "utils/StartFarben.h"
#include "utils/AppColorsX.h"

#include <algorithm>

namespace norvana {

namespace {

QColor c(QRgb argb)
{
    return QColor::fromRgba(argb);
}

StartFarben hell()
{
    const QColor weiss = c(0xFFFFFFFF);
    StartFarben f;
    f.page = c(0xFFF3F5F9);
    f.card = weiss;
    f.cardBorder = c(0xFFE5E9F0);
    f.cardShadow = {{c(0x0D101828), QPointF(0, 2), 8, 0}};
    f.tile = weiss;
    f.tileBorder = c(0xFFE5E9F0);
    f.raisedShadow = {{c(0x0D101828), QPointF(0, 1), 2, 0}, {c(0x0F101828), QPointF(0, 6), 18, 0}};
    f.raised = weiss;
    f.muted = c(0xFFEDF0F5);
    f.text = c(0xFF121822);
    f.textMuted = c(0xFF4E5869);
    f.textFaint = c(0xFF626C7E);
    f.accentText = c(0xFF1D4F86);
    f.accentFill = c(0xFFE5EEFA);
    f.accent = c(0xFF2563A8);
    f.onAccent = weiss;
    f.line = c(0xFFC8D1DD);
    f.heading = c(0xFF1D4F86);
    f.warnText = c(0xFF9C4A05);
    f.warnFill = c(0xFFFFEFDD);
    f.warnBorder = c(0xFFFFD6AE);
    f.warnIcon = c(0xFFE8770F);
    f.warnFillSoft = c(0xFFFFF6EC);
    f.warnBorderSoft = c(0xFFFFE2C2);
    f.okText = c(0xFF1B6E37);
    f.okFill = c(0xFFE2F3E8);
    f.okBorder = c(0xFFC6E6D1);
    f.accentBorder = c(0xFFDCE8F8);
    f.titleStrong = c(0xFF123E6E);
    f.caption = c(0xFF4E5869);
    f.danger = c(0xFFC62828);
    f.selectedFill = c(0xFFE5EEFA);
    f.selectedBorder = c(0xFFD3E2F6);
    f.selectedText = c(0xFF1D4F86);
    f.neutralFill = c(0xFFEEF1F5);
    f.neutralBorder = c(0xFFE1E6EE);
    f.neutralText = c(0xFF3C4657);
    f.quietFill = weiss;
    f.quietBorder = c(0xFFDDE3EB);
    f.progress = c(0xFF2563A8);
    f.progressTrack = c(0xFFE3E7EE);
    f.wetter = WetterFarben::light();
    f.taskTile = c(0xFFF8E1EC);
    f.taskTileBorder = c(0xFFF0B5CD);
    return f;
}

StartFarben dunkel()
{
    const QColor white10 = c(0x1AFFFFFF);
    const QColor white12 = c(0x1FFFFFFF);
    StartFarben f;
    f.page = c(0xFF0B0E17);
    f.pageGlow = StartFarben::Glow{c(0x2E4D7CFF), c(0x004D7CFF), QPointF(-1.0, -0.7), 1.1};
    f.card = c(0xFF0F131D);
    f.cardBorder = c(0x14FFFFFF);
    f.tile = c(0x0BFFFFFF);
    f.tileBorder = c(0x14FFFFFF);
    f.raised = c(0xFF121726);
    f.muted = c(0x12FFFFFF);
    f.text = c(0xFFE9EDF5);
    f.textMuted = c(0xFFA6B0C2);
    f.textFaint = c(0xFF8C96A8);
    f.accentText = c(0xFF9DBBFF);
    f.accentFill = c(0x294D7CFF);
    f.accent = c(0xFF4D7CFF);
    f.onAccent = c(0xFF06101F);
    f.line = c(0x2EFFFFFF);
    f.heading = c(0xFFE9EDF5);
    f.warnText = c(0xFFFBBF24);
    f.warnFill = c(0x24FBBF24);
    f.warnBorder = c(0x4DFBBF24);
    f.warnIcon = c(0xFFFBBF24);
    f.warnFillSoft = c(0x1AFBBF24);
    f.warnBorderSoft = c(0x33FBBF24);
    f.okText = c(0xFF6EE7A0);
    f.okFill = c(0x2434D399);
    f.okBorder = c(0x4D34D399);
    f.accentBorder = c(0x3D4D7CFF);
    f.titleStrong = c(0xFFE9EDF5);
    f.caption = c(0xFFA6B0C2);
    f.danger = c(0xFFDC2626);
    f.selectedFill = c(0x294D7CFF);
    f.selectedBorder = c(0x474D7CFF);
    f.selectedText = c(0xFFBFD2FF);
    f.neutralFill = c(0x0FFFFFFF);
    f.neutralBorder = white10;
    f.neutralText = c(0xFFCBD5E1);
    f.quietFill = c(0x0FFFFFFF);
    f.quietBorder = white12;
    f.progress = c(0xFF4D7CFF);
    f.progressTrack = white12;
    f.wetter = WetterFarben::dark();
    f.taskTile = c(0xFF3A1A29);
    f.taskTileBorder = c(0xFF7A1240);
    return f;
}

} // namespace

QRadialGradient StartFarben::Glow::fuer(const QRectF& flaeche) const
{
    const QPointF mitte(flaeche.left() + (zentrum.x() + 1) / 2 * flaeche.width(),
                        flaeche.top() + (zentrum.y() + 1) / 2 * flaeche.height());
    QRadialGradient g(mitte, radius * std::min(flaeche.width(), flaeche.height()));
    g.setColorAt(0, innen);
    g.setColorAt(1, aussen);
    g.setSpread(QGradient::PadSpread);
    return g;
}

const StartFarben& StartFarben::light()
{
    static const StartFarben f = hell();
    return f;
}

const StartFarben& StartFarben::dark()
{
    static const StartFarben f = dunkel();
    return f;
}

const StartFarben& StartFarben::von(const QObject* kontext)
{
    return fuer(AppColorsX::isDark(kontext) ? Brightness::dark : Brightness::light);
}

} // namespace norvana
