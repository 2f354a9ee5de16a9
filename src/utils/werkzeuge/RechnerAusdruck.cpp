#include "utils/werkzeuge/RechnerAusdruck.h"

#include <charconv>
#include <cmath>
#include <string>

namespace norvana {

namespace {

struct RechenFehlerSignal
{
    RechnerFehler art;
    std::optional<QString> zeichen;
};

struct RechnerTeil
{
    double wert = 0;
    bool istProzent = false;
};

bool rechnerIstZiffer(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads a plain C-style decimal literal, independent of the system locale.
std::optional<double> rechnerLiesZahl(const QString& text)
{
    const std::string s = text.toStdString();
    double wert = 0;
    const char* anfang = s.data();
    const char* ende = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(anfang, ende, wert, std::chars_format::general);
    if (ptr != ende)
        return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: too large flows on as infinity, too small is zero.
        const auto e = s.find_first_of("eE");
        const bool grosserExponent = e != std::string::npos && e + 1 < s.size() && s[e + 1] != '-';
        return grosserExponent ? HUGE_VAL : 0.0;
    }
    if (ec != std::errc())
        return std::nullopt;
    return wert;
}

class RechnerParser
{
public:
    explicit RechnerParser(QString text) : m_text(std::move(text)) {}

    double ausdruck()
    {
        double links = term().wert;
        for (;;) {
            leer();
            if (ende())
                return links;
            const QChar c = m_text.at(m_pos);
            if (c != QLatin1Char('+') && c != QLatin1Char('-'))
                return links;
            ++m_pos;
            const RechnerTeil t = term();
            const double summand = t.istProzent ? links * t.wert : t.wert;
            links = c == QLatin1Char('+') ? links + summand : links - summand;
        }
    }

    void erwarteEnde()
    {
        leer();
        if (ende())
            return;
        const QChar c = m_text.at(m_pos);
        if (c == QLatin1Char(')'))
            throw RechenFehlerSignal{RechnerFehler::klammerOhneAnfang, std::nullopt};
        throw RechenFehlerSignal{RechnerFehler::unerwartetesZeichen, QString(c)};
    }

private:
    bool ende() const { return m_pos >= m_text.size(); }

    void leer()
    {
        while (!ende() && m_text.at(m_pos) == QLatin1Char(' '))
            ++m_pos;
    }

    RechnerTeil term()
    {
        RechnerTeil teil = faktor();
        for (;;) {
            leer();
            if (ende())
                return teil;
            const QChar c = m_text.at(m_pos);
            if (c != QChar(0x00D7) && c != QChar(0x00F7))
                return teil;
            ++m_pos;
            const RechnerTeil rechts = faktor();
            if (c == QChar(0x00D7)) {
                teil.wert *= rechts.wert;
            } else {
                if (rechts.wert == 0.0)
                    throw RechenFehlerSignal{RechnerFehler::divisionDurchNull, std::nullopt};
                teil.wert /= rechts.wert;
            }
            teil.istProzent = false;
        }
    }

    RechnerTeil faktor()
    {
        bool negativ = false;
        for (;;) {
            leer();
            if (ende())
                break;
            const QChar c = m_text.at(m_pos);
            if (c == QLatin1Char('-'))
                negativ = !negativ;
            else if (c != QLatin1Char('+'))
                break;
            ++m_pos;
        }
        RechnerTeil teil{primaer(), false};
        for (;;) {
            leer();
            if (ende() || m_text.at(m_pos) != QLatin1Char('%'))
                break;
            ++m_pos;
            teil.wert /= 100;
            teil.istProzent = true;
        }
        if (negativ)
            teil.wert = -teil.wert;
        return teil;
    }

