#include "toolkit/Typo.h"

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
    f.setItalic(stil.kursiv);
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
    auto* l = new TextLabel(eltern);
    if (name)
        l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    anwenden(l, stil);
    return l;
}

} // namespace norvana
