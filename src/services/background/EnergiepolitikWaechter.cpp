#include "services/background/EnergiepolitikWaechter.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/platform/Konnektivitaet.h"
#include "services/platform/Plattform.h"
#include "services/platform/Stromquelle.h"
#include "utils/Fehler.h"
#include "utils/Zeitgeber.h"
#include "utils/Ziellinie.h"

#include <QCoroSignal>

namespace norvana {

namespace {

const QString kTag = QStringLiteral("ENERGIE");

// Runs a platform reading for at most ms; nullopt after an error or the time-out.
// A reading that runs late is left to finish on its own.
template <typename T>
QCoro::Task<std::optional<T>> mitFrist(std::function<QCoro::Task<T>()> lesen, qint64 ms)
{
    struct Zustand {
        detail::Ziellinie ziel;
        bool fertig = false;
        std::optional<T> wert;
    };
    auto zustand = std::make_shared<Zustand>();
    [](std::shared_ptr<Zustand> z, std::function<QCoro::Task<T>()> f) -> QCoro::Task<> {
        try {
            auto t = f();
            z->wert = co_await t;
        } catch (...) {
            z->wert.reset();
        }
        z->fertig = true;
        emit z->ziel.erreicht();
    }(zustand, std::move(lesen));

    if (!zustand->fertig) {
        Zeitgeber frist;
        frist.setEinmalig(true);
        QObject::connect(&frist, &Zeitgeber::timeout, &zustand->ziel, &detail::Ziellinie::erreicht);
        frist.start(ms);
        auto aufgabe = qCoro(&zustand->ziel, &detail::Ziellinie::erreicht);
        co_await aufgabe;
    }
    if (!zustand->fertig)
        co_return std::nullopt;
    co_return std::move(zustand->wert);
}

bool zaehltAlsLaden(AkkuZustand z)
{
    return z == AkkuZustand::laedt || z == AkkuZustand::voll || z == AkkuZustand::angeschlossenNichtLadend;
}

} // namespace

std::unique_ptr<EnergiepolitikWaechter> EnergiepolitikWaechter::standard()
{
    // The constructor is private: only the registry makes one.
    return std::unique_ptr<EnergiepolitikWaechter>(new EnergiepolitikWaechter);
}

QCoro::Task<> EnergiepolitikWaechter::starten()
{
    if (m_gestartet)
        co_return;
    m_gestartet = true;

    try {
        auto& strom = Plattform::hole<Stromquelle>();
        m_strom = connect(&strom, &Stromquelle::zustandGeaendert, this, &EnergiepolitikWaechter::aufZustandsEreignis);
        m_stromFehler = connect(&strom, &Stromquelle::stromFehler, this, [](const QString& fehler) {
            Dienste::hole<LoggerService>().debug(kTag, QStringLiteral("Energiepolitik: Zustandsstrom: ") + fehler);
        });
        strom.beobachten();
    } catch (...) {
        disconnect(m_strom);
        disconnect(m_stromFehler);
        Dienste::hole<LoggerService>().warning(
            kTag, QStringLiteral("Energiepolitik: kein Zustandsstrom: ") + fehlerText(std::current_exception()));
    }

    auto t = auffrischen();
    co_await t;
}

void EnergiepolitikWaechter::aufZustandsEreignis()
{
    auffrischen();
}

QCoro::Task<> EnergiepolitikWaechter::auffrischen()
{
    if (m_frischtAuf)
        co_return;
    m_frischtAuf = true;

    try {
        auto& strom = Plattform::hole<Stromquelle>();

        std::function<QCoro::Task<AkkuZustand>()> zustandLesen = [&strom] { return strom.zustand(); };
        auto tZustand = mitFrist<AkkuZustand>(std::move(zustandLesen), kLeseFristMs);
        const std::optional<AkkuZustand> zustand = co_await tZustand;
        const bool laedt = zustand && zaehltAlsLaden(*zustand);

        std::function<QCoro::Task<std::optional<int>>()> standLesen = [&strom] { return strom.ladestand(); };
        auto tStand = mitFrist<std::optional<int>>(std::move(standLesen), kLeseFristMs);
        const std::optional<std::optional<int>> gelesen = co_await tStand;
        std::optional<int> ladestand;
        if (gelesen && *gelesen && **gelesen >= 0 && **gelesen <= 100)
            ladestand = **gelesen;

        bool mobilfunk = false;
        try {
            auto tArten = Plattform::hole<Konnektivitaet>().pruefen();
            const QStringList arten = co_await tArten;
            mobilfunk = arten.contains(QStringLiteral("mobile"));
        } catch (...) {
            mobilfunk = false;
        }

        politikSetzen(Energiepolitik::ausZustand(ladestand, laedt, mobilfunk));
    } catch (...) {
        Dienste::hole<LoggerService>().warning(
            kTag, QStringLiteral("Energiepolitik nicht bestimmbar: ") + fehlerText(std::current_exception()));
    }
    m_frischtAuf = false;
}

void EnergiepolitikWaechter::politikSetzen(const Energiepolitik& neu)
{
    // Another percentage within the same band changes only the reason: kept quiet.
    if (neu.stufe() == m_politik.stufe() && neu.faktor() == m_politik.faktor())
        return;
    Dienste::hole<LoggerService>().info(kTag, QStringLiteral("Energiepolitik: ") + neu.text());
    m_politik = neu;
    emit politikGeaendert();
}

} // namespace norvana
