#include "services/anfrage/HmTexte.h"

#include "l10n/AppLocalizations.h"
#include "models/aufgaben/AufgabeWerte.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "services/anfrage/ErgoTexte.h"

namespace norvana {

QString hmBereichText(const AppLocalizations& t, const HmFolge& folge)
{
    const QString kurz = folge.bereichKurz.value_or(QString());
    if (kurz == QLatin1String("physio"))
        return t.hmfBereichPhysio();
    if (kurz == QLatin1String("ergo"))
        return t.hmfBereichErgo();
    if (kurz == QLatin1String("logo"))
        return t.hmfBereichLogo();
    if (kurz == QLatin1String("podo"))
        return t.hmfBereichPodo();
    return folge.bereich.value_or(QString());
}

QString hmKopfText(const AppLocalizations& t, const HmFolge& folge)
{
    return t.hmfKopf(hmBereichText(t, folge));
}

std::optional<int> hmFrageNummer(const QString& code)
{
    if (code == QLatin1String("f1"))
        return 1;
    if (code == QLatin1String("f2"))
        return 2;
    if (aufgabeCodeIn(code, {"f3a", "f3b"}))
        return 3;
    if (aufgabeCodeIn(code, {"f4", "f5"}))
        return 4;
    return std::nullopt;
}

QString hmFrageText(const AppLocalizations& t, const HmFolge& folge, const QString& code)
{
    if (code == QLatin1String("f2"))
        return t.hmfF2Frage();
    if (code == QLatin1String("f3a"))
        return t.hmfF3aFrage();
    if (code == QLatin1String("f3b"))
        return t.hmfF3bFrage();
    if (code == QLatin1String("f4"))
        return t.hmfF4Frage(hmBereichText(t, folge));
    if (code == QLatin1String("f5"))
        return t.hmfF5Bitte();
    return t.hmfF1Frage();
}

std::optional<QString> hmErgebnisSatz(const AppLocalizations& t, const MitgliedAufgabe& aufgabe)
{
    if (!aufgabe.hm || aufgabe.hm->status != QLatin1String("erledigt"))
        return std::nullopt;
    const HmFolge& h = *aufgabe.hm;
    if (h.ergebnis) {
        if (h.ergebnis->mitZahlen())
            return t.hmfErledigtFortsetzung(int(*h.ergebnis->alt), int(*h.ergebnis->neu));
        if (h.ergebnis->art == QLatin1String("von_hand"))
            return t.hmfErledigtVonHand();
        return t.hmfErledigt();
    }
    if (h.grund && aufgabeCodeIn(*h.grund, {"von_hand", "neue_verordnung"}))
        return t.hmfErledigtVonHand();
    return t.hmfErledigt();
}

std::optional<QString> hmEndeSatz(const AppLocalizations& t, const MitgliedAufgabe& aufgabe)
{
    if (!aufgabe.hm)
        return std::nullopt;
    const QString& s = aufgabe.hm->status;
    if (s == QLatin1String("selbst"))
        return t.hmfSelbst();
    if (s == QLatin1String("keine_antwort"))
        return t.hmfKeineAntwort();
    if (aufgabeCodeIn(s, {"kein_rezept", "beendet"}))
        return t.hmfBeendet();
    if (s == QLatin1String("erledigt"))
        return hmErgebnisSatz(t, aufgabe);
    return std::nullopt;
}

QString hmWochentag(const AppLocalizations& t, int n)
{
    switch (n) {
    case 1:
        return t.hmfWochentag1();
    case 2:
        return t.hmfWochentag2();
    case 3:
        return t.hmfWochentag3();
    case 4:
        return t.hmfWochentag4();
    case 5:
        return t.hmfWochentag5();
    case 6:
        return t.hmfWochentag6();
    default:
        return t.hmfWochentag7();
    }
}

QString hmTerminZeitText(const AppLocalizations& t, const HmTermin& termin)
{
    return t.hmfTerminZeit(hmWochentag(t, termin.datum.dayOfWeek()), ergoDatum(termin.datum, t),
                           termin.uhrzeit.value_or(QString()));
}

std::optional<QString> hmZeitSatz(const AppLocalizations& t, const QList<Dienstfenster>& fenster)
{
    return dienstzeitSatz(fenster, {[&t](const QString& von, const QString& bis) { return t.hmfF3aZeit(von, bis); },
                                    [&t](const QString& liste) { return t.hmfF3aZeitListe(liste); },
                                    [&t](int tag) { return hmWochentag(t, tag); }});
}

std::optional<QString> hmRezeptFehlerText(const AppLocalizations& t, const std::optional<QString>& code, int limitMb)
{
    if (!code || aufgabeCodeIn(*code, {"schon_beantwortet", "anderer_schritt"}))
        return std::nullopt;
    if (*code == QLatin1String("datei_zu_gross"))
        return t.hmfF5ZuGross(limitMb);
    if (aufgabeCodeIn(*code, {"dateityp", "virus"}))
        return t.hmfF5Typ();
    if (*code == QLatin1String("pruefung_nicht_moeglich"))
        return t.hmfF5NichtGeprueft();
    if (*code == QLatin1String("cloud_voll"))
        return t.hmfF5Cloud();
    return t.aufgSendenFehler();
}

bool hmStandZeigt(const MitgliedAufgabe& aufgabe)
{
    if (!aufgabe.hm)
        return false;
    const HmFolge& h = *aufgabe.hm;
    if (aufgabeCodeIn(h.status, {"vorstand", "termin", "frage_rezept", "rezept_da"}))
        return true;
    return h.status == QLatin1String("erledigt") && (h.termin || h.antwortTermin == true);
}

} // namespace norvana
