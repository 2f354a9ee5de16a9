#pragma once

#include "models/aufgaben/MitgliedAufgabe.h"
#include "models/aufgaben/AufgabeRueckmeldung.h"
#include "services/api/ApiErgebnis.h"

#include <QCoroTask>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace norvana {

class ApiService;
class AppBar;

// The short question after a doctor's visit: signed off sick, and if so, a
// new sick note or a follow-up one. The server decides what follows; when it
// made a sick-note task, the screen hands over to that task's screen.
class AuFrageScreen : public QWidget
{
    Q_OBJECT
public:
    AuFrageScreen(ApiService* api, MitgliedAufgabe aufgabe, std::optional<bool> vorAntwort = std::nullopt,
                  QWidget* parent = nullptr);

    // Pushes the screen as a page: true when an answer was accepted or the
    // sick-note screen took over, false when the member went back unchanged,
    // none when the page closed otherwise.
    static QCoro::Task<std::optional<bool>> oeffnen(QWidget* kontext, ApiService* api, MitgliedAufgabe aufgabe,
                                                    std::optional<bool> vorAntwort = std::nullopt);

    const MitgliedAufgabe& aufgabe() const { return m_a; }
    bool sendet() const { return m_sendet; }
    bool geaendert() const { return m_geaendert; }
    bool schonBeantwortet() const { return m_schonBeantwortet; }
    bool fehler() const { return m_fehler; }

    void aktualisieren();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QCoro::Task<> _antwort(bool krank);
    QCoro::Task<> _art(QString art);
    QCoro::Task<> _verarbeiten(ApiErgebnis<AufgabeRueckmeldung> antwort);
    QCoro::Task<> _auOeffnen(MitgliedAufgabe aufgabe);
    QCoro::Task<> _zurKrankmeldung();
    void zurueck();

    QList<QWidget*> _inhalt();
    QList<QWidget*> erledigtAnsicht();
    QList<QWidget*> artAnsicht();
    QList<QWidget*> frageAnsicht();
    QWidget* _wahl(const QString& kennung, const QString& symbol, const QString& text, std::function<void()> onWahl);
    QWidget* spinner();

    ApiService* m_api;
    MitgliedAufgabe m_a;
    std::optional<bool> m_vorAntwort;
    bool m_sendet = false;
    bool m_geaendert = false;
    bool m_schonBeantwortet = false;
    bool m_fehler = false;
    bool m_gezeigt = false;

    AppBar* m_leiste;
    QWidget* m_inhaltFlaeche;
    QVBoxLayout* m_spalte;
};

} // namespace norvana
