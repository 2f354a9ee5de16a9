#pragma once

#include "models/account/AustrittAntwort.h"
#include "models/account/AustrittStand.h"
#include "models/account/BenachrichtigungStand.h"
#include "models/account/KontoDaten.h"
#include "models/account/Dokumente.h"
#include "models/account/Geraet.h"
#include "models/account/MitgliedProfil.h"
#include "models/account/MitgliedschaftFortschritt.h"
#include "models/account/PersoenlicheDaten.h"
#include "models/account/Verwarnungen.h"
#include "models/Rueckmeldung.h"
#include "models/Sitzung.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <optional>
#include <vector>

namespace norvana {

class ApiService;
class AppLocalizations;

// Why a part of the profile could not be loaded or a request failed: the
// server's own text, or the failure itself; the screen words it in the
// member's language.
struct ProfilFehler
{
    std::optional<QString> meldung;
    std::exception_ptr ausnahme;
    QString bereich; // the log tag of the failure

    // The failure's friendly text; the server's text; else ersatz.
    QString text(const AppLocalizations& l, const QString& ersatz) const;
};

// One part of the profile as the screens show it.
template <typename T>
struct ProfilTeil
{
    bool laedt = false;
    std::optional<ProfilFehler> fehler;
    T daten{};
};

// The membership tab's data: the member's profile, the progress of the
// application and the exit state (none: no exit area).
struct MitgliedschaftDaten
{
    MitgliedProfil profil;
    MitgliedschaftFortschritt fortschritt;
    std::optional<AustrittStand> austritt;
};

// What a document download ended with.
struct DokumentAblage
{
    enum class Art {
        gespeichert, // pfad holds the written file
        abgelehnt,   // the server said no (meldung: its text)
        ohneDaten,   // the reply held no file
        fehler,      // the request or the saving failed
    };
    Art art = Art::fehler;
    QString pfad;
    std::optional<ProfilFehler> fehler;
};

// The devices tab's lists: the member's sessions (with the server's count)
// and registered devices.
struct GeraeteDaten
{
    std::vector<Sitzung> sitzungen;
    std::vector<Geraet> geraete;
    qint64 sitzungenGesamt = 0;
};

// What a request for a change (signing a session out, a new e-mail address)
// ended with: the server's answer, or the failure of the request.
struct SitzungsEnde
{
    std::optional<Rueckmeldung> rueckmeldung;
    std::optional<ProfilFehler> fehler;
    // Signing out: the failure's text or the server's, cut for a label and
    // logged; empty when the server sent none.
    QString meldung;
};

// What saving the personal data ended with.
struct SpeicherErgebnis
{
    bool gespeichert = false;
    std::optional<ProfilFehler> fehler;
};

// The member's profile record: personal data, warnings, documents, membership
// with exit and revocation. Owns what is in flight and the typed state of each part; a
// later load of a part makes an earlier answer stale. Every change is told
// through the part's signal.
class ProfilSteuerung : public QObject
{
    Q_OBJECT
public:
    ProfilSteuerung(ApiService* api, QString mitgliedernummer, QObject* parent = nullptr);
    // Over the app's service registry.
    static ProfilSteuerung* ausDiensten(QString mitgliedernummer, QObject* parent = nullptr);

    const QString& mitgliedernummer() const { return m_mitgliedernummer; }

    // The account data; none when they could not be read (the dashboard's stay).
    const ProfilTeil<std::optional<KontoDaten>>& konto() const { return m_konto; }
    QCoro::Task<> kontoLaden();
    QCoro::Task<SitzungsEnde> emailAendern(QString neu, QString passwort);
    // The notification settings; none when they could not be read.
    QCoro::Task<std::optional<BenachrichtigungStand>> benachrichtigungLaden();
    // True when the server took the change.
    QCoro::Task<bool> benachrichtigungSpeichern(std::optional<bool> termine, std::optional<bool> medikamente,
                                                std::optional<bool> wetter);
    // The service for the views of other features the profile holds.
    ApiService* dienst() const;

