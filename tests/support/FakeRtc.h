#pragma once

#include "services/platform/rtc/RtcSchicht.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace norvana::test {

// Records parameters and track swaps; a set failure is raised as RtcFehler.
class FakeRtcSender final : public RtcSender
{
    Q_OBJECT
public:
    explicit FakeRtcSender(std::shared_ptr<MedienSpur> spur) : m_spur(std::move(spur)) {}

    std::shared_ptr<MedienSpur> spur() const override { return m_spur; }
    SenderParameter parameter() const override;
    QCoro::Task<void> parameterSetzen(SenderParameter parameter) override;
    QCoro::Task<void> spurErsetzen(std::shared_ptr<MedienSpur> spur) override;

    // What parameter() answers; parameterSetzen writes it.
    SenderParameter parameterStand;
    QList<SenderParameter> gesetzt;
    QList<std::shared_ptr<MedienSpur>> ersetzt;
    std::optional<QString> parameterFehler;   // W3C name of the error to raise
    std::optional<QString> parameterLesenFehler;
    std::optional<QString> ersetzenFehler;

private:
    std::shared_ptr<MedienSpur> m_spur;
};

// A data channel that records what is sent; the test plays the remote side.
class FakeRtcDatenkanal final : public RtcDatenkanal
{
    Q_OBJECT
public:
    explicit FakeRtcDatenkanal(QString bezeichnung, QString zustand = QStringLiteral("open"))
        : m_bezeichnung(std::move(bezeichnung)), m_zustand(std::move(zustand))
    {
    }

    QString bezeichnung() const override { return m_bezeichnung; }
    QString zustand() const override { return m_zustand; }
    void senden(const QString& text) override;
    void schliessen() override;

    void nachrichtMelden(const QString& text) { emit nachricht(text); }
    void zustandMelden(const QString& zustand);

    QStringList gesendet;
    int geschlossen = 0;

private:
    QString m_bezeichnung;
    QString m_zustand;
};

// A peer connection whose events the test plays and whose calls it records.
class FakeRtcVerbindung final : public RtcVerbindung
{
    Q_OBJECT
public:
    explicit FakeRtcVerbindung(QVariantMap konfiguration) : konfiguration(std::move(konfiguration)) {}

    QCoro::Task<SitzungsBeschreibung> angebotErstellen() override;
    QCoro::Task<SitzungsBeschreibung> antwortErstellen() override;
    QCoro::Task<void> lokaleBeschreibungSetzen(SitzungsBeschreibung beschreibung) override;
    QCoro::Task<void> entfernteBeschreibungSetzen(SitzungsBeschreibung beschreibung) override;
    QCoro::Task<std::optional<SitzungsBeschreibung>> lokaleBeschreibung() override;
    QCoro::Task<std::optional<SitzungsBeschreibung>> entfernteBeschreibung() override;
    QCoro::Task<void> kandidatHinzufuegen(IceKandidat kandidat) override;
    QCoro::Task<QList<StatistikEintrag>> statistik() override;
    std::shared_ptr<RtcSender> spurHinzufuegen(std::shared_ptr<MedienSpur> spur,
                                               std::shared_ptr<MedienStrom> strom) override;
    QList<std::shared_ptr<RtcSender>> sender() const override;
    std::shared_ptr<RtcDatenkanal> datenkanalErstellen(const QString& bezeichnung,
                                                       const QVariantMap& optionen = {}) override;
    QString verbindungsZustand() const override { return m_verbindung; }
    QString iceZustand() const override { return m_ice; }
    QString sammelZustand() const override { return m_sammeln; }
    QString signalZustand() const override { return m_signal; }
    void schliessen() override;

    // Plays the platform: each sets the state and emits its signal.
    void kandidatMelden(const IceKandidat& kandidat) { emit kandidatGefunden(kandidat); }
    void sammelZustandMelden(const QString& zustand);
    void iceZustandMelden(const QString& zustand);
    void verbindungsZustandMelden(const QString& zustand);
    void signalZustandMelden(const QString& zustand);
    // A remote track of the given kind in the stream with the id (none: a track without streams).
    std::shared_ptr<MedienSpur> spurMelden(const QString& art, const std::optional<QString>& stromId);
    std::shared_ptr<FakeRtcDatenkanal> datenkanalMelden(const QString& bezeichnung);
    // Lets a waiting call go on (see haengt).
    void freigeben() { emit freigegeben(); }

    QVariantMap konfiguration;
    // Scripted answers.
    QString angebotSdp = QStringLiteral("v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\n");
    QString antwortSdp = QStringLiteral("v=0\r\no=- 2 1 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\n");
    // Each statistics reading takes the next report; the last one stays.
    QList<QList<StatistikEintrag>> statistikFolge;
    std::optional<QString> statistikFehler;
    std::optional<QString> angebotFehler;
    std::optional<QString> antwortFehler;
    std::optional<QString> lokalSetzenFehler;
    std::optional<QString> entferntSetzenFehler;
    std::optional<QString> lokalLesenFehler;
    // Candidate texts whose adding fails.
    QSet<QString> kandidatFehler;
    std::optional<QString> spurFehler;
    // Calls named here ("angebot", "antwort", "entfernt", "lokal", "kandidat", "statistik")
    // wait for freigeben().
    QSet<QString> haengt;
    // The encodings every new sender's parameters start with.
    QList<SenderKodierung> senderKodierungen;

