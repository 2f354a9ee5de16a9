#pragma once

#include "models/Termin.h"

#include <QDateTime>
#include <QWidget>

namespace norvana {

// A scheduled appointment still to come, at most 30 calendar days ahead.
bool anreiseZeigen(const Termin& termin, const QDateTime& jetzt);

// Stands in for the route box until it is built: takes its place and key in
// the appointment detail and shows nothing yet.
class AnreiseKasten : public QWidget
{
    Q_OBJECT
public:
    AnreiseKasten(Termin termin, QDateTime jetzt, QWidget* parent = nullptr);

private:
    Termin m_termin;
    QDateTime m_jetzt;
};

} // namespace norvana
