#include "services/anfrage/AnfrageSteuerung.h"

#include "services/api/ApiAufgaben.h"
#include "services/api/ApiService.h"
#include "services/background/HintergrundPause.h"

#include <QPointer>
#include <chrono>

namespace norvana {

namespace {

bool anfrageErfolgNichtFalsch(const Json& antwort)
{
    const Json* s = json::feld(antwort, "success");
    return !(s && s->is_boolean() && !s->get<bool>());
}

bool anfrageVeraltet(const Json& antwort)
{
    if (anfrageErfolgNichtFalsch(antwort))
        return false;
    const Json* f = json::feld(antwort, "fehler");
    if (!f || !f->is_string())
        return false;
    const std::string& code = f->get_ref<const std::string&>();
    return code == "schon_beantwortet" || code == "anderer_schritt";
}

std::optional<MitgliedAufgabe> anfrageAufgabeIn(const AnfrageArt& art, const Json& antwort)
{
    const Json* a = json::feld(antwort, "aufgabe");
    if (!a)
        return std::nullopt;
    return art.aufgabeAus(*a);
}

} // namespace

AnfrageSteuerung::AnfrageSteuerung(AnfrageArt art, MitgliedAufgabe aufgabe, QObject* parent)
    : QObject(parent), m_art(std::move(art)), m_a(std::move(aufgabe))
{
}

AnfrageSteuerung::~AnfrageSteuerung() = default;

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
    if (m_sendet || (m_halten && m_halten()) || (m_frageOffen && m_frageOffen()) || !m_art.laeuft(m_a))
        co_return;
    QPointer<AnfrageSteuerung> self(this);
    auto t = m_art.laden(m_a.id);
    const Json antwort = co_await t;
    if (!self)
        co_return;
    // An answer or upload that started meanwhile wins; failures stay silent.
    if (m_sendet || (m_halten && m_halten()))
        co_return;
    auto neu = anfrageAufgabeIn(m_art, antwort);
    if (!neu)
        co_return;
    if (m_vorNeuLaden)
        m_vorNeuLaden(*neu);
    m_a = std::move(*neu);
    emit geaendert();
}

QCoro::Task<> AnfrageSteuerung::voKopieWiderrufen()
{
    if (!m_art.voKopieWiderrufen || m_sendet)
        co_return;
    m_sendet = true;
    m_fehler = false;
    emit geaendert();
    QPointer<AnfrageSteuerung> self(this);
    auto post = m_art.voKopieWiderrufen(m_a.id);
    const Json antwort = co_await post;
    if (!self)
        co_return;
    auto neu = anfrageAufgabeIn(m_art, antwort);
    if (!neu && anfrageErfolgNichtFalsch(antwort)) {
        auto get = m_art.laden(m_a.id);
        const Json geladen = co_await get;
        if (!self)
            co_return;
        neu = anfrageAufgabeIn(m_art, geladen);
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
    auto post = m_art.antworten(m_a.id, schritt, felder.toJson());
    const Json antwort = co_await post;
    if (!self)
        co_return Ergebnis::fehler;
    const bool veraltet = anfrageVeraltet(antwort);
    if (!anfrageErfolgNichtFalsch(antwort) && !veraltet) {
        m_sendet = false;
        m_fehler = true;
        emit geaendert();
        co_return Ergebnis::fehler;
    }
    auto neu = anfrageAufgabeIn(m_art, antwort);
    if (!neu) {
        auto get = m_art.laden(m_a.id);
        const Json geladen = co_await get;
        if (!self)
            co_return Ergebnis::fehler;
        neu = anfrageAufgabeIn(m_art, geladen);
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

AnfrageArt ergoAnfrageArt(ApiService* api)
{
    AnfrageArt a;
    a.laden = [api](qint64 id) { return api->aufgaben().ergoLaden(id); };
    a.antworten = [api](qint64 id, QString schritt, Json felder) {
        return api->aufgaben().ergoAntwort(id, std::move(schritt), std::move(felder));
    };
    a.aufgabeAus = [](const Json& wert) { return MitgliedAufgabe::ausErgo(wert); };
    a.laeuft = [](const MitgliedAufgabe& t) { return t.offen(); };
    a.voKopieWiderrufen = [api](qint64 id) { return api->aufgaben().ergoVoKopieWiderrufen(id); };
    return a;
}

AnfrageArt radAnfrageArt(ApiService* api)
{
    AnfrageArt a;
    a.laden = [api](qint64 id) { return api->aufgaben().radLaden(id); };
    a.antworten = [api](qint64 id, QString schritt, Json felder) {
        return api->aufgaben().radAntwort(id, std::move(schritt), std::move(felder));
    };
    a.aufgabeAus = [](const Json& wert) { return MitgliedAufgabe::ausRad(wert); };
    a.laeuft = [](const MitgliedAufgabe& t) { return t.radLaeuft(); };
    return a;
}

} // namespace norvana
