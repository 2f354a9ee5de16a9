#include "FakeRtc.h"

#include <QCoroSignal>

namespace norvana::test {

namespace {

// Takes the next scripted outcome; an empty text or an exhausted list succeeds.
void naechsterFehler(QStringList& folge, const QString& was)
{
    if (folge.isEmpty())
        return;
    const QString name = folge.takeFirst();
    if (!name.isEmpty())
        throw RtcFehler(name, was + QStringLiteral(" failed"));
}

bool gewuenscht(const QVariant& v)
{
    if (!v.isValid())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return true;
}

} // namespace

SenderParameter FakeRtcSender::parameter() const
{
    if (parameterLesenFehler)
        throw RtcFehler(*parameterLesenFehler, QStringLiteral("getParameters"));
    return parameterStand;
}

QCoro::Task<void> FakeRtcSender::parameterSetzen(SenderParameter parameter)
{
    if (parameterFehler)
        throw RtcFehler(*parameterFehler, QStringLiteral("setParameters"));
    gesetzt.append(parameter);
    parameterStand = std::move(parameter);
    co_return;
}

QCoro::Task<void> FakeRtcSender::spurErsetzen(std::shared_ptr<MedienSpur> spur)
{
    if (ersetzenFehler)
        throw RtcFehler(*ersetzenFehler, QStringLiteral("replaceTrack"));
    ersetzt.append(spur);
    m_spur = std::move(spur);
    co_return;
}

void FakeRtcDatenkanal::senden(const QString& text)
{
    if (m_zustand != QLatin1String("open"))
        throw RtcFehler(QStringLiteral("InvalidStateError"), QStringLiteral("data channel not open"));
    gesendet.append(text);
}

void FakeRtcDatenkanal::schliessen()
{
    ++geschlossen;
    zustandMelden(QStringLiteral("closed"));
}

void FakeRtcDatenkanal::zustandMelden(const QString& zustand)
{
    if (m_zustand == zustand)
        return;
    m_zustand = zustand;
    emit zustandGeaendert(zustand);
}

QCoro::Task<void> FakeRtcVerbindung::warten(const QString& schritt)
{
    if (haengt.contains(schritt)) {
        auto freigabe = qCoro(this, &FakeRtcVerbindung::freigegeben);
        co_await freigabe;
    }
}

QCoro::Task<SitzungsBeschreibung> FakeRtcVerbindung::angebotErstellen()
{
    ++angebote;
    auto w = warten(QStringLiteral("angebot"));
    co_await w;
    if (angebotFehler)
        throw RtcFehler(*angebotFehler, QStringLiteral("createOffer"));
    co_return SitzungsBeschreibung{angebotSdp, QStringLiteral("offer")};
}

QCoro::Task<SitzungsBeschreibung> FakeRtcVerbindung::antwortErstellen()
{
    ++antworten;
    auto w = warten(QStringLiteral("antwort"));
    co_await w;
    if (antwortFehler)
        throw RtcFehler(*antwortFehler, QStringLiteral("createAnswer"));
    co_return SitzungsBeschreibung{antwortSdp, QStringLiteral("answer")};
}

QCoro::Task<void> FakeRtcVerbindung::lokaleBeschreibungSetzen(SitzungsBeschreibung beschreibung)
{
    auto w = warten(QStringLiteral("lokal"));
    co_await w;
    if (lokalSetzenFehler)
        throw RtcFehler(*lokalSetzenFehler, QStringLiteral("setLocalDescription"));
    lokal = std::move(beschreibung);
    signalZustandMelden(lokal->type == QLatin1String("offer") ? QStringLiteral("have-local-offer")
                                                               : QStringLiteral("stable"));
}

QCoro::Task<void> FakeRtcVerbindung::entfernteBeschreibungSetzen(SitzungsBeschreibung beschreibung)
{
    auto w = warten(QStringLiteral("entfernt"));
    co_await w;
    if (entferntSetzenFehler)
        throw RtcFehler(*entferntSetzenFehler, QStringLiteral("setRemoteDescription"));
    entfernt = std::move(beschreibung);
    signalZustandMelden(entfernt->type == QLatin1String("offer") ? QStringLiteral("have-remote-offer")
                                                                  : QStringLiteral("stable"));
}

QCoro::Task<std::optional<SitzungsBeschreibung>> FakeRtcVerbindung::lokaleBeschreibung()
{
    if (lokalLesenFehler)
        throw RtcFehler(*lokalLesenFehler, QStringLiteral("localDescription"));
    co_return decltype(lokal)(lokal);  // a copy: co_return moves from a plain lvalue
}

QCoro::Task<std::optional<SitzungsBeschreibung>> FakeRtcVerbindung::entfernteBeschreibung()
{
    co_return decltype(entfernt)(entfernt);  // a copy: co_return moves from a plain lvalue
}

QCoro::Task<void> FakeRtcVerbindung::kandidatHinzufuegen(IceKandidat kandidat)
{
    auto w = warten(QStringLiteral("kandidat"));
    co_await w;
    if (kandidatFehler.contains(kandidat.candidate))
        throw RtcFehler(QStringLiteral("OperationError"), QStringLiteral("addIceCandidate"));
    kandidaten.append(std::move(kandidat));
}

QCoro::Task<QList<StatistikEintrag>> FakeRtcVerbindung::statistik()
{
    ++statistikGelesen;
    auto w = warten(QStringLiteral("statistik"));
    co_await w;
    if (statistikFehler)
        throw RtcFehler(*statistikFehler, QStringLiteral("getStats"));
    QList<StatistikEintrag> bericht;
    if (statistikFolge.size() > 1)
        bericht = statistikFolge.takeFirst();
    else if (!statistikFolge.isEmpty())
        bericht = statistikFolge.first();
    co_return bericht;
}

std::shared_ptr<RtcSender> FakeRtcVerbindung::spurHinzufuegen(std::shared_ptr<MedienSpur> spur,
                                                             std::shared_ptr<MedienStrom> strom)
{
    if (spurFehler)
        throw RtcFehler(*spurFehler, QStringLiteral("addTrack"));
    auto s = std::make_shared<FakeRtcSender>(std::move(spur));
    s->parameterStand.encodings = senderKodierungen;
    senderListe.append(s);
    senderStroeme.append(std::move(strom));
    return s;
}

QList<std::shared_ptr<RtcSender>> FakeRtcVerbindung::sender() const
{
    QList<std::shared_ptr<RtcSender>> r;
    for (const auto& s : senderListe)
        r.append(s);
    return r;
}

std::shared_ptr<RtcDatenkanal> FakeRtcVerbindung::datenkanalErstellen(const QString& bezeichnung,
                                                                     const QVariantMap&)
{
    auto k = std::make_shared<FakeRtcDatenkanal>(bezeichnung, QStringLiteral("connecting"));
    eigeneKanaele.append(k);
    return k;
}

void FakeRtcVerbindung::schliessen()
{
    ++geschlossen;
    signalZustandMelden(QStringLiteral("closed"));
    iceZustandMelden(QStringLiteral("closed"));
    verbindungsZustandMelden(QStringLiteral("closed"));
}

void FakeRtcVerbindung::sammelZustandMelden(const QString& zustand)
{
    m_sammeln = zustand;
    emit sammelZustandGeaendert(zustand);
}

void FakeRtcVerbindung::iceZustandMelden(const QString& zustand)
{
    m_ice = zustand;
    emit iceZustandGeaendert(zustand);
}

void FakeRtcVerbindung::verbindungsZustandMelden(const QString& zustand)
{
    m_verbindung = zustand;
    emit verbindungsZustandGeaendert(zustand);
}

void FakeRtcVerbindung::signalZustandMelden(const QString& zustand)
{
    m_signal = zustand;
    emit signalZustandGeaendert(zustand);
}

std::shared_ptr<MedienSpur> FakeRtcVerbindung::spurMelden(const QString& art, const std::optional<QString>& stromId)
{
    auto spur = std::make_shared<MedienSpur>(art, art);
    SpurEreignis e{spur, {}};
    if (stromId) {
        auto strom = std::make_shared<MedienStrom>(*stromId);
        strom->spurHinzufuegen(spur);
        e.stroeme.append(strom);
    }
    emit spurEingetroffen(e);
    return spur;
}

std::shared_ptr<FakeRtcDatenkanal> FakeRtcVerbindung::datenkanalMelden(const QString& bezeichnung)
{
    auto k = std::make_shared<FakeRtcDatenkanal>(bezeichnung);
    emit datenkanalEingetroffen(k);
    return k;
}

QCoro::Task<void> FakeVideoDarsteller::initialisieren()
{
    if (initHaengt) {
        auto freigabe = qCoro(this, &FakeVideoDarsteller::initFreigegeben);
        co_await freigabe;
    }
    ++initialisiert;
}

void FakeVideoDarsteller::freigeben()
{
    ++freigegeben;
    m_quelle.reset();
    if (freigebenWirft)
        throw Fehler(QStringLiteral("renderer dispose failed"));
}

void FakeVideoDarsteller::bildMelden(const QImage& bild)
{
    m_bild = bild;
    emit bildBereit(bild);
}

QCoro::Task<void> FakeRtcSchicht::warten(const QString& schritt)
{
    if (haengt.contains(schritt)) {
        auto freigabe = qCoro(this, &FakeRtcSchicht::freigegeben);
        co_await freigabe;
    }
}

QCoro::Task<std::shared_ptr<RtcVerbindung>> FakeRtcSchicht::verbindungErstellen(QVariantMap konfiguration)
{
    auto w = warten(QStringLiteral("verbindung"));
    co_await w;
    if (verbindungFehler)
        throw RtcFehler(*verbindungFehler, QStringLiteral("RTCPeerConnection"));
    auto v = std::make_shared<FakeRtcVerbindung>(std::move(konfiguration));
    v->haengt = neueVerbindungHaengt;
    v->senderKodierungen = neueSenderKodierungen;
    verbindungen.append(v);
    co_return v;
}

QCoro::Task<std::shared_ptr<MedienStrom>> FakeRtcSchicht::medienHolen(QVariantMap vorgaben)
{
    medienAnfragen.append(vorgaben);
    auto w = warten(QStringLiteral("medien"));
    co_await w;
    naechsterFehler(medienFehler, QStringLiteral("getUserMedia"));
    auto strom = std::make_shared<MedienStrom>();
    if (gewuenscht(vorgaben.value(QStringLiteral("audio"))))
        strom->spurHinzufuegen(std::make_shared<MedienSpur>(QStringLiteral("audio"), QStringLiteral("Mikrofon")));
    if (gewuenscht(vorgaben.value(QStringLiteral("video"))))
        strom->spurHinzufuegen(std::make_shared<MedienSpur>(QStringLiteral("video"), QStringLiteral("Kamera")));
    stroeme.append(strom);
    co_return strom;
}

QCoro::Task<QList<BildschirmQuelle>> FakeRtcSchicht::bildschirmQuellen()
{
    ++quellenGelesen;
    auto w = warten(QStringLiteral("quellen"));
    co_await w;
    if (quellenFehler)
        throw RtcFehler(*quellenFehler, QStringLiteral("getSources"));
    co_return decltype(quellen)(quellen);  // a copy: co_return moves from a plain lvalue
}

QCoro::Task<std::shared_ptr<MedienStrom>> FakeRtcSchicht::bildschirmHolen(QVariantMap vorgaben)
{
    bildschirmAnfragen.append(vorgaben);
    auto w = warten(QStringLiteral("bildschirm"));
    co_await w;
    naechsterFehler(bildschirmFehler, QStringLiteral("getDisplayMedia"));
    auto strom = std::make_shared<MedienStrom>();
    const QString quelle = vorgaben.value(QStringLiteral("video")).toMap()
                               .value(QStringLiteral("deviceId")).toMap()
                               .value(QStringLiteral("exact")).toString();
    auto spur = std::make_shared<MedienSpur>(QStringLiteral("video"), quelle.isEmpty() ? QStringLiteral("screen") : quelle);
    spur->geraeteIdSetzen(quelle);
    strom->spurHinzufuegen(spur);
    stroeme.append(strom);
    co_return strom;
}

QCoro::Task<QList<MedienGeraet>> FakeRtcSchicht::geraete()
{
    if (geraeteFehler)
        throw RtcFehler(*geraeteFehler, QStringLiteral("enumerateDevices"));
    co_return decltype(geraeteListe)(geraeteListe);  // a copy: co_return moves from a plain lvalue
}

QCoro::Task<bool> FakeRtcSchicht::kameraWechseln(std::shared_ptr<MedienSpur>)
{
    ++kameraWechsel;
    co_return kameraWechselErgebnis;
}

std::unique_ptr<VideoDarsteller> FakeRtcSchicht::darstellerErstellen()
{
    auto d = std::make_unique<FakeVideoDarsteller>();
    d->initHaengt = darstellerHaengen;
    darsteller.append(d.get());
    return d;
}

} // namespace norvana::test
