#pragma once

#include "utils/Json.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <map>

namespace norvana::standin {

// Everything the stand-in knows, in memory only: gone when it stops.
class StandinDaten
{
public:
    struct Mitglied
    {
        QString nummer;
        QString vorname;
        QString nachname;
        QString email;
        QString status;
        bool sofortFreigabe = false; // false: each new device waits for staff
        // What the staff console made of the member: "active", "trial", "fee" (an open fee),
        // "verification" (a verification stage waiting for staff) or "unverified" (nothing of the
        // verification done yet).
        QString profil = QStringLiteral("active");
        // The personal data as the member last saved it (strasse, hausnummer, plz, ort, the phone
        // numbers, and what the verification's first stage sends)
        Json anschrift = Json{{"strasse", "Musterstraße"}, {"hausnummer", "1"}, {"plz", "10115"},
                              {"ort", "Berlin"}, {"telefon_mobil", ""}, {"telefon_fix", ""}};
        // Verification stages the member saved since the profile was last set: stage -> status.
        QMap<int, QString> stufen;
        QString name() const { return vorname + QLatin1Char(' ') + nachname; }
        Json alsUser() const;
    };

    struct Geraet
    {
        int id = 0;
        QString deviceId;
        QString schluessel;
        Json angaben = Json::object(); // what the client reported, known keys only
        QDateTime angelegt;
        QDateTime zuletztGeprueft;
        QSet<QString> mitglieder;      // members who signed in from it
    };

    struct Sitzung
    {
        int id = 0;
        QString mitglied;
        QString geraetSchluessel;      // empty when the client sent none
        QString zugang;
        QDateTime zugangBis;
        QString erneuerung;
        QDateTime erneuerungBis;
        QDateTime angelegt;
    };

    struct Freigabe
    {
        QString token;
        QString mitglied;
        QString deviceId;
        QString geraetSchluessel;
        QDateTime bis;
        bool erteilt = false;
        int sitzung = 0;               // issued when staff approve
        QString freigabeToken;
    };

    static constexpr qint64 ZugangSekunden = 3600;
    static constexpr qint64 ErneuerungTage = 30;
    static constexpr qint64 FreigabeSekunden = 300;

    StandinDaten();

    static QList<Mitglied> demoMitglieder();
    // The demo member the demo tasks, forms and appointments speak of (M10001): one name on every screen.
    static Mitglied demoMitglied();
    const QList<Mitglied>& mitglieder() const { return m_mitglieder; }
    const Mitglied* mitglied(const QString& nummer) const;
    Mitglied* mitglied(const QString& nummer);
    static constexpr int ProbeTage = 12;
    // False for an unknown profile.
    bool profilSetzen(const QString& nummer, const QString& profil);
    // The account status that goes with a profile.
    static QString statusFuer(const QString& profil);

    // A new key for the device id; an earlier key of the same device stops working.
    Geraet& registriere(const QString& deviceId, const Json& koerper);
    Geraet* geraetMitSchluessel(const QString& schluessel);
    void aktualisiere(Geraet& geraet, const Json& koerper);
    QList<const Geraet*> geraeteVon(const QString& mitglied) const;

    Sitzung& neueSitzung(const QString& mitglied, const QString& geraetSchluessel);
    // Only while the access token is valid.
    Sitzung* sitzungMitZugang(const QString& zugang);
    // Only while the refresh token is valid.
    Sitzung* sitzungMitErneuerung(const QString& erneuerung);
    void erneuere(Sitzung& sitzung);
    const Sitzung* sitzung(int id) const;
    bool beende(const QString& mitglied, int id);
    QList<const Sitzung*> sitzungenVon(const QString& mitglied) const;

    Freigabe& neueFreigabe(const QString& mitglied, const QString& deviceId, const QString& geraetSchluessel);
    Freigabe* freigabe(const QString& token);

    // Staff approved this member on this device once: later sign-ins go through at once.
    bool vertraut(const QString& mitglied, const QString& deviceId) const;
    void vertraue(const QString& mitglied, const QString& deviceId);

private:
    QList<Mitglied> m_mitglieder;
    std::map<int, Geraet> m_geraete;
    std::map<int, Sitzung> m_sitzungen;
    std::map<QString, Freigabe> m_freigaben;
    QSet<QString> m_vertraut;
    int m_naechstesGeraet = 1;
    int m_naechsteSitzung = 1;
};

} // namespace norvana::standin
