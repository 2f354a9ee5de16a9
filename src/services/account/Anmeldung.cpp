#include "services/account/Anmeldung.h"
#include "models/AnmeldeFreigabe.h"
#include "models/account/AnmeldeAntwort.h"
#include "services/Dienste.h"
#include "services/api/ApiKonto.h"
#include "services/api/ApiService.h"
#include "services/ServerMeldung.h"
#include "services/chat/VerzoegertesSenden.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "services/network/AnfrageAbbruch.h"
#include "services/network/TransportFehler.h"
#include "services/telemetry/StartupDiagnostics.h"
#include "utils/Fehler.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"
#include "utils/Ziellinie.h"

#include <QCoroSignal>

namespace norvana {

namespace {

const QString kNummerSchluessel = schluessel::approvalMitgliedernummer.name();
const QString kFreigabeSchluessel = schluessel::approvalToken.name();

// The fixed German texts of the sign-in.
const QString kLoginFehler = QStringLiteral("Login-Fehler");
const QString kFehlgeschlagen = QStringLiteral("Anmeldung fehlgeschlagen");

AnmeldeErgebnis fehler(QString meldung)
{
    AnmeldeErgebnis e;
    e.meldung = std::move(meldung);
    return e;
}

AnmeldeErgebnis fehler(std::exception_ptr ursache)
{
    AnmeldeErgebnis e;
    e.ursache = std::move(ursache);
    return e;
}

AnmeldeErgebnis unerwartet(const QString& grund)
{
    return fehler(std::make_exception_ptr(Fehler(grund)));
}

// Until the start-up's device step has ended, rest has passed or the caller gave up, whichever
// comes first.
QCoro::Task<> geraetAbwarten(std::optional<std::chrono::milliseconds> rest, std::shared_ptr<AnfrageAbbruch> abbruch)
{
    if (!StartupDiagnostics::schrittLaeuft(StartupDiagnostics::geraeteSchritt())
        || (abbruch && abbruch->istAusgeloest()))
        co_return;
    auto ziel = std::make_shared<detail::Ziellinie>();
    // Detached: it ends with the step, whoever still waits.
    [](std::shared_ptr<detail::Ziellinie> z) -> QCoro::Task<> {
        auto ende = StartupDiagnostics::geraeteSchrittAbwarten();
        co_await ende;
        emit z->erreicht();
    }(ziel);
    Zeitgeber frist;
    frist.setEinmalig(true);
    if (rest) {
        QObject::connect(&frist, &Zeitgeber::timeout, ziel.get(), &detail::Ziellinie::erreicht);
        frist.start(rest->count());
    }
    if (abbruch)
        QObject::connect(abbruch.get(), &AnfrageAbbruch::ausgeloest, ziel.get(), &detail::Ziellinie::erreicht);
    auto warten = qCoro(ziel.get(), &detail::Ziellinie::erreicht);
    co_await warten;
}

bool aufgegeben(const AnmeldeGrenzen& g)
{
    return g.abbruch && g.abbruch->istAusgeloest();
}

AnmeldeErgebnis abgebrochen()
{
    return fehler(
        std::make_exception_ptr(TransportFehler(TransportFehler::Art::aufgegeben, QStringLiteral("sign-in given up"))));
}

} // namespace

Anmeldung::Anmeldung(ApiService& api) : m_api(api) {}

Anmeldung::~Anmeldung() = default;

std::unique_ptr<Anmeldung> Anmeldung::standard()
{
    return std::make_unique<Anmeldung>(Dienste::hole<ApiService>());
}

QCoro::Task<std::optional<QString>> Anmeldung::gemerkteNummer()
{
    auto lesen = Plattform::hole<SichererSpeicher>().lesen(kNummerSchluessel);
    std::optional<QString> nummer = co_await lesen;
    co_return nummer;
}

QCoro::Task<AnmeldeErgebnis> Anmeldung::anmelden(QString nummer, AnmeldeGrenzen grenzen)
{
    try {
        const Stoppuhr uhr;
        {
            auto geraet = geraetAbwarten(grenzen.frist, grenzen.abbruch);
            co_await geraet;
        }
        if (aufgegeben(grenzen))
            co_return abgebrochen();
        std::optional<std::chrono::milliseconds> rest;
        if (grenzen.frist) {
            rest = *grenzen.frist - std::chrono::milliseconds(uhr.ms());
            if (rest->count() <= 0)
                co_return fehler(std::make_exception_ptr(
                    ZeitUeberschreitung(QStringLiteral("TimeoutException after %1: the device's key")
                                            .arg(Startprotokoll::dauerText(*grenzen.frist)))));
        }
        auto anfrage = m_api.konto().anmeldungAnfordern(nummer, rest);
        ApiErgebnis<AnmeldeAntwort> antwort = co_await anfrage;
        // Given up meanwhile: nothing of this reply is kept.
        if (aufgegeben(grenzen))
            co_return abgebrochen();
        // The wrapped call answers every failure with a "no": only a "yes"
        // without an object payload is refused.
        if (!antwort)
            co_return unerwartet(QStringLiteral("sign-in reply: payload is not an object"));
        switch (antwort->art) {
        case AnmeldeAntwort::Art::freigegeben: {
            auto einloesung = einloesen(std::move(antwort->freigabe), nummer, false);
            AnmeldeErgebnis e = co_await einloesung;
            co_return e;
        }
        case AnmeldeAntwort::Art::freigabeNoetig: {
            if (!antwort->requestToken)
                co_return unerwartet(QStringLiteral("sign-in reply without request_token"));
            AnmeldeErgebnis e;
            e.art = AnmeldeErgebnis::Art::freigabeNoetig;
            e.requestToken = *antwort->requestToken;
            e.mitgliedName = antwort->mitgliedName.value_or(nummer);
            co_return e;
        }
        case AnmeldeAntwort::Art::abschied: {
            AnmeldeErgebnis e;
            e.art = AnmeldeErgebnis::Art::abschied;
            e.austritt = std::move(antwort->austritt);
            co_return e;
        }
        case AnmeldeAntwort::Art::abgelehnt:
            break;
        }
        const std::optional<QString>& meldung = antwort->meldung;
        co_return fehler(meldung && !meldung->isEmpty() ? serverMeldungZeigen(*meldung, QStringLiteral("LOGIN"))
                                                        : kFehlgeschlagen);
    } catch (...) {
        co_return fehler(std::current_exception());
    }
}

QCoro::Task<AnmeldeErgebnis> Anmeldung::freigabeUebernehmen(FreigabeUebergabe freigabe, QString nummer)
{
    try {
        auto einloesung = einloesen(std::move(freigabe), nummer, true);
        AnmeldeErgebnis e = co_await einloesung;
        co_return e;
    } catch (...) {
        co_return fehler(std::current_exception());
    }
}

QCoro::Task<AnmeldeErgebnis> Anmeldung::einloesen(FreigabeUebergabe freigabe, QString nummer, bool nachFreigabe)
{
    // A grant the client cannot use is said so, not dropped.
    if (!freigabe.mitMitglied)
        co_return fehler(kLoginFehler);
    // Read everything first: a malformed reply stores nothing.
    const std::optional<AnmeldeFreigabe>& f = freigabe.freigabe;
    if (!f)
        co_return unerwartet(QStringLiteral("sign-in reply without a complete member record or token"));
    SichererSpeicher& speicher = Plattform::hole<SichererSpeicher>();
    // Only a staff approval hands over a token of its own.
    if (nachFreigabe && f->approvalToken) {
        auto schreiben = speicher.schreiben(kFreigabeSchluessel, *f->approvalToken);
        co_await schreiben;
    }
    {
        // Another member on this machine: the last one's unsent chat texts go.
        auto vorher = speicher.lesen(kNummerSchluessel);
        const std::optional<QString> alteNummer = co_await vorher;
        if (alteNummer && !alteNummer->isEmpty() && *alteNummer != nummer)
            WarteSpeicher::leeren();
        auto merken = speicher.schreiben(kNummerSchluessel, nummer);
        co_await merken;
    }
    {
        auto speichern = m_api.saveTokens(f->token, f->refreshToken, nummer);
        co_await speichern;
    }
    AnmeldeErgebnis e;
    e.art = AnmeldeErgebnis::Art::angemeldet;
    e.mitglied = std::move(f->mitglied);
    co_return e;
}

} // namespace norvana
