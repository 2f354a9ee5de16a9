#include "services/termine/CheckinCodeSteuerung.h"

#include "services/background/HintergrundPause.h"
#include "services/telemetry/LaufenLassen.h"
#include "services/termine/CheckinSteuerung.h"
#include "services/termine/TerminTeile.h"

#include <chrono>

namespace norvana {

CheckinCodeSteuerung::CheckinCodeSteuerung(CheckinSteuerung* steuerung, QObject* parent)
    : QObject(parent), m_steuerung(steuerung), m_pause(new HintergrundPause(this))
{
    const bool laeuft = steuerung && steuerung->stand() && steuerung->stand()->phase == QLatin1String("laeuft");
    m_art = laeuft ? QStringLiteral("checkout") : QStringLiteral("checkin");
}

CheckinCodeSteuerung::~CheckinCodeSteuerung()
{
    dispose();
}

void CheckinCodeSteuerung::oeffnen()
{
    if (!m_steuerung || m_disposed)
        return;
    QPointer<CheckinCodeSteuerung> self(this);
    m_steuerung->seitenRueckrufSetzen([self](const QString& ereignis) {
        if (self)
            self->_komplett(ereignis);
    });
    connect(m_steuerung, &CheckinSteuerung::geaendert, this, &CheckinCodeSteuerung::_geaendert);
    // The area disposes its controllers when it goes: the page has nothing left to show.
    connect(m_steuerung, &QObject::destroyed, this, [this] {
        m_steuerung = nullptr;
        _geaendert();
    });
    using std::chrono::milliseconds;
    m_pause->taktSetzen(
        QStringLiteral("uhr"), milliseconds(uhrPeriodeMs), [this] { _uhr(); }, true);
    m_pause->taktSetzen(QStringLiteral("lesen"), milliseconds(lesenPeriodeMs), [this] {
        if (m_steuerung && !m_schliesst)
            laufenLassen(m_steuerung->lesen());
    });
}

void CheckinCodeSteuerung::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_pause->dispose();
    if (m_steuerung) {
        disconnect(m_steuerung, nullptr, this, nullptr);
        m_steuerung->seitenRueckrufSetzen({});
    }
}

void CheckinCodeSteuerung::_uhr()
{
    if (m_disposed || m_schliesst)
        return;
    emit neuZeichnen();
    if (m_steuerung)
        laufenLassen(m_steuerung->codeSicherstellen(terminJetzt()));
}

void CheckinCodeSteuerung::_komplett(const QString& ereignis)
{
    if (m_disposed || m_schliesst)
        return;
    m_schliesst = true;
    if (m_steuerung && m_steuerung->stand())
        emit komplett(ereignis);
}

void CheckinCodeSteuerung::_geaendert()
{
    if (m_disposed || m_schliesst)
        return;
    const bool offen = m_steuerung && !m_steuerung->disposed() && m_steuerung->stand()
                       && m_steuerung->stand()->phase != QLatin1String("auto_geschlossen");
    if (offen) {
        emit neuZeichnen();
        return;
    }
    m_schliesst = true;
    emit schliessen();
}

} // namespace norvana
