#pragma once

#include "models/aufgaben/AufgabenListe.h"
#include "services/aufgaben/AufgabenDienst.h"

#include <QCoroTask>
#include <QObject>
#include <optional>

namespace norvana {

enum class AppLebenszustand;
class Zeitgeber;

// The task list's state: the member's joined task lists, loaded at the start,
// every 30 s and when the app comes back. A load that fails keeps the last full
// list and says so; of overlapping loads an answer older than the last one
// shown is dropped.
class MeineAufgabenSteuerung : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kNeuLadenMs = 30000;

    explicit MeineAufgabenSteuerung(AufgabenDienst dienst, QObject* parent = nullptr);
    ~MeineAufgabenSteuerung() override;

    const std::optional<AufgabenListe>& liste() const { return m_liste; }
    // The last load failed (or brought no sick-note and exemption tasks).
    bool fehler() const { return m_fehler; }
    const AufgabenDienst& dienst() const { return m_dienst; }

    QCoro::Task<> laden();
    // The 30 s reload (a plain timer: it runs on in the background) and the reload on resume.
    void starten();

signals:
    void geaendert();

private:
    void lebenszyklus(AppLebenszustand zustand);

    AufgabenDienst m_dienst;
    std::optional<AufgabenListe> m_liste;
    bool m_fehler = false;
    quint64 m_ladeNummer = 0;
    quint64 m_gezeigteNummer = 0;
    Zeitgeber* m_timer;
};

} // namespace norvana
