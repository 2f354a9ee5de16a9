#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <cmath>

#include "utils/AppColorsX.h"
#include "widgets/Abzeichen.h"

namespace norvana::test {

// The relative luminance of a colour (sRGB).
inline double leuchtdichte(const QColor& c)
{
    auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
}

// The contrast ratio of two colours, 1 to 21.
inline double kontrast(const QColor& a, const QColor& b)
{
    const double la = leuchtdichte(a);
    const double lb = leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How a text stands in a picture: the commonest colour of bereich (what is behind the text)
// against the colour of bereich that stands out most from it (the glyphs' full colour). bereich
// is in the picture's logical pixels and should hold the text and its own ground only.
struct BildKontrast
{
    QColor grund;
    QColor schrift;
    double verhaeltnis = 1;
    QString beschreibung() const
    {
        return QStringLiteral("%1 on %2, %3:1").arg(schrift.name(), grund.name()).arg(verhaeltnis, 0, 'f', 2);
    }
};

inline BildKontrast bildKontrast(const QImage& bild, const QRect& bereich)
{
    const qreal dpr = bild.devicePixelRatio();
    const QRect r = QRect(int(bereich.left() * dpr), int(bereich.top() * dpr), int(bereich.width() * dpr),
                          int(bereich.height() * dpr))
                        .intersected(bild.rect());
    QHash<QRgb, int> zahl;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++zahl[bild.pixel(x, y) | 0xFF000000u];
    BildKontrast k;
    if (zahl.isEmpty())
        return k;
    QRgb hinten = zahl.constBegin().key();
    for (auto it = zahl.constBegin(); it != zahl.constEnd(); ++it)
        if (it.value() > zahl.value(hinten))
            hinten = it.key();
    k.grund = QColor(hinten);
    k.schrift = k.grund;
    for (auto it = zahl.constBegin(); it != zahl.constEnd(); ++it) {
        const double v = kontrast(QColor(it.key()), k.grund);
        if (v > k.verhaeltnis) {
            k.verhaeltnis = v;
            k.schrift = QColor(it.key());
        }
    }
    return k;
}

// The same for a widget w shown inside flaeche, inset by rand on every side.
inline BildKontrast bildKontrast(const QImage& bild, QWidget* flaeche, const QWidget* w, int rand = 0)
{
    return bildKontrast(bild, QRect(w->mapTo(flaeche, QPoint(0, 0)), w->size()).adjusted(rand, rand, -rand, -rand));
}

// The faintest a text of the theme in force may be: its hint colour on its cards.
inline double schwaechsterKontrast()
{
    const AppColors& f = AppColorsX::colors();
    return kontrast(f.textHint, f.surface) - 0.05;
}

// The texts (labels and badges) under flaeche whose colour stands more faintly
// on what is drawn behind them (the commonest colour of the text's area in a
// picture of flaeche) than the theme's hint text on its cards: "text (colour
// on colour, ratio)". Labels in rich text are skipped.
inline QStringList unlesbareTexte(QWidget* flaeche)
{
    const double mindestens = schwaechsterKontrast();
    QStringList schwach;
    const QImage bild = flaeche->grab().toImage();
    const qreal dpr = bild.devicePixelRatio();
    struct Text
    {
        QWidget* w;
        QString text;
        QColor farbe;
    };
    QList<Text> texte;
    for (QLabel* l : flaeche->findChildren<QLabel*>())
        if (l->textFormat() != Qt::RichText)
            texte.append({l, l->text(), l->palette().color(l->foregroundRole())});
    for (Abzeichen* a : flaeche->findChildren<Abzeichen*>())
        texte.append({a, a->text(), a->textFarbe()});
    for (const Text& t : texte) {
        QWidget* l = t.w;
        if (!l->isVisibleTo(flaeche) || t.text.trimmed().isEmpty() || l->width() <= 0 || l->height() <= 0)
            continue;
        const QRect r(l->mapTo(flaeche, QPoint(0, 0)), l->size());
        QHash<QRgb, int> zahl;
        for (int y = r.top(); y <= r.bottom(); y += 2)
            for (int x = r.left(); x <= r.right(); x += 2) {
                const QPoint p(int(x * dpr), int(y * dpr));
                if (bild.rect().contains(p))
                    ++zahl[bild.pixel(p)];
            }
        if (zahl.isEmpty())
            continue;
        QRgb hinten = zahl.constBegin().key();
        for (auto it = zahl.constBegin(); it != zahl.constEnd(); ++it)
            if (it.value() > zahl.value(hinten))
                hinten = it.key();
        const QColor vorn = t.farbe;
        const double k = kontrast(vorn, QColor(hinten));
        if (k < mindestens)
            schwach << QStringLiteral("%1 (%2 on %3, %4)")
                           .arg(t.text.left(40), vorn.name(), QColor(hinten).name())
                           .arg(k, 0, 'f', 1);
    }
    return schwach;
}

} // namespace norvana::test
