#include "utils/termine/WetterFarben.h"

#include <algorithm>

namespace norvana {

namespace {
QColor rgb(QRgb argb)
{
    return QColor::fromRgba(argb);
}
WarnFarben w(QRgb grund, QRgb rand, QRgb schrift, QRgb akzent)
{
    return {rgb(grund), rgb(rand), rgb(schrift), rgb(akzent)};
}
} // namespace

const WarnFarben& WetterFarben::stufe(int level) const
{
    return stufen[std::size_t(std::clamp(level, 1, 4) - 1)];
}

const WetterFarben& WetterFarben::light()
{
    static const WetterFarben f{rgb(0xFFE08A00), rgb(0xFF6B7689), rgb(0xFF2563A8), rgb(0xFF7F899B), rgb(0xFF4F5F86),
                                rgb(0xFF1F7FBF), rgb(0xFF6D28D9),
                                {w(0xFFFFF5CC, 0xFFF1D36A, 0xFF4D3A00, 0xFFA87400),
                                 w(0xFFFFE8D1, 0xFFF6B26B, 0xFF5C2C00, 0xFFC25A00),
                                 w(0xFFFDE2E0, 0xFFF2A19A, 0xFF6B1010, 0xFFC62828),
                                 w(0xFFF1E4F7, 0xFFC9A3DD, 0xFF4A1766, 0xFF7B1FA2)}};
    return f;
}

const WetterFarben& WetterFarben::dark()
{
    static const WetterFarben f{rgb(0xFFFBBF24), rgb(0xFFA6B0C2), rgb(0xFF8FB2FF), rgb(0xFF9AA4B6), rgb(0xFFC7D5FF),
                                rgb(0xFF7DD3FC), rgb(0xFFC4B5FD),
                                {w(0x21FACC15, 0x59FACC15, 0xFFFDE68A, 0xFFFACC15),
                                 w(0x24FB923C, 0x5CFB923C, 0xFFFED7AA, 0xFFFB923C),
                                 w(0x26F87171, 0x5CF87171, 0xFFFECACA, 0xFFF87171),
                                 w(0x26C084FC, 0x5CC084FC, 0xFFE9D5FF, 0xFFC084FC)}};
    return f;
}

} // namespace norvana
