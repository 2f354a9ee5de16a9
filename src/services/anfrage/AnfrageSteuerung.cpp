#include "services/anfrage/AnfrageSteuerung.h"

#include "models/anfrage/AnfrageAntwort.h"
#include "services/api/ApiAnfragen.h"
#include "services/api/ApiService.h"
#include "services/background/HintergrundPause.h"
#include "services/Dienste.h"
#include "services/anfrage/OffeneAnfragen.h"

#include <QList>
#include <QPointer>
#include <chrono>

namespace norvana {

AnfrageSteuerung::AnfrageSteuerung(ApiService* api, Anfrageart art, MitgliedAufgabe aufgabe, QObject* parent)
    : QObject(parent), m_api(api), m_art(art), m_a(std::move(aufgabe))
{
}

AnfrageSteuerung::~AnfrageSteuerung()
{
    schliessen();
}

void AnfrageSteuerung::oeffnen()
{
    if (m_offen)
        return;
    m_offen = true;
    m_offene = &Dienste::hole<OffeneAnfragen>();
    m_offene->eintragen(this);
}

void AnfrageSteuerung::schliessen()
{
    if (!m_offen)
        return;
    m_offen = false;
    // The list it joined, unless the registry dropped it since.
    if (m_offene)
        m_offene->austragen(this);
    m_offene = nullptr;
}

void AnfrageSteuerung::starten()
{
    if (m_pause)
        return;
    using namespace std::chrono_literals;
    m_pause = new HintergrundPause(this);
    // The pause runs the job once on return to the foreground: that is the resume reload.
    m_pause->taktSetzen(QStringLiteral("anfrage-neu-laden"), 30s, [this] { neuLaden(); });
}

void AnfrageSteuerung::ersetzen(MitgliedAufgabe aufgabe)
{
    m_a = std::move(aufgabe);
    emit geaendert();
}

void AnfrageSteuerung::abschliessen(std::optional<MitgliedAufgabe> aufgabe, std::optional<QString> fehler)
{
    if (aufgabe) {
        m_a = std::move(*aufgabe);
        m_geaendert = true;
    }
    m_fehler = fehler.has_value();
    m_fehlerText = std::move(fehler);
    emit geaendert();
}

QCoro::Task<> AnfrageSteuerung::neuLaden()
{
    if (m_sendet || (m_halten && m_halten()) || (m_frageOffen && m_frageOffen()) || !anfrageLaeuft(m_art, m_a))
        co_return;
    QPointer<AnfrageSteuerung> self(this);
    auto t = m_api->anfragen().laden(m_art, m_a.id);
    const ApiErgebnis<AnfrageAntwort> antwort = co_await t;
    if (!self)
        co_return;
    // An answer or upload that started meanwhile wins; failures stay silent.
    if (m_sendet || (m_halten && m_halten()))
        co_return;
    std::optional<MitgliedAufgabe> neu = antwort ? antwort->aufgabe : std::nullopt;
    if (!neu)
        co_return;
    if (m_vorNeuLaden)
        m_vorNeuLaden(*neu);
    m_a = std::move(*neu);
    emit geaendert();
}

QCoro::Task<> AnfrageSteuerung::voKopieWiderrufen()
{
    if (m_art != Anfrageart::ergo || m_sendet)
        co_return;
    m_sendet = true;
    m_fehler = false;
    emit geaendert();
    QPointer<AnfrageSteuerung> self(this);
    auto post = m_api->anfragen().voKopieWiderrufen(m_a.id);
    const ApiErgebnis<AnfrageAntwort> antwort = co_await post;
    if (!self)
        co_return;
    std::optional<MitgliedAufgabe> neu = antwort ? antwort->aufgabe : std::nullopt;
    if (!neu && antwort && antwort->stand == AnfrageAntwort::Stand::angenommen) {
        auto get = m_api->anfragen().laden(m_art, m_a.id);
        const ApiErgebnis<AnfrageAntwort> geladen = co_await get;
        if (!self)
            co_return;
        neu = geladen ? geladen->aufgabe : std::nullopt;
    }
    m_sendet = false;
    if (neu) {
        m_geaendert = true;
        m_a = std::move(*neu);
    }
    // Only a task that shows the consent revoked proves that it worked.
    const bool widerrufen = m_a.ergo && m_a.ergo->voKopie && m_a.ergo->voKopie->widerrufen();
    m_fehler = !widerrufen;
    emit geaendert();
}

QCoro::Task<AnfrageSteuerung::Ergebnis> AnfrageSteuerung::antworten(QString schritt, AufgabeEingaben felder)
{
    m_sendet = true;
    m_fehler = false;
    m_fehlerText.reset();
    emit geaendert();
    QPointer<AnfrageSteuerung> self(this);
    auto post = m_api->anfragen().antworten(m_art, m_a.id, std::move(schritt), std::move(felder));
    const ApiErgebnis<AnfrageAntwort> antwort = co_await post;
    if (!self)
        co_return Ergebnis::fehler;
    if (!antwort || !antwort->genommen()) {
        m_sendet = false;
        m_fehler = true;
        emit geaendert();
        co_return Ergebnis::fehler;
    }
    const bool veraltet = antwort->stand == AnfrageAntwort::Stand::veraltet;
    std::optional<MitgliedAufgabe> neu = antwort->aufgabe;
    if (!neu) {
        auto get = m_api->anfragen().laden(m_art, m_a.id);
        const ApiErgebnis<AnfrageAntwort> geladen = co_await get;
        if (!self)
            co_return Ergebnis::fehler;
        neu = geladen ? geladen->aufgabe : std::nullopt;
    }
    m_sendet = false;
    if (!neu) {
        m_fehler = true;
        emit geaendert();
        co_return Ergebnis::ohneAufgabe;
    }
    m_geaendert = true;
    m_a = std::move(*neu);
    emit geaendert();
    co_return veraltet ? Ergebnis::veraltet : Ergebnis::neu;
}

} // namespace norvana