    // Loading only until the first load ends: a reload keeps the lists shown.
    const ProfilTeil<GeraeteDaten>& geraete() const { return m_geraete; }
    // True when the sessions were listed; the devices only when they were too.
    QCoro::Task<bool> geraeteLaden();
    QCoro::Task<SitzungsEnde> sitzungBeenden(qint64 sessionId);
    // After a refused list right after a sign-out: the refresh tells whether the
    // own session went; refused, it clears the tokens and the session ends.
    QCoro::Task<> sitzungPruefen();

    // The personal-data form's fields; none after a failed load.
    const ProfilTeil<std::optional<PersoenlicheDaten>>& persoenlich() const { return m_persoenlich; }
    QCoro::Task<> persoenlichLaden();
    bool speichert() const { return m_speichert; }
    // Trimmed as sent; none while a save runs. zeigt: the screen that shows the outcome
    // itself while it exists (see persoenlichGespeichert).
    QCoro::Task<std::optional<SpeicherErgebnis>> persoenlichSpeichern(PersoenlicheDaten daten,
                                                                      QObject* zeigt = nullptr);

    const ProfilTeil<Verwarnungen>& verwarnungen() const { return m_verwarnungen; }
    QCoro::Task<> verwarnungenLaden();

    const ProfilTeil<Dokumente>& dokumente() const { return m_dokumente; }
    QCoro::Task<> dokumenteLaden();
    // Downloads and saves it, never over an existing file. One at a time:
    // while one runs, another gives none.
    QCoro::Task<std::optional<DokumentAblage>> dokumentSpeichern(Dokument dokument);
    // The id of the document being downloaded.
    const std::optional<qint64>& herunterladen() const { return m_download; }
    // The part after the last "/" or "\", without "..".
    static QString _sichererName(const QString& name);

    const ProfilTeil<MitgliedschaftDaten>& mitgliedschaft() const { return m_mitgliedschaft; }
    QCoro::Task<> mitgliedschaftLaden();
    // An exit request is running.
    bool beschaeftigt() const { return m_beschaeftigt; }
    // "kuendigung" or "widerruf"; none while another request runs or without an exit state.
    QCoro::Task<std::optional<AustrittAntwort>> austrittErklaeren(QString art, QObject* zeigt = nullptr);
    QCoro::Task<std::optional<AustrittAntwort>> austrittZuruecknehmen(QObject* zeigt = nullptr);

    // Called as the owner goes: a save or an exit request under way keeps this
    // controller alive under halter until it has told its outcome, then it goes.
    void nachlaufen(QObject* halter);

signals:
    // The outcome of a save or an exit request, whatever the member did meanwhile;
    // gezeigt: the screen that started it still exists and shows it itself.
    void persoenlichGespeichert(const norvana::SpeicherErgebnis& ergebnis, bool gezeigt);
    void austrittBeantwortet(const norvana::AustrittAntwort& antwort, bool gezeigt);
    void kontoGeaendert();
    void geraeteGeaendert();
    void persoenlichGeaendert();
    void verwarnungenGeaendert();
    void dokumenteGeaendert();
    void mitgliedschaftGeaendert();

private:
    QCoro::Task<std::optional<AustrittAntwort>> _austrittSenden(bool erklaeren, QString art, QObject* zeigt);
    void _nachlaufEnde();

    bool m_nachlauf = false;

    QPointer<ApiService> m_api;
    QString m_mitgliedernummer;
    ProfilTeil<std::optional<KontoDaten>> m_konto{true, std::nullopt, {}};
    ProfilTeil<GeraeteDaten> m_geraete{true, std::nullopt, {}};
    quint64 m_geraeteLauf = 0;
    ProfilTeil<std::optional<PersoenlicheDaten>> m_persoenlich;
    bool m_speichert = false;
    quint64 m_persoenlichLauf = 0;
    ProfilTeil<Verwarnungen> m_verwarnungen;
    ProfilTeil<Dokumente> m_dokumente;
    ProfilTeil<MitgliedschaftDaten> m_mitgliedschaft;
    std::optional<qint64> m_download;
    bool m_beschaeftigt = false;
    quint64 m_verwarnungenLauf = 0;
    quint64 m_dokumenteLauf = 0;
    quint64 m_mitgliedschaftLauf = 0;
};

} // namespace norvana
