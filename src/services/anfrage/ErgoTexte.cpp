#include "services/anfrage/ErgoTexte.h"

#include "l10n/AppLocalizations.h"
#include "models/aufgaben/AufgabeWerte.h"
#include "models/aufgaben/MitgliedAufgabe.h"

#include <algorithm>

namespace norvana {

namespace {

QString ergoZwei(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

int ergoRang(const QString& status, bool kompakt)
{
    if (status == QLatin1String("nimmt"))
        return 0;
    if (!kompakt)
        return 4;
    if (status == QLatin1String("warteliste"))
        return 1;
    if (status == QLatin1String("keine_neuen") || status == QLatin1String("passt_nicht"))
        return 2;
    if (status == QLatin1String("abgemeldet"))
        return 3;
    return 4;
}

} // namespace

QString ergoDatum(const QDate& datum, const QString& sprache)
{
    const QString code = sprache.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
    const QString t = ergoZwei(datum.day());
    const QString m = ergoZwei(datum.month());
    const QString j = QString::number(datum.year());
    if (aufgabeCodeIn(code, {"en", "fr", "es", "it", "pt", "el", "ar"}))
        return t + QLatin1Char('/') + m + QLatin1Char('/') + j;
    if (code == QLatin1String("nl"))
        return t + QLatin1Char('-') + m + QLatin1Char('-') + j;
    if (aufgabeCodeIn(code, {"lt", "sv"}))
        return j + QLatin1Char('-') + m + QLatin1Char('-') + t;
    if (code == QLatin1String("hu"))
        return j + QLatin1Char('.') + m + QLatin1Char('.') + t + QLatin1Char('.');
    return t + QLatin1Char('.') + m + QLatin1Char('.') + j;
}

QString ergoDatum(const QDate& datum, const AppLocalizations& t) { return ergoDatum(datum, t.localeName()); }

QString ergoUhrzeit(const QDateTime& zeit) { return ergoZwei(zeit.time().hour()) + QLatin1Char(':') + ergoZwei(zeit.time().minute()); }

QString ergoWochentag(const AppLocalizations& t, int n)
{
    switch (n) {
    case 1: return t.ergoWochentag1();
    case 2: return t.ergoWochentag2();
    case 3: return t.ergoWochentag3();
    case 4: return t.ergoWochentag4();
    case 5: return t.ergoWochentag5();
    case 6: return t.ergoWochentag6();
    default: return t.ergoWochentag7();
    }
}

QString ergoFrageText(const AppLocalizations& t, const QString& code, bool kind)
{
    if (code == QLatin1String("v"))
        return kind ? t.ergoVFrageKind() : t.ergoVFrage();
    if (code == QLatin1String("f2"))
        return t.ergoF2Frage();
    if (aufgabeCodeIn(code, {"f3a", "t3a"}))
        return t.ergoF3aFrage();
    if (code == QLatin1String("f3b"))
        return t.ergoF3bFrage();
    if (code == QLatin1String("t1"))
        return t.ergoT1Frage();
    if (code == QLatin1String("t1b"))
        return t.ergoT1bFrage();
    if (code == QLatin1String("t2"))
        return t.ergoT2Frage();
    if (code == QLatin1String("t3b"))
        return t.ergoT3bTitel();
    return t.ergoF1Frage();
}

std::optional<int> ergoFrageNummer(const QString& code)
{
    if (code == QLatin1String("v"))
        return std::nullopt;
    if (aufgabeCodeIn(code, {"f1", "t1"}))
        return 1;
    if (aufgabeCodeIn(code, {"f2", "t1b", "t2"}))
        return 2;
    return 3;
}

std::optional<QString> ergoT1InfoSatz(const AppLocalizations& t, const ErgoTermin& termin)
{
    const auto tag = termin.tag();
    if (!termin.datum || !tag || !termin.uhrzeit || !termin.praxis)
        return std::nullopt;
    return t.ergoT1Info(*termin.praxis, ergoWochentag(t, *tag), ergoDatum(*termin.datum, t), *termin.uhrzeit);
}

std::optional<QString> ergoTEndeSatz(const AppLocalizations& t, const ErgoTermin& termin)
{
    const auto tag = termin.tag();
    if (!termin.datum || !tag || !termin.uhrzeit || !termin.praxis)
        return std::nullopt;
    return t.ergoTEnde(ergoWochentag(t, *tag), ergoDatum(*termin.datum, t), *termin.uhrzeit, *termin.praxis);
}

std::optional<QString> ergoTerminHinweis(const AppLocalizations& t, const ErgoTermin& termin)
{
    if (termin.anrufen())
        return t.ergoT1bDank();
    if (termin.begleitung == QLatin1String("vor_ort"))
        return t.ergoTerminBegleitung();
    if (termin.begleitung == QLatin1String("telefon"))
        return t.ergoT3bText();
    return std::nullopt;
}

QString ergoKartenFrage(const AppLocalizations& t, const ErgoAnfrage& anfrage, const QString& code)
{
    if (code == QLatin1String("t1") && anfrage.termin)
        if (auto info = ergoT1InfoSatz(t, *anfrage.termin))
            return *info + QLatin1Char(' ') + t.ergoT1Frage();
    return ergoFrageText(t, code, anfrage.fuerName.has_value());
}

QString ergoKartenKnopf(const AppLocalizations& t, const QString& code)
{
    if (code == QLatin1String("f1"))
        return t.aufgJetztStarten();
    if (aufgabeCodeIn(code, {"t1", "v"}))
        return t.auFrageAntworten();
    return t.aufgWeitermachen();
}

std::optional<QString> ergoZaehlerSatz(const AppLocalizations& t, const ErgoZaehler& zaehler, const QDateTime& jetzt)
{
    if (zaehler.gesamt < 1)
        return std::nullopt;
    if (zaehler.angefragt >= zaehler.gesamt)
        return t.ergoZaehlerAlle(static_cast<int>(zaehler.gesamt));
    QString satz = t.ergoZaehler(static_cast<int>(zaehler.angefragt), static_cast<int>(zaehler.gesamt));
    if (zaehler.naechsteAm) {
        const QDateTime naechste = zaehler.naechsteAm->toLocalTime();
        const QDate heute = jetzt.toLocalTime().date();
        const QString zeit = ergoUhrzeit(naechste);
        QString dazu;
        if (naechste.date() == heute)
            dazu = t.ergoNaechsteHeute(zeit);
        else if (naechste.date() == heute.addDays(1))
            dazu = t.ergoNaechsteMorgen(zeit);
        else
            dazu = t.ergoNaechsteAm(ergoDatum(naechste.date(), t), zeit);
        satz += QLatin1Char(' ') + dazu;
    }
    return satz;
}

std::optional<QString> ergoFristSatz(const AppLocalizations& t, const ErgoAnfrage& anfrage, const QDateTime& jetzt)
{
    const auto n = anfrage.tageNoch(jetzt.toLocalTime().date());
    if (!anfrage.fristBis || !n)
        return std::nullopt;
    const QString datum = ergoDatum(*anfrage.fristBis, t);
    if (*n < 0)
        return t.ergoFristAbgelaufen(datum);
    if (*n == 0)
        return t.ergoFristHeute();
    return t.ergoFrist(datum, ergoWochentag(t, anfrage.fristBis->dayOfWeek()), static_cast<int>(*n));
}

bool ergoFristAktiv(const MitgliedAufgabe& aufgabe)
{
    if (aufgabe.abgelehnt() || aufgabeCodeIn(aufgabe.status, {"abgebrochen", "abgelaufen"}))
        return false;
    if (aufgabe.ergo && aufgabe.ergo->fristAktiv)
        return *aufgabe.ergo->fristAktiv;
    return aufgabe.offen();
}

QList<ErgoPraxis> ergoOrdnen(const QList<ErgoPraxis>& praxen, bool kompakt)
{
    QList<ErgoPraxis> liste = praxen;
    std::stable_sort(liste.begin(), liste.end(), [kompakt](const ErgoPraxis& a, const ErgoPraxis& b) {
        return ergoRang(a.status, kompakt) < ergoRang(b.status, kompakt);
    });
    return liste;
}

ErgoPraxis ergoMitTermin(const ErgoPraxis& praxis, const ErgoTermin& termin)
{
    ErgoPraxis p = praxis;
    p.terminDatum = termin.datum ? termin.datum : praxis.terminDatum;
    p.terminUhrzeit = termin.uhrzeit ? termin.uhrzeit : praxis.terminUhrzeit;
    p.begleitung = termin.begleitung == QLatin1String("vor_ort");
    return p;
}

std::optional<QString> dienstzeitSatz(const QList<Dienstfenster>& fenster, const DienstzeitTexte& texte)
{
    if (fenster.isEmpty())
        return std::nullopt;
    QList<Dienstfenster> sortiert = fenster;
    std::stable_sort(sortiert.begin(), sortiert.end(), [](const Dienstfenster& a, const Dienstfenster& b) {
        if (a.wochentag != b.wochentag)
            return a.wochentag < b.wochentag;
        return a.von < b.von;
    });
    bool werktage = sortiert.size() == 5;
    for (int i = 0; werktage && i < 5; ++i)
        werktage = sortiert[i].wochentag == i + 1 && sortiert[i].von == sortiert[0].von
                   && sortiert[i].bis == sortiert[0].bis;
    if (werktage)
        return texte.kurz(sortiert[0].von, sortiert[0].bis);
    QStringList teile;
    for (const Dienstfenster& f : sortiert)
        teile << texte.tag(f.wochentag) + QLatin1Char(' ') + f.von + QChar(0x2013) + f.bis;
    return texte.liste(teile.join(QStringLiteral(", ")));
}

std::optional<QString> ergoDienstzeitSatz(const AppLocalizations& t, const QList<Dienstfenster>& fenster)
{
    return dienstzeitSatz(fenster, {[&t](const QString& von, const QString& bis) { return t.ergoF3aZeit(von, bis); },
                                    [&t](const QString& liste) { return t.ergoF3aZeitListe(liste); },
                                    [&t](int tag) { return ergoWochentag(t, tag); }});
}

} // namespace norvana
