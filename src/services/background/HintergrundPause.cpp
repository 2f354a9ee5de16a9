#include "services/background/HintergrundPause.h"
#include "services/Dienste.h"
#include "services/background/EnergiepolitikWaechter.h"
#include "services/platform/AppLebenszyklus.h"
#include "utils/Zeitgeber.h"

#include <QPointer>

namespace norvana {

struct HintergrundPause::Takt {
    std::chrono::milliseconds basis;
    std::function<void()> callback;
    std::unique_ptr<Zeitgeber> timer;

    void starten(const Energiepolitik& politik)
    {
        stoppen();
        timer = std::make_unique<Zeitgeber>();
        // The callback is copied into the connection: replacing this Takt
        // from inside a tick must not destroy the running function.
        QObject::connect(timer.get(), &Zeitgeber::timeout, timer.get(), [cb = callback] { cb(); });
        timer->start(politik.intervall(basis).count());
    }

    void stoppen()
    {
        if (!timer)
            return;
        timer->stop();
        // A tick may be the caller: delete later.
        timer.release()->deleteLater();
    }
};

HintergrundPause::HintergrundPause(QObject* parent) : QObject(parent) {}

HintergrundPause::~HintergrundPause()
{
    dispose();
}

std::shared_ptr<HintergrundPause::Takt> HintergrundPause::finden(const QString& key) const
{
    for (const auto& [k, t] : m_takte)
        if (k == key)
            return t;
    return nullptr;
}

QStringList HintergrundPause::schluessel() const
{
    QStringList ergebnis;
    for (const auto& eintrag : m_takte)
        ergebnis << eintrag.first;
    return ergebnis;
}

std::optional<std::chrono::milliseconds> HintergrundPause::laufendePeriode(const QString& key) const
{
    const auto t = finden(key);
    if (!t || !t->timer || !t->timer->isActive())
        return std::nullopt;
    return std::chrono::milliseconds(t->timer->intervall());
}

void HintergrundPause::taktSetzen(const QString& key, std::chrono::milliseconds intervall,
                                  std::function<void()> callback, bool sofort)
{
    taktLoeschen(key);
    if (!m_angemeldet) {
        m_angemeldet = true;
        m_bruecke = connect(&Dienste::hole<AppLebenszyklus>(), &AppLebenszyklus::zustandGeaendert, this,
                            &HintergrundPause::zustandGewechselt);
        auto& waechter = Dienste::hole<EnergiepolitikWaechter>();
        m_politik = waechter.politik();
        m_politikHoerer =
            connect(&waechter, &EnergiepolitikWaechter::politikGeaendert, this, &HintergrundPause::politikGewechselt);
    }
    auto takt = std::make_shared<Takt>();
    takt->basis = intervall;
    takt->callback = std::move(callback);
    m_takte.emplace_back(key, takt);
    if (m_vordergrund)
        takt->starten(m_politik);
    if (sofort) {
        auto cb = takt->callback;
        cb();
    }
}

void HintergrundPause::taktLoeschen(const QString& key)
{
    for (auto it = m_takte.begin(); it != m_takte.end(); ++it) {
        if (it->first == key) {
            it->second->stoppen();
            m_takte.erase(it);
            return;
        }
    }
}

void HintergrundPause::dispose()
{
    const auto kopie = m_takte;
    for (const auto& eintrag : kopie)
        eintrag.second->stoppen();
    m_takte.clear();
    if (m_politikHoerer) {
        disconnect(m_politikHoerer);
        m_politikHoerer = {};
    }
    if (m_bruecke) {
        disconnect(m_bruecke);
        m_bruecke = {};
    }
    m_angemeldet = false;
}

void HintergrundPause::politikGewechselt()
{
    const Energiepolitik neu = Dienste::hole<EnergiepolitikWaechter>().politik();
    // Only the factor changes periods.
    if (neu.faktor() == m_politik.faktor())
        return;
    m_politik = neu;
    if (!m_vordergrund)
        return;
    const auto kopie = m_takte;
    for (const auto& eintrag : kopie)
        eintrag.second->starten(m_politik);
}

void HintergrundPause::zustandGewechselt(AppLebenszustand zustand)
{
    const bool vordergrund = zustand == AppLebenszustand::resumed;
    if (vordergrund == m_vordergrund)
        return;
    m_vordergrund = vordergrund;

    QPointer<HintergrundPause> self(this);
    const QStringList keys = schluessel();
    for (const QString& key : keys) {
        const auto takt = finden(key);
        if (!takt)
            continue;
        if (vordergrund) {
            // Catch up on what was missed, then a full period again, unless the
            // callback replaced or removed its own timer meanwhile.
            auto cb = takt->callback;
            cb();
            if (!self)
                return;
            if (finden(key) == takt)
                takt->starten(m_politik);
        } else {
            takt->stoppen();
        }
    }
    if (vordergrund)
        Dienste::hole<EnergiepolitikWaechter>().auffrischen();
}

} // namespace norvana
