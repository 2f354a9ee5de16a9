#pragma once

#include "models/anfrage/Anfrageart.h"
#include "models/aufgaben/AufgabeRueckmeldung.h"
#include "models/aufgaben/MitgliedAufgabe.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace norvana {

class ApiService;
class HintergrundPause;
class OffeneAnfragen;

// The state of one request screen: the task, a post in flight, the error
// line, and whether an answer changed the task. Reloads every 30 s and once
// on return to the foreground, never while a question is on screen or a
// post runs. While a screen shows it, it counts as open (OffeneAnfragen), so
// that no second screen of a kind opens.
class AnfrageSteuerung : public QObject
{
    Q_OBJECT
public:
    // ohneAufgabe: the server took the answer (or called it stale) but no task
    // could be read; the error line shows as for a failure.
    enum class Ergebnis { neu, veraltet, ohneAufgabe, fehler };

    AnfrageSteuerung(ApiService* api, Anfrageart art, MitgliedAufgabe aufgabe, QObject* parent = nullptr);
    ~AnfrageSteuerung() override;

    // A screen shows the request now, or no longer (OffeneAnfragen hears of both).
    void oeffnen();
    void schliessen();
    bool offen() const { return m_offen; }

    Anfrageart art() const { return m_art; }
    ApiService* api() const { return m_api; }

    const MitgliedAufgabe& aufgabe() const { return m_a; }
    bool sendet() const { return m_sendet; }
    bool fehlerAnzeige() const { return m_fehler; }
    // The error line's own text; none for the general one.
    const std::optional<QString>& fehlerText() const { return m_fehlerText; }
    bool aufgabeGeaendert() const { return m_geaendert; }

    // The screen tells whether the member looks at a question now.
    void setFrageOffen(std::function<bool()> frageOffen) { m_frageOffen = std::move(frageOffen); }
    // While this holds, reloads neither start nor take their result (an upload runs).
    void setNeuLadenHalten(std::function<bool()> halten) { m_halten = std::move(halten); }
    // Starts the periodic reload (30 s, paused in the background).
    void starten();
    // Called with the reloaded task just before it replaces the current one.
    void setVorNeuLaden(std::function<void(const MitgliedAufgabe& neu)> vorher) { m_vorNeuLaden = std::move(vorher); }

    // Posts the answer of a step; the task of the reply (or of a get after it)
    // replaces the task. A stale reply ("schon_beantwortet", "anderer_schritt")
    // takes the server's task too, without an error.
    QCoro::Task<Ergebnis> antworten(QString schritt, AufgabeEingaben felder);
    QCoro::Task<> neuLaden();
    // Replaces the task from outside (a revocation reply, for example).
    void ersetzen(MitgliedAufgabe aufgabe);
    // Revokes the consent to send the prescription copy; the error line shows
    // unless the resulting task has it revoked.
    QCoro::Task<> voKopieWiderrufen();
    // The end of a kind's own exchange (an upload) in one change: the task it
    // brought, if any, counts as a change; the error line shows the text given.
    void abschliessen(std::optional<MitgliedAufgabe> aufgabe, std::optional<QString> fehler);

signals:
    void geaendert();

private:
    ApiService* m_api;
    Anfrageart m_art;
    MitgliedAufgabe m_a;
    bool m_sendet = false;
    bool m_fehler = false;
    bool m_geaendert = false;
    std::optional<QString> m_fehlerText;
    std::function<bool()> m_frageOffen;
    std::function<void(const MitgliedAufgabe&)> m_vorNeuLaden;
    std::function<bool()> m_halten;
    HintergrundPause* m_pause = nullptr;
    bool m_offen = false;
    QPointer<OffeneAnfragen> m_offene;
};

} // namespace norvana
