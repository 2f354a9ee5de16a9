#include "services/account/BeitragText.h"

#include "l10n/AppLocalizations.h"
#include "utils/AnzeigeOrt.h"
#include "utils/SkelettFormat.h"

#include <QLocale>
#include <memory>

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

namespace norvana {

namespace {

QString beitragTagText(const AppLocalizations& t, const QDate& tag, const QString& skelett)
{
    return skelettFormat(QDateTime(tag, QTime(12, 0)), beitragSprache(t), skelett);
}

} // namespace

QString beitragSprache(const AppLocalizations& t)
{
    const QLocale ort(t.localeName());
    const QString sprache = QLocale::languageToCode(ort.language());
    if (t.localeName().contains(QLatin1Char('_')) || t.localeName().contains(QLatin1Char('-')))
        return sprache + QLatin1Char('_') + QLocale::territoryToCode(ort.territory());
    return sprache;
}

QString beitragEuro(const AppLocalizations& t, double betrag)
{
    const icu::Locale ort(icuOrt(beitragSprache(t)).constData());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createCurrencyInstance(ort, status));
    if (U_SUCCESS(status))
        format->setCurrency(u"EUR", status);
    if (U_FAILURE(status))
        return anzeigeOrt(t.localeName()).toString(betrag, 'f', 2) + QStringLiteral(" €");
    format->setMinimumFractionDigits(2);
    format->setMaximumFractionDigits(2);
    icu::UnicodeString text;
    format->format(betrag, text);
    // Arabic patterns open with a right-to-left mark: the amount is isolated where a line takes it.
    QString ergebnis = QString::fromUtf16(text.getBuffer(), text.length());
    ergebnis.remove(QChar(0x200F)).remove(QChar(0x200E)).remove(QChar(0x061C));
    return ergebnis;
}

QString beitragMonat(const AppLocalizations& t, const BeitragMonat& monat, bool mitJahr)
{
    return beitragTagText(t, monat.ersterTag(), mitJahr ? QStringLiteral("yMMMM") : QStringLiteral("MMMM"));
}

QString beitragMonatKurz(const AppLocalizations& t, const BeitragMonat& monat)
{
    return beitragTagText(t, monat.ersterTag(), QStringLiteral("yMMM"));
}

QString beitragMonateText(const AppLocalizations& t, const QList<BeitragMonat>& monate)
{
    if (monate.isEmpty())
        return {};
    if (monate.size() == 1)
        return beitragMonat(t, monate.first());
    const BeitragMonat& erster = monate.first();
    const BeitragMonat& letzter = monate.last();
    const QString von = beitragMonat(t, erster, erster.jahr != letzter.jahr);
    const QString bis = beitragMonat(t, letzter);
    return monate.size() == 2 ? t.beitragZweiMonate(von, bis) : t.beitragVonBis(von, bis);
}

QString beitragWegeText(const AppLocalizations& t, const QStringList& wege)
{
    QStringList teile;
    if (wege.contains(QStringLiteral("chat")))
        teile << t.beitragWegApp();
    if (wege.contains(QStringLiteral("sms")))
        teile << t.beitragWegSms();
    if (wege.contains(QStringLiteral("mail")))
        teile << t.beitragWegMail();
    return teile.join(QStringLiteral(", "));
}

QString beitragErinnertText(const AppLocalizations& t, const QList<BeitragErinnerung>& erinnerungen)
{
    QStringList tage;
    QStringList wege;
    for (const BeitragErinnerung& e : erinnerungen) {
        tage << skelettFormat(e.sendetag, beitragSprache(t), QStringLiteral("Md"));
        wege << e.wege;
    }
    QString daten;
    if (tage.size() == 1) {
        daten = tage.first();
    } else if (!tage.isEmpty()) {
        const QString letzter = tage.takeLast();
        daten = t.beitragZweiMonate(tage.join(QStringLiteral(", ")), letzter);
    }
    return t.beitragErinnertAm(daten, beitragWegeText(t, wege));
}

QString beitragKopierBetrag(double betrag)
{
    return QString::number(betrag, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace norvana
