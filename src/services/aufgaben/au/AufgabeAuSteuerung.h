#pragma once

#include "models/aufgaben/KatalogFirma.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "models/aufgaben/PortoHeute.h"
#include "models/aufgaben/PostFiliale.h"

#include <QMetaType>
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace norvana {

class AufgabeEingaben;
class ApiService;
class AppLocalizations;
class Zeitgeber;

// The logic of the sick-note delivery task: the task as the server last sent
// it, the member's entries that are not sent yet, the local detours (employer
// entry, choice of way), what is loading or sending, and why the last action
// failed. The server keeps the step; every action posts the step shown and
// takes the task of the answer.
class AufgabeAuSteuerung : public QObject
{
    Q_OBJECT
public:
    // Why the last action did not go through.
    enum class Fehler {
        senden,           // refused or failed
        vonPasstNicht,    // the server doubts the first day
        bisPasstNicht,    // the server doubts the last day
        datumPasstNicht,  // the server doubts a day
        datumFehlt,       // a day of the certificate is missing
        bisVorVon,        // the last day lies before the first
        bestaetigenFehlt, // the confirmation is not ticked
        firmaFehlt,       // the employer's name or start is missing
    };
    enum class StartAntwort { ja, nein, spaeter };
    enum class Weg { personal, post };
    enum class Versandart { einschreiben, standard };
    enum class DatumFeld { auVon, auBis, beschaeftigtSeit, beschaeftigtBis };
    // A detour of the screen that the server does not know.
    enum class Umweg { keiner, firma, wegWahl };

    // The employer typed in by hand.
    struct FirmaEingabe
    {
        QString name;
        QString ort;
    };

    // Asks the member for a day (starting at the given one); none when dismissed.
    using DatumWahl = std::function<QCoro::Task<std::optional<QDate>>(std::optional<QDate> anfang)>;
    // Takes a photo; the path of the picture, none when dismissed.
    using Aufnahme = std::function<QCoro::Task<std::optional<QString>>()>;

    static constexpr qint64 suchVerzugMs = 350;

    AufgabeAuSteuerung(ApiService* api, MitgliedAufgabe aufgabe, QObject* parent = nullptr);
    ~AufgabeAuSteuerung() override;

    // ---- state ------------------------------------------------------------------
    const MitgliedAufgabe& aufgabe() const { return m_a; }
    // An answer was accepted since the screen opened.
    bool geaendert() const { return m_geaendert; }
    bool laeuft() const { return m_laeuft; }
    const std::optional<Fehler>& fehler() const { return m_fehler; }
    Umweg umweg() const { return m_umweg; }
    // The key of the view to show: "danke", "fertig", "start", "firma", "p5_weg" or the step.
    QString ansichtSchluessel() const;
    // The step the progress line counts.
    QString fortschrittSchritt() const;
    // A step of the postal way after its deadline.
    bool postZuSpaet() const;
    QDate heute() const;

    const std::optional<QDate>& auVon() const { return m_auVon; }
    const std::optional<QDate>& auBis() const { return m_auBis; }
    bool bestaetigt() const { return m_bestaetigt; }

    bool fotoGesendet(const QString& schritt) const { return m_fotosGesendet.contains(schritt); }
    bool fotoFehlgeschlagen(const QString& schritt) const { return m_fotosFehler.contains(schritt); }
    // The line under a step's failed photo.
    QString fotoFehler(const QString& schritt, const AppLocalizations& t) const;
    // The step whose photo is being taken or sent.
    const std::optional<QString>& fotoSchritt() const { return m_fotoSchritt; }

    bool firmaFrei() const { return m_firmaFrei; }
    const QList<KatalogFirma>& firmen() const { return m_firmen; }
    const std::optional<KatalogFirma>& firma() const { return m_firma; }
    const std::optional<QDate>& beschaeftigtSeit() const { return m_seit; }
    const std::optional<QDate>& beschaeftigtBis() const { return m_bis; }

    // None until asked; empty while the request runs.
    const std::optional<QList<PostFiliale>>& filialen() const { return m_filialen; }
    QList<FilialeMitAbstand> filialenSortiert() const;
    const std::optional<AufgabePunkt>& standort() const { return m_standort; }
    bool standortGefragt() const { return m_standortGefragt; }
    const std::optional<PostFiliale>& filiale() const { return m_filiale; }
    const std::optional<PortoHeute>& porto() const { return m_porto; }
    bool einwurfDirekt() const { return m_einwurfDirekt; }

    // ---- the member's input -----------------------------------------------------
    void antworten(StartAntwort antwort);
    // "I have arrived": the distance to ziel goes with the step.
    void angekommen(std::optional<AufgabePunkt> ziel);
    // The plain "done" of a step.
    void weiter();
    void auErhalten(bool erhalten);
    void datumWaehlen(DatumFeld feld, DatumWahl wahl);
    void datumSetzen(DatumFeld feld, std::optional<QDate> tag);
    void bestaetigenUmschalten();
    void datenSenden();
    void stelleBestaetigen();

    void firmaOeffnen();
    void suchen(const QString& text);
    void firmaWaehlen(const KatalogFirma& firma);
    void firmaSelbstEingeben();
    void firmaSpeichern(const FirmaEingabe& eingabe);

    void wegWahlOeffnen();
    void wegWaehlen(Weg weg);
    // From the post back to the way in person.
    void wegWechseln();

    void einwurfWaehlen(bool direkt);
    void einwerfen();
    void umschlagWaehlen(bool hat);
    void woBinIch();
    void filialeWaehlen(const PostFiliale& filiale);
    void inFiliale();
    void versandartWaehlen(Versandart art);
    void abgegeben(const QString& sendungsnummer);

    // One photo at a time; the picture is deleted once the server answered.
    void foto(const QString& schritt, Aufnahme aufnahme);

    // Leaves a detour; false when there is none to leave.
    bool zurueck();

signals:
    void neuZeichnen();
    // The member put the task off: the screen closes with this result.
    void schliessen(bool ergebnis);

private:
    void zeigen();
    void vorbereiten();
    void fehlerSetzen(Fehler f);
    QCoro::Task<> senden(AufgabeEingaben antworten, std::optional<QString> code = std::nullopt,
                         std::optional<int> distanzM = std::nullopt);
    QCoro::Task<> antwortSenden(QString wert);
    QCoro::Task<> wechseln();
    QCoro::Task<> ankommen(std::optional<AufgabePunkt> ziel);
    QCoro::Task<> waehlenLassen(DatumFeld feld, DatumWahl wahl);
    QCoro::Task<> sucheSenden(QString q);
    QCoro::Task<> filialenLaden();
    QCoro::Task<> portoLaden();
    QCoro::Task<> ortFragen();
    QCoro::Task<> filialeMelden();
    QCoro::Task<> fotoSenden(QString schritt, Aufnahme aufnahme);
    static MitgliedAufgabe mitStatus(const MitgliedAufgabe& alt, const QString& status);

    ApiService* m_api;
    MitgliedAufgabe m_a;
    bool m_geaendert = false;
    bool m_laeuft = false;
    std::optional<Fehler> m_fehler;
    Umweg m_umweg = Umweg::keiner;
    std::optional<QDate> m_auVon;
    std::optional<QDate> m_auBis;
    bool m_bestaetigt = false;
    QSet<QString> m_fotosGesendet;
    QSet<QString> m_fotosFehler;
    QSet<QString> m_fotosZuGross;
    std::optional<QString> m_fotoSchritt;
    bool m_firmaFrei = false;
    QString m_suchText;
    QList<KatalogFirma> m_firmen;
    std::optional<KatalogFirma> m_firma;
    std::optional<QDate> m_seit;
    std::optional<QDate> m_bis;
    Zeitgeber* m_suchTakt;
    std::optional<QList<PostFiliale>> m_filialen;
    std::optional<AufgabePunkt> m_standort;
    bool m_standortGefragt = false;
    std::optional<PostFiliale> m_filiale;
    std::optional<PortoHeute> m_porto;
    bool m_portoAngefragt = false;
    bool m_einwurfDirekt = false;
};

} // namespace norvana

Q_DECLARE_METATYPE(std::optional<norvana::AufgabeAuSteuerung::Fehler>)
