#include "ServerUmgebung.h"

#include "FakeDeviceInfoProvider.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeWlanInfo.h"
#include "TestVertrauen.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"

namespace norvana::test {

ServerUmgebung::ServerUmgebung(const QDateTime& jetzt)
    : m_uhr(std::make_unique<FakeUhr>(jetzt)),
      m_server(std::make_unique<TestServer>()),
      m_einstellungen(std::make_shared<SpeicherEinstellungen>()),
      m_speicher(std::make_shared<FluechtigerSpeicher>()),
      m_akku(std::make_shared<FakeStromquelle>())
{
    m_akku->stand = 80;
    m_akku->akkuZustand = AkkuZustand::entlaedt;
    Plattform::setze<Einstellungen>(m_einstellungen);
    Plattform::setze<SichererSpeicher>(m_speicher);
    Plattform::setze<Stromquelle>(m_akku);
    Plattform::setze<Konnektivitaet>(std::make_shared<FakeKonnektivitaet>());
    Plattform::setze<WlanInfo>(std::make_shared<FakeWlanInfo>());
    Plattform::setze<DeviceInfoProvider>(std::make_shared<FakeDeviceInfoProvider>());
}

ServerUmgebung::~ServerUmgebung()
{
    m_server.reset();
    m_uhr.reset();
    serverAuf({});
    Plattform::zuruecksetzen();
}

bool ServerUmgebung::starten()
{
    if (!m_server->starten())
        return false;
    serverAuf(m_server->basis());
    return true;
}

} // namespace norvana::test
