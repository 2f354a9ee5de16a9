// The picture limits of the shared screen: presets, the automatic regulator
// and the periodic sender report.
#include "services/Dienste.h"
#include "basis/LoggerService.h"
#include "services/platform/rtc/MedienStrom.h"
#include "services/platform/rtc/RtcVerbindung.h"
#include "services/remote/Bildguete.h"
#include "services/remote/RemoteAgentService.h"
#include "utils/Fehler.h"
#include "utils/Zahlbereich.h"
#include "utils/Zeitgeber.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace norvana {

namespace {

const QString bildTag = QStringLiteral("REMOTE");
constexpr int reglerStart = 2500;
constexpr int reglerMin = 350;
constexpr int reglerMax = 8000;
constexpr int rttFenster = 30;
constexpr double stauAbstandMs = 120;
constexpr int ruheFuerAnstieg = 3;
constexpr int kleinsteAenderungProzent = 8;

LoggerService& bildLog()
{
    return Dienste::hole<LoggerService>();
}

QString bildFehler()
{
    return fehlerText(std::current_exception());
}

std::optional<double> zahlWert(const QVariant& w)
{
    switch (w.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return w.toDouble();
    default:
        return std::nullopt;
    }
}

// Halves away from zero; a rate or time beyond qint64 is held at its limit.
qint64 gerundet(double d)
{
    if (const std::optional<qint64> r = zahlbereich::abgeschnitten<qint64>(std::round(d)))
        return *r;
    return d > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

bool istVideo(const StatistikEintrag& e)
{
    const QVariant k = e.werte.value(QStringLiteral("kind"));
    return k.typeId() == QMetaType::QString && k.toString() == QLatin1String("video");
}

QString bildStand(const SendeBefund& neu, const std::optional<SendeBefund>& vorher)
{
    if (!neu.hasVideoSender)
        return QStringLiteral("kein-Bildsender");
    if (neu.framesEncoded == 0)
        return neu.captureFrames > 0 ? QStringLiteral("nicht-kodiert") : QStringLiteral("Aufnahme-liefert-nichts");
    if (!vorher || !vorher->hasVideoSender)
        return QStringLiteral("läuft");
    if ((neu.pliCount + neu.firCount) - (vorher->pliCount + vorher->firCount) >= 3)
        return QStringLiteral("Gegenseite-bittet-um-Vollbild");
    if (neu.framesEncoded > vorher->framesEncoded)
        return QStringLiteral("läuft");
    return QStringLiteral("steht");
}

} // namespace

QCoro::Task<bool> RemoteAgentService::bildgueteSetzen(const Bildguete& q)
{
    m_bildguete = &q;
    if (q.istAutomatik())
        _reglerStarten();
    else
        _reglerStoppen();
    auto setzen = _bitrateSetzen(q.kbps, q.fps, q.degradation);
    const bool ok = co_await setzen;
    co_return ok;
}

QCoro::Task<bool> RemoteAgentService::_bitrateSetzen(int kbps, int fps, Abbauvorzug degradation)
{
    if (!m_verbindung)
        co_return false;
    const std::shared_ptr<RtcVerbindung> verbindung = m_verbindung;
    try {
        std::shared_ptr<RtcSender> sender;
        for (const auto& s : verbindung->sender()) {
            if (s->spur() && s->spur()->art() == QLatin1String("video")) {
                sender = s;
                break;
            }
        }
        if (!sender)
            co_return false;
        SenderParameter p = sender->parameter();
        if (p.encodings.isEmpty()) {
            SenderKodierung k;
            k.active = true;
            k.numTemporalLayers = 1;
            k.scaleResolutionDownBy = 1.0;
            k.priority = QStringLiteral("low");
            p.encodings.append(k);
        }
        for (SenderKodierung& k : p.encodings) {
            k.maxBitrate = qint64(kbps) * 1000;
            k.maxFramerate = fps;
            k.scaleResolutionDownBy = 1.0;
            k.priority = QStringLiteral("high");
            k.networkPriority = QStringLiteral("high");
        }
        p.degradationPreference = degradation;
        auto setzen = sender->parameterSetzen(p);
        co_await setzen;
        bildLog().info(bildTag, QStringLiteral("RemoteAgent: %1 kbit/s, %2 fps, 1/%3")
                            .arg(kbps)
                            .arg(fps)
                            .arg(QString::number(1.0, 'f', 1)));
        co_return true;
    } catch (...) {
        bildLog().warning(bildTag, QStringLiteral("RemoteAgent: Bitrate nicht setzbar: ") + bildFehler());
        co_return false;
    }
}

void RemoteAgentService::_reglerStarten()
{
    m_reglerTimer->stop();
    m_rttVerlauf.clear();
    m_ruheRunden = 0;
    m_reglerKbps = reglerStart;
    m_reglerTimer->start(reglerMs);
}

void RemoteAgentService::_reglerStoppen()
{
    m_reglerTimer->stop();
}

QCoro::Task<> RemoteAgentService::_regelTakt()
{
    if (!m_verbindung || !m_bildguete->istAutomatik())
        co_return;
    const std::shared_ptr<RtcVerbindung> verbindung = m_verbindung;
    QPointer<RemoteAgentService> self(this);
    try {
        auto lesen = verbindung->statistik();
        const QList<StatistikEintrag> eintraege = co_await lesen;
        // A tick of an ended session, or one that outlived its preset, changes nothing.
        if (!self || m_verbindung != verbindung || !m_bildguete->istAutomatik())
            co_return;

        std::optional<double> rtt;
        std::optional<double> verfuegbar;
        std::optional<QString> grenze;
        for (const StatistikEintrag& e : eintraege) {
            if (e.type == QLatin1String("candidate-pair")) {
                const QVariant nominiert = e.werte.value(QStringLiteral("nominated"));
                if (nominiert.typeId() != QMetaType::Bool || !nominiert.toBool())
                    continue;
                if (const auto r = zahlWert(e.werte.value(QStringLiteral("currentRoundTripTime"))))
                    rtt = *r * 1000.0;
                if (const auto a = zahlWert(e.werte.value(QStringLiteral("availableOutgoingBitrate"))))
                    verfuegbar = *a;
            } else if (e.type == QLatin1String("outbound-rtp") && istVideo(e)) {
                const QVariant g = e.werte.value(QStringLiteral("qualityLimitationReason"));
                if (g.typeId() == QMetaType::QString)
                    grenze = g.toString();
            }
        }
        if (!rtt)
            co_return;

        m_rttVerlauf.append(*rtt);
        while (m_rttVerlauf.size() > rttFenster)
            m_rttVerlauf.removeFirst();
        const double ruhe = *std::min_element(m_rttVerlauf.cbegin(), m_rttVerlauf.cend());
        const bool stau = *rtt > ruhe + stauAbstandMs || grenze == QLatin1String("bandwidth");
        const bool rateBekannt = verfuegbar && *verfuegbar > 0;

        const qint64 cur = m_reglerKbps;
        qint64 neu = cur;
        if (stau) {
            neu = gerundet(double(cur) * 0.75);
            m_ruheRunden = 0;
        } else if (++m_ruheRunden >= ruheFuerAnstieg) {
            if (rateBekannt && double(cur) < 0.7 * *verfuegbar / 1000.0)
                neu = gerundet(double(cur) * 1.4);
            else
                neu = cur + 250;
            m_ruheRunden = 0;
        }
        if (rateBekannt)
            neu = std::min(neu, gerundet(*verfuegbar * 0.9 / 1000.0));
        neu = std::clamp<qint64>(neu, reglerMin, reglerMax);
        if (std::abs(neu - cur) * 100 / cur < kleinsteAenderungProzent)
            co_return;

        m_reglerKbps = int(neu);
        auto setzen = _bitrateSetzen(int(neu), 30, Abbauvorzug::aufloesungHalten);
        co_await setzen;
        if (!self)
            co_return;
        bildLog().info(bildTag, QStringLiteral("RemoteAgent: Automatik → %1 kbit/s (RTT %2 ms, Ruhe %3 ms%4)")
                            .arg(neu)
                            .arg(gerundet(*rtt))
                            .arg(gerundet(ruhe))
                            .arg(grenze ? QStringLiteral(", Grenze ") + *grenze : QString()));
    } catch (...) {
        bildLog().warning(bildTag, QStringLiteral("RemoteAgent: Regeltakt fehlgeschlagen: ") + bildFehler());
    }
}

void RemoteAgentService::_befundUhrStarten()
{
    m_befundTimer->stop();
    m_befundZahl = 0;
    m_letzterBefund.reset();
    m_letzterBildStand.reset();
    m_befundTimer->start(befundMs);
}

QCoro::Task<> RemoteAgentService::_befundLesen()
{
    if (!m_verbindung)
        co_return;
    const std::shared_ptr<RtcVerbindung> verbindung = m_verbindung;
    QPointer<RemoteAgentService> self(this);
    try {
        auto lesen = verbindung->statistik();
        const QList<StatistikEintrag> eintraege = co_await lesen;
        if (!self || m_verbindung != verbindung)
            co_return;
        const SendeBefund befund = SendeBefund::ausStatistik(eintraege);
        const std::optional<SendeBefund> vorher = std::exchange(m_letzterBefund, befund);
        ++m_befundZahl;
        const QString wort = bildStand(befund, vorher);
        // An unchanged state at 5, 10 and 30 s and then every minute.
        const bool loggen = wort != m_letzterBildStand || m_befundZahl == 1 || m_befundZahl == 2 ||
                            m_befundZahl == 6 || m_befundZahl % 12 == 0;
        if (!loggen)
            co_return;
        m_letzterBildStand = wort;
        const QString zeile = QStringLiteral("RemoteAgent: Bild %1 — %2").arg(wort, befund.protokoll());
        if (wort == QStringLiteral("läuft"))
            bildLog().info(bildTag, zeile);
        else
            bildLog().warning(bildTag, zeile);
    } catch (...) {
        bildLog().warning(bildTag, QStringLiteral("RemoteAgent: Sendebefund nicht lesbar: ") + bildFehler());
    }
}

} // namespace norvana
