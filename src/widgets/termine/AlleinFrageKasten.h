#pragma once

#include "models/Termin.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace norvana {

// The appointment of today without a companion whose attendance the server asked about.
bool alleinFrageZeigen(const Termin& termin, const QDateTime& jetzt);
// Attended or not is decided, and the member was asked or staff marked it.
bool alleinErgebnisZeigen(const Termin& termin);
// The name of the member in care the appointment belongs to; none for the member's own.
std::optional<QString> alleinKind(const Termin& termin, const QString& mitgliedernummer);

// Stands in for the attendance question box until it is built: takes its
// place and inputs in the calendar's cards and shows nothing yet.
class AlleinFrageKasten : public QWidget
{
    Q_OBJECT
public:
    AlleinFrageKasten(Termin termin, std::optional<QString> kind, std::function<QCoro::Task<>()> fertig,
                      QWidget* parent = nullptr);

private:
    Termin m_termin;
    std::optional<QString> m_kind;
    std::function<QCoro::Task<>()> m_fertig;
};

// Stands in for the attendance result line until it is built; shows nothing yet.
class AlleinErgebnisZeile : public QWidget
{
    Q_OBJECT
public:
    AlleinErgebnisZeile(bool wahrgenommen, QDateTime terminDatum, std::optional<QString> kind,
                        std::optional<QString> markiertWeg, std::optional<QDateTime> markiertAm,
                        QWidget* parent = nullptr);
    // The line of a decided appointment, keyed "allein-ergebnis-" and the appointment key.
    static AlleinErgebnisZeile* von(const Termin& termin, const std::optional<QString>& kind,
                                    QWidget* parent = nullptr);

    bool wahrgenommen() const { return m_wahrgenommen; }

private:
    bool m_wahrgenommen;
};

} // namespace norvana
