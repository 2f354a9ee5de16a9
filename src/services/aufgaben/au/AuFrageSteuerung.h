#pragma once

#include "models/aufgaben/MitgliedAufgabe.h"

#include <QCoroTask>
#include <QObject>
#include <functional>

namespace norvana {

class ApiService;
class AufgabeAuSteuerung;
struct AufgabeRueckmeldung;
template <typename T>
class ApiErgebnis;

// The logic of the short question after a doctor's visit: signed off sick,
// and if so, a new sick note or a follow-up one. The server decides what
// follows; when its answer made a sick-note task, the controller says so and
// the screen hands over to that task.
class AuFrageSteuerung : public QObject
{
    Q_OBJECT
public:
    enum class Art { neu, weiter };
    // Makes the question's controller for a task, with the same server access.
    using Fabrik = std::function<AuFrageSteuerung*(MitgliedAufgabe)>;
    static Fabrik fabrik(ApiService* api);

    AuFrageSteuerung(ApiService* api, MitgliedAufgabe aufgabe, QObject* parent = nullptr);
    ~AuFrageSteuerung() override;

    const MitgliedAufgabe& aufgabe() const { return m_a; }
    bool sendet() const { return m_sendet; }
    // An answer was accepted.
    bool geaendert() const { return m_geaendert; }
    // The server had the answer already.
    bool schonBeantwortet() const { return m_schonBeantwortet; }
    // The last answer or load did not go through.
    bool fehler() const { return m_fehler; }

    void antworten(bool krank);
    void artWaehlen(Art art);
    // Loads the sick-note task the answer made and hands over to it.
    void zurKrankmeldung();

    // The sick-note task's controller, with the same server access.
    AufgabeAuSteuerung* krankmeldung(MitgliedAufgabe aufgabe) const;

signals:
    void neuZeichnen();
    // The answer made this sick-note task, or it was loaded: show it.
    void krankmeldungOeffnen(const MitgliedAufgabe& aufgabe);

private:
    QCoro::Task<> antwortSenden(bool krank);
    QCoro::Task<> artSenden(QString art);
    QCoro::Task<> verarbeiten(const ApiErgebnis<AufgabeRueckmeldung>& antwort);
    QCoro::Task<> krankmeldungLaden();
    void beginnen();

    ApiService* m_api;
    MitgliedAufgabe m_a;
    bool m_sendet = false;
    bool m_geaendert = false;
    bool m_schonBeantwortet = false;
    bool m_fehler = false;
};

} // namespace norvana
