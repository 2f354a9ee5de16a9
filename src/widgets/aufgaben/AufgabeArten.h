#pragma once

#include "models/aufgaben/MitgliedAufgabe.h"
#include "services/aufgaben/AufgabenDienst.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace norvana {

// The one table of the task kinds: each kind's screen, its cards and how a
// link finds its task. The sick note and its short question put in their
// screens, and the staff requests their link lookups, through aufgabeSeiteOeffnen;
// the app adds the exemption screen and the ergotherapy, radiology and remedy
// screens with their cards when it starts. A kind that nobody filled gets a
// plain card with its name and a way in, and a screen that changes nothing.
class AufgabeArten
{
public:
    // Pushes the kind's screen; true when the task changed there.
    using Oeffner = std::function<QCoro::Task<std::optional<bool>>(QWidget* kontext, AufgabenDienst dienst,
                                                                   MitgliedAufgabe aufgabe)>;
    // The kind's card, open or done; tippen opens the task.
    using Karte = std::function<QWidget*(const MitgliedAufgabe& aufgabe, std::function<void()> tippen)>;

    // A link's task of the kind, by its id.
    using Laden = std::function<QCoro::Task<std::optional<MitgliedAufgabe>>(AufgabenDienst dienst, qint64 id)>;
    // A link without a usable id: the member's current task of the kind.
    using Aktuelle = std::function<QCoro::Task<std::optional<MitgliedAufgabe>>(AufgabenDienst dienst)>;

    struct Art
    {
        Oeffner oeffnen;
        Karte karte;
        // The start page's card; only the radiology and remedy kinds have their own.
        Karte startKarte;
        Laden laden;
        Aktuelle aktuelle;
    };

    // The parts the art brings replace the kind's; the others stay.
    static void setzen(const QString& typ, Art art);
    // Only the parts nobody has set yet; makes the kind known.
    static void vorgeben(const QString& typ, Art art);
    static bool bekannt(const QString& typ);
    // Empties the table (tests): every kind falls back to what is built in here.
    static void zuruecksetzen();

    static Oeffner oeffner(const QString& typ);
    // A feature (or a test) filled the kind's screen.
    static bool hatOeffner(const QString& typ);
    static Karte karte(const QString& typ);
    // Empty when links cannot name the kind.
    static Laden laden(const QString& typ);
    static Aktuelle aktuelle(const QString& typ);
    // None when the kind has no start card of its own.
    static Karte startKarte(const QString& typ);
};

} // namespace norvana
