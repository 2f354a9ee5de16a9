#pragma once

#include "models/account/SpeicherAntwort.h"
#include "models/wizard/StaatsangehoerigkeitEintrag.h"
#include "services/api/ApiErgebnis.h"
#include "utils/Json.h"
#include "services/verifizierung/VerifizierungFortschritt.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

namespace norvana {

class AppLocalizations;

// What a stage save ends with: the text for the tab's message bar and its form.
struct VerifMeldung
{
    QString text;
    bool fehler = false;
};

// Stage 5's preview of what a start in the past costs, as it stands on a given day.
struct BeitragsVorschau
{
    enum class Art {
        beitragsfrei, // a minor: nothing to pay
        ermaessigung, // a reduction is applied for: the board decides
        rueckwirkend, // the months since the start at the monthly fee
    };
    Art art = Art::rueckwirkend;
    QDate von;
    QDate bis;
    int monate = 0;
    QString betrag; // two decimals and a point ("400.00")

    // The fee's three lines: period, months, amount.
    QString rechnung(const AppLocalizations& t) const;
};

class ApiService;
class DatenPruefungService;

// The verification tab's working state: the stage list, the member's stored
// data as the stage forms edit it, and the rules that open, skip and lock
// stages. The tab draws it; the stage forms read and write it.
class VerifizierungTabSteuerung : public QObject
{
    Q_OBJECT
public:
    // The personal-data keys that have a text field each.
    static const QStringList& textFelder();

    VerifizierungTabSteuerung(ApiService* api, DatenPruefungService* datenPruefung, QObject* parent = nullptr);
    // Over the app's service registry.
    static VerifizierungTabSteuerung* ausDiensten(QObject* parent = nullptr);

    QCoro::Task<> _loadVerifizierung();
    QCoro::Task<bool> _kontaktFaelligLaden();
    QCoro::Task<> _loadStaatsangehoerigkeiten();
    // Fills the fields from the stored data; a text field the member has changed
    // and not saved keeps the entry.
    void _populateFormFields();

    bool laedt() const { return m_laedt; }
    const std::optional<QString>& fehler() const { return m_fehler; }
    bool kontaktFaellig() const { return m_kontaktFaellig; }
    bool datenPruefungOffen() const { return m_datenPruefungOffen; }
    // Counts successful loads (the tab builds its forms anew after each).
    int ladungen() const { return m_ladungen; }
    bool hatAkzeptanzen() const { return !m_akzeptanzen.empty(); }
    // The documents accepted at registration, in the order the section lists them.
    static const QStringList& akzeptanzDokumente();
    // How many of them hold a value that is not null (an empty text counts).
    int akzeptanzAnzahl() const;
    // A document's stored value as text; empty when absent or null.
    QString akzeptanzWert(const QString& key) const;
    // A date-time as dd.MM.yyyy, HH:mm; a text that is none comes back unchanged.
    static QString _formatTimestamp(const QString& zeit);
    // Calendar months from one date to another, days ignored (31 August to 1 September is 1).
    static int _monthsBetween(const QDate& von, const QDate& bis);

    // A text field of the stage forms; the citizenship's change adjusts the residence.
    QString text(const QString& key) const { return m_texte.value(key); }
    void setText(const QString& key, const QString& wert);
    void _onCitizenshipChanged();
    QString _citizenshipBucket() const;

    std::optional<QDate> geburtsdatum;
    std::optional<QString> geschlecht;
    std::optional<QString> familienstand;
    std::optional<QString> aufenthalt;
    QString familienstandGespeichert;
    QString aufenthaltGespeichert;
    bool aufenthaltBeruehrt = false;
    std::optional<QString> mitgliedsart;
    bool minderjaehrig = false;
    std::optional<QString> zahlungsmethode;
    std::optional<int> zahlungstag;
    std::optional<QString> beginnOption;
    std::optional<QDate> beginnDatum;
    bool speichert = false;
    const QList<StaatsangehoerigkeitEintrag>& staatsangehoerigkeiten() const { return m_staaten; }

    const std::optional<QString>& finanz() const { return m_finanz; }
    // The stage-3 selection: it skips stage 4 at once, before it is saved.
    void setFinanz(std::optional<QString> finanz);

