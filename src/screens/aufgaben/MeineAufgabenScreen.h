#pragma once

#include "models/aufgaben/AufgabenListe.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace norvana {

class ApiService;
class Zeitgeber;
enum class AppLebenszustand;

namespace intern {

// A tab of the task list: its label, pink with an indicator when selected.
class AufgabenReiter : public QAbstractButton
{
    Q_OBJECT
public:
    explicit AufgabenReiter(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace intern

// All of the member's tasks, the open ones and the done ones, loaded here,
// again every 30 s and whenever the app comes back to the foreground.
class MeineAufgabenScreen : public QWidget
{
    Q_OBJECT
public:
    // neuLaden: the dashboard's task reload, run when a task changed.
    MeineAufgabenScreen(ApiService* api, std::function<void()> neuLaden, QWidget* parent = nullptr);
    ~MeineAufgabenScreen() override;

    const std::optional<AufgabenListe>& liste() const { return m_liste; }
    bool fehler() const { return m_fehler; }

    void aktualisieren();

private:
    QCoro::Task<> _laden();
    QCoro::Task<> _oeffnen(MitgliedAufgabe aufgabe);
    void lebenszyklus(AppLebenszustand zustand);
    void reiterWaehlen(int i);
    QWidget* karte(const MitgliedAufgabe& a, bool offen);
    void listeFuellen(QVBoxLayout* spalte, const QList<MitgliedAufgabe>& aufgaben, bool offen);

    ApiService* m_api;
    std::function<void()> m_neuLaden;
    std::optional<AufgabenListe> m_liste;
    bool m_fehler = false;
    // Loads overlap; an answer older than the last one shown is dropped.
    quint64 m_ladeNummer = 0;
    quint64 m_gezeigteNummer = 0;
    Zeitgeber* m_timer;

    intern::AufgabenReiter* m_reiterZuTun;
    intern::AufgabenReiter* m_reiterErledigt;
    QStackedWidget* m_koerper;
    QWidget* m_laedt;
    QWidget* m_fehlerSeite;
    QStackedWidget* m_seiten;
    QVBoxLayout* m_offenSpalte;
    QVBoxLayout* m_erledigtSpalte;
};

} // namespace norvana
