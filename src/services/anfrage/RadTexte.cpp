#include "services/anfrage/RadTexte.h"

#include "l10n/AppLocalizations.h"
#include "models/aufgaben/AufgabeWerte.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "services/anfrage/ErgoTexte.h"

#include <algorithm>

namespace norvana {

namespace {

int radRang(const QString& status, bool begrenzt)
{
    if (status == QLatin1String("termin"))
        return 0;
    if (begrenzt && status == QLatin1String("nicht_moeglich"))
        return 1;
    if (begrenzt && status == QLatin1String("abgesagt"))
        return 2;
    return 3;
}

} // namespace

QString radUntersuchungArt(const AppLocalizations& t, const std::optional<QString>& code)
{
    if (!code)
        return QString();
    const QString& c = *code;
    if (c == QLatin1String("MRT"))
        return t.radUntersuchungMRT();
    if (c == QLatin1String("CT"))
        return t.radUntersuchungCT();
    if (c == QLatin1String("Roentgen"))
        return t.radUntersuchungRoentgen();
    if (c == QLatin1String("Mammographie"))
        return t.radUntersuchungMammographie();
    if (c == QLatin1String("Sonographie"))
        return t.radUntersuchungSonographie();
    if (c == QLatin1String("Nuklearmedizin"))
        return t.radUntersuchungNuklearmedizin();
    if (c == QLatin1String("DVT"))
        return t.radUntersuchungDVT();
    if (c == QLatin1String("Durchleuchtung"))
        return t.radUntersuchungDurchleuchtung();
    return c;
}

QString radUntersuchungMitRegion(const AppLocalizations& t, const RadAnfrage& anfrage)
{
    const QString art = radUntersuchungArt(t, anfrage.art);
    if (anfrage.region)
        return t.radUntersuchungRegion(art, *anfrage.region);
    return art;
}

QString radFrageText(const AppLocalizations& t, const QString& code)
{
    if (code == QLatin1String("f2"))
        return t.radF2Frage();
    if (code == QLatin1String("f3a"))
        return t.radF3aFrage();
    if (code == QLatin1String("f3b"))
        return t.radF3bFrage();
    if (code == QLatin1String("f4"))
        return t.radF4Frage();
    if (code == QLatin1String("fu"))
        return t.radFUFrage();
    return t.radF1Frage();
}

int radFrageNummer(const QString& code, std::optional<bool> begleitung)
{
    if (code == QLatin1String("f1"))
        return 1;
    if (code == QLatin1String("f2"))
        return 2;
    if (code == QLatin1String("f4"))
        return 4;
    if (code == QLatin1String("fu"))
        return begleitung == true ? 4 : 5;
    return 3;
}

QString radWochentag(const AppLocalizations& t, int n)
{
    switch (n) {
    case 1:
        return t.radWochentag1();
    case 2:
        return t.radWochentag2();
    case 3:
        return t.radWochentag3();
    case 4:
        return t.radWochentag4();
    case 5:
        return t.radWochentag5();
    case 6:
        return t.radWochentag6();
    default:
        return t.radWochentag7();
    }
}

std::optional<QString> radZeitSatz(const AppLocalizations& t, const QList<Dienstfenster>& fenster, bool anfrage)
{
    DienstzeitTexte texte;
    if (anfrage) {
        texte.kurz = [&t](const QString& von, const QString& bis) { return t.radF3aZeit(von, bis); };
        texte.liste = [&t](const QString& liste) { return t.radF3aZeitListe(liste); };
    } else {
        texte.kurz = [&t](const QString& von, const QString& bis) { return t.radF2Zeit(von, bis); };
        texte.liste = [&t](const QString& liste) { return t.radF2ZeitListe(liste); };
    }
    texte.tag = [&t](int n) { return radWochentag(t, n); };
    return dienstzeitSatz(fenster, texte);
}

QString radTerminZeitText(const AppLocalizations& t, const QDate& tag, const std::optional<QString>& uhrzeit)
{
    return t.radTerminZeit(radWochentag(t, tag.dayOfWeek()), ergoDatum(tag, t), uhrzeit.value_or(QString()));
}

std::optional<QString> radZaehlerSatz(const AppLocalizations& t, const RadZaehler& zaehler, const QDateTime& jetzt,
                                      const QString& art)
{
    if (zaehler.gesamt < 1)
        return std::nullopt;
    const int gesamt = static_cast<int>(zaehler.gesamt);
    if (zaehler.angefragt >= zaehler.gesamt)
        return t.radZaehlerAlle(gesamt, art);
    QString satz = t.radZaehler(static_cast<int>(zaehler.angefragt), gesamt, art);
    if (zaehler.naechsteAm) {
        const QDateTime naechste = zaehler.naechsteAm->toLocalTime();
        const QDate heute = jetzt.toLocalTime().date();
        const QString zeit = ergoUhrzeit(naechste);
        QString dazu;
        if (naechste.date() == heute)
            dazu = t.radNaechsteHeute(zeit);
        else if (naechste.date() == heute.addDays(1))
            dazu = t.radNaechsteMorgen(zeit);
        else
            dazu = t.radNaechsteAm(ergoDatum(naechste.date(), t), zeit);
        satz += QLatin1Char(' ') + dazu;
    }
    return satz;
}

std::optional<QString> radEndeSatz(const AppLocalizations& t, const MitgliedAufgabe& aufgabe)
{
    if (aufgabe.radOhneAntwort())
        return t.radKeineAntwort();
    if (aufgabe.status == QLatin1String("abgelehnt"))
        return t.radSelbst();
    return std::nullopt;
}

QList<RadPraxis> radOrdnen(const QList<RadPraxis>& praxen, bool begrenzt)
{
    QList<RadPraxis> liste = praxen;
    // Stable: equal ranks keep the server's order.
    std::stable_sort(liste.begin(), liste.end(), [begrenzt](const RadPraxis& a, const RadPraxis& b) {
        return radRang(a.status, begrenzt) < radRang(b.status, begrenzt);
    });
    return liste;
}

} // namespace norvana
