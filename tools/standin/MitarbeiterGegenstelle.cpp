#include "MitarbeiterGegenstelle.h"

#include "services/calls/SdpText.h"
#include "services/platform/rtc/GstSchicht.h"
#include "services/platform/rtc/GstVerbindung.h"
#include "utils/Fehler.h"
#include "utils/Zeitgeber.h"

#include <QPointer>

namespace norvana::standin {

namespace {

QString fehlerText(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& f) {
        return QString::fromUtf8(f.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

Json eingabe(const char* t, Json felder)
{
    felder["t"] = t;
    return felder;
}

} // namespace

MitarbeiterGegenstelle::MitarbeiterGegenstelle(std::function<void(const Json&)> senden,
                                               std::function<void(const QString&)> melden,
                                               std::function<QVariantMap()> relais, QObject* parent)
    : QObject(parent), m_senden(std::move(senden)), m_melden(std::move(melden)), m_relais(std::move(relais)),
      m_bericht(std::make_unique<Zeitgeber>())
{
    // Test picture and tone instead of devices; the relay runs on this machine.
    gst::GstSchicht::Optionen o;
    o.testQuellen = true;
    o.lokaleAdressen = {QStringLiteral("127.0.0.1")};
    m_schicht = std::make_unique<gst::GstSchicht>(o);
    m_bericht->setIntervall(kBerichtMs);
    connect(m_bericht.get(), &Zeitgeber::timeout, this, [this] {
        auto t = berichten(m_sitzung);
        Q_UNUSED(t)
    });
}

MitarbeiterGegenstelle::~MitarbeiterGegenstelle()
{
    beenden(QString());
}

void MitarbeiterGegenstelle::rahmen(const Json& frame)
{
    const QString typ = json::text(frame, "type").value_or(QString());
    const qint64 gespraech = json::ganzzahl(frame, "conversation_id").value_or(0);
    if (typ == QLatin1String("call_offer")) {
        if (beschaeftigt()) {
            m_melden(QStringLiteral("Staff: busy, call of conversation %1 refused").arg(gespraech));
            m_senden(Json{{"type", "call_busy"}, {"conversation_id", gespraech}});
            return;
        }
        const QString sdp = json::text(frame, "sdp").value_or(QString());
        const QString sdpTyp = json::text(frame, "sdp_type").value_or(QStringLiteral("offer"));
        const bool video = _offerSendsVideo(sdp);
        m_art = Art::anrufRein;
        m_gespraech = gespraech;
        const quint64 sitzung = ++m_sitzung;
        m_melden(QStringLiteral("Staff: the member calls (%1, conversation %2), ringing…")
                     .arg(video ? QStringLiteral("video") : QStringLiteral("voice"))
                     .arg(gespraech));
        for (const Json& k : std::exchange(m_vorOffer, {}))
            if (json::ganzzahl(k, "conversation_id").value_or(0) == gespraech)
                kandidatEingetroffen(k);
        Zeitgeber::einmal(this, kKlingelnMs, [this, sitzung, sdp, sdpTyp, video] {
            auto t = annehmen(sitzung, sdp, sdpTyp, video);
            Q_UNUSED(t)
        });
        return;
    }
    // A caller's candidates trickle out as they are found, which can be before its offer.
    if (typ == QLatin1String("ice_candidate") && !beschaeftigt()) {
        if (m_vorOffer.size() < kVorOfferHoechstens)
            m_vorOffer.append(frame);
        return;
    }
    if (gespraech != m_gespraech || !beschaeftigt())
        return;
    if (typ == QLatin1String("call_answer") || typ == QLatin1String("remote_answer")) {
        auto t = antwortSetzen(m_sitzung, json::text(frame, "sdp").value_or(QString()),
                               json::text(frame, "sdp_type").value_or(QStringLiteral("answer")));
        Q_UNUSED(t)
    } else if (typ == QLatin1String("ice_candidate") || typ == QLatin1String("remote_ice")) {
        kandidatEingetroffen(frame);
    } else if (typ == QLatin1String("call_reject") || typ == QLatin1String("remote_reject")) {
        beenden(QStringLiteral("the member declined (%1)").arg(json::text(frame, "reason").value_or(QString())));
    } else if (typ == QLatin1String("call_end") || typ == QLatin1String("remote_end")) {
        beenden(QStringLiteral("the member hung up"));
    }
}

void MitarbeiterGegenstelle::anrufen(qint64 gespraech, bool video)
{
    if (beschaeftigt()) {
        m_melden(QStringLiteral("Staff: a call or session is running; hang up first"));
        return;
    }
    m_art = Art::anrufRaus;
    m_gespraech = gespraech;
    auto t = anbieten(++m_sitzung, video, false);
    Q_UNUSED(t)
}

void MitarbeiterGegenstelle::fernwartungAnbieten(qint64 gespraech)
{
    if (beschaeftigt()) {
        m_melden(QStringLiteral("Staff: a call or session is running; hang up first"));
        return;
    }
    m_art = Art::fernwartung;
    m_gespraech = gespraech;
    auto t = anbieten(++m_sitzung, true, true);
    Q_UNUSED(t)
}

void MitarbeiterGegenstelle::eingabeSenden()
{
    if (m_art != Art::fernwartung || !m_kanal || m_kanal->zustand() != QLatin1String("open")) {
        m_melden(QStringLiteral("Staff: no remote-support session with an open input channel"));
        return;
    }
    // Inside the shared screen, on its middle; each press has its release.
    const QList<Json> folge{
        eingabe("m", {{"x", 0.5}, {"y", 0.5}}),          eingabe("m", {{"x", 0.52}, {"y", 0.5}}),
        eingabe("b", {{"b", 0}, {"down", true}}),        eingabe("b", {{"b", 0}, {"down", false}}),
        eingabe("k", {{"hid", 225}, {"down", true}}),    eingabe("k", {{"hid", 225}, {"down", false}}),
        eingabe("w", {{"dx", 0}, {"dy", 1}}),
    };
    try {
        for (const Json& e : folge)
            m_kanal->senden(QString::fromUtf8(json::schreiben(e)));
        m_melden(QStringLiteral("Staff: sent %1 input events (pointer to the middle, a click, Shift, one wheel step)")
                     .arg(folge.size()));
    } catch (...) {
        m_melden(QStringLiteral("Staff: input not sent: ") + fehlerText(std::current_exception()));
    }
}

void MitarbeiterGegenstelle::festhalten()
{
    if (m_art != Art::fernwartung || !m_kanal || m_kanal->zustand() != QLatin1String("open")) {
        m_melden(QStringLiteral("Staff: no remote-support session with an open input channel"));
        return;
    }
    try {
        m_kanal->senden(QString::fromUtf8(json::schreiben(eingabe("k", {{"hid", 225}, {"down", true}}))));
        m_kanal->senden(QString::fromUtf8(json::schreiben(eingabe("b", {{"b", 2}, {"down", true}}))));
        m_melden(QStringLiteral("Staff: holding Shift and the right button down"));
    } catch (...) {
        m_melden(QStringLiteral("Staff: input not sent: ") + fehlerText(std::current_exception()));
    }
}

void MitarbeiterGegenstelle::auflegen()
{
    if (!beschaeftigt()) {
        m_melden(QStringLiteral("Staff: nothing to hang up"));
        return;
    }
    if (m_art == Art::fernwartung)
        m_senden(Json{{"type", "remote_ended"}, {"conversation_id", m_gespraech}, {"ended_by", "staff"}});
    else
        m_senden(Json{{"type", "call_ended"}, {"conversation_id", m_gespraech}, {"ended_by", "staff"}});
    beenden(QStringLiteral("staff hung up"));
}

QCoro::Task<std::shared_ptr<RtcVerbindung>> MitarbeiterGegenstelle::verbindungBauen(quint64 sitzung)
{
    QVariantMap konfiguration = m_relais ? m_relais() : QVariantMap{};
    if (konfiguration.value(QStringLiteral("iceServers")).toList().isEmpty())
        throw Fehler(QStringLiteral("no relay configured (start the stand-in through scripts/run)"));
    auto t = m_schicht->verbindungErstellen(konfiguration);
    auto v = co_await t;
    if (sitzung != m_sitzung) {
        v->schliessen();
        throw Fehler(QStringLiteral("session gone"));
    }
    m_verbindung = v;
    m_entferntGesetzt = false;
    // Candidates that came during the ring stay queued for the remote description.
    const bool fern = m_art == Art::fernwartung;
    const qint64 gespraech = m_gespraech;
    connect(v.get(), &RtcVerbindung::kandidatGefunden, this, [this, sitzung, fern, gespraech](const IceKandidat& k) {
        if (sitzung != m_sitzung || k.candidate.isEmpty())
            return;
        m_senden(Json{{"type", fern ? "remote_ice" : "ice_candidate"},
                      {"conversation_id", gespraech},
                      {"candidate", json::s(k.candidate)},
                      {"sdp_mid", json::s(k.sdpMid.value_or(QString()))},
                      {"sdp_mline_index", k.sdpMLineIndex.value_or(0)}});
    });
    connect(v.get(), &RtcVerbindung::verbindungsZustandGeaendert, this, [this, sitzung](const QString& z) {
        if (sitzung != m_sitzung)
            return;
        m_melden(QStringLiteral("Staff: connection %1").arg(z));
        if (z == QLatin1String("failed"))
            beenden(QStringLiteral("no media path"));
    });
    connect(v.get(), &RtcVerbindung::spurEingetroffen, this, [this, sitzung](const SpurEreignis& e) {
        if (sitzung != m_sitzung || !e.spur)
            return;
        m_melden(QStringLiteral("Staff: receiving %1 from the member").arg(e.spur->art()));
        if (e.spur->art() != QLatin1String("video") || m_darsteller)
            return;
        m_darsteller = m_schicht->darstellerErstellen();
        connect(m_darsteller.get(), &VideoDarsteller::bildBereit, this, [this](const QImage& bild) {
            ++m_bilder;
            m_bildGroesse = QStringLiteral("%1x%2").arg(bild.width()).arg(bild.height());
        });
        // A section without msid brings its track without a stream: the renderer wants one.
        auto strom = e.stroeme.isEmpty() ? std::make_shared<MedienStrom>() : e.stroeme.first();
        if (e.stroeme.isEmpty())
            strom->spurHinzufuegen(e.spur);
        auto* d = m_darsteller.get();
        auto init = [d, strom]() -> QCoro::Task<> {
            QPointer<VideoDarsteller> lebt(d);
            auto t = d->initialisieren();
            co_await t;
            if (lebt)
                d->quelleSetzen(strom);
        };
        auto t = init();
        Q_UNUSED(t)
    });
    m_bilder = 0;
    m_bilderGemeldet = 0;
    m_bericht->start();
    co_return v;
}

QCoro::Task<> MitarbeiterGegenstelle::annehmen(quint64 sitzung, QString sdp, QString typ, bool video)
{
    QPointer<MitarbeiterGegenstelle> self(this);
    try {
        QVariantMap vorgaben{{QStringLiteral("audio"), true}};
        if (video)
            vorgaben.insert(QStringLiteral("video"),
                            QVariantMap{{QStringLiteral("width"), 640}, {QStringLiteral("height"), 360}});
        auto medien = m_schicht->medienHolen(vorgaben);
        auto strom = co_await medien;
        if (!self || sitzung != m_sitzung) {
            strom->freigeben();
            co_return;
        }
        m_eigen = strom;
        auto bauen = verbindungBauen(sitzung);
        auto v = co_await bauen;
        for (const auto& spur : strom->spuren())
            v->spurHinzufuegen(spur, strom);
        auto setzen = v->entfernteBeschreibungSetzen({sdp, typ});
        co_await setzen;
        if (!self || sitzung != m_sitzung)
            co_return;
        m_entferntGesetzt = true;
        auto nach = kandidatenNachreichen(sitzung);
        co_await nach;
        auto erstellen = v->antwortErstellen();
        const SitzungsBeschreibung antwort = co_await erstellen;
        auto lokal = v->lokaleBeschreibungSetzen(antwort);
        co_await lokal;
        if (!self || sitzung != m_sitzung)
            co_return;
        m_senden(Json{{"type", "call_answer"},
                      {"conversation_id", m_gespraech},
                      {"answerer_name", "Sabine Krüger"},
                      {"sdp", json::s(antwort.sdp)},
                      {"sdp_type", json::s(antwort.type)}});
        m_melden(QStringLiteral("Staff: answered with a test tone%1").arg(video ? QStringLiteral(" and a test picture")
                                                                                : QString()));
    } catch (...) {
        if (self && sitzung == m_sitzung) {
            m_melden(QStringLiteral("Staff: cannot answer: ") + fehlerText(std::current_exception()));
            m_senden(Json{{"type", "call_ended"}, {"conversation_id", m_gespraech}, {"ended_by", "staff"}});
            beenden(QStringLiteral("answer failed"));
        }
    }
}

QCoro::Task<> MitarbeiterGegenstelle::anbieten(quint64 sitzung, bool video, bool fernwartung)
{
    QPointer<MitarbeiterGegenstelle> self(this);
    try {
        std::shared_ptr<MedienStrom> strom;
        if (!fernwartung) {
            QVariantMap vorgaben{{QStringLiteral("audio"), true}};
            if (video)
                vorgaben.insert(QStringLiteral("video"),
                                QVariantMap{{QStringLiteral("width"), 640}, {QStringLiteral("height"), 360}});
            auto medien = m_schicht->medienHolen(vorgaben);
            strom = co_await medien;
            if (!self || sitzung != m_sitzung) {
                strom->freigeben();
                co_return;
            }
            m_eigen = strom;
        }
        auto bauen = verbindungBauen(sitzung);
        auto v = co_await bauen;
        if (fernwartung) {
            // A viewer: it only receives the member's screen and sound, and steers over the channel.
            auto* g = dynamic_cast<gst::GstVerbindung*>(v.get());
            if (!g)
                throw Fehler(QStringLiteral("not the GStreamer layer"));
            g->empfangAnbieten(QStringLiteral("audio"));
            g->empfangAnbieten(QStringLiteral("video"));
            m_kanal = v->datenkanalErstellen(QStringLiteral("fernwartung"));
            connect(m_kanal.get(), &RtcDatenkanal::zustandGeaendert, this, [this, sitzung](const QString& z) {
                if (sitzung == m_sitzung)
                    m_melden(QStringLiteral("Staff: input channel %1").arg(z));
            });
        } else {
            for (const auto& spur : strom->spuren())
                v->spurHinzufuegen(spur, strom);
        }
        auto erstellen = v->angebotErstellen();
        const SitzungsBeschreibung angebot = co_await erstellen;
        auto lokal = v->lokaleBeschreibungSetzen(angebot);
        co_await lokal;
        if (!self || sitzung != m_sitzung)
            co_return;
        if (fernwartung) {
            m_senden(Json{{"type", "remote_offer"},
                          {"conversation_id", m_gespraech},
                          {"controller_id", "900"},
                          {"controller_name", "Sabine Krüger"},
                          {"sdp", json::s(angebot.sdp)},
                          {"sdp_type", json::s(angebot.type)}});
            m_melden(QStringLiteral("Staff: remote support offered (conversation %1)").arg(m_gespraech));
        } else {
            m_senden(Json{{"type", "call_offer"},
                          {"conversation_id", m_gespraech},
                          {"caller_id", "900"},
                          {"caller_name", "Sabine Krüger"},
                          {"sdp", json::s(angebot.sdp)},
                          {"sdp_type", json::s(angebot.type)}});
            m_melden(QStringLiteral("Staff: ringing the member (%1 call, conversation %2)")
                         .arg(video ? QStringLiteral("video") : QStringLiteral("voice"))
                         .arg(m_gespraech));
        }
    } catch (...) {
        if (self && sitzung == m_sitzung) {
            m_melden(QStringLiteral("Staff: cannot start: ") + fehlerText(std::current_exception()));
            beenden(QStringLiteral("start failed"));
        }
    }
}

QCoro::Task<> MitarbeiterGegenstelle::antwortSetzen(quint64 sitzung, QString sdp, QString typ)
{
    QPointer<MitarbeiterGegenstelle> self(this);
    const auto v = m_verbindung;
    if (!v || m_entferntGesetzt)
        co_return;
    try {
        auto setzen = v->entfernteBeschreibungSetzen({sdp, typ});
        co_await setzen;
        if (!self || sitzung != m_sitzung)
            co_return;
        m_entferntGesetzt = true;
        m_melden(QStringLiteral("Staff: the member accepted"));
        auto nach = kandidatenNachreichen(sitzung);
        co_await nach;
    } catch (...) {
        if (self && sitzung == m_sitzung)
            m_melden(QStringLiteral("Staff: answer not usable: ") + fehlerText(std::current_exception()));
    }
}

void MitarbeiterGegenstelle::kandidatEingetroffen(const Json& frame)
{
    IceKandidat k;
    k.candidate = json::text(frame, "candidate").value_or(QString());
    k.sdpMid = json::text(frame, "sdp_mid");
    if (const auto index = json::ganzzahl(frame, "sdp_mline_index"))
        k.sdpMLineIndex = int(*index);
    if (k.candidate.isEmpty())
        return;
    if (!m_entferntGesetzt || !m_verbindung) {
        m_wartend.append(k);
        return;
    }
    auto t = m_verbindung->kandidatHinzufuegen(k);
    Q_UNUSED(t)
}

QCoro::Task<> MitarbeiterGegenstelle::kandidatenNachreichen(quint64 sitzung)
{
    QPointer<MitarbeiterGegenstelle> self(this);
    const auto v = m_verbindung;
    for (const IceKandidat& k : std::exchange(m_wartend, {})) {
        try {
            auto t = v->kandidatHinzufuegen(k);
            co_await t;
        } catch (...) {
        }
        if (!self || sitzung != m_sitzung)
            co_return;
    }
}

QCoro::Task<> MitarbeiterGegenstelle::berichten(quint64 sitzung)
{
    QPointer<MitarbeiterGegenstelle> self(this);
    const auto v = m_verbindung;
    if (!v)
        co_return;
    QList<StatistikEintrag> bericht;
    try {
        auto t = v->statistik();
        bericht = co_await t;
    } catch (...) {
        co_return;
    }
    if (!self || sitzung != m_sitzung)
        co_return;
    QStringList teile;
    for (const auto& e : bericht) {
        if (e.type != QLatin1String("inbound-rtp") ||
            e.werte.value(QStringLiteral("kind")).toString() != QLatin1String("audio"))
            continue;
        QString ton = QStringLiteral("audio in: %1 packets, %2 bytes")
                          .arg(e.werte.value(QStringLiteral("packetsReceived")).toLongLong())
                          .arg(e.werte.value(QStringLiteral("bytesReceived")).toLongLong());
        if (e.werte.contains(QStringLiteral("audioLevel")))
            ton += QStringLiteral(", level %1").arg(e.werte.value(QStringLiteral("audioLevel")).toDouble(), 0, 'f', 3);
        teile << ton;
    }
    if (m_bilder > 0)
        teile << QStringLiteral("video in: %1 frames (%2), %3 since the last report")
                     .arg(m_bilder)
                     .arg(m_bildGroesse)
                     .arg(m_bilder - m_bilderGemeldet);
    m_bilderGemeldet = m_bilder;
    if (!teile.isEmpty())
        m_melden(QStringLiteral("Staff: ") + teile.join(QStringLiteral("; ")));
}

void MitarbeiterGegenstelle::beenden(const QString& grund)
{
    if (m_art == Art::keine)
        return;
    ++m_sitzung;
    m_art = Art::keine;
    m_bericht->stop();
    if (m_darsteller) {
        try {
            m_darsteller->freigeben();
        } catch (...) {
        }
        m_darsteller.reset();
    }
    if (m_kanal) {
        m_kanal->schliessen();
        m_kanal.reset();
    }
    if (auto v = std::exchange(m_verbindung, nullptr))
        v->schliessen();
    if (auto s = std::exchange(m_eigen, nullptr))
        s->freigeben();
    m_wartend.clear();
    m_vorOffer.clear();
    m_entferntGesetzt = false;
    if (!grund.isEmpty())
        m_melden(QStringLiteral("Staff: ended (%1) after %2 video frames received").arg(grund).arg(m_bilder));
}

} // namespace norvana::standin
