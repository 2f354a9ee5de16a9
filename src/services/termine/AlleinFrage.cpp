#include "services/termine/AlleinFrage.h"

#include "l10n/AppLocalizations.h"
#include "services/termine/TerminService.h"
#include "utils/FormatFehler.h"
#include "utils/Kalendertage.h"
#include "services/termine/TerminTeile.h"

namespace norvana {

bool alleinFrageZeigen(const Termin& termin, const QDateTime& jetzt)
{
    return tageBis(jetzt, termin.terminDate) == 0 && !termin.brauchtMich && termin.status != QLatin1String("cancelled")
           && termin.feedbackStatus == QLatin1String("offen") && termin.mitgliedGefragtAm.has_value()
           && !alleinNichtFuerMich().enthaelt(termin.schluessel());
}

bool alleinErgebnisZeigen(const Termin& termin)
{
    const bool entschieden = termin.feedbackStatus == QLatin1String("wahrgenommen")
                             || termin.feedbackStatus == QLatin1String("nicht_wahrgenommen");
    return entschieden && (termin.mitgliedGefragtAm || termin.markiertWeg);
}

std::optional<QString> alleinKind(const Termin& termin, const QString& mitgliedernummer)
{
    const std::optional<QString> abzeichen = termin.forKindBadge(mitgliedernummer);
    if (!abzeichen)
        return std::nullopt;
    const QString vorname = termin.participantVorname.value_or(QString()).trimmed();
    return vorname.isEmpty() ? *abzeichen : vorname;
}

const QStringList& alleinGruende()
{
    static const QStringList gruende{
        QStringLiteral("vergessen"),       QStringLiteral("krankheit"),        QStringLiteral("transport"),
        QStringLiteral("familiennotfall"), QStringLiteral("arbeit_kollision"), QStringLiteral("sprachbarriere"),
        QStringLiteral("angst"),           QStringLiteral("umgebucht"),        QStringLiteral("falsche_zeit"),
        QStringLiteral("sonstiges")};
    return gruende;
}

QString alleinGrundText(const AppLocalizations& t, const QString& wort)
{
    switch (alleinGruende().indexOf(wort)) {
    case 0:
        return t.alleinGrundVergessen();
    case 1:
        return t.alleinGrundKrankheit();
    case 2:
        return t.alleinGrundTransport();
    case 3:
        return t.alleinGrundFamiliennotfall();
    case 4:
        return t.alleinGrundArbeitKollision();
    case 5:
        return t.alleinGrundSprachbarriere();
    case 6:
        return t.alleinGrundAngst();
    case 7:
        return t.alleinGrundUmgebucht();
    case 8:
        return t.alleinGrundFalscheZeit();
    default:
        return t.alleinGrundSonstiges();
    }
}

QString alleinErgebnisText(const AppLocalizations& t, const std::optional<QDateTime>& markiertAm,
                           const std::optional<QString>& kind, const QDateTime& terminDatum, bool wahrgenommen,
                           const std::optional<QString>& markiertWeg)
{
    const QString kopf = kind ? (wahrgenommen ? t.alleinKindWarDa(*kind) : t.alleinKindWarNichtDa(*kind))
                              : (wahrgenommen ? t.alleinWarDa() : t.alleinWarNichtDa());
    if (!markiertAm)
        return kopf;
    const QString wann = markiertAm->date() == terminDatum.date()
                             ? uhrzeit(*markiertAm)
                             : markiertAm->toString(QStringLiteral("dd.MM.")) + QLatin1Char(' ') + uhrzeit(*markiertAm);
    const QString weg = markiertWeg.value_or(QString());
    std::optional<QString> kanal;
    if (weg == QLatin1String("sms"))
        kanal = t.alleinWegSms(wann);
    else if (weg == QLatin1String("app"))
        kanal = t.alleinWegApp(wann);
    else if (weg == QLatin1String("mail"))
        kanal = t.alleinWegMail(wann);
    else if (weg == QLatin1String("link"))
        kanal = t.alleinWegLink(wann);
    else if (weg == QLatin1String("chat"))
        kanal = t.alleinWegChat(wann);
    return kanal ? kopf + QStringLiteral(" · ") + *kanal : kopf;
}

QCoro::Task<std::optional<QList<Termin>>> alleinFragenLaden(TerminService& dienst, QDateTime jetzt)
{
    const QDate heute = jetzt.date();
    auto laden = dienst.termineLaden(QStringLiteral("upcoming"), heute, heute);
    const ApiErgebnis<MeineTermine> antwort = co_await laden;
    if (!antwort)
        co_return std::nullopt;
    // An entry that does not read may be the one to ask about: no answer rather than a wrong one.
    if (antwort->unlesbar > 0)
        throw FormatFehler(QStringLiteral("%1 appointments do not read").arg(antwort->unlesbar));
    QList<Termin> fragen;
    for (const Termin& t : antwort->termine)
        if (alleinFrageZeigen(t, jetzt))
            fragen.append(t);
    co_return fragen;
}

AlleinNichtFuerMich& alleinNichtFuerMich()
{
    static AlleinNichtFuerMich menge;
    return menge;
}

void AlleinNichtFuerMich::hinzufuegen(const QString& schluessel)
{
    if (m_schluessel.contains(schluessel))
        return;
    m_schluessel.insert(schluessel);
    emit geaendert(schluessel);
}

} // namespace norvana
