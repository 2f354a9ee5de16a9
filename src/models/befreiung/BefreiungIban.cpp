#include "models/befreiung/BefreiungIban.h"

#include "models/aufgaben/AufgabeWerte.h"

#include <QHash>
#include <QRegularExpression>

namespace norvana {

namespace {

const QHash<QString, int>& ibanLaengen()
{
    static const QHash<QString, int> tabelle{
        {QStringLiteral("AD"), 24}, {QStringLiteral("AE"), 23}, {QStringLiteral("AL"), 28}, {QStringLiteral("AT"), 20},
        {QStringLiteral("AZ"), 28}, {QStringLiteral("BA"), 20}, {QStringLiteral("BE"), 16}, {QStringLiteral("BG"), 22},
        {QStringLiteral("BH"), 22}, {QStringLiteral("BR"), 29}, {QStringLiteral("BY"), 28}, {QStringLiteral("CH"), 21},
        {QStringLiteral("CR"), 22}, {QStringLiteral("CY"), 28}, {QStringLiteral("CZ"), 24}, {QStringLiteral("DE"), 22},
        {QStringLiteral("DK"), 18}, {QStringLiteral("DO"), 28}, {QStringLiteral("EE"), 20}, {QStringLiteral("EG"), 29},
        {QStringLiteral("ES"), 24}, {QStringLiteral("FI"), 18}, {QStringLiteral("FO"), 18}, {QStringLiteral("FR"), 27},
        {QStringLiteral("GB"), 22}, {QStringLiteral("GE"), 22}, {QStringLiteral("GI"), 23}, {QStringLiteral("GL"), 18},
        {QStringLiteral("GR"), 27}, {QStringLiteral("GT"), 28}, {QStringLiteral("HR"), 21}, {QStringLiteral("HU"), 28},
        {QStringLiteral("IE"), 22}, {QStringLiteral("IL"), 23}, {QStringLiteral("IQ"), 23}, {QStringLiteral("IS"), 26},
        {QStringLiteral("IT"), 27}, {QStringLiteral("JO"), 30}, {QStringLiteral("KW"), 30}, {QStringLiteral("KZ"), 20},
        {QStringLiteral("LB"), 28}, {QStringLiteral("LC"), 32}, {QStringLiteral("LI"), 21}, {QStringLiteral("LT"), 20},
        {QStringLiteral("LU"), 20}, {QStringLiteral("LV"), 21}, {QStringLiteral("LY"), 25}, {QStringLiteral("MC"), 27},
        {QStringLiteral("MD"), 24}, {QStringLiteral("ME"), 22}, {QStringLiteral("MK"), 19}, {QStringLiteral("MR"), 27},
        {QStringLiteral("MT"), 31}, {QStringLiteral("MU"), 30}, {QStringLiteral("NL"), 18}, {QStringLiteral("NO"), 15},
        {QStringLiteral("PK"), 24}, {QStringLiteral("PL"), 28}, {QStringLiteral("PS"), 29}, {QStringLiteral("PT"), 25},
        {QStringLiteral("QA"), 29}, {QStringLiteral("RO"), 24}, {QStringLiteral("RS"), 22}, {QStringLiteral("SA"), 24},
        {QStringLiteral("SC"), 31}, {QStringLiteral("SE"), 24}, {QStringLiteral("SI"), 19}, {QStringLiteral("SK"), 24},
        {QStringLiteral("SM"), 27}, {QStringLiteral("ST"), 25}, {QStringLiteral("SV"), 28}, {QStringLiteral("TL"), 23},
        {QStringLiteral("TN"), 24}, {QStringLiteral("TR"), 26}, {QStringLiteral("UA"), 29}, {QStringLiteral("VA"), 22},
        {QStringLiteral("VG"), 24}, {QStringLiteral("XK"), 20}};
    return tabelle;
}

bool ibanPasst(const QString& text, const QRegularExpression& muster)
{
    return muster.match(text).hasMatch();
}

} // namespace

QString BefreiungIban::normal(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace() && c != QLatin1Char('-') && c != QLatin1Char('.'))
            s += c;
    return s.toUpper();
}

std::optional<int> BefreiungIban::laenge(const QString& text)
{
    const QString s = normal(text);
    if (s.size() < 2)
        return std::nullopt;
    const auto it = ibanLaengen().constFind(s.left(2));
    if (it == ibanLaengen().constEnd())
        return std::nullopt;
    return *it;
}

bool BefreiungIban::ausland(const QString& text)
{
    const QString s = normal(text);
    return s.size() >= 2 && s.left(2) != QLatin1String("DE");
}

IbanStand BefreiungIban::pruefen(const QString& text)
{
    static const QRegularExpression land(QStringLiteral("^[A-Z]{0,2}$"));
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]{1,2}$"));
    static const QRegularExpression zeichen(QStringLiteral("^[A-Z0-9]*$"));
    const QString s = normal(text);
    const qsizetype n = s.size();
    if (n == 0)
        return IbanStand::leer;
    if (!ibanPasst(s.left(2), land))
        return IbanStand::falsch;
    if (n > 2 && !ibanPasst(s.mid(2, 2), ziffern))
        return IbanStand::falsch;
    if (!ibanPasst(s, zeichen))
        return IbanStand::falsch;
    if (n < 2)
        return IbanStand::unvollstaendig;
    if (const std::optional<int> l = laenge(s)) {
        if (n < *l)
            return IbanStand::unvollstaendig;
        if (n > *l)
            return IbanStand::falsch;
    } else {
        if (n < 15)
            return IbanStand::unvollstaendig;
        if (n > 34)
            return IbanStand::falsch;
    }
    return pruefziffer(s) ? IbanStand::richtig : IbanStand::falsch;
}

bool BefreiungIban::pruefziffer(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]+$"));
    const QString s = normal(text);
    if (s.size() <= 4 || !ibanPasst(s, form))
        return false;
    const QString gedreht = s.mid(4) + s.left(4);
    int r = 0;
    for (const QChar c : gedreht) {
        const int code = c.unicode();
        if (code < 'A')
            r = (r * 10 + (code - '0')) % 97;
        else
            r = (r * 100 + (code - 55)) % 97;
    }
    return r == 1;
}

QString BefreiungIban::gruppen(const QString& text)
{
    const QString s = normal(text);
    QString g;
    g.reserve(s.size() + s.size() / 4);
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            g += QLatin1Char(' ');
        g += s.at(i);
    }
    return g;
}

std::optional<BefreiungIbanAuskunft> BefreiungIbanAuskunft::ausAntwort(const Json& antwort)
{
    if (!antwort.is_object() || json::wahrheit(antwort, "success") == false)
        return std::nullopt;
    const Json* gueltig = json::feld(antwort, "gueltig");
    if (!gueltig || gueltig->is_null())
        return std::nullopt;
    BefreiungIbanAuskunft a;
    a.gueltig = _wahr(*gueltig);
    a.bankName = _text(antwort, "bank_name");
    a.bic = _text(antwort, "bic");
    a.hinweis = _text(antwort, "hinweis");
    return a;
}

bool BefreiungIbanAuskunft::bankNameNoetig() const
{
    return gueltig && (!bankName || bankName->trimmed().isEmpty());
}

} // namespace norvana
