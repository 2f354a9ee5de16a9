#include "widgets/termine/AlleinFrageKasten.h"

#include "utils/Kalendertage.h"

namespace norvana {

bool alleinFrageZeigen(const Termin& termin, const QDateTime& jetzt)
{
    return tageBis(jetzt, termin.terminDate) == 0 && !termin.brauchtMich && termin.status != QLatin1String("cancelled")
           && termin.feedbackStatus == QLatin1String("offen") && termin.mitgliedGefragtAm.has_value();
}

bool alleinErgebnisZeigen(const Termin& termin)
{
    return (termin.feedbackStatus == QLatin1String("wahrgenommen")
            || termin.feedbackStatus == QLatin1String("nicht_wahrgenommen"))
           && (termin.mitgliedGefragtAm || termin.markiertWeg);
}

std::optional<QString> alleinKind(const Termin& termin, const QString& mitgliedernummer)
{
    const std::optional<QString> abzeichen = termin.forKindBadge(mitgliedernummer);
    if (!abzeichen)
        return std::nullopt;
    const QString vorname = termin.participantVorname.value_or(QString()).trimmed();
    return vorname.isEmpty() ? *abzeichen : vorname;
}

AlleinFrageKasten::AlleinFrageKasten(Termin termin, std::optional<QString> kind, std::function<QCoro::Task<>()> fertig,
                                     QWidget* parent)
    : QWidget(parent), m_termin(std::move(termin)), m_kind(std::move(kind)), m_fertig(std::move(fertig))
{
    setFixedHeight(0);
}

AlleinErgebnisZeile::AlleinErgebnisZeile(bool wahrgenommen, QDateTime terminDatum, std::optional<QString> kind,
                                         std::optional<QString> markiertWeg, std::optional<QDateTime> markiertAm,
                                         QWidget* parent)
    : QWidget(parent), m_wahrgenommen(wahrgenommen)
{
    Q_UNUSED(terminDatum);
    Q_UNUSED(kind);
    Q_UNUSED(markiertWeg);
    Q_UNUSED(markiertAm);
    setFixedHeight(0);
}

AlleinErgebnisZeile* AlleinErgebnisZeile::von(const Termin& termin, const std::optional<QString>& kind, QWidget* parent)
{
    auto* zeile = new AlleinErgebnisZeile(termin.feedbackStatus == QLatin1String("wahrgenommen"), termin.terminDate,
                                          kind, termin.markiertWeg, termin.markiertAm, parent);
    zeile->setObjectName(QStringLiteral("allein-ergebnis-") + termin.schluessel());
    return zeile;
}

} // namespace norvana
