#include "services/aufgaben/MeineAufgabenSteuerung.h"

#include "services/Dienste.h"
#include "services/platform/AppLebenszyklus.h"
#include "utils/Zeitgeber.h"

#include <QPointer>

namespace norvana {

MeineAufgabenSteuerung::MeineAufgabenSteuerung(AufgabenDienst dienst, QObject* parent)
    : QObject(parent), m_dienst(dienst), m_timer(new Zeitgeber(this))
{
    m_timer->setIntervall(kNeuLadenMs);
    connect(m_timer, &Zeitgeber::timeout, this, [this] { laden(); });
}

MeineAufgabenSteuerung::~MeineAufgabenSteuerung()
{
    m_timer->stop();
}

void MeineAufgabenSteuerung::starten()
{
    connect(&Dienste::hole<AppLebenszyklus>(), &AppLebenszyklus::zustandGeaendert, this,
            &MeineAufgabenSteuerung::lebenszyklus);
    m_timer->start();
}

void MeineAufgabenSteuerung::lebenszyklus(AppLebenszustand zustand)
{
    if (zustand == AppLebenszustand::resumed)
        laden();
}

QCoro::Task<> MeineAufgabenSteuerung::laden()
{
    QPointer<MeineAufgabenSteuerung> self(this);
    const quint64 nummer = ++m_ladeNummer;
    auto t = m_dienst.laden();
    const AufgabenStand stand = co_await t;
    if (!self || nummer < m_gezeigteNummer)
        co_return;
    m_gezeigteNummer = nummer;
    // Without the task endpoint's own tasks the list would hide sick notes and
    // exemptions: that counts as a failed load, so the last full list stays.
    const bool gescheitert = !stand.liste || stand.aufgabenFehlen;
    m_fehler = gescheitert;
    if (!gescheitert)
        m_liste = stand.liste;
    emit geaendert();
}

} // namespace norvana
