#include "widgets/anliegen/AnliegenTexte.h"

#include "l10n/AppLocalizations.h"

namespace norvana {

QString anliegenSchrittTitel(const AppLocalizations& t, const AnliegenSchritt& schritt)
{
    const QString& k = schritt.schluessel;
    if (k == QLatin1String("zugewiesen"))
        return t.anliegenSchrittZugewiesen();
    if (k == QLatin1String("gesehen"))
        return t.anliegenSchrittGesehen();
    if (k == QLatin1String("mitglied_gefragt"))
        return t.anliegenSchrittMitgliedGefragt();
    if (k == QLatin1String("stelle_kontaktiert"))
        return t.anliegenSchrittStelleKontaktiert();
    if (k == QLatin1String("warte_stelle"))
        return t.anliegenSchrittWarteStelle();
    if (k == QLatin1String("mitglied_bestaetigt"))
        return t.anliegenSchrittMitgliedBestaetigt();
    if (k == QLatin1String("termin_steht"))
        return t.anliegenSchrittTerminSteht();
    return schritt.titel;
}

QString anliegenKetteSatz(const AppLocalizations& t, const AnliegenKette& kette)
{
    if (kette.schritte.empty())
        return {};
    const std::optional<AnliegenSchritt> jetzt = kette.jetztSchritt();
    if (!jetzt)
        return t.anliegenAmZugFertig();
    return t.anliegenSchrittVon(int(jetzt->nr), int(kette.schritte.size())) + QStringLiteral(": ")
           + anliegenSchrittTitel(t, *jetzt);
}

QString anliegenAmZugSatz(const AppLocalizations& t, AnliegenWer wer)
{
    switch (wer) {
    case AnliegenWer::wir:
        return t.anliegenWirKuemmernUns();
    case AnliegenWer::mitglied:
        return t.anliegenSieSindDran();
    case AnliegenWer::stelle:
        return t.anliegenAmZugStelle();
    case AnliegenWer::fertig:
        return t.anliegenAmZugFertig();
    case AnliegenWer::unbekannt:
        break;
    }
    return {};
}

QString anliegenSchrittZeit(const AppLocalizations& t, const AnliegenSchritt& schritt)
{
    if (!schritt.erreicht)
        return t.anliegenSchrittOffen();
    if (!schritt.erreichtAm)
        return t.anliegenSchrittOhneZeit();
    return anliegenZeitpunkt(*schritt.erreichtAm);
}

QString anliegenZeitArtText(const AppLocalizations& t, AnliegenZeitArt art)
{
    switch (art) {
    case AnliegenZeitArt::sofort:
        return t.anliegenFrageSofort();
    case AnliegenZeitArt::egal:
        return t.anliegenFrageEgal();
    case AnliegenZeitArt::vormittag:
        return t.anliegenFrageVormittag();
    case AnliegenZeitArt::nachmittag:
        return t.anliegenFrageNachmittag();
    case AnliegenZeitArt::fenster:
        return t.anliegenFrageFenster();
    }
    return {};
}

QString anliegenWunschSatz(const AppLocalizations& t, const AnliegenWunsch& wunsch)
{
    QString satz = wunsch.begleitung == AnliegenBegleitung::mitUns ? t.anliegenFrageMitUns() : t.anliegenFrageAllein();
    QStringList teile;
    if (wunsch.uebersetzung)
        teile << t.translation();
    if (wunsch.begleiter)
        teile << t.anliegenFrageBegleiter();
    if (!teile.isEmpty())
        satz += QStringLiteral(" · ") + teile.join(QStringLiteral(", "));
    return satz;
}

QString anliegenWunschZeit(const AppLocalizations& t, const AnliegenWunsch& wunsch)
{
    if (wunsch.zeitArt == AnliegenZeitArt::fenster && !wunsch.zeitVon.isEmpty() && !wunsch.zeitBis.isEmpty())
        return wunsch.zeitVon + QStringLiteral(" – ") + wunsch.zeitBis;
    return anliegenZeitArtText(t, wunsch.zeitArt);
}

namespace {
int minuten(const QString& zeit)
{
    const QStringList teile = zeit.split(QLatin1Char(':'));
    if (teile.size() < 2)
        return 0;
    return teile[0].toInt() * 60 + teile[1].toInt(); // a part that is no number counts 0
}
} // namespace

QStringList anliegenHalbeStunden(const QString& von, const QString& bis)
{
    const int anfang = minuten(von);
    const int ende = minuten(bis);
    if (ende <= anfang)
        return {von};
    QStringList stunden;
    for (int m = anfang; m <= ende; m += 30)
        stunden << QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
    return stunden;
}

QString anliegenZeitpunkt(const QDateTime& zeit)
{
    return zeit.toLocalTime().toString(QStringLiteral("dd.MM.yyyy, HH:mm"));
}

} // namespace norvana
