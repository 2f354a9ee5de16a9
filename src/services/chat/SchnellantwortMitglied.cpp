#include "services/chat/SchnellantwortMitglied.h"

#include "l10n/AppLocalizations.h"

#include <QRegularExpression>

namespace norvana {

QString schnellantwortName(SchnellantwortMitglied a)
{
    switch (a) {
    case SchnellantwortMitglied::ja: return QStringLiteral("ja");
    case SchnellantwortMitglied::nein: return QStringLiteral("nein");
    case SchnellantwortMitglied::danke: return QStringLiteral("danke");
    case SchnellantwortMitglied::nichtVerstanden: return QStringLiteral("nichtVerstanden");
    case SchnellantwortMitglied::bitteAnrufen: return QStringLiteral("bitteAnrufen");
    }
    return {};
}

QString schnellantwortTextform(SchnellantwortMitglied a)
{
    return QStringLiteral("SchnellantwortMitglied.") + schnellantwortName(a);
}

QString schnellantwortText(SchnellantwortMitglied a, const AppLocalizations& l10n)
{
    switch (a) {
    case SchnellantwortMitglied::ja: return l10n.hmfJa();
    case SchnellantwortMitglied::nein: return l10n.hmfNein();
    case SchnellantwortMitglied::danke: return l10n.quickReplyThanks();
    case SchnellantwortMitglied::nichtVerstanden: return l10n.quickReplyNotUnderstood();
    case SchnellantwortMitglied::bitteAnrufen: return l10n.quickReplyCallMe();
    }
    return {};
}

QString schnellantwortMitgliedKurz(const QString& text)
{
    static const QRegularExpression leer(QStringLiteral("\\s+"));
    QString t = QString(text).replace(leer, QStringLiteral(" ")).trimmed();
    if (t.size() <= 30)
        return t;
    QString kurz = t.left(30);
    const qsizetype blank = kurz.lastIndexOf(QLatin1Char(' '));
    if (blank > 18)
        kurz = kurz.left(blank);
    while (kurz.endsWith(QLatin1Char(' ')))
        kurz.chop(1);
    return kurz + QChar(0x2026);
}

QString schnellantwortMitgliedEingefuegt(const QString& eingabe, const QString& antwort)
{
    QString vorne = eingabe;
    while (!vorne.isEmpty() && vorne.back().isSpace())
        vorne.chop(1);
    return vorne.isEmpty() ? antwort : vorne + QLatin1Char(' ') + antwort;
}

} // namespace norvana
