#pragma once

#include "models/aufgaben/MitgliedAufgabe.h"

#include <QWidget>
#include <functional>

namespace norvana {

// The card on the start page for the task that matters now: the sick-note
// task, the short question, the exemption application, the ergotherapy
// request, or the radiology and remedy requests' own start cards.
class AufgabeStartKarte : public QWidget
{
    Q_OBJECT
public:
    AufgabeStartKarte(MitgliedAufgabe aufgabe, std::function<void()> onTap, QWidget* parent = nullptr);

    const MitgliedAufgabe& aufgabe() const { return m_aufgabe; }

private:
    QList<QWidget*> basis();
    QList<QWidget*> befreiung();
    QList<QWidget*> ergo();
    QWidget* kopfZeile(const QString& kopf, bool heute, bool abschneiden = false);
    QWidget* knopf(const QString& label);
    static QWidget* abstand(int hoehe);

    MitgliedAufgabe m_aufgabe;
    std::function<void()> m_onTap;
};

} // namespace norvana
