#pragma once

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace norvana {

// Stands in for the member's calendar until it is built: the appointments
// that have not ended, each with its map where one is possible (wide and
// interactive, as the calendar's map column shows it). Loads whenever it is shown.
class TermineKartenSeite : public QWidget
{
    Q_OBJECT
public:
    explicit TermineKartenSeite(const QString& titel, QWidget* parent = nullptr);

    // Maps and texts shown by the last completed load.
    int geladen() const { return m_geladen; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> laden();

    QVBoxLayout* m_spalte = nullptr;
    QLabel* m_leer = nullptr;
    int m_lauf = 0;
    int m_geladen = 0;
};

} // namespace norvana