    // Records.
    int angebote = 0;
    int antworten = 0;
    int statistikGelesen = 0;
    int geschlossen = 0;
    std::optional<SitzungsBeschreibung> lokal;
    std::optional<SitzungsBeschreibung> entfernt;
    QList<IceKandidat> kandidaten;
    QList<std::shared_ptr<FakeRtcSender>> senderListe;
    QList<std::shared_ptr<MedienStrom>> senderStroeme;
    QList<std::shared_ptr<FakeRtcDatenkanal>> eigeneKanaele;

signals:
    void freigegeben();

private:
    QCoro::Task<void> warten(const QString& schritt);

    QString m_verbindung = QStringLiteral("new");
    QString m_ice = QStringLiteral("new");
    QString m_sammeln = QStringLiteral("new");
    QString m_signal = QStringLiteral("stable");
};

// Records what it was asked to show.
class FakeVideoDarsteller final : public VideoDarsteller
{
    Q_OBJECT
public:
    QCoro::Task<void> initialisieren() override;
    void quelleSetzen(std::shared_ptr<MedienStrom> strom) override { m_quelle = std::move(strom); ++quellenGesetzt; }
    std::shared_ptr<MedienStrom> quelle() const override { return m_quelle; }
    QImage bild() const override { return m_bild; }
    void freigeben() override;

    void bildMelden(const QImage& bild);
    // Lets a waiting initialisieren() go on.
    void initFreigeben() { emit initFreigegeben(); }

    bool initHaengt = false;
    bool freigebenWirft = false;
    int initialisiert = 0;
    int freigegeben = 0;
    int quellenGesetzt = 0;

signals:
    void initFreigegeben();

private:
    std::shared_ptr<MedienStrom> m_quelle;
    QImage m_bild;
};

// The media platform as a script: connections to play, capture results and
// failures named as the W3C names them.
class FakeRtcSchicht final : public RtcSchicht
{
    Q_OBJECT
public:
    QCoro::Task<std::shared_ptr<RtcVerbindung>> verbindungErstellen(QVariantMap konfiguration) override;
    QCoro::Task<std::shared_ptr<MedienStrom>> medienHolen(QVariantMap vorgaben) override;
    QCoro::Task<QList<BildschirmQuelle>> bildschirmQuellen() override;
    QCoro::Task<std::shared_ptr<MedienStrom>> bildschirmHolen(QVariantMap vorgaben) override;
    QCoro::Task<QList<MedienGeraet>> geraete() override;
    QCoro::Task<bool> kameraWechseln(std::shared_ptr<MedienSpur> spur) override;
    std::unique_ptr<VideoDarsteller> darstellerErstellen() override;
    QStringList fehlendeBausteine() const override { return fehlend; }

    // Lets waiting calls go on (see haengt).
    void freigeben() { emit freigegeben(); }
    // The newest connection (none before the first).
    FakeRtcVerbindung* letzte() const { return verbindungen.isEmpty() ? nullptr : verbindungen.last().get(); }

    // Scripted answers. Each capture request takes the next entry of its list:
    // empty text succeeds, any other text fails with that W3C name
    // ("NotAllowedError", "NotFoundError", "NotReadableError", "DevicesNotFoundError").
    // An exhausted list succeeds.
    QStringList medienFehler;
    QStringList bildschirmFehler;
    std::optional<QString> quellenFehler;
    std::optional<QString> verbindungFehler;
    std::optional<QString> geraeteFehler;
    QList<BildschirmQuelle> quellen{{QStringLiteral("screen:0"), QStringLiteral("Bildschirm 1")}};
    QList<MedienGeraet> geraeteListe{
        {QStringLiteral("audioinput"), QStringLiteral("Mikrofon"), QStringLiteral("mic0")},
        {QStringLiteral("audiooutput"), QStringLiteral("Lautsprecher"), QStringLiteral("spk0")},
        {QStringLiteral("videoinput"), QStringLiteral("Kamera"), QStringLiteral("cam0")}};
    bool kameraWechselErgebnis = true;
    QStringList fehlend;
    // Renderers made from now on wait in initialisieren() (their initFreigeben()).
    bool darstellerHaengen = false;
    // Calls named here ("verbindung", "medien", "quellen", "bildschirm") wait for freigeben().
    QSet<QString> haengt;
    // Steps every new connection waits at (its haengt).
    QSet<QString> neueVerbindungHaengt;
    // The senderKodierungen of every new connection.
    QList<SenderKodierung> neueSenderKodierungen;

    // Records.
    QList<std::shared_ptr<FakeRtcVerbindung>> verbindungen;
    QList<QVariantMap> medienAnfragen;
    QList<QVariantMap> bildschirmAnfragen;
    QList<std::shared_ptr<MedienStrom>> stroeme;
    int quellenGelesen = 0;
    int kameraWechsel = 0;
    // Renderers made; they live as long as their owner keeps them.
    QList<QPointer<FakeVideoDarsteller>> darsteller;

signals:
    void freigegeben();

private:
    QCoro::Task<void> warten(const QString& schritt);
};

} // namespace norvana::test
