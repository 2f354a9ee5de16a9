#include "services/aufgaben/AufgabenDienst.h"

#include "models/anfrage/AnfrageAntwort.h"
#include "models/aufgaben/AufgabenListe.h"
#include "services/anfrage/AnfrageSteuerung.h"
#include "services/api/ApiAnfragen.h"
#include "services/api/ApiAufgaben.h"
#include "services/Dienste.h"
#include "services/api/ApiService.h"
#include "services/aufgaben/au/AuFrageSteuerung.h"
#include "services/aufgaben/au/AufgabeAuSteuerung.h"
#include "services/befreiung/BefreiungSteuerung.h"
#include "services/kontakt/KontaktBestaetigungSteuerung.h"

namespace norvana {

AufgabenDienst AufgabenDienst::standard()
{
    return AufgabenDienst(&Dienste::hole<ApiService>());
}

QCoro::Task<AufgabenStand> AufgabenDienst::laden() const
{
    if (!m_api)
        co_return AufgabenStand{};
    auto t = aufgabenLaden(*m_api);
    co_return co_await t;
}

QCoro::Task<std::optional<MitgliedAufgabe>> AufgabenDienst::aufgabe(qint64 id) const
{
    if (!m_api)
        co_return std::nullopt;
    auto t = m_api->aufgaben().aufgabe(id);
    const ApiErgebnis<MitgliedAufgabe> geladen = co_await t;
    co_return geladen.wert();
}

QCoro::Task<std::optional<MitgliedAufgabe>> AufgabenDienst::anfrage(Anfrageart art, qint64 id) const
{
    if (!m_api)
        co_return std::nullopt;
    auto t = m_api->anfragen().laden(art, id);
    const ApiErgebnis<AnfrageAntwort> a = co_await t;
    if (a && a->aufgabe)
        co_return a->aufgabe;
    co_return std::nullopt;
}

QCoro::Task<std::optional<MitgliedAufgabe>> AufgabenDienst::aktuelleAnfrage(Anfrageart art) const
{
    auto t = anfragen(art);
    const std::optional<AufgabenListe> liste = co_await t;
    if (!liste)
        co_return std::nullopt;
    co_return anfrageAktuell(art, *liste);
}

QCoro::Task<std::optional<AufgabenListe>> AufgabenDienst::anfragen(Anfrageart art) const
{
    if (!m_api)
        co_return std::nullopt;
    auto t = m_api->anfragen().liste(art);
    const ApiErgebnis<AufgabenListe> liste = co_await t;
    co_return liste.wert();
}

AnfrageSteuerung* AufgabenDienst::anfrageSteuerung(Anfrageart art, MitgliedAufgabe aufgabe, QObject* parent) const
{
    return new AnfrageSteuerung(m_api, art, std::move(aufgabe), parent);
}

AuFrageSteuerung* AufgabenDienst::frageSteuerung(MitgliedAufgabe aufgabe, QObject* parent) const
{
    return new AuFrageSteuerung(m_api, std::move(aufgabe), parent);
}

AufgabeAuSteuerung* AufgabenDienst::krankmeldungSteuerung(MitgliedAufgabe aufgabe, QObject* parent) const
{
    return new AufgabeAuSteuerung(m_api, std::move(aufgabe), parent);
}

std::function<AuFrageSteuerung*(MitgliedAufgabe)> AufgabenDienst::frageFabrik() const
{
    return AuFrageSteuerung::fabrik(m_api);
}

BefreiungSteuerung* AufgabenDienst::befreiungSteuerung(MitgliedAufgabe aufgabe, QObject* parent) const
{
    return new BefreiungSteuerung(m_api, std::move(aufgabe), parent);
}

KontaktBestaetigungSteuerung* AufgabenDienst::kontaktSteuerung(std::function<void()> nachAenderung) const
{
    return new KontaktBestaetigungSteuerung(m_api, std::move(nachAenderung), false, std::nullopt);
}

} // namespace norvana
