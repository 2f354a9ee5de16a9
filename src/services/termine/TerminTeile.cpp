#include "services/termine/TerminTeile.h"
#include "l10n/AppLocalizations.h"
#include "models/termine/Termin.h"
#include "models/termine/TerminErinnerung.h"
#include "utils/Uhr.h"

#include <QStringList>

namespace norvana {

namespace {

const QString terminPunkt = QStringLiteral(" \u00B7 ");

} // namespace

const std::function<QDateTime()> terminUhr = [] { return Uhr::jetzt(); };

QDateTime terminJetzt()
{
    return terminUhr();
}

qint64 minutenBis(const QDateTime& von, const QDateTime& bis)
{
    // Truncation towards zero at both steps, as the countdowns expect.
    const qint64 s = von.msecsTo(bis) / 1000;
    return (s + 59) / 60;
}

QString uhrzeit(const QDateTime& zeit)
{
    return zeit.time().toString(QStringLiteral("HH:mm"));
}

QString zeitspanne(const Termin& termin)
{
    return uhrzeit(termin.terminDate) + QStringLiteral(" \u2013 ") + uhrzeit(termin.terminEndTime());
}

QString datumLang(const AppLocalizations& t, const QDateTime& tag)
{
    return datumNachSkelett(tag.date(), t.localeName(), u"MMMMEEEEd");
}

QString tagUeberschrift(const AppLocalizations& t, const QDateTime& tag, const QDateTime& jetzt)
{
    const qint64 d = tageBis(jetzt, tag);
    if (d == 0)
        return t.today();
    if (d == 1)
        return t.startMorgen() + terminPunkt + datumLang(t, tag);
    return grossAnfang(datumLang(t, tag));
}

std::optional<QString> bisZumTermin(const AppLocalizations& t, const Termin& termin, const QDateTime& jetzt)
{
    if (tageBis(jetzt, termin.terminDate) != 0)
        return std::nullopt;
    if (!(jetzt < termin.terminEndTime()))
        return termin.feedbackStatus == QLatin1String("wahrgenommen") ? t.termineStattgefunden() : t.termineBeendet();
    if (!(jetzt < termin.terminDate))
        return t.termineLaeuft();
    const qint64 m = minutenBis(jetzt, termin.terminDate);
    if (m >= 60)
        return t.termineInStunden(int(m / 60), int(m % 60));
    return t.termineInMinuten(int(m));
}

bool terminOffen(const Termin& termin, const QDateTime& jetzt)
{
    return termin.status == QLatin1String("scheduled") && jetzt < termin.terminDate;
}

bool treffpunktFrageZeigen(const Termin& termin, const QDateTime& jetzt)
{
    return termin.treffpunktWaehlbarUm(jetzt) && (termin.treffpunktFrageOffen || !termin.treffpunktNummer());
}

bool treffenHeuteNochVor(const Termin& termin, const QDateTime& jetzt)
{
    const std::optional<QDateTime> treffen = termin.treffenUm();
    return treffen && termin.status == QLatin1String("scheduled") && tageBis(jetzt, *treffen) == 0 && jetzt < *treffen;
}

QString treffpunktOption(const AppLocalizations& t, int nummer)
{
    switch (nummer) {
    case 1:
        return t.treffpunktOption1();
    case 2:
        return t.treffpunktOption2();
    case 3:
        return t.treffpunktOption3();
    case 4:
        return t.treffpunktOption4();
    default:
        return t.treffpunktOption5();
    }
}

TreffpunktWorte treffpunktWorte(const AppLocalizations& t, const Termin& termin)
{
    TreffpunktWorte w;
    if (termin.treffpunktOrt)
        w.ort = *termin.treffpunktOrt;
    else if (const std::optional<int> nummer = termin.treffpunktNummer())
        w.ort = grossAnfang(treffpunktOption(t, *nummer));
    QStringList teile;
    if (termin.treffpunktWoGenau)
        teile << *termin.treffpunktWoGenau;
    if (!termin.treffpunktOrt && termin.treffpunktAntwortText)
        teile << *termin.treffpunktAntwortText;
    if (!teile.isEmpty())
        w.detail = teile.join(terminPunkt);
    return w;
}

QString erinnerungZeile(const AppLocalizations& t, const TerminErinnerung& erinnerung)
{
    QString stufe;
    if (erinnerung.stufe == QLatin1String("vortag"))
        stufe = t.termineErinnerungVortag();
    else if (erinnerung.stufe == QLatin1String("morgen"))
        stufe = t.termineErinnerungMorgen();
    else
        stufe = t.termineErinnerungVorher();
    QStringList wege;
    for (const QString& weg : erinnerung.wege) {
        if (weg == QLatin1String("chat"))
            wege << t.termineWegChat();
        else if (weg == QLatin1String("sms"))
            wege << t.termineWegSms();
        else
            wege << t.termineWegMail();
    }
    QString kanaele = wege.join(QStringLiteral(", "));
    kanaele.replace(QLatin1Char('-'), QChar(0x2011));
    return stufe + terminPunkt + datumNachSkelett(erinnerung.gesendetAm.date(), t.localeName(), u"MEd")
           + QStringLiteral(", ") + uhrzeit(erinnerung.gesendetAm) + terminPunkt + kanaele;
}

} // namespace norvana
