#pragma once

#include "models/aufgaben/KatalogFirma.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "models/aufgaben/PortoHeute.h"
#include "models/aufgaben/PostFiliale.h"
#include "models/aufgaben/AufgabeRueckmeldung.h"
#include "services/api/ApiErgebnis.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class QHBoxLayout;
class QLabel;

namespace norvana {

class ApiService;
class AppLocalizations;
class Zeitgeber;

// The full-window screen that leads the member through a sick-note delivery
// task. The server keeps the step; the screen shows the view of the step and
// sends the member's answer.
class AufgabeAuScreen
{
public:
    // A page, or a full-window dialog while the task is at its start. True when
    // the member finished, put it off or any answer was accepted; false when left
    // without a change; none when the route was removed otherwise.
    static QCoro::Task<std::optional<bool>> oeffnen(QWidget* kontext, ApiService* api, MitgliedAufgabe aufgabe);
};

// Options of a choice card of the sick-note screen.
struct AufgabeAuWahlArt
{
    bool aus = false;
    QWidget* marke = nullptr;
    QWidget* rechts = nullptr;
    QString text;
    QWidget* unten = nullptr;
};

// Options of a date box.
struct AufgabeAuDatumArt
{
    bool deutschesWort = false;
    QString key;
    bool zahl = false;
};

// Decoration of a text field.
struct AufgabeAuFeldArt
{
    QString hint;
    QString label;
    QString prefix; // icon name in front, or empty
};

// The state of the screen and the page that shows it. Every view builder makes
// an Ansicht of fresh widgets; the frame lays it out. The text fields live as
// long as the page, so they keep their text and focus across rebuilds.
class AufgabeAuSteuerung : public QWidget
{
    Q_OBJECT
public:
    AufgabeAuSteuerung(ApiService* api, MitgliedAufgabe aufgabe, QWidget* parent = nullptr);
    ~AufgabeAuSteuerung() override;

    // One view: what the frame lays out.
    struct Ansicht
    {
        QWidget* kopf = nullptr;
        QWidget* abzeichen = nullptr;
        QString titel;
        QList<QWidget*> inhalt;
        QList<QWidget*> knoepfe;
    };

    using WahlArt = AufgabeAuWahlArt;
    using DatumArt = AufgabeAuDatumArt;
    using FeldArt = AufgabeAuFeldArt;

    const MitgliedAufgabe& aufgabe() const { return m_a; }
    bool geaendert() const { return m_geaendert; }
    bool laeuft() const { return m_laeuft; }
    const std::optional<QString>& fehler() const { return m_fehler; }
    // The key of the view shown now.
    QString ansichtSchluessel() const;

    // Rebuilds the view from the state.
    void aktualisieren();
    // Back action and close button: leaves a local detour, else closes.
    void zurueck();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

    // ---- frame ----------------------------------------------------------------
    Ansicht ansicht();
    bool postZuSpaet() const;
    QWidget* fortschritt(bool mitFrist = true, const std::optional<QString>& code = std::nullopt);
    QString fristText(const QDate& frist) const;
    QString abgelehnt(const ApiErgebnis<AufgabeRueckmeldung>& antwort) const;
    void schliessen(bool ergebnis);

    // ---- requests -------------------------------------------------------------
    QCoro::Task<> schritt(AufgabeEingaben antworten = {}, std::optional<QString> code = std::nullopt,
                          std::optional<int> distanzM = std::nullopt);
    QCoro::Task<> antwort(QString wert);
    QCoro::Task<> wegWechseln();
    QCoro::Task<> foto(QString code);
    QWidget* fotoFeld(const QString& code, const QString& titel);
    QCoro::Task<> portoLaden();
    QCoro::Task<> filialenLaden();
    static MitgliedAufgabe mitStatus(const MitgliedAufgabe& alt, const QString& status);

    // ---- shared view pieces ---------------------------------------------------
    QWidget* wahl(const QString& icon, const QString& key, std::function<void()> tippen, const QString& titel,
                  const WahlArt& art = {});
    QWidget* fristPille(const QString& text, const QString& key, bool vorbeiFlag);
    bool vorbei(const std::optional<QDate>& datum) const;
    QWidget* persoenlichKarte(const QString& key, std::function<void()> tippen);
    QWidget* angekommenKnopf(const QString& key, std::optional<AufgabePunkt> ziel);
    QCoro::Task<std::optional<int>> distanzZu(std::optional<AufgabePunkt> ziel);
    QWidget* ortHinweis();
    QWidget* andererWeg();
    QWidget* erledigtKnopf(const QString& key, std::function<void()> onPressed = {});
    QWidget* datumFeld(const QString& label, const QString& wert, bool leer, std::function<void()> tippen,
                       const DatumArt& art = {});
    QCoro::Task<std::optional<QDate>> datumWaehlen(std::optional<QDate> anfang);
    QWidget* musterPaar(const std::optional<QString>& hinein = std::nullopt);
    QStringList nummernZeilen() const;
    QWidget* feld(QLineEdit* eingabe, const FeldArt& art);
    // The general continue label.
    QString weiterText() const;
    QWidget* knopf(const QString& label, const QString& key, std::function<void()> aktion, bool rosa = true,
                   bool beschaeftigt = false, bool aus = false);
    QWidget* link(const QString& label, const QString& key, std::function<void()> aktion, bool aus = false);
    QWidget* laedtAnzeige();

