#include "services/vollmacht/KkVollmachtAutosave.h"

#include "services/Dienste.h"
#include "models/vollmacht/KkVollmachtAntwort.h"
#include "services/api/ApiService.h"
#include "services/api/ApiVollmacht.h"
#include "basis/LoggerService.h"
#include "utils/FehlerTyp.h"
#include "utils/Zeitgeber.h"

#include <QPointer>
#include <QCoroSignal>

namespace norvana {

KkVollmachtAutosave::KkVollmachtAutosave(ApiService* api, KkVollmachtAnfrage anfrage, UhrFn uhr)
    : m_api(api), m_a(std::move(anfrage)), m_uhr(std::move(uhr)), m_antworten(KkAntworten::aus(m_a)),
      m_tippen(new Zeitgeber(this))
{
    if (!m_uhr)
        m_uhr = [] { return QDateTime::currentDateTime(); };
    m_tippen->setEinmalig(true);
    connect(m_tippen, &Zeitgeber::timeout, this, [this] {
        auto t = sichernUndMelden();
        Q_UNUSED(t)
    });
}

KkVollmachtAutosave::~KkVollmachtAutosave() = default;

void KkVollmachtAutosave::zaehlen(const KkAntworten& antworten)
{
    m_antworten = antworten;
    ++m_bearbeitet;
}

void KkVollmachtAutosave::gewaehlt(const KkAntworten& antworten)
{
    zaehlen(antworten);
    m_tippen->stop();
    auto t = sichernUndMelden();
    Q_UNUSED(t)
}

void KkVollmachtAutosave::getippt(const KkAntworten& antworten)
{
    zaehlen(antworten);
    m_tippen->stop();
    m_tippen->start(tippPauseMs);
}

void KkVollmachtAutosave::gezaehlt(const KkAntworten& antworten)
{
    zaehlen(antworten);
}

void KkVollmachtAutosave::tippenAbbrechen()
{
    m_tippen->stop();
}

bool KkVollmachtAutosave::tippenLaeuft() const
{
    return m_tippen->isActive();
}

void KkVollmachtAutosave::stoppen()
{
    m_gestoppt = true;
    m_tippen->stop();
}

QCoro::Task<> KkVollmachtAutosave::sichernUndMelden()
{
    QPointer<KkVollmachtAutosave> self(this);
    auto t = sichern();
    const bool ok = co_await t;
    if (self && !ok && !m_gestoppt)
        emit nichtGespeichert();
}

QCoro::Task<bool> KkVollmachtAutosave::sichern()
{
    if (!m_laeuft) {
        m_nochmal = true;
        m_laeuft = true;
        auto lauf = sendeSchleife();
        Q_UNUSED(lauf)
    } else if (m_sendend != m_bearbeitet) {
        m_nochmal = true;
    }
    // Stopped: the loop ended before it sent anything.
    if (!m_laeuft)
        co_return m_letztes;
    auto fertig = qCoro(this, &KkVollmachtAutosave::schleifeFertig);
    const bool ok = co_await fertig;
    co_return ok;
}

QCoro::Task<> KkVollmachtAutosave::sendeSchleife()
{
    QPointer<KkVollmachtAutosave> self(this);
    bool ok = false;
    try {
        while (m_nochmal && !m_gestoppt && m_api) {
            m_nochmal = false;
            const int r = m_bearbeitet;
            m_sendend = r;
            const QDateTime jetzt = m_uhr();
            Json felder = kkSpeichernFelder(m_antworten, jetzt);
            const int schritt = kkSpeichernSchritt(m_a.schritt, m_antworten, jetzt);
            auto post = m_api->vollmacht().kkVollmachtSpeichern(m_a.id, schritt, std::move(felder));
            const ApiErgebnis<KkVollmachtAntwort> antwort = co_await post;
            if (!self)
                co_return;
            ok = antwort && antwort->erfolg;
            if (!ok)
                continue;
            m_gespeichert = std::max(m_gespeichert, r);
            if (antwort->anfrage)
                m_a = *antwort->anfrage;
            emit gesichert(m_a);
        }
    } catch (...) {
        ok = false;
        Dienste::hole<LoggerService>().warning(QStringLiteral("KK_VOLLMACHT"),
                                               QStringLiteral("Autosave: ") + fehlerTypName(std::current_exception()));
    }
    if (!self)
        co_return;
    m_laeuft = false;
    m_sendend.reset();
    m_letztes = ok;
    emit schleifeFertig(ok);
    // After the waiting callers have heard of the end: their signal was posted first.
    if (m_abgegeben)
        deleteLater();
}

void KkVollmachtAutosave::abgeben()
{
    if (m_abgegeben)
        return;
    m_abgegeben = true;
    m_tippen->stop();
    if (!allesGespeichert() && !m_gestoppt) {
        auto t = sichern();
        Q_UNUSED(t)
    }
    if (!m_laeuft)
        deleteLater();
}

} // namespace norvana
