#pragma once

#include "models/Termin.h"

#include <QDateTime>
#include <QWidget>

namespace norvana {

// An accompanied appointment the server sent an on-my-way record for.
bool unterwegsIchZeigen(const Termin& termin);

// Stands in for the on-my-way box until it is built: takes its place and key
// in the appointment detail and shows nothing yet.
class UnterwegsIchKasten : public QWidget
{
    Q_OBJECT
public:
    UnterwegsIchKasten(Termin termin, QDateTime jetzt, QWidget* parent = nullptr);

private:
    Termin m_termin;
    QDateTime m_jetzt;
};

} // namespace norvana
