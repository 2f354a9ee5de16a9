#pragma once

#include "models/KkVollmachtAnfrage.h"

#include <QCoroTask>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <functional>

namespace norvana {

class ApiService;
class KkVollmachtAutosave;

// The power-of-attorney wizard without its view: the working answers, the
// page shown (a step and a part), where it opens, what comes next and before,
// when the main button may be pressed, and the autosave. The view shows this
// state, reports what the member did and closes when asked.
class KkVollmachtSteuerung : public QObject
{
    Q_OBJECT
public:
    using UhrFn = std::function<QDateTime()>;
    // The footer's warning line.
    enum class Hinweis { keiner, nichtGespeichert, fehler };
    // The main button's label and key by step.
    enum class Hauptknopf { weiter, verstanden, erstellen, gelesen, unterschreiben };
    // A step's own server action (summary, reading, signing): true to go on.
    using Aktion = std::function<QCoro::Task<bool>()>;

    KkVollmachtSteuerung(ApiService* api, KkVollmachtAnfrage anfrage, UhrFn uhr, QObject* parent = nullptr);
    // Hands the autosave over: what is unsaved still goes out.
    ~KkVollmachtSteuerung() override;

    QDateTime jetzt() const { return m_uhr(); }
    const KkVollmachtAnfrage& anfrage() const { return m_a; }
    KkStelle start() const { return m_start; }
    KkStelle stelle() const { return {m_schritt, m_teil}; }
    KkSchritt schritt() const { return m_schritt; }
    int teil() const { return m_teil; }
    const KkAntworten& antworten() const { return m_w; }
    const QList<KkSchritt>& schritte() const { return m_schritte; }
    bool beschaeftigt() const { return m_beschaeftigt; }
    bool gestoppt() const { return m_gestoppt; }
    Hinweis hinweis() const { return m_hinweis; }
    bool zurZusammenfassung() const { return m_zurZusammenfassung; }
    void setZurZusammenfassung(bool ja);
    KkVollmachtAutosave* autosave() const { return m_autosave; }

    // Derived values of the page.
    std::optional<QString> bisWert() const { return m_w.bisWert(jetzt()); }
    std::optional<KkDatumFehler> beginnFehler() const { return m_w.beginnFehler(jetzt()); }
    std::optional<KkDatumFehler> endeFehler() const { return m_w.endeFehler(jetzt()); }
    // The first open point of the working answers.
    KkStelle stelleJetzt() const;
    // (position of the step in the list + 1) / number of steps.
    double fortschritt() const;
    // Only on the form steps, and not on the very first page.
    bool zurueckSichtbar() const;
    // The step's condition (without the busy flag).
    bool weiterErlaubt() const;
    // The button: the condition and not busy.
    bool weiterAktiv() const { return weiterErlaubt() && !m_beschaeftigt; }
    Hauptknopf hauptknopf() const;
    bool letzterTeil() const { return m_teil >= kkLetzterTeil(m_schritt); }

    // The server actions of the later steps; a step without one keeps its button disabled.
    void setzeAktion(KkSchritt schritt, Aktion aktion);

    // A choice (card, date): applied and saved at once.
    void waehle(const std::function<void(KkAntworten&)>& aenderung);
    // A text field changed: saved 800 ms after the last keystroke.
    void korrekturGetippt(const QString& text);
    void telefonGetippt(const QString& text);
    void gehe(KkSchritt schritt, int teil = 0);
    void naechster();
    // The back button: false when the page should close instead (leaving for later).
    bool zurueck();
    // The main button.
    QCoro::Task<> weiter();
    // Cancels the typing timer and saves when anything is unsaved: true when
    // a save was started (its end is the autosave's schleifeFertig).
    bool spaeter();
    // Before the refusal dialog opens.
    void tippenAbbrechen();
    // The member declined: nothing more is saved.
    void abgelehnt();
    QCoro::Task<bool> sichernVorWeiter();
    // A server action of a later step runs (pages disable their buttons).
    void setBeschaeftigt(bool ja);

signals:
    void geaendert();

private:
    void gesichert(const KkVollmachtAnfrage& a);

    KkVollmachtAnfrage m_a;
    UhrFn m_uhr;
    KkAntworten m_w;
    KkStelle m_start;
    KkSchritt m_schritt;
    int m_teil;
    QList<KkSchritt> m_schritte;
    bool m_zurZusammenfassung = false;
    bool m_beschaeftigt = false;
    bool m_gestoppt = false;
    Hinweis m_hinweis = Hinweis::keiner;
    QMap<KkSchritt, Aktion> m_aktionen;
    QPointer<KkVollmachtAutosave> m_autosave;
};

} // namespace norvana
