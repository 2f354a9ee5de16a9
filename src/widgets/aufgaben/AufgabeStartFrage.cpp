#include "widgets/aufgaben/AufgabeStartFrage.h"

#include "toolkit/Routen.h"
#include "models/aufgaben/AufgabenListe.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "toolkit/Navigator.h"
#include "utils/Uhr.h"

#include <QPointer>
#include <QWidget>

namespace norvana {

namespace {

// True while a screen lies above the one that asks, such as the wizard that an
// earlier question of the chain opened: the task would open on top of it.
bool verdeckt(const QWidget* kontext)
{
    const Navigator* nav = Navigator::von(kontext);
    if (!nav)
        return false;
    const QList<RouteInfo> routen = nav->routen();
    int eigene = -1;
    for (const RouteInfo& r : routen)
        if (r.inhalt && (r.inhalt == kontext || r.inhalt->isAncestorOf(kontext)))
            eigene = r.index;
    if (eigene < 0)
        return false;
    for (const RouteInfo& r : routen)
        if (r.index > eigene && (r.art == Route::Art::seite || r.art == Route::Art::vollbildDialog))
            return true;
    return false;
}

} // namespace

QCoro::Task<> AufgabeStartFrage::zeigenFallsNoetig(QWidget* kontext, AufgabenDienst dienst,
                                                   std::function<void()> neuLaden)
{
    QPointer<QWidget> self(kontext);
    try {
        const QDate heute = Uhr::jetzt().date();
        // Weekends only; public holidays count as weekdays here.
        if (heute.dayOfWeek() >= Qt::Saturday)
            co_return;
        const QString tag = heute.toString(QStringLiteral("yyyy-MM-dd"));
        if (schluessel::aufgabeStartGefragtAm.suchen(Plattform::hole<Einstellungen>()) == tag)
            co_return;
        auto t = dienst.laden();
        const AufgabenStand stand = co_await t;
        if (!stand.liste)
            co_return;
        std::optional<MitgliedAufgabe> erste;
        for (const MitgliedAufgabe& a : stand.liste->offen) {
            if (a.startFenster()) {
                erste = a;
                break;
            }
        }
        // Not asked while covered; the next start asks again.
        if (!erste || !self || !self->isVisible() || verdeckt(self))
            co_return;
        // Before the screen opens: asked today, whatever the member does there.
        schluessel::aufgabeStartGefragtAm.schreiben(Plattform::hole<Einstellungen>(), tag);
        if (!self || !self->isVisible())
            co_return;
        auto oeffnen = routen::aufgabeOeffnen(kontext, dienst, *erste);
        const bool geaendert = co_await oeffnen;
        if (geaendert && neuLaden)
            neuLaden();
    } catch (...) {
        // The start question never reports anything.
    }
}

} // namespace norvana