    // Stages 2 to 5. The stored membership type as the record has it (stage 2 shows one the
    // options do not offer).
    QString gespeicherteMitgliedsart() const;
    static QList<QPair<QString, QString>> _getMitgliedsartLabels(const AppLocalizations& t);
    static QList<QPair<QString, QString>> _getZahlungsmethodeLabels(const AppLocalizations& t);
    // Stage 3's seven options, in their order.
    static const QStringList& finanzOptionen();
    // Each check gives the message of its first failure, none when the save may go.
    std::optional<QString> _pruefeStufe2() const;
    std::optional<QString> _pruefeStufe3() const;
    std::optional<QString> _pruefeStufe4() const;
    std::optional<QString> _pruefeStufe5() const;
    QCoro::Task<std::optional<VerifMeldung>> _saveStufe2();
    QCoro::Task<std::optional<VerifMeldung>> _saveStufe3Finanziell();
    QCoro::Task<std::optional<VerifMeldung>> _saveStufe4Zahlung();
    QCoro::Task<std::optional<VerifMeldung>> _saveStufe5Mitgliedschaft();
    // The start date that goes with the chosen option: the founding day, the chosen date, or none.
    std::optional<QString> beginnDatumZumSenden() const;
    // None while the option has no start date (or "anderes_datum" no date yet).
    std::optional<BeitragsVorschau> beitragsVorschau(const QDate& heute) const;

    QString _getStatusForStufe(int n) const;
    std::optional<QString> _getNotizForStufe(int n) const;
    bool _isStufe4Skipped() const;
    bool _isStufeUnlocked(int n) const;
    static bool _canEdit(const QString& status);
    // The stage a locked stage n waits for.
    int vorigeStufe(int n) const { return n == 5 && _isStufe4Skipped() ? 3 : n - 1; }
    VerifizierungFortschritt fortschritt() const;
    // A form changed a choice above: the tab and its forms draw again.
    void melden() { emit geaendert(); }
    // The save sequence every stage shares: a failed check ends at once with its message; else
    // the request runs with the saving flag set; a kept save gives the saved message and a
    // reload, a refusal the reply's message, anything else the worded error. None when the tab went.
    QCoro::Task<std::optional<VerifMeldung>>
    speichern(std::optional<QString> pruefFehler, std::function<QCoro::Task<ApiErgebnis<SpeicherAntwort>>()> anfrage,
              QString gespeichert);
    ApiService* api() const;

    // Stage 1: the residence value a save sends (none: no "aufenthaltsstatus"), the first failed
    // check of a save (none: it may be sent), and the save itself.
    std::optional<QString> _aufenthaltZumSenden() const;
    std::optional<QString> _pruefeStufe1() const;
    QCoro::Task<std::optional<VerifMeldung>> _saveStufe1();

signals:
    void geaendert();

private:
    QPointer<ApiService> m_api;
    QPointer<DatenPruefungService> m_datenPruefung;
    bool m_laedt = true;
    std::optional<QString> m_fehler;
    bool m_kontaktFaellig = false;
    bool m_datenPruefungOffen = false;
    int m_ladungen = 0;
    Json m_stufen = Json::array();
    Json m_person = Json::object();
    Json m_akzeptanzen = Json::object();
    QMap<QString, QString> m_texte;
    // Each text field as last filled or saved: a field that differs holds an unsaved entry.
    QMap<QString, QString> m_texteStand;
    // The stages' choices as last filled: one that differs is an unsaved choice of the
    // member's and survives a reload (a contact-code confirmation reloads the record).
    struct WahlStand
    {
        std::optional<QDate> geburtsdatum;
        std::optional<QString> geschlecht;
        std::optional<QString> familienstand;
        std::optional<QString> aufenthalt;
        std::optional<QString> mitgliedsart;
        std::optional<QString> finanz;
        std::optional<QString> zahlungsmethode;
        std::optional<int> zahlungstag;
        std::optional<QString> beginnOption;
        std::optional<QDate> beginnDatum;
    };
    std::optional<WahlStand> m_wahlStand;
    bool m_staatHoeren = true;
    std::optional<QString> m_finanz;
    QList<StaatsangehoerigkeitEintrag> m_staaten;
};

} // namespace norvana
