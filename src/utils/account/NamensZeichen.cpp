#include "utils/account/NamensZeichen.h"

namespace norvana {

namespace {

const QString& klasse()
{
    static const QString k = QStringLiteral("\\p{L}\\p{M}'\u2019.\\-\\s");
    return k;
}

} // namespace

const QRegularExpression& namensMuster()
{
    static const QRegularExpression m(
        QStringLiteral("^(?:[%1]|(?<=[\\p{L}\\p{M}])[\\x{200C}\\x{200D}](?=\\p{L}))+$").arg(klasse()),
        QRegularExpression::UseUnicodePropertiesOption);
    return m;
}

QString nurNamensZeichen(const QString& text)
{
    static const QRegularExpression andere(QStringLiteral("[^%1\\x{200C}\\x{200D}]").arg(klasse()),
                                           QRegularExpression::UseUnicodePropertiesOption);
    QString t = text;
    t.remove(andere);
    return t;
}

QString initiale(const QString& wort)
{
    // Code points: a letter outside the first plane is a surrogate pair.
    const QList<uint> zeichen = wort.toUcs4();
    for (qsizetype i = 0; i < zeichen.size(); ++i) {
        if (!QChar::isLetterOrNumber(zeichen.at(i)))
            continue;
        QList<uint> aus{zeichen.at(i)};
        // A name with thousands of combining marks still gives one short initial.
        for (qsizetype j = i + 1; j < zeichen.size() && aus.size() < 3; ++j) {
            if (!QChar::isMark(zeichen.at(j)))
                break;
            aus << zeichen.at(j);
        }
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(aus.constData()), aus.size());
    }
    return {};
}

ZeichenFilter::ZeichenFilter(Art art, int laenge, QObject* parent) : QValidator(parent), m_art(art), m_laenge(laenge) {}

QString ZeichenFilter::gefiltert(const QString& text) const
{
    QString t;
    if (m_art == Art::name) {
        t = nurNamensZeichen(text);
    } else {
        for (QChar c : text)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                t.append(c);
    }
    if (m_laenge >= 0 && t.size() > m_laenge)
        t.truncate(m_laenge);
    return t;
}

QValidator::State ZeichenFilter::validate(QString& text, int& pos) const
{
    // The cursor keeps its place among what is left before it.
    const QString vorher = gefiltert(text.left(pos));
    const QString neu = gefiltert(text);
    pos = qMin(int(vorher.size()), int(neu.size()));
    text = neu;
    return Acceptable;
}

} // namespace norvana
