#include "services/termine/WetterText.h"

#include "l10n/AppLocalizations.h"
#include "utils/SkelettFormat.h"

#include <algorithm>
#include <cmath>

namespace norvana {

namespace {

// The weather's times are wall-clock times of the place: compared by their fields.
QDateTime wtNaiv(const QDateTime& zeit)
{
    return QDateTime(zeit.date(), zeit.time(), Qt::UTC);
}

bool wtNebelCode(std::optional<int> code)
{
    return code == 45 || code == 48;
}

QString wtUhrzeit(const QDateTime& zeit, const QString& locale)
{
    return skelettFormat(zeit, locale, QStringLiteral("Hm"));
}

std::optional<QString> wtVerbinden(const QStringList& saetze)
{
    if (saetze.isEmpty())
        return std::nullopt;
    return saetze.mid(0, 2).join(QLatin1Char(' '));
}

} // namespace

QString wetterZustand(const AppLocalizations& t, std::optional<int> code, bool tag)
{
    const int c = code.value_or(3);
    if (c == 0)
        return tag ? t.wetterSonnig() : t.wetterKlar();
    if (c == 1)
        return t.wetterHeiter();
    if (c == 2)
        return t.wetterWolkig();
    if (c == 45 || c == 48)
        return t.wetterNebel();
    if (c >= 51 && c <= 57)
        return t.wetterNiesel();
    if (c == 66 || c == 67)
        return t.wetterEisregen();
    if (c >= 61 && c <= 65)
        return t.wetterRegen();
    if (c >= 80 && c <= 82)
        return t.wetterSchauer();
    if ((c >= 71 && c <= 77) || c == 85 || c == 86)
        return t.wetterSchnee();
    if (c >= 95)
        return t.wetterGewitter();
    return t.wetterBedeckt();
}

QString wetterGrad(std::optional<double> temperatur)
{
    if (!temperatur || !std::isfinite(*temperatur))
        return QStringLiteral("\u2013");
    // std::round takes halves away from zero; -0.4 becomes 0, not "−0".
    const qint64 ganz = qint64(std::round(std::clamp(*temperatur, -1e9, 1e9)));
    if (ganz < 0)
        return QStringLiteral("\u2212") + QString::number(-ganz) + QStringLiteral("\u00b0");
    return QString::number(ganz) + QStringLiteral("\u00b0");
}

bool wetterIstTag(std::optional<bool> tag, const QDateTime& zeit)
{
    if (tag)
        return *tag;
    const int stunde = zeit.time().hour();
    return stunde >= 7 && stunde <= 16;
}

bool wetterAbend(const QDateTime& zeit)
{
    return zeit.time().hour() >= 18;
}

bool _regnet(const WetterStunde& stunde)
{
    return stunde.mm.value_or(0) >= 0.1 || stunde.regen.value_or(0) >= 50;
}

QList<WetterStunde> wetterStundenZeile(const WetterLage& lage, const QDateTime& jetzt, int n)
{
    QList<WetterStunde> zeile;
    if (n <= 0)
        return zeile;
    if (wetterAbend(jetzt)) {
        const QDate morgen = jetzt.date().addDays(1);
        for (const WetterStunde& s : lage.stunden) {
            const int h = s.zeit.time().hour();
            if (s.zeit.date() == morgen && h >= 7 && h % 2 == 1)
                zeile << s;
            if (zeile.size() >= n)
                break;
        }
        return zeile;
    }
    for (qsizetype i = 0; i < lage.stunden.size() && zeile.size() < n; i += 2)
        zeile << lage.stunden.at(i);
    return zeile;
}

std::optional<QString> wetterSatz(const AppLocalizations& t, const WetterLage& lage, const QDateTime& jetzt,
                                  const QString& locale)
{
    QStringList saetze;
    const QDateTime nun = wtNaiv(jetzt);
    if (wetterAbend(jetzt)) {
        const QDate morgen = jetzt.date().addDays(1);
        bool tagesStunden = false;
        std::optional<QDateTime> regenAb;
        for (const WetterStunde& s : lage.stunden) {
            const int h = s.zeit.time().hour();
            if (s.zeit.date() != morgen || h < 6 || h > 22)
                continue;
            tagesStunden = true;
            if (!regenAb && _regnet(s))
                regenAb = s.zeit;
        }
        if (regenAb)
            saetze << t.wetterSatzMorgenRegenAb(wtUhrzeit(*regenAb, locale));
        else if (tagesStunden)
            saetze << t.wetterSatzMorgenTrocken();
        const QDateTime morgenAcht(morgen, QTime(8, 0), Qt::UTC);
        std::optional<double> tiefst;
        for (const WetterStunde& s : lage.stunden) {
            const QDateTime z = wtNaiv(s.zeit);
            if (z > nun && z < morgenAcht && s.temperatur && (!tiefst || *s.temperatur < *tiefst))
                tiefst = s.temperatur;
        }
        if (tiefst && *tiefst < 0.5)
            saetze << t.wetterSatzFrost(wetterGrad(tiefst));
        return wtVerbinden(saetze);
    }

    QList<WetterStunde> heute;
    for (const WetterStunde& s : lage.stunden)
        if (s.zeit.date() == jetzt.date() && s.zeit.time().hour() <= 22)
            heute << s;
    if (wtNebelCode(lage.jetzt.code)) {
        for (const WetterStunde& s : heute) {
            if (wtNaiv(s.zeit) > nun && !wtNebelCode(s.code)) {
                saetze << t.wetterSatzNebelBis(wtUhrzeit(s.zeit, locale));
                break;
            }
        }
    }
    const auto regen = std::find_if(heute.cbegin(), heute.cend(), [](const WetterStunde& s) { return _regnet(s); });
    if (regen == heute.cend())
        saetze << t.wetterSatzTrocken();
    else if (wtNaiv(regen->zeit) > nun)
        saetze << t.wetterSatzRegenAb(wtUhrzeit(regen->zeit, locale));
    return wtVerbinden(saetze);
}

QString wetterWarnName(const AppLocalizations& t, const QString& gruppe)
{
    if (gruppe == QLatin1String("gewitter"))
        return t.wetterGewitter();
    if (gruppe == QLatin1String("sturm"))
        return t.wetterWarnSturm();
    if (gruppe == QLatin1String("regen"))
        return t.wetterWarnRegen();
    if (gruppe == QLatin1String("schnee"))
        return t.wetterWarnSchnee();
    if (gruppe == QLatin1String("glaette"))
        return t.wetterWarnGlaette();
    if (gruppe == QLatin1String("frost"))
        return t.wetterWarnFrost();
    if (gruppe == QLatin1String("nebel"))
        return t.wetterNebel();
    if (gruppe == QLatin1String("hitze"))
        return t.wetterWarnHitze();
    if (gruppe == QLatin1String("uv"))
        return t.wetterWarnUv();
    if (gruppe == QLatin1String("tauwetter"))
        return t.wetterWarnTauwetter();
    return t.wetterWarnAndere();
}

} // namespace norvana
