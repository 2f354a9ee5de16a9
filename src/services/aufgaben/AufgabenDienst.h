#pragma once

#include "models/anfrage/Anfrageart.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "services/aufgaben/AufgabenLaden.h"

#include <QCoroTask>
#include <functional>
#include <optional>

class QObject;

namespace norvana {

class AnfrageSteuerung;
class AuFrageSteuerung;
class ApiService;
class AufgabeAuSteuerung;
class BefreiungSteuerung;
class KontaktBestaetigungSteuerung;

// The server side of the task screens: the joined task lists, a link's task
// and the controllers each kind's screen shows, over the REST client. A small
// value; the screens keep a copy.
class AufgabenDienst
{
public:
    // Not explicit: callers hand the screens the REST client as they always did.
    AufgabenDienst(ApiService* api) : m_api(api) {}
    // Over the app's REST client.
    static AufgabenDienst standard();

    // The four lists at once, joined. Never fails.
    QCoro::Task<AufgabenStand> laden() const;
    // A task by its id; none when it cannot be loaded.
    QCoro::Task<std::optional<MitgliedAufgabe>> aufgabe(qint64 id) const;
    // A staff request of the kind by its id, and the member's current one.
    QCoro::Task<std::optional<MitgliedAufgabe>> anfrage(Anfrageart art, qint64 id) const;
    QCoro::Task<std::optional<MitgliedAufgabe>> aktuelleAnfrage(Anfrageart art) const;
    // The member's requests of the kind; none when they cannot be loaded.
    QCoro::Task<std::optional<AufgabenListe>> anfragen(Anfrageart art) const;

    // The kinds' controllers; the screen that shows one takes it over.
    AnfrageSteuerung* anfrageSteuerung(Anfrageart art, MitgliedAufgabe aufgabe, QObject* parent = nullptr) const;
    AuFrageSteuerung* frageSteuerung(MitgliedAufgabe aufgabe, QObject* parent = nullptr) const;
    AufgabeAuSteuerung* krankmeldungSteuerung(MitgliedAufgabe aufgabe, QObject* parent = nullptr) const;
    BefreiungSteuerung* befreiungSteuerung(MitgliedAufgabe aufgabe, QObject* parent = nullptr) const;
    // For a card that makes the question's controller only when tapped.
    std::function<AuFrageSteuerung*(MitgliedAufgabe)> frageFabrik() const;

    // The contact confirmation card of a form step; nachAenderung runs after a confirmed change.
    KontaktBestaetigungSteuerung* kontaktSteuerung(std::function<void()> nachAenderung) const;

private:
    ApiService* m_api;
};

} // namespace norvana
