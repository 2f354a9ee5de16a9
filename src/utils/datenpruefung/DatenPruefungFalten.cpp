#include "utils/datenpruefung/DatenPruefungFalten.h"

#include <QHash>
#include <QStringList>

namespace norvana {

namespace {

const QHash<char32_t, QString>& faltTafel()
{
    static const QHash<char32_t, QString> tafel = [] {
        QHash<char32_t, QString> t;
        const auto eintragen = [&t](const QString& ziel, const QString& zeichen) {
            for (char32_t c : zeichen.toUcs4())
                t.insert(c, ziel);
        };
        eintragen(QStringLiteral("a"), QStringLiteral("àáâãäåāăą"));
        eintragen(QStringLiteral("ae"), QStringLiteral("æ"));
        eintragen(QStringLiteral("c"), QStringLiteral("çćč"));
        eintragen(QStringLiteral("d"), QStringLiteral("ďđ"));
        eintragen(QStringLiteral("e"), QStringLiteral("èéêëēėęě"));
        eintragen(QStringLiteral("g"), QStringLiteral("ğģ"));
        eintragen(QStringLiteral("i"), QStringLiteral("ìíîïīįı"));
        eintragen(QStringLiteral("k"), QStringLiteral("ķ"));
        eintragen(QStringLiteral("l"), QStringLiteral("ĺļľł"));
        eintragen(QStringLiteral("n"), QStringLiteral("ñńņň"));
        eintragen(QStringLiteral("o"), QStringLiteral("òóôõöøōő"));
        eintragen(QStringLiteral("oe"), QStringLiteral("œ"));
        eintragen(QStringLiteral("r"), QStringLiteral("ŕř"));
        eintragen(QStringLiteral("s"), QStringLiteral("śşșš"));
        eintragen(QStringLiteral("ss"), QStringLiteral("ß"));
        eintragen(QStringLiteral("t"), QStringLiteral("ţțť"));
        eintragen(QStringLiteral("u"), QStringLiteral("ùúûüūůűų"));
        eintragen(QStringLiteral("y"), QStringLiteral("ýÿ"));
        eintragen(QStringLiteral("z"), QStringLiteral("źżž"));
        eintragen(QStringLiteral("α"), QStringLiteral("ά"));
        eintragen(QStringLiteral("ε"), QStringLiteral("έ"));
        eintragen(QStringLiteral("η"), QStringLiteral("ή"));
        eintragen(QStringLiteral("ι"), QStringLiteral("ίϊΐ"));
        eintragen(QStringLiteral("ο"), QStringLiteral("ό"));
        eintragen(QStringLiteral("υ"), QStringLiteral("ύϋΰ"));
        eintragen(QStringLiteral("ω"), QStringLiteral("ώ"));
        eintragen(QStringLiteral("σ"), QStringLiteral("ς"));
        eintragen(QStringLiteral("е"), QStringLiteral("ё"));
        return t;
    }();
    return tafel;
}

bool istTrenner(QChar c)
{
    return c.isSpace() || c == u'-' || c == u'/' || c == u'(' || c == u')' || c == u',' || c == u'.';
}

} // namespace

QString datenPruefungFalten(QStringView text)
{
    const QString klein = text.toString().toLower();
    const auto& tafel = faltTafel();
    QString aus;
    aus.reserve(klein.size());
    for (char32_t c : klein.toUcs4()) {
        if (c >= 0x0300 && c <= 0x036F)
            continue;
        const auto it = tafel.constFind(c);
        if (it != tafel.constEnd())
            aus += *it;
        else
            aus += QString::fromUcs4(&c, 1);
    }
    return aus;
}

bool datenPruefungTextPasst(QStringView text, QStringView gefalteteSuche)
{
    const QString gefaltet = datenPruefungFalten(text);
    if (gefaltet.startsWith(gefalteteSuche))
        return true;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i <= gefaltet.size(); ++i) {
        if (i < gefaltet.size() && !istTrenner(gefaltet[i]))
            continue;
        if (i > anfang && QStringView(gefaltet).sliced(anfang, i - anfang).startsWith(gefalteteSuche))
            return true;
        anfang = i + 1;
    }
    return false;
}

bool hatRtlSchrift(QStringView text)
{
    for (char32_t c : text.toUcs4()) {
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
            return true;
    }
    return false;
}

} // namespace norvana