    // ---- formats --------------------------------------------------------------
    QString d(const QDate& datum) const;
    QString dKurz(const QDate& datum) const;
    QString tag(const QDate& datum) const;
    QString tagKurz(const QDate& datum) const;
    QString zeit(const QDateTime& wann) const;
    static QString euro(qint64 cent);
    bool istHeute(const QDate& datum) const;
    bool deutsch() const;
    bool endetHeute() const;
    QDate heute() const;
    const AppLocalizations& l10n() const;

    // ---- views: question, doctor, certificate, institutions, way -------------
    Ansicht start();
    Ansicht p1();
    Ansicht p2();
    Ansicht p3();
    Ansicht p4();
    Ansicht firmaAnsicht();
    Ansicht p5();
    void suchen(const QString& text);
    QCoro::Task<> sucheSenden(QString q);
    QCoro::Task<> p3Datum(bool bis);
    QCoro::Task<> firmaDatum(bool bis);
    void firmaSpeichern();

    // ---- views: in person (AufgabeAuScreenWege.cpp) ---------------------------
    Ansicht pe6();
    Ansicht pe7();
    std::optional<QString> nummerText() const;
    QWidget* einwurfWahl();

    // ---- views: by post (AufgabeAuScreenWege.cpp) -----------------------------
    Ansicht po6();
    Ansicht filialeAnsicht();
    Ansicht po6aUmschlag();
    Ansicht po6b();
    Ansicht po7();
    Ansicht po8();
    Ansicht po9();
    Ansicht po10();
    Ansicht po12();
    Ansicht po13();
    QCoro::Task<> woBinIch();
    QCoro::Task<> inFiliale();
    QList<FilialeMitAbstand> filialenSortiert() const;

    // ---- end views (AufgabeAuScreenWege.cpp) ----------------------------------
    Ansicht danke();
    Ansicht fertig();
    QWidget* fertigZeile(const QString& text, const QString& zweite = {}, const QString& icon = {});
    QString stellenName(const AufgabeStelle& stelle) const;
    Ansicht postVorbei();
    Ansicht andererSchritt();

    // ---- state ----------------------------------------------------------------
    ApiService* m_api;
    MitgliedAufgabe m_a;
    bool m_geaendert = false;
    bool m_laeuft = false;
    std::optional<QString> m_fehler;
    std::optional<QDate> m_auVon;
    std::optional<QDate> m_auBis;
    bool m_bestaetigt = false;
    QSet<QString> m_fotosGesendet;
    QSet<QString> m_fotosFehler;
    std::optional<QString> m_fotoSchritt;
    bool m_firmaModus = false;
    bool m_firmaFrei = false;
    QLineEdit* m_suche;
    QLineEdit* m_firmaName;
    QLineEdit* m_firmaOrt;
    QList<KatalogFirma> m_firmen;
    std::optional<KatalogFirma> m_firma;
    std::optional<QDate> m_seit;
    std::optional<QDate> m_bis;
    Zeitgeber* m_suchTakt = nullptr;
    bool m_wegWahl = false;
    std::optional<QList<PostFiliale>> m_filialen;
    std::optional<AufgabePunkt> m_standort;
    bool m_standortGefragt = false;
    std::optional<PostFiliale> m_filiale;
    std::optional<PortoHeute> m_porto;
    bool m_portoAngefragt = false;
    bool m_einwurfDirekt = false;
    QLineEdit* m_sendungsnummer;

private:
    void aufbauen();
    void ansichtLeeren();

    QWidget* m_spalte = nullptr;
    QHBoxLayout* m_kopfZeile = nullptr;
    QScrollArea* m_liste = nullptr;
    QWidget* m_listenInhalt = nullptr;
    QVBoxLayout* m_listenLayout = nullptr;
    QWidget* m_unten = nullptr;
    QVBoxLayout* m_untenLayout = nullptr;
    QLabel* m_fehlerLabel = nullptr;
    QWidget* m_schliessen = nullptr;
    QList<QPointer<QWidget>> m_ansichtTeile;
    QString m_letzterSchluessel;
    // The tick was just toggled: the next build animates it.
    bool m_bestaetigtGeaendert = false;
};

} // namespace norvana