    double primaer()
    {
        leer();
        if (ende())
            throw RechenFehlerSignal{RechnerFehler::unvollstaendig, std::nullopt};
        if (m_text.at(m_pos) == QLatin1Char('(')) {
            if (m_tiefe >= rechnerKlammerTiefeMax)
                throw RechenFehlerSignal{RechnerFehler::zuTief, std::nullopt};
            ++m_pos;
            ++m_tiefe;
            const double wert = ausdruck();
            --m_tiefe;
            leer();
            if (ende() || m_text.at(m_pos) != QLatin1Char(')'))
                throw RechenFehlerSignal{RechnerFehler::klammerNichtGeschlossen, std::nullopt};
            ++m_pos;
            return wert;
        }
        return zahl();
    }

    double zahl()
    {
        const qsizetype start = m_pos;
        bool trenner = false;
        while (!ende()) {
            const QChar c = m_text.at(m_pos);
            if (rechnerIstZiffer(c)) {
                ++m_pos;
            } else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && !trenner) {
                trenner = true;
                ++m_pos;
            } else {
                break;
            }
        }
        if (m_pos == start)
            throw RechenFehlerSignal{RechnerFehler::unerwartetesZeichen, QString(m_text.at(m_pos))};
        if (!ende() && (m_text.at(m_pos) == QLatin1Char('E') || m_text.at(m_pos) == QLatin1Char('e'))) {
            qsizetype p = m_pos + 1;
            if (p < m_text.size() && (m_text.at(p) == QLatin1Char('+') || m_text.at(p) == QLatin1Char('-')))
                ++p;
            const qsizetype ziffernAb = p;
            while (p < m_text.size() && rechnerIstZiffer(m_text.at(p)))
                ++p;
            if (p > ziffernAb)
                m_pos = p;
        }
        QString roh = m_text.mid(start, m_pos - start);
        roh.replace(QLatin1Char(','), QLatin1Char('.'));
        QString lesbar = roh;
        if (lesbar.endsWith(QLatin1Char('.')))
            lesbar += QLatin1Char('0');
        else
            for (const QLatin1String punktE : {QLatin1String(".E"), QLatin1String(".e")})
                if (const qsizetype ep = lesbar.indexOf(punktE); ep >= 0)
                    lesbar.replace(ep, 2, QStringLiteral(".0E"));
        const std::optional<double> wert = rechnerLiesZahl(lesbar);
        if (!wert)
            throw RechenFehlerSignal{RechnerFehler::keineZahl, roh};
        return *wert;
    }

