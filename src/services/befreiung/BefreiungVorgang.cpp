#include "services/befreiung/BefreiungVorgang.h"

#include "l10n/AppLocalizations.h"
#include "services/api/ApiBefreiung.h"
#include "services/api/ApiService.h"
#include "utils/Uhr.h"

#include <QPointer>

namespace norvana {

BefreiungVorgang::BefreiungVorgang(ApiService* api, MitgliedAufgabe aufgabe, QObject* parent)
    : QObject(parent), m_api(&api->aufgaben()), m_befr(&api->befreiung()), m_a(std::move(aufgabe))
{
}

const AppLocalizations& BefreiungVorgang::texte() const
{
    return AppLocalizations::get(this);
}

void BefreiungVorgang::melden()
{
    emit geaendert();
}

QString BefreiungVorgang::jahr() const
{
    if (const BefreiungAntrag* antrag = b(); antrag && antrag->jahr)
        return QString::number(*antrag->jahr);
    return QString::number(Uhr::jetzt().toLocalTime().date().year());
}

QString BefreiungVorgang::kasseKurz() const
{
    const BefreiungAntrag* antrag = b();
    return antrag ? antrag->kasseKurz() : QString();
}

void BefreiungVorgang::aufgabeSetzen(MitgliedAufgabe aufgabe)
{
    m_a = std::move(aufgabe);
    melden();
}

void BefreiungVorgang::setSendet(bool an)
{
    m_sendet = an;
    melden();
}

void BefreiungVorgang::setFehlerAnzeige(std::optional<QString> text)
{
    m_fehlerAnzeige = std::move(text);
    melden();
}

void BefreiungVorgang::beenden()
{
    m_beendet = true;
    emit geschlossen();
}

QCoro::Task<BefreiungVorgang::Ergebnis> BefreiungVorgang::senden(Aufruf aufruf, FehlerText fehlerText)
{
    QPointer<BefreiungVorgang> self(this);
    m_sendet = true;
    m_fehlerAnzeige.reset();
    melden();
    auto t = aufruf();
    const ApiBefreiung::Antwort antwort = co_await t;
    Ergebnis e{false, antwort ? antwort->fehler : QString(), antwort.wert()};
    if (!self)
        co_return e;
    std::optional<MitgliedAufgabe> neu = antwort ? antwort->aufgabe : std::nullopt;
    if (!neu && antwort && antwort->erfolg) {
        // The answer carried no task: fetch it.
        auto laden = m_befr->laden(m_a.id);
        const ApiBefreiung::Antwort geladen = co_await laden;
        if (!self)
            co_return e;
        if (geladen)
            neu = geladen->aufgabe;
    }
    m_sendet = false;
    const bool ok = neu.has_value();
    if (neu) {
        m_aufgabeGeaendert = true;
        m_a = std::move(*neu);
        emit aufgabeGenommen();
    } else {
        // A refusal, an answer without a task, or one that did not read.
        const ApiFehlerArt art = !antwort                  ? antwort.fehler().value_or(ApiFehlerArt::falscherTyp)
                                 : antwort->nichtAbgelehnt ? ApiFehlerArt::ohneDaten
                                                           : ApiFehlerArt::abgelehnt;
        std::optional<QString> eigener = fehlerText ? fehlerText(texte(), art, e.fehler) : std::nullopt;
        m_fehlerAnzeige = eigener ? *eigener : texte().aufgSendenFehler();
    }
    melden();
    e.ok = ok;
    co_return e;
}

QCoro::Task<bool> BefreiungVorgang::schritt(QString schritt, Json daten, FehlerText fehlerText)
{
    ApiBefreiung* api = m_befr;
    const qint64 id = m_a.id;
    Aufruf aufruf = [api, id, schritt, daten]() { return api->schritt(id, schritt, daten); };
    auto t = senden(std::move(aufruf), std::move(fehlerText));
    const Ergebnis e = co_await t;
    co_return e.ok;
}

QCoro::Task<> BefreiungVorgang::neuLaden()
{
    QPointer<BefreiungVorgang> self(this);
    auto t = m_befr->laden(m_a.id);
    const ApiBefreiung::Antwort antwort = co_await t;
    if (!self)
        co_return;
    if (antwort && antwort->aufgabe)
        aufgabeSetzen(*antwort->aufgabe);
}

} // namespace norvana
