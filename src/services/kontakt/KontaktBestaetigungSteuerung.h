#pragma once

#include "models/kontakt/KontaktCodeAusLink.h"
#include "models/kontakt/KontaktStatus.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <optional>
#include <utility>

namespace norvana {

class ApiService;
class Zeitgeber;

// The logic of the contact-confirmation card: the status of both channels,
// code requests with their locks, and the code check. The card draws it.
class KontaktBestaetigungSteuerung : public QObject
{
    Q_OBJECT
public:
    // Seconds until a new code may be requested after a successful request.
    static constexpr int sperrSekunden = 120;

    KontaktBestaetigungSteuerung(ApiService* api, std::function<void()> nachAenderung, bool nurWennFaellig,
                                 std::optional<KontaktCodeAusLink> codeAusLink, QObject* parent = nullptr);
    ~KontaktBestaetigungSteuerung() override;

    // What the card shows.
    bool laedt() const { return m_laedt; }
    const std::optional<KontaktStatus>& status() const { return m_status; }
    const std::optional<QString>& offenerKanal() const { return m_offen; }
    const QString& code() const { return m_code; }
    const QString& neuerWert() const { return m_neuerWert; }
    bool neuModus() const { return m_neuModus; }
    bool beschaeftigt() const { return m_beschaeftigt; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    const std::optional<QString>& maskiertesZiel() const { return m_ziel; }
    bool nurWennFaellig() const { return m_nurWennFaellig; }
    const std::optional<KontaktCodeAusLink>& codeAusLink() const { return m_link; }
    bool _etwasFaellig() const { return m_status && m_status->etwasFaellig(); }

    QCoro::Task<> _laden();
    std::optional<QString> _kanalMitCode() const;
    void _linkEintragen();

    // The row's confirm: a code request, or the entry when a code waits or the channel is locked.
    void bestaetigen(const QString& kanal);
    // The row's edit: new-value mode with the stored value; the card then asks for the new one.
    void neuBeginnen(const QString& kanal);
    void setNeuerWert(const QString& wert) { m_neuerWert = wert; }
    QCoro::Task<> _codeAnfordern(QString kanal);
    void _codeEingeben(const QString& kanal);
    // The code field: a sixth digit checks at once.
    void setCode(const QString& code);
    QCoro::Task<> _codePruefen();
    void abbrechen();
    // A changed contact was confirmed: tells whoever made the card.
    void aenderungMelden();

    void _sperren(const QString& kanal, qint64 sekunden);
    int _rest(const QString& kanal) const;
    QString _restzeiten() const;
    bool tickerLaeuft() const { return m_ticker != nullptr; }

    // "2:00", "0:09", "10:00".
    static QString _minSek(qint64 sekunden);
    // "07.03.2025"; empty when no date can be read.
    static QString _datum(const QString& wert);

signals:
    // Anything the card shows changed.
    void geaendert();
    // An accepted code: the card shows its snack bar.
    void gespeichert();

private:
    void ticken();

    QPointer<ApiService> m_api;
    std::function<void()> m_nachAenderung;
    bool m_nurWennFaellig;
    std::optional<KontaktCodeAusLink> m_link;

    bool m_laedt = true;
    std::optional<KontaktStatus> m_status;
    std::optional<QString> m_offen;
    QString m_code;
    QString m_neuerWert;
    bool m_neuModus = false;
    bool m_beschaeftigt = false;
    std::optional<QString> m_meldung;
    std::optional<QString> m_ziel;
    QSet<QString> m_abgewiesen;
    bool m_linkAngewendet = false;
    // In the order the locks were first set.
    QList<std::pair<QString, QDateTime>> m_sperren;
    Zeitgeber* m_ticker = nullptr;
    QString m_fingerabdruck;
};

} // namespace norvana
