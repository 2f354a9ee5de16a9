#include "utils/FehlerText.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace norvana {

namespace {

// The patterns are written for ECMAScript semantics. PCRE2 (without Unicode
// properties) agrees on \w and \d, but its \s is ASCII-only; ECMAScript's
// white space is spelled out where a pattern needs it.
const QRegularExpression& muster(int i)
{
    static const QString kWeiss =
        QStringLiteral(R"(\t\n\x{0B}\f\r \x{A0}\x{1680}\x{2000}-\x{200A}\x{2028}\x{2029}\x{202F}\x{205F}\x{3000}\x{FEFF})");
    static const QRegularExpression alle[] = {
        // e-mail
        QRegularExpression(QStringLiteral(R"([\w.+-]+@[\w-]+(?:\.[\w-]+)+)")),
        // address with a query
        QRegularExpression(QStringLiteral(R"(([a-zA-Z][a-zA-Z0-9+.-]*://[^)") + kWeiss + QStringLiteral(R"(?#"'<>]+)\?[^)")
                           + kWeiss + QStringLiteral(R"("'<>]*)")),
        // quoted path
        QRegularExpression(QStringLiteral(R"((['"])(/(?:data|storage|sdcard|mnt|tmp|home|var|cache|proc)/[^'"\n]*)\1)")),
        // path
        QRegularExpression(
            QStringLiteral(R"((?<![\w.-])/(?:data|storage|sdcard|mnt|tmp|home|var|cache|proc)/[^"'<>:,;)\]\n]*)")),
        // quoted Windows path
        QRegularExpression(QStringLiteral(R"((['"])([A-Za-z]:\\[^'"\n]*)\1)")),
        // Windows path
        QRegularExpression(QStringLiteral(R"((?<!\w)[A-Za-z]:\\[^"'<>:,;)\]\n]*)")),
        // phone-like number
        QRegularExpression(QStringLiteral(R"((?<![\w.])\+?\d(?:[ \d]{6,}\d)(?![\w.]))")),
    };
    return alle[i];
}

enum { kEmail, kAbfrage, kPfadInZeichen, kPfad, kWindowsInZeichen, kWindows, kNummer };

// What a pattern cannot match without. Most error texts hold none of it, and a pattern that
// cannot match is then neither compiled nor run (compiling all of them costs the first error
// line of a start more than the rest of its logging).
bool kannPassen(int i, const QString& s)
{
    switch (i) {
    case kEmail:
        return s.contains(QLatin1Char('@'));
    case kAbfrage:
        return s.contains(QLatin1String("://")) && s.contains(QLatin1Char('?'));
    case kPfadInZeichen:
    case kPfad: {
        static const QLatin1String ordner[] = {
            QLatin1String("/data/"), QLatin1String("/storage/"), QLatin1String("/sdcard/"),
            QLatin1String("/mnt/"),  QLatin1String("/tmp/"),     QLatin1String("/home/"),
            QLatin1String("/var/"),  QLatin1String("/cache/"),   QLatin1String("/proc/"),
        };
        return std::any_of(std::begin(ordner), std::end(ordner), [&s](QLatin1String o) { return s.contains(o); });
    }
    case kWindowsInZeichen:
    case kWindows:
        return s.contains(QLatin1String(":\\"));
    default:
        return true;
    }
}

// Every match of pattern i replaced by what ersatz makes of it.
QString ersetzen(const QString& text, int i, const std::function<QString(const QRegularExpressionMatch&)>& ersatz)
{
    if (!kannPassen(i, text))
        return text;
    QString aus;
    qsizetype pos = 0;
    auto it = muster(i).globalMatch(text);
    if (!it.hasNext())
        return text;
    while (it.hasNext()) {
        const auto m = it.next();
        aus += QStringView(text).mid(pos, m.capturedStart() - pos);
        aus += ersatz(m);
        pos = m.capturedEnd();
    }
    aus += QStringView(text).mid(pos);
    return aus;
}

QString ohneEndLeerraum(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    s.truncate(n);
    return s;
}

// ".pdf" for ".../Brief.pdf", "" for a folder.
QString endung(const QString& pfad)
{
    static const QRegularExpression re(QStringLiteral(R"(\.[A-Za-z0-9]{1,5}\z)"));
    const qsizetype schnitt = std::max(pfad.lastIndexOf(QLatin1Char('/')), pfad.lastIndexOf(QLatin1Char('\\')));
    const QString name = pfad.mid(schnitt + 1);
    const auto m = re.match(name);
    return m.hasMatch() ? m.captured(0) : QString();
}

QString inZeichen(const QRegularExpressionMatch& m)
{
    return m.captured(1) + QStringLiteral("<Datei>") + endung(m.captured(2)) + m.captured(1);
}

QString frei(const QRegularExpressionMatch& m)
{
    return QStringLiteral("<Datei>") + endung(ohneEndLeerraum(m.captured(0)));
}

// PCRE2 refuses to match anything in a text with half a surrogate pair; such
// a text would pass unscrubbed.
QString gueltig(const QString& text)
{
    if (text.isValidUtf16())
        return text;
    QString s = text;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            s[i] = QChar::ReplacementCharacter;
    }
    return s;
}

} // namespace

QString fehlerSaeubern(const QString& text, int maximum, bool nummern)
{
    QString s = ersetzen(gueltig(text), kEmail, [](const auto&) { return QStringLiteral("<E-Mail>"); });
    s = ersetzen(s, kAbfrage, [](const auto& m) { return m.captured(1) + QStringLiteral("?…"); });
    s = ersetzen(s, kPfadInZeichen, inZeichen);
    s = ersetzen(s, kPfad, frei);
    s = ersetzen(s, kWindowsInZeichen, inZeichen);
    s = ersetzen(s, kWindows, frei);
    if (nummern)
        s = ersetzen(s, kNummer, [](const auto&) { return QStringLiteral("<Nummer>"); });
    if (maximum >= 0 && s.size() > maximum) {
        qsizetype n = maximum;
        // Never keep half of a surrogate pair: the text must stay valid UTF-16.
        if (n > 0 && s.at(n - 1).isHighSurrogate())
            --n;
        s = s.left(n) + QStringLiteral(" …");
    }
    return s;
}

QString protokollDatei(const QString& pfad)
{
    if (pfad.isEmpty())
        return QStringLiteral("-");
    const qsizetype pos = std::max(pfad.lastIndexOf(QLatin1Char('/')), pfad.lastIndexOf(QLatin1Char('\\')));
    return pfad.mid(pos + 1);
}

} // namespace norvana
