#pragma once

#include "models/termine/Termin.h"

#include <QWidget>

namespace norvana {

class AnreiseKasten;
class TerminKarte;

// The travel map page ("anreise-karte-seite"): the appointment's map, when it
// can have one, above a scrolling route box.
class AnreiseKarteSeite : public QWidget
{
    Q_OBJECT
public:
    explicit AnreiseKarteSeite(const Termin& termin, QWidget* parent = nullptr);

    TerminKarte* karte() const { return m_karte; }
    AnreiseKasten* kasten() const { return m_kasten; }

private:
    TerminKarte* m_karte = nullptr;
    AnreiseKasten* m_kasten = nullptr;
};

} // namespace norvana
