#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"

#include <QStyle>

namespace norvana {

namespace {
const char* artName(Knopf::Art a)
{
    switch (a) {
    case Knopf::Art::gefuellt:
        return "gefuellt";
    case Knopf::Art::tonal:
        return "tonal";
    case Knopf::Art::umrandet:
        return "umrandet";
    case Knopf::Art::text:
        return "text";
    }
    return "gefuellt";
}
const char* tonName(Knopf::Ton t)
{
    switch (t) {
    case Knopf::Ton::primaer:
        return "";
    case Knopf::Ton::erfolg:
        return "erfolg";
    case Knopf::Ton::fehler:
        return "fehler";
    case Knopf::Ton::warnung:
        return "warnung";
    case Knopf::Ton::info:
        return "info";
    }
    return "";
}
} // namespace

Knopf::Knopf(const QString& text, Art art, Ton ton, QWidget* parent)
    : QPushButton(text, parent), m_art(art), m_ton(ton)
{
    setCursor(Qt::PointingHandCursor);
    erneuern();
}

void Knopf::setArt(Art art)
{
    m_art = art;
    erneuern();
}

void Knopf::setTon(Ton ton)
{
    m_ton = ton;
    erneuern();
}

void Knopf::setIconName(const QString& name)
{
    m_icon = name;
    erneuern();
}

void Knopf::erneuern()
{
    setProperty("art", QString::fromLatin1(artName(m_art)));
    setProperty("ton", QString::fromLatin1(tonName(m_ton)));
    if (!m_icon.isEmpty()) {
        FarbRolle farbe;
        const bool primaer = m_ton == Ton::primaer;
        switch (m_art) {
        case Art::gefuellt:
            farbe = primaer ? FarbRolle(&FarbSchema::onPrimary) : FarbRolle(&AppColors::onSolid);
            break;
        case Art::tonal:
            farbe = primaer ? FarbRolle(&FarbSchema::onSecondaryContainer) : FarbRolle();
            break;
        case Art::umrandet:
        case Art::text:
            farbe = primaer ? FarbRolle(&FarbSchema::primary) : FarbRolle();
            break;
        }
        if (!farbe.gesetzt()) {
            switch (m_ton) {
            case Ton::erfolg:
                farbe = &AppColors::success;
                break;
            case Ton::fehler:
                farbe = &AppColors::error;
                break;
            case Ton::warnung:
                farbe = &AppColors::warning;
                break;
            default:
                farbe = &AppColors::info;
                break;
            }
        }
        setIcon(MaterialIcons::icon(m_icon, farbe));
        setIconSize(QSize(24, 18)); // 18 for the glyph, 6 to the text
    } else {
        setIcon(QIcon());
    }
    style()->unpolish(this);
    style()->polish(this);
    update();
}

} // namespace norvana
