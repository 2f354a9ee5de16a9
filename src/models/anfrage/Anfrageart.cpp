#include "models/anfrage/Anfrageart.h"

#include "models/aufgaben/AufgabenListe.h"
#include "models/aufgaben/MitgliedAufgabe.h"

namespace norvana {

std::optional<Anfrageart> anfrageartVon(const QString& typ)
{
    if (typ == QLatin1String("ergo_praxis"))
        return Anfrageart::ergo;
    if (typ == QLatin1String("radiologie_termin"))
        return Anfrageart::rad;
    if (typ == QLatin1String("hm_folge"))
        return Anfrageart::hm;
    return std::nullopt;
}

QString anfrageTyp(Anfrageart art)
{
    switch (art) {
    case Anfrageart::ergo:
        return QStringLiteral("ergo_praxis");
    case Anfrageart::rad:
        return QStringLiteral("radiologie_termin");
    case Anfrageart::hm:
        break;
    }
    return QStringLiteral("hm_folge");
}

std::optional<MitgliedAufgabe> anfrageAufgabe(Anfrageart art, const Json& wert)
{
    switch (art) {
    case Anfrageart::ergo:
        return MitgliedAufgabe::ausErgo(wert);
    case Anfrageart::rad:
        return MitgliedAufgabe::ausRad(wert);
    case Anfrageart::hm:
        break;
    }
    return MitgliedAufgabe::ausHm(wert);
}

bool anfrageFrageOffen(Anfrageart art, const MitgliedAufgabe& a)
{
    switch (art) {
    case Anfrageart::ergo:
        return a.ergoFrage().has_value();
    case Anfrageart::rad:
        return a.radFrageOffen();
    case Anfrageart::hm:
        break;
    }
    return a.hmFrageOffen();
}

bool anfrageLaeuft(Anfrageart art, const MitgliedAufgabe& a)
{
    switch (art) {
    case Anfrageart::ergo:
        return a.offen();
    case Anfrageart::rad:
        return a.radLaeuft();
    case Anfrageart::hm:
        break;
    }
    return a.hmLaeuft();
}

std::optional<AufgabenListe> anfrageListe(Anfrageart art, const Json& antwort)
{
    switch (art) {
    case Anfrageart::ergo:
        return AufgabenListe::ausErgoAntwort(antwort);
    case Anfrageart::rad:
        return AufgabenListe::ausRadAntwort(antwort);
    case Anfrageart::hm:
        break;
    }
    return AufgabenListe::ausHmAntwort(antwort);
}

std::optional<MitgliedAufgabe> anfrageAktuell(Anfrageart art, const AufgabenListe& liste)
{
    switch (art) {
    case Anfrageart::ergo:
        return liste.ergoAktuell();
    case Anfrageart::rad:
        return liste.radAktuell();
    case Anfrageart::hm:
        break;
    }
    return liste.hmAktuell();
}

} // namespace norvana
