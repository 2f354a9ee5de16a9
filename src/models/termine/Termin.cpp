#include "models/termine/Termin.h"
#include "models/termine/TerminWerte.h"
#include "utils/TypFehler.h"
#include "utils/Uhr.h"

#include <algorithm>
#include <limits>

namespace norvana {

namespace tw = terminwert;

namespace {

// Minutes as seconds without overflowing on an absurd value.
qint64 tmSekunden(qint64 minuten)
{
    constexpr qint64 grenze = std::numeric_limits<qint64>::max() / 60;
    return std::clamp(minuten, -grenze, grenze) * 60;
}

} // namespace

std::optional<QString> Termin::_textOderNull(const Json* wert) { return tw::textOderNull(wert); }

const QStringList& Termin::treffpunktArten()
{
    static const QStringList arten{QStringLiteral("termin_ort"), QStringLiteral("abholung"), QStringLiteral("bahnhof"),
                                   QStringLiteral("haltestelle"), QStringLiteral("anderer")};
    return arten;
}

QString Termin::schluesselVon(qint64 id, std::optional<qint64> participantUserId)
{
    return QString::number(id) + QLatin1Char('-')
        + (participantUserId ? QString::number(*participantUserId) : QStringLiteral("null"));
}

Termin Termin::ausJson(const Json& w)
{
    if (!w.is_object())
        throw TypFehler(QStringLiteral("an appointment is a JSON %1, not an object").arg(QString::fromLatin1(w.type_name())));
    auto f = [&w](const char* key) { return tw::gegeben(w, key); };
    Termin t;
    t.id = tw::strengeGanzzahl(f("id"), "id");
    t.title = tw::textCast(f("title"), "title").value_or(QString());
    (void)tw::textCast(f("category"), "category");
    t.description = tw::textCast(f("description"), "description").value_or(QString());
    const std::optional<QDateTime> datum = tw::zeit(f("termin_date"));
    t.ohneDatum = !datum;
    t.terminDate = datum.value_or(Uhr::jetzt());
    if (const Json* d = f("duration_minutes"))
        t.durationMinutes = tw::strengeGanzzahl(d, "duration_minutes");
    t.location = tw::textCast(f("location"), "location").value_or(QString());
    (void)tw::strengeGanzzahl(f("created_by"), "created_by");
    t.createdByName = tw::textCast(f("created_by_name"), "created_by_name");
    t.ticketId = tw::strengeGanzzahlOderNichts(f("ticket_id"), "ticket_id");
    t.ticketSubject = tw::textCast(f("ticket_subject"), "ticket_subject");
    t.brauchtMich = tw::wahrEins(f("braucht_mich"));
    t.status = tw::textCast(f("status"), "status").value_or(QStringLiteral("scheduled"));
    if (const Json* s = f("feedback_status"))
        t.feedbackStatus = tw::textForm(s);
    // Read, not kept.
    (void)tw::zeit(f("feedback_eingegangen_am"));
    t.markiertAm = tw::zeit(f("markiert_am"));
    if (const std::optional<QString> gefragt = tw::textOderNull(f("mitglied_gefragt_am")))
        t.mitgliedGefragtAm = tw::zeitAusText(*gefragt);
    t.markiertWeg = tw::textOderNull(f("markiert_weg"));
    for (const char* zahl : {"total_participants", "confirmed_count", "declined_count", "pending_count", "rescheduling_count"})
        (void)tw::strengeGanzzahlOderNichts(f(zahl), zahl);
    t.response = tw::textCast(f("response"), "response");
    t.reschedulingReason = tw::textCast(f("rescheduling_reason"), "rescheduling_reason");
    if (const Json* p = f("participant_user_id"))
        t.participantUserId = p->is_number_integer() ? json::ganzzahl(*p) : tw::lockereGanzzahl(p);
    t.participantVorname = tw::textCast(f("participant_vorname"), "participant_vorname");
    t.participantNachname = tw::textCast(f("participant_nachname"), "participant_nachname");
    t.participantMitgliedernummer = tw::textCast(f("participant_mitgliedernummer"), "participant_mitgliedernummer");
    (void)tw::textCast(f("participant_role"), "participant_role");
    t.treffpunktArt = tw::textOderNull(f("treffpunkt_art"));
    t.treffpunktOrt = tw::textOderNull(f("treffpunkt_ort"));
    t.treffpunktWoGenau = tw::textOderNull(f("treffpunkt_wo_genau"));
    t.treffpunktMinutenVorher = tw::lockereGanzzahl(f("treffpunkt_minuten_vorher"));
    t.treffpunktLat = tw::lockereZahl(f("treffpunkt_lat"));
    t.treffpunktLon = tw::lockereZahl(f("treffpunkt_lon"));
    t.treffpunktAntwortText = tw::textOderNull(f("treffpunkt_antwort_text"));
    t.treffpunktFrageOffen = tw::lockereGanzzahl(f("treffpunkt_frage_offen")).value_or(0) > 0;
    if (const Json* e = f("erinnerungen"))
        t.erinnerungen = TerminErinnerung::liste(*e);
    if (const Json* u = f("unterwegs"))
        t.unterwegs = UnterwegsStand::ausJson(*u);
    if (const Json* u = f("unterwegs_ich"))
        t.unterwegsIch = UnterwegsIch::ausJson(*u);
    if (const Json* c = f("checkin"))
        t.checkin = CheckinStand::ausJson(*c);
    return t;
}

QDateTime Termin::terminEndTime() const { return terminDate.addSecs(tmSekunden(durationMinutes)); }

std::optional<int> Termin::treffpunktNummer() const
{
    if (!treffpunktArt)
        return std::nullopt;
    const qsizetype i = treffpunktArten().indexOf(*treffpunktArt);
    if (i < 0)
        return std::nullopt;
    return int(i) + 1;
}

std::optional<QDateTime> Termin::treffenUm() const
{
    if (!treffpunktNummer())
        return std::nullopt;
    return terminDate.addSecs(-tmSekunden(treffpunktMinutenVorher.value_or(0)));
}

bool Termin::treffpunktWaehlbarUm(const QDateTime& jetzt) const
{
    return brauchtMich && status == QLatin1String("scheduled") && jetzt < terminDate;
}

std::optional<QString> Termin::forKindBadge(const QString& eigeneMitgliedernummer) const
{
    const QString nummer = participantMitgliedernummer.value_or(QString());
    if (nummer.isEmpty() || nummer == eigeneMitgliedernummer)
        return std::nullopt;
    const QString name = (participantVorname.value_or(QString()).trimmed() + QLatin1Char(' ')
                          + participantNachname.value_or(QString()).trimmed())
                             .trimmed();
    return name.isEmpty() ? nummer : name;
}

} // namespace norvana
