#pragma once

#include "models/aufgaben/AufgabenListe.h"
#include "services/aufgaben/AufgabenDienst.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace norvana {

class MeineAufgabenSteuerung;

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

// All of the member's tasks, the open ones and the done ones; the loading (at
// the start, every 30 s, on resume) lives in MeineAufgabenSteuerung.
class MeineAufgabenScreen : public QWidget
{
    Q_OBJECT
public:
    // neuLaden: the dashboard's task reload, run when a task changed.
    MeineAufgabenScreen(AufgabenDienst dienst, std::function<void()> neuLaden, QWidget* parent = nullptr);
    ~MeineAufgabenScreen() override;

    const std::optional<AufgabenListe>& liste() const;
    bool fehler() const;
    MeineAufgabenSteuerung& steuerung() const { return *m_s; }

    void aktualisieren();

private:
    QCoro::Task<> _laden();
    QCoro::Task<> _oeffnen(MitgliedAufgabe aufgabe);
    void reiterWaehlen(int i);
    QWidget* karte(const MitgliedAufgabe& a, bool offen);
    void listeFuellen(QVBoxLayout* spalte, const QList<MitgliedAufgabe>& aufgaben, bool offen);

    MeineAufgabenSteuerung* m_s;
    std::function<void()> m_neuLaden;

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
