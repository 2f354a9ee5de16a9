#include "utils/druckkarten/NamensschildSaison.h"

namespace norvana {

namespace {

struct SaisonZeile
{
    const char* name;
    const char* wort;
    const char* schluessel;
    QRgb farbe;
};

// UTF-8.
constexpr SaisonZeile kSaisons[] = {
    {"fruehling", "Frühling", "namensschildFruehling", 0xFF2E6B34},
    {"sommer", "Sommer", "namensschildSommer", 0xFF0D5E99},
    {"herbst", "Herbst", "namensschildHerbst", 0xFF8C3A14},
    {"winter", "Winter", "namensschildWinter", 0xFF3B3470},
};

const SaisonZeile& zeile(NsSaison s)
{
    return kSaisons[static_cast<int>(s)];
}

} // namespace

QString nsSaisonName(NsSaison s)
{
    return QString::fromLatin1(zeile(s).name);
}

QString nsSaisonText(NsSaison s)
{
    return QStringLiteral("NsSaison.") + nsSaisonName(s);
}

QString nsSaisonWort(NsSaison s)
{
    return QString::fromUtf8(zeile(s).wort);
}

QString nsSaisonSchluessel(NsSaison s)
{
    return QString::fromLatin1(zeile(s).schluessel);
}

QColor nsSaisonFarbe(NsSaison s)
{
    return QColor::fromRgba(zeile(s).farbe);
}

NsSaison nsSaisonAm(const QDateTime& zeit)
{
    const int monat = zeit.date().month();
    if (monat >= 3 && monat <= 5)
        return NsSaison::fruehling;
    if (monat >= 6 && monat <= 8)
        return NsSaison::sommer;
    if (monat >= 9 && monat <= 11)
        return NsSaison::herbst;
    return NsSaison::winter;
}

NsWechsel nsWechsel(const QDateTime& zeit)
{
    NsWechsel w;
    w.jetzt = nsSaisonAm(zeit);
    switch (w.jetzt) {
    case NsSaison::fruehling:
        w.naechste = NsSaison::sommer;
        w.monat = 6;
        break;
    case NsSaison::sommer:
        w.naechste = NsSaison::herbst;
        w.monat = 9;
        break;
    case NsSaison::herbst:
        w.naechste = NsSaison::winter;
        w.monat = 12;
        break;
    case NsSaison::winter:
        w.naechste = NsSaison::fruehling;
        w.monat = 3;
        break;
    }
    const QDate tag = zeit.date();
    w.jahr = w.monat < tag.month() ? tag.year() + 1 : tag.year();
    return w;
}

} // namespace norvana