    QString m_text;
    qsizetype m_pos = 0;
    int m_tiefe = 0;
};

// Twelve significant digits in exponent form: mantissa digits and the decimal exponent.
struct RechnerZwoelf
{
    QString ziffern; // exactly twelve digits
    int exponent = 0;
};

RechnerZwoelf rechnerZwoelfStellen(double betrag)
{
    // 'e' with eleven decimals is correctly rounded and always in the C locale.
    const QString e = QString::number(betrag, 'e', 11);
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    RechnerZwoelf z;
    z.ziffern = e.left(ePos);
    z.ziffern.remove(QLatin1Char('.'));
    z.exponent = e.mid(ePos + 1).toInt();
    return z;
}

// Drops trailing zeros after the point, then a trailing point.
QString rechnerNullenWeg(QString s)
{
    if (!s.contains(QLatin1Char('.')))
        return s;
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

QString rechnerTausender(const QString& ziffern)
{
    QString aus;
    aus.reserve(ziffern.size() + ziffern.size() / 3);
    for (qsizetype i = 0; i < ziffern.size(); ++i) {
        if (i > 0 && (ziffern.size() - i) % 3 == 0)
            aus += QLatin1Char('.');
        aus += ziffern.at(i);
    }
    return aus;
}

} // namespace

QString rechnerZeichenNormalisieren(const QString& text)
{
    QString aus = text;
    for (QChar& c : aus) {
        switch (c.unicode()) {
        case '*':
        case 'x':
        case 'X':
        case 0x00B7:
            c = QChar(0x00D7);
            break;
        case '/':
        case ':':
            c = QChar(0x00F7);
            break;
        case 0x2212:
            c = QLatin1Char('-');
            break;
        default:
            break;
        }
    }
    return aus;
}

RechnerErgebnis rechnerAuswerten(const QString& ausdruck)
{
    const QString text = rechnerZeichenNormalisieren(ausdruck).trimmed();
    if (text.isEmpty())
        return RechnerErgebnis{0.0, std::nullopt, std::nullopt};
    try {
        RechnerParser parser(text);
        const double wert = parser.ausdruck();
        parser.erwarteEnde();
        if (!std::isfinite(wert))
            return RechnerErgebnis{std::nullopt, RechnerFehler::zuGross, std::nullopt};
        return RechnerErgebnis{rechnerRunden(wert), std::nullopt, std::nullopt};
    } catch (const RechenFehlerSignal& f) {
        return RechnerErgebnis{std::nullopt, f.art, f.zeichen};
    }
}

double rechnerRunden(double wert)
{
    if (!std::isfinite(wert) || wert == 0.0)
        return wert;
    const std::string s = QString::number(wert, 'e', 11).toStdString();
    double aus = wert;
    std::from_chars(s.data(), s.data() + s.size(), aus);
    return aus;
}

QString rechnerZahlFormat(double wert)
{
    if (std::isnan(wert))
        return QStringLiteral("NaN");
    if (std::isinf(wert))
        return wert > 0 ? QStringLiteral("\u221E") : QStringLiteral("-\u221E");
    if (wert == 0.0)
        return QStringLiteral("0");
    const QString vorzeichen = wert < 0 ? QStringLiteral("-") : QString();
    const RechnerZwoelf z = rechnerZwoelfStellen(std::fabs(wert));
    if (z.exponent >= 12 || z.exponent <= -7) {
        QString mantisse = z.ziffern.left(1) + QLatin1Char('.') + z.ziffern.mid(1);
        mantisse = rechnerNullenWeg(mantisse);
        mantisse.replace(QLatin1Char('.'), QLatin1Char(','));
        const QString exp =
            (z.exponent < 0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(std::abs(z.exponent));
        return vorzeichen + mantisse + QLatin1Char('E') + exp;
    }
    QString plain;
    if (z.exponent >= 0) {
        plain = z.ziffern.left(z.exponent + 1);
        if (z.exponent + 1 < z.ziffern.size())
            plain += QLatin1Char('.') + z.ziffern.mid(z.exponent + 1);
    } else {
        plain = QStringLiteral("0.") + QString(-z.exponent - 1, QLatin1Char('0')) + z.ziffern;
    }
    plain = rechnerNullenWeg(plain);
    const qsizetype punkt = plain.indexOf(QLatin1Char('.'));
    QString aus = rechnerTausender(punkt < 0 ? plain : plain.left(punkt));
    if (punkt >= 0)
        aus += QLatin1Char(',') + plain.mid(punkt + 1);
    return vorzeichen + aus;
}

QString rechnerZahlRoh(double wert)
{
    if (!std::isfinite(wert))
        return QStringLiteral("0");
    return rechnerZahlFormat(wert).remove(QLatin1Char('.'));
}

QString rechnerAusdruckFormat(const QString& ausdruck)
{
    QString aus;
    aus.reserve(ausdruck.size() + ausdruck.size() / 3);
    qsizetype i = 0;
    while (i < ausdruck.size()) {
        if (!rechnerIstZiffer(ausdruck.at(i))) {
            aus += ausdruck.at(i++);
            continue;
        }
        qsizetype j = i;
        while (j < ausdruck.size() && rechnerIstZiffer(ausdruck.at(j)))
            ++j;
        const QString lauf = ausdruck.mid(i, j - i);
        const bool nachkomma =
            i > 0 && (ausdruck.at(i - 1) == QLatin1Char(',') || ausdruck.at(i - 1) == QLatin1Char('.'));
        aus += nachkomma ? lauf : rechnerTausender(lauf);
        i = j;
    }
    return aus;
}

} // namespace norvana
