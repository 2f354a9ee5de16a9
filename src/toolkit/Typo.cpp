#include "toolkit/Typo.h"
#include "l10n/AppLocalizations.h"

#include <QLabel>
#include "toolkit/TextLabel.h"
#include "toolkit/Thema.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>
#include <cmath>

namespace norvana {

namespace {
const char* const kEigenschaft = "norvanaTextStil";

QLabel* neueZeile(QWidget* eltern, const ZeilenArt& art)
{
    auto* l = new TextLabel(eltern);
    if (!art.name.isEmpty())
        l->setObjectName(art.name);
    l->setTextFormat(art.format);
    l->setWordWrap(art.umbruch);
    if (art.ausrichtung)
        l->setAlignment(art.ausrichtung);
    if (art.durchlassen)
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!art.text.isEmpty())
        l->setText(art.text);
    return l;
}

void setzen(QWidget* w, const TextStil& stil)
{
    w->setFont(Typo::schrift(stil));
    if (stil.farbe.gesetzt()) {
        QPalette p = w->palette();
        const QColor c = stil.farbe.farbe();
        p.setColor(QPalette::WindowText, c);
        p.setColor(QPalette::Text, c);
        p.setColor(QPalette::ButtonText, c);
        w->setPalette(p);
    }
}
} // namespace

QFont Typo::schrift(const TextStil& stil)
{
    QFont f = QApplication::font();
    if (stil.festbreite) {
        f.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
        f.setStyleHint(QFont::Monospace);
    }
    f.setPixelSize(std::max(1, int(std::lround(stil.groesse * Thema::instanz().textFaktor()))));
    f.setWeight(stil.gewicht);
    // Arabic is not set in italics, and the oblique faces a fallback would take
    // (DejaVu Sans Oblique) have no Arabic letters: they would draw boxes.
    const AppLocalizations* texte = AppLocalizations::of();
    f.setItalic(stil.kursiv && !(texte && texte->layoutDirection() == Qt::RightToLeft));
    f.setUnderline(stil.unterstrichen);
    f.setStrikeOut(stil.durchgestrichen);
    if (stil.zeichenabstand != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, stil.zeichenabstand * Thema::instanz().textFaktor());
    return f;
}

void Typo::anwenden(QWidget* w, const TextStil& stil)
{
    w->setProperty(kEigenschaft, QVariant::fromValue(stil));
    setzen(w, stil);
}

void Typo::alleErneuern()
{
    const auto alle = QApplication::allWidgets();
    for (QWidget* w : alle) {
        const QVariant v = w->property(kEigenschaft);
        if (v.isValid())
            setzen(w, v.value<TextStil>());
    }
}

QLabel* Typo::textZeile(QWidget* eltern, const TextStil& stil, const char* name)
{
    return textZeile(eltern, stil, ZeilenArt{.name = QLatin1String(name)});
}

QLabel* Typo::textZeile(QWidget* eltern, const TextStil& stil, const ZeilenArt& art)
{
    QLabel* l = neueZeile(eltern, art);
    anwenden(l, stil);
    return l;
}

QLabel* Typo::festeZeile(QWidget* eltern, const FesteSchrift& schrift, const ZeilenArt& art)
{
    QLabel* l = neueZeile(eltern, art);
    if (schrift.schrift) {
        l->setFont(*schrift.schrift);
    } else if (schrift.pixel > 0 || schrift.punkte > 0 || schrift.gewicht) {
        // The font the label has from its parent, with what is given changed.
        QFont f = l->font();
        if (schrift.pixel > 0)
            f.setPixelSize(schrift.pixel);
        else if (schrift.punkte > 0)
            f.setPointSizeF(schrift.punkte);
        if (schrift.gewicht)
            f.setWeight(*schrift.gewicht);
        l->setFont(f);
    }
    if (schrift.farbe.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, schrift.farbe);
        l->setPalette(p);
    }
    return l;
}

} // namespace norvana
