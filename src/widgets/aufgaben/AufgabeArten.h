#pragma once

#include "models/aufgaben/MitgliedAufgabe.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace norvana {

class ApiService;

// The screens and cards of the task kinds that other features bring: the staff
// requests ("ergo_praxis", "radiologie_termin", "hm_folge") and the exemption
// application ("befreiung_antrag"). The app fills the radiology and exemption
// kinds when it starts; the ergo and remedy cards are built in here, and
// aufgabeSeiteOeffnen opens their screens itself. A kind that nobody filled gets
// a plain card with its name and a way in, and a screen that changes nothing.
class AufgabeArten
{
public:
    // Pushes the kind's screen; true when the task changed there.
    using Oeffner = std::function<QCoro::Task<std::optional<bool>>(QWidget* kontext, ApiService* api,
                                                                    MitgliedAufgabe aufgabe)>;
    // The kind's card, open or done; tippen opens the task.
    using Karte = std::function<QWidget*(const MitgliedAufgabe& aufgabe, std::function<void()> tippen)>;

    struct Art
    {
        Oeffner oeffnen;
        Karte karte;
        // The start page's card; only the radiology and remedy kinds have their own.
        Karte startKarte;
    };

    static void setzen(const QString& typ, Art art);
    // Empties the table (tests): every kind falls back to what is built in here.
    static void zuruecksetzen();

    static Oeffner oeffner(const QString& typ);
    // A feature (or a test) filled the kind's screen.
    static bool hatOeffner(const QString& typ);
    static Karte karte(const QString& typ);
    // None when the kind has no start card of its own.
    static Karte startKarte(const QString& typ);
};

} // namespace norvana
