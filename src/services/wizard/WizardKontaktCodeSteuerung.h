#pragma once

#include "models/kontakt/AnmeldungKontakt.h"
#include "services/account/AnmeldungKontaktLink.h"
#include "services/platform/AppLebenszyklus.h"

#include <QCoroTask>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QSet>
#include <chrono>
#include <optional>

namespace norvana {

class Zeitgeber;

// The confirmation of the contact data by codes, without its view: has codes
// sent, checks typed codes and codes from confirmation links, polls the state
// while the app is in front, counts down the resend locks and leaves once the
// server reports everything confirmed. At most one action runs at a time;
// every poll and action takes a number, and a poll's reply is applied only
// when no action started after it.
class WizardKontaktCodeSteuerung : public QObject
{
    Q_OBJECT
public:
    // An idle applicant is polled for this long.
    static constexpr qint64 ruheGrenzeMs = 2100 * 1000;

    struct Meldung
    {
        std::optional<QString> fehler;
        QString text;
        bool operator==(const Meldung&) const = default;
    };

    WizardKontaktCodeSteuerung(bool ohneAssistentWeiter, std::chrono::milliseconds abfrageIntervall,
                               std::chrono::milliseconds weiterPause, QObject* parent = nullptr);
    ~WizardKontaktCodeSteuerung() override;

    // What the view shows.
    const std::optional<AnmeldungKontakt>& kontakt() const { return m_kontakt; }
    const QString& sprache() const { return m_sprache; }
    bool gestartet() const { return m_gestartet; }
    bool gesendet() const { return m_gesendet; }
    // The channel of the running action; the empty text for a send to all; none when idle.
    const std::optional<QString>& arbeitet() const { return m_arbeitet; }
    bool idle() const { return !m_arbeitet; }
    bool fragtAb() const { return m_fragtAb; }
    int zaehler() const { return m_zaehler; }
    int gueltigAb() const { return m_gueltigAb; }
    QString feld(const QString& kanal) const { return m_felder.value(kanal); }
    std::optional<Meldung> meldung(const QString& kanal) const;
    // The line under a channel: its stored message, else the channel's own.
    std::optional<QString> meldungsText(const AnmeldungKontaktKanal& kanal) const;
    bool zuViele(const QString& kanal) const { return m_zuViele.contains(kanal); }
    qint64 warten(const QString& kanal) const { return m_warten.value(kanal); }
    bool wartenLaeuft() const;
    bool vorne() const { return m_vorne; }
    const QDateTime& letzteAktivitaet() const { return m_letzteAktivitaet; }
    bool fertig() const { return m_fertig; }
    bool weg() const { return m_weg; }
    bool warOffen() const { return m_warOffen; }
    const std::optional<QString>& fehler() const { return m_fehler; }
    const std::optional<AnmeldungKontaktLinkCode>& wartenderLink() const { return m_wartenderLink; }
    bool ohneAssistentWeiter() const { return m_ohneAssistentWeiter; }
    std::chrono::milliseconds abfrageIntervall() const { return m_abfrageIntervall; }
    std::chrono::milliseconds weiterPause() const { return m_weiterPause; }
    bool abfrageLaeuft() const;
    bool pauseLaeuft() const;

    // A change of the screen's language; the first one schedules the first send.
    void spracheGesetzt(const QString& sprache);
    // The code field of a channel changed: a sixth digit checks at once.
    void setFeld(const QString& kanal, const QString& text);
    // The check button of a channel.
    void pruefenGedrueckt(const QString& kanal);
    // The resend button of a channel; none: the retry of the error view.
    void sendenGedrueckt(const std::optional<QString>& kanal);

    QCoro::Task<> _senden(std::optional<QString> kanal);
    QCoro::Task<> _pruefen(QString kanal, std::optional<AnmeldungKontaktLinkCode> link);
    QCoro::Task<> _abfragen();
    void _nach(const AnmeldungKontaktErgebnis& e, bool abfrage, const std::optional<QString>& kanal, bool codePruefung);
    void _wartenStellen(const QString& kanal, qint64 sekunden);
    void _ticken();
    // The receiver of confirmation links: true when taken care of.
    bool _ausLink(const AnmeldungKontaktLinkCode& link);
    void _weiter(bool sofort);
    // Also the frame's next while the state is confirmed: skips the pause.
    void _fortgehen();
    // The app's lifecycle; resumed and inactive count as in front.
    void lebenszyklus(AppLebenszustand zustand);

    // "1:15" for 75 s.
    static QString _minSek(qint64 sekunden);

signals:
    void geaendert();
    // Once: the contact step is finished (the screen's onDone).
    void erledigt();

private:
    bool m_ohneAssistentWeiter;
    std::chrono::milliseconds m_abfrageIntervall;
    std::chrono::milliseconds m_weiterPause;

    std::optional<AnmeldungKontakt> m_kontakt;
    QString m_sprache = QStringLiteral("de");
    bool m_gestartet = false;
    bool m_gesendet = false;
    std::optional<QString> m_arbeitet;
    bool m_fragtAb = false;
    int m_zaehler = 0;
    int m_gueltigAb = 0;
    QMap<QString, QString> m_felder;
    QMap<QString, Meldung> m_meldungen;
    QSet<QString> m_zuViele;
    QMap<QString, qint64> m_warten;
    Zeitgeber* m_wartenTimer = nullptr;
    Zeitgeber* m_abfrageTimer = nullptr;
    Zeitgeber* m_pauseTimer = nullptr;
    bool m_vorne = true;
    QDateTime m_letzteAktivitaet;
    bool m_fertig = false;
    bool m_weg = false;
    bool m_warOffen = false;
    std::optional<QString> m_fehler;
    std::optional<AnmeldungKontaktLinkCode> m_wartenderLink;
};

} // namespace norvana
