#include "utils/Textrichtung.h"

#include <QRegularExpression>

namespace norvana::textrichtung {

bool rechtsNachLinks(const QString& text)
{
    return text.isRightToLeft();
}

QString einfuegen(const QString& vorne, const QString& teil, const QString& hinten)
{
    if (!rechtsNachLinks(vorne + hinten))
        return vorne + teil + hinten;
    QString zeile;
    zeile.reserve(vorne.size() + teil.size() + hinten.size() + 3);
    if (!rechtsNachLinks(vorne))
        zeile += QChar(rlm);
    zeile += vorne;
    zeile += QChar(fsi);
    zeile += teil;
    zeile += QChar(pdi);
    zeile += hinten;
    return zeile;
}

QString nummernIsolieren(const QString& text)
{
    // Digit groups joined by blanks, or a number after a plus: laid out right to left, the
    // groups would swap and the plus would move to the end.
    static const QRegularExpression nummer(QStringLiteral(R"(\+?\d+(?: \d+)+|\+\d+)"));
    QString ergebnis;
    qsizetype bis = 0;
    for (auto it = nummer.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ergebnis += QStringView(text).mid(bis, m.capturedStart() - bis);
        ergebnis += QChar(lri);
        ergebnis += m.capturedView();
        ergebnis += QChar(pdi);
        bis = m.capturedEnd();
    }
    if (bis == 0)
        return text;
    ergebnis += QStringView(text).mid(bis);
    return ergebnis;
}

} // namespace norvana::textrichtung
