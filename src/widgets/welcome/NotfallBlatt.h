#pragma once

#include "widgets/welcome/VerlaufsFlaeche.h"

class QLabel;

namespace norvana {

// The emergency sheet of the welcome panel: office hours, a note, and the
// two ways to reach the association at once (call, text message).
class NotfallBlatt : public VerlaufsFlaeche
{
    Q_OBJECT
public:
    explicit NotfallBlatt(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* e) override;

private:
    void aktualisieren();

    QLabel* m_intro;
    QLabel* m_buero;
    QLabel* m_vorOrt;
    QLabel* m_hinweis;
    QLabel* m_anrufen;
    QLabel* m_sms;
    QLabel* m_schliessen;
};

} // namespace norvana
