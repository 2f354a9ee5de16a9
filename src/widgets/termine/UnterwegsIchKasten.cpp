#include "widgets/termine/UnterwegsIchKasten.h"

namespace norvana {

bool unterwegsIchZeigen(const Termin& termin)
{
    return termin.brauchtMich && termin.unterwegsIch.has_value();
}

UnterwegsIchKasten::UnterwegsIchKasten(Termin termin, QDateTime jetzt, QWidget* parent)
    : QWidget(parent), m_termin(std::move(termin)), m_jetzt(std::move(jetzt))
{
    setFixedHeight(0);
}

} // namespace norvana
