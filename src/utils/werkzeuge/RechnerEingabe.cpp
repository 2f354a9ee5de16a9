#include "utils/werkzeuge/RechnerEingabe.h"

#include "utils/werkzeuge/RechnerAusdruck.h"

namespace norvana {

namespace {

const QChar eingabeMal(0x00D7);
const QChar eingabeGeteilt(0x00F7);

bool eingabeIstZiffer(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool eingabeIstOperator(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == eingabeMal || c == eingabeGeteilt;
}

RechnerStand eingabeMit(const QString& text, bool nachErgebnis = false)
{
    return RechnerStand{text, nachErgebnis};
}

bool eingabeEndetAufWert(const QString& t)
{
    if (t.isEmpty())
        return false;
    const QChar l = t.back();
    return eingabeIstZiffer(l) || l == QLatin1Char(')') || l == QLatin1Char('%');
}

bool eingabeLaufendeZahlHatKomma(const QString& t)
{
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
        if (t.at(i) == QLatin1Char(','))
            return true;
        if (!eingabeIstZiffer(t.at(i)))
            return false;
    }
    return false;
}

} // namespace

RechnerStand RechnerStand::mitErgebnis(double wert)
{
    return eingabeMit(rechnerZahlRoh(wert), true);
}

int RechnerStand::offeneKlammern() const
{
    return static_cast<int>(text.count(QLatin1Char('(')) - text.count(QLatin1Char(')')));
}

RechnerStand RechnerStand::ziffer(QChar d) const
{
    return nachErgebnis ? eingabeMit(QString(d)) : eingabeMit(text + d);
}

RechnerStand RechnerStand::komma() const
{
    if (nachErgebnis)
        return eingabeMit(QStringLiteral("0,"));
    if (eingabeLaufendeZahlHatKomma(text))
        return *this;
    const bool nachZiffer = !text.isEmpty() && eingabeIstZiffer(text.back());
    return eingabeMit(text + (nachZiffer ? QStringLiteral(",") : QStringLiteral("0,")));
}

RechnerStand RechnerStand::rechenzeichen(QChar o) const
{
    if (nachErgebnis)
        return eingabeMit(text + o);
    if (text.isEmpty())
        return o == QLatin1Char('-') ? eingabeMit(QStringLiteral("-")) : *this;
    const QChar l = text.back();
    if (eingabeIstOperator(l)) {
        if (o == QLatin1Char('-') && (l == eingabeMal || l == eingabeGeteilt))
            return eingabeMit(text + o);
        return eingabeMit(text.left(text.size() - 1) + o);
    }
    if (l == QLatin1Char('('))
        return o == QLatin1Char('-') ? eingabeMit(text + o) : *this;
    return eingabeMit(text + o);
}

RechnerStand RechnerStand::prozent() const
{
    return eingabeEndetAufWert(text) ? eingabeMit(text + QLatin1Char('%')) : *this;
}

RechnerStand RechnerStand::klammerAuf() const
{
    if (nachErgebnis)
        return eingabeMit(QStringLiteral("("));
    return eingabeMit(text
                      + (eingabeEndetAufWert(text) ? QString(eingabeMal) + QLatin1Char('(') : QStringLiteral("(")));
}

RechnerStand RechnerStand::klammerZu() const
{
    if (nachErgebnis)
        return *this;
    return eingabeEndetAufWert(text) && offeneKlammern() > 0 ? eingabeMit(text + QLatin1Char(')')) : *this;
}

RechnerStand RechnerStand::klammer() const
{
    if (nachErgebnis)
        return eingabeMit(QStringLiteral("("));
    if (eingabeEndetAufWert(text) && offeneKlammern() > 0)
        return klammerZu();
    return klammerAuf();
}

RechnerStand RechnerStand::vorzeichen() const
{
    if (text.isEmpty())
        return eingabeMit(QStringLiteral("-"));
    const QChar l = text.back();
    if (!eingabeIstZiffer(l) && l != QLatin1Char(','))
        return eingabeMit(text + QLatin1Char('-'), nachErgebnis);
    qsizetype anfang = text.size();
    while (anfang > 0 && (eingabeIstZiffer(text.at(anfang - 1)) || text.at(anfang - 1) == QLatin1Char(',')))
        --anfang;
    // A number in exponent form ("1,5E+21") is one number: its sign stands before the mantissa.
    qsizetype e = anfang - 1;
    if (e > 0 && (text.at(e) == QLatin1Char('+') || text.at(e) == QLatin1Char('-')))
        --e;
    if (e > 0 && text.at(e) == QLatin1Char('E')
        && (eingabeIstZiffer(text.at(e - 1)) || text.at(e - 1) == QLatin1Char(','))) {
        anfang = e;
        while (anfang > 0 && (eingabeIstZiffer(text.at(anfang - 1)) || text.at(anfang - 1) == QLatin1Char(',')))
            --anfang;
    }
    if (anfang > 0 && text.at(anfang - 1) == QLatin1Char('-')) {
        const qsizetype minus = anfang - 1;
        const bool istVorzeichen =
            minus == 0 || text.at(minus - 1) == QLatin1Char('(') || eingabeIstOperator(text.at(minus - 1));
        if (istVorzeichen)
            return eingabeMit(text.left(minus) + text.mid(anfang), nachErgebnis);
        return eingabeMit(text.left(anfang) + QLatin1Char('-') + text.mid(anfang), nachErgebnis);
    }
    return eingabeMit(text.left(anfang) + QLatin1Char('-') + text.mid(anfang), nachErgebnis);
}

RechnerStand RechnerStand::rueck() const
{
    if (text.size() <= 1)
        return RechnerStand{};
    return eingabeMit(text.left(text.size() - 1));
}

namespace {

RechnerStand schritt(const RechnerStand& stand, const QString& taste)
{
    if (taste.size() == 1 && eingabeIstZiffer(taste.front()))
        return stand.ziffer(taste.front());
    if (taste == QLatin1String(",") || taste == QLatin1String("."))
        return stand.komma();
    if (taste.size() == 1 && eingabeIstOperator(taste.front()))
        return stand.rechenzeichen(taste.front());
    if (taste == QLatin1String("%"))
        return stand.prozent();
    if (taste == QLatin1String("()"))
        return stand.klammer();
    if (taste == QLatin1String("("))
        return stand.klammerAuf();
    if (taste == QLatin1String(")"))
        return stand.klammerZu();
    if (taste == QString(QChar(0x00B1)))
        return stand.vorzeichen();
    if (taste == QString(QChar(0x232B)))
        return stand.rueck();
    if (taste == QLatin1String("AC"))
        return RechnerStand{};
    return stand;
}

// Shorter or equal stays possible at the cap: a result, a replaced operator, a deletion.
bool ueberDerLaenge(const RechnerStand& vorher, const RechnerStand& nachher)
{
    return nachher.text.size() > rechnerLaengeMax && nachher.text.size() > vorher.text.size();
}

} // namespace

RechnerStand rechnerTaste(const RechnerStand& stand, const QString& taste)
{
    RechnerStand neu = schritt(stand, taste);
    return ueberDerLaenge(stand, neu) ? stand : neu;
}

bool rechnerZuLang(const RechnerStand& stand, const QString& taste)
{
    return ueberDerLaenge(stand, schritt(stand, taste));
}

} // namespace norvana
