#pragma once

#include "models/aufgaben/AufgabeRueckmeldung.h"
#include "models/befreiung/BefreiungAntrag.h"
#include "models/befreiung/BefreiungIban.h"
#include "models/befreiung/BefreiungRueckmeldung.h"
#include "models/befreiung/BefreiungTerminTag.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "models/aufgaben/PostFiliale.h"
#include "services/api/ApiErgebnis.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QTemporaryDir;

namespace norvana {

class ApiAufgaben;
class ApiBefreiung;
class ApiService;
class AppLocalizations;
class Zeitgeber;

// What the other-account form shows for the IBAN field's text, derived on every build.
struct BefreiungIbanLage
{
    IbanStand stand = IbanStand::leer;
    QString normal;
    // The server's answer, only while the field holds the IBAN it belongs to.
    std::optional<BefreiungIbanAuskunft> auskunft;
    bool falsch = false;
    bool richtig = false;
    bool ausland = false;
    bool bankNameNoetig = false;
    // The counter: normalised length and the country's length (34 while unknown).
    int zeichen = 0;
    int laenge = 34;
};

// The holder answer of the account step: an error text, or the answer and the name.
struct BefreiungInhaber
{
    std::optional<QString> fehler;
    std::optional<QString> antwort;
    std::optional<QString> name;
};

// The family statuses of the second form step, in the order the list shows them.
struct BefreiungFamilienstand
{
    static const QStringList& codes();
    // Only a divorce has a since-date.
    static bool mitSeit(const std::optional<QString>& code);
    // The German word beside the label; none for other codes.
    static std::optional<QString> deutsch(const QString& code);
};

// The label of a family status; any other code as it is.
QString familienstandText(const AppLocalizations& t, const QString& code);

// Year, month and day of the local dates agree; the time of day does not count.
bool befreiungGleicherTag(const QDateTime& a, const QDateTime& b);
bool befreiungGleicherTag(const std::optional<QDate>& a, const std::optional<QDate>& b);

// What the date field's picker is opened with.
struct BefreiungDatumsRahmen
{
    QDate anfang;
    QDate erster;
    QDate letzter;
};
// From 1 January 1900 to today, opening on the value (kept inside) or 1 January thirty years back.
BefreiungDatumsRahmen befreiungDatumsRahmen(const std::optional<QDate>& wert);

// The applicant step's fields as the member typed them, and the birth date picked.
struct BefreiungPersonEingaben
{
    QString vorname;
    QString nachname;
    QString strasse;
    QString hausnummer;
    QString plz;
    QString ort;
    QString versichertennummer;
    std::optional<QDate> geburt;

    // One text field of the step: its name in the answer, where the typed text
    // goes and where the file keeps it. The one list of the step's fields.
    struct Feld
    {
        const char* name;
        QString BefreiungPersonEingaben::*eingabe;
        std::optional<QString> BefreiungPerson::*akte;
    };
    static const QList<Feld>& felder();
};

// What the screen puts into its input fields when the member returns to a
// form step. Only the parts of that step are set.
struct BefreiungVorbelegung
{
    QString schritt;
    // "f1_person": the applicant's fields.
    std::optional<BefreiungPerson> person;
    // "f3_konto": the holder-name field.
    std::optional<QString> inhaberName;
    // "f4_haushalt": the household form's persons (an unreadable answer gives none of them).
    std::optional<QList<BefreiungHaushaltPerson>> haushalt;
    // "f5_einnahmen": the field sets of the applicant's other incomes, and of
    // the household members' ones, each with its person's position.
    std::optional<QList<BefreiungAndereEinnahme>> andereSelbst;
    std::optional<QList<std::pair<int, BefreiungAndereEinnahme>>> andereHaushalt;
    // The household persons of the saved household answer, by position.
    QList<std::pair<int, BefreiungHaushaltPerson>> haushaltPersonen;
};

// The household person an income row belongs to: the position in the saved
// household list and that person's key. A row whose person no longer stands
// at that place has no person, so an income never passes to whoever moved up.
struct BefreiungPersonStelle
{
    int stelle = 0;
    QString wer;
    bool operator==(const BefreiungPersonStelle&) const = default;
};

// One other-income row of the income step as the member filled it in; person
// none for the applicant.
struct BefreiungAndereZeile
{
    std::optional<QString> art;
    QString text;
    QString betrag;
    bool weissNicht = false;
    std::optional<BefreiungPersonStelle> person;
};

// The exemption application screen without its widgets: the current task, the
// local flags that pick a view, stepping back, posting answers and reloading.
// The server decides the next step; the screen shows the view that schluessel()
// names and says what the member did.
class BefreiungSteuerung : public QObject
{
    Q_OBJECT
public:
    // Makes the request and yields its answer.
    using Aufruf = std::function<QCoro::Task<ApiErgebnis<BefreiungRueckmeldung>>()>;
    // A view's own error text for a failed answer, from the kind of failure and
    // the server's code (empty when it sent none); none for the general one.
    using FehlerText =
        std::function<std::optional<QString>(const AppLocalizations&, ApiFehlerArt art, const QString& code)>;

    struct Ergebnis
    {
        bool ok = false;
        // The server's code of a refusal; empty when it sent none.
        QString fehler;
        // The answer as read; none when it did not read.
        std::optional<BefreiungRueckmeldung> antwort;
    };

    BefreiungSteuerung(ApiService* api, MitgliedAufgabe aufgabe, QObject* parent = nullptr);
    ~BefreiungSteuerung() override;

    // The screen has closed: nothing more is shown, the downloaded files go.
    void beenden();
    bool beendet() const { return m_beendet; }

    const MitgliedAufgabe& aufgabe() const { return m_a; }
    // The payload of the current task; none for a task without one.
    const BefreiungAntrag* b() const { return m_a.befreiung ? &*m_a.befreiung : nullptr; }
    // The payload's year, else the current year.
    QString jahr() const;
    QString kasseKurz() const;

    bool aufgabeGeaendert() const { return m_aufgabeGeaendert; }
    bool sendet() const { return m_sendet; }
    const std::optional<QString>& fehlerAnzeige() const { return m_fehlerAnzeige; }
    void setFehlerAnzeige(std::optional<QString> text);

    // ---- local flags: each change tells the view ----------------------------
    bool b2Offen() const { return m_b2Offen; }
    void setB2Offen(bool an);
    std::optional<int> b2Monat() const { return m_b2Monat; }
    void setB2Monat(std::optional<int> monat);
    const std::optional<QString>& schrittLokal() const { return m_schrittLokal; }
    bool c1Bearbeiten() const { return m_c1Bearbeiten; }
    void setC1Bearbeiten(bool an);
    bool c2Anders() const { return m_c2Anders; }
    void setC2Anders(bool an);
    bool c3Anderes() const { return m_c3Anderes; }
    void setC3Anderes(bool an);
    bool c4Bearbeiten() const { return m_c4Bearbeiten; }
    void setC4Bearbeiten(bool an);
    bool einwandOffen() const { return m_einwandOffen; }
    void setEinwandOffen(bool an);
    bool c7Offen() const { return m_c7Offen; }
    void setC7Offen(bool an);
    bool terminWaehlen() const { return m_terminWaehlen; }
    void setTerminWaehlen(bool an);

    // ---- choices of the form steps that are no text fields --------------------
    const std::optional<QString>& familienstandWahl() const { return m_familienstand; }
    const std::optional<QDate>& familienstandSeit() const { return m_familienstandSeit; }
    void setFamilienstand(std::optional<QString> wert, std::optional<QDate> seit);
    const std::optional<QString>& inhaberAntwort() const { return m_inhaberAntwort; }
    void setInhaberAntwort(std::optional<QString> antwort);
    const std::optional<bool>& andereSelbst() const { return m_andereSelbst; }
    const std::optional<bool>& andereHaushalt() const { return m_andereHaushalt; }
    bool andereVorbelegt() const { return m_andereVorbelegt; }
    void setAndere(std::optional<bool> selbst, std::optional<bool> haushalt);

    // ---- views -------------------------------------------------------------------
    // The key of the view to show now.
    QString schluessel() const;
    bool kannZurueck(const QString& schluessel) const;
    bool lokalerModus() const;
    void lokalZuruecksetzen();
    // Steps back from the view shown now; posts nothing.
    void zurueck();
    // The applicant: the file's, with the saved corrections of the first step.
    BefreiungPerson person() const;

    // ---- requests --------------------------------------------------------------------
    // Every answer that moves the task goes through here.
    QCoro::Task<Ergebnis> senden(Aufruf aufruf, FehlerText fehlerText = {});
    // The answer of a form step ("befreiung_schritt").
    QCoro::Task<bool> formular(QString schritt, AufgabeEingaben daten, FehlerText fehlerText = {});
    // Fetches the task again and takes it when it reads; changes nothing else.
    QCoro::Task<> neuLaden();
    // At the start: a hand-in step without the fund's branch office fetches the task again.
    QCoro::Task<> startNeuLaden();
    bool startNeuLadenNoetig() const;

    // Clears the local correction flags and computes the step's saved answer
    // for the fields; the view fills them from vorbelegt().
    BefreiungVorbelegung vorbelegen(const QString& schritt);

    // ---- opening question --------------------------------------------------------------
    // The months b2 offers: up to the current one in the current year.
    QList<int> b2Monate() const;
    // "ja" and "nein" go through senden(); "spaeter" yields true, and asks to close, when the screen is to close.
    QCoro::Task<bool> antwort(QString antwort, std::optional<int> monat = std::nullopt);

    // ---- applicant ------------------------------------------------------------------------
    bool c1Fehlt() const;
    // Opens the edit form with the current data; the error line stays unless cleared.
    void c1Oeffnen(bool fehlerLoeschen);
    QStringList c1FehltNamen(const AppLocalizations& t) const;
    // The edit form's answer; an error text instead when it may not be posted.
    struct C1Pruefung
    {
        std::optional<QString> fehler;
        Json daten;
    };
    C1Pruefung c1Pruefen(const BefreiungPersonEingaben& eingaben) const;
    QCoro::Task<bool> c1Bestaetigen();
    QCoro::Task<bool> c1Senden(BefreiungPersonEingaben eingaben);

    // ---- family status --------------------------------------------------------------------
    // The file's status when it is one of the six.
    std::optional<QString> c2Akte() const;
    bool c2Liste() const { return m_c2Anders || !c2Akte(); }
    void c2Aendern();
    void c2Waehlen(const QString& code);
    void c2SeitSetzen(std::optional<QDate> seit);
    QCoro::Task<bool> c2Bestaetigen();
    QCoro::Task<bool> c2Senden();

    // ---- account ----------------------------------------------------------------------------
    // The file's holder: none when the file lacks it.
    std::optional<QString> c3AkteInhaber() const;
    void c3AnderesOeffnen();
    // A tap on a holder chip.
    void inhaberWaehlen(const QString& antwort);
    BefreiungInhaber inhaberDaten(const std::optional<QString>& ausAkte, const QString& nameFeld) const;
    // "Ja, das ist das Konto".
    QCoro::Task<bool> c3Ja(QString nameFeld);
    // Every change of the IBAN field: the server is asked 400 ms after the last one.
    void ibanGeaendert(const QString& text);
    QCoro::Task<> ibanPruefen(QString iban);
    BefreiungIbanLage ibanLage(const QString& text) const;
    bool ibanAbgelehnt() const { return m_ibanAbgelehnt; }
    bool bankNameVerlangt() const { return m_bankNameVerlangt; }
    const std::optional<QString>& ibanGeprueft() const { return m_ibanGeprueft; }
    static constexpr qint64 ibanPauseMs = 400;
    QCoro::Task<bool> c3bSenden(QString ibanFeld, QString bankFeld, QString nameFeld, bool bankNameNoetig);

    // ---- household --------------------------------------------------------------------------
    // Room on the form: 7 children and 1 partner unless the form says otherwise.
    int kinderPlatz() const;
    int partnerPlatz() const;
    // The message when the roles do not fit the form; none when they do.
    std::optional<QString> c4Grenze(const QStringList& rollen) const;
    // The text of a refusal for the form's room; max is the room the server names.
    std::optional<QString> c4FehlerText(const AppLocalizations& t, const QString& code,
                                        const std::optional<QString>& max = std::nullopt) const;
    // Opens the edit list with these persons.
    void c4Starten(const QList<BefreiungHaushaltPerson>& personen);
    QCoro::Task<bool> c4Senden(QList<BefreiungHaushaltPerson> personen);
    QCoro::Task<bool> c4Allein();
    QCoro::Task<bool> c4WieVorjahr();

    // ---- incomes ------------------------------------------------------------------------------
    // The form takes this many other incomes.
    static constexpr int andereHoechstens = 8;
    // The persons of the saved household answer with their positions (unreadable ones count).
    QList<std::pair<int, BefreiungHaushaltPerson>> c5Personen() const;
    // The person at that position of the saved household; none when there is none.
    std::optional<BefreiungPersonStelle> c5Person(int stelle) const;
    // The saved household still has this person at this place.
    bool c5PersonGilt(const BefreiungPersonStelle& p) const;
    // Last year's household incomes of persons still in the household, with this year's position.
    QList<std::pair<int, BefreiungAndereEinnahme>> haushaltVorjahr() const;
    bool vorjahrBeantwortet() const { return m_vorjahrBeantwortet; }
    void setVorjahrBeantwortet(bool an);
    // The checks, then the confirmation of "f5_einnahmen"; own rows first.
    QCoro::Task<bool> c5Senden(QList<BefreiungAndereZeile> selbst, QList<BefreiungAndereZeile> haushalt);
    QCoro::Task<bool> einwandSenden(QString text);

    // ---- signing -----------------------------------------------------------------------------
    // Read to the end in the reading page; off again after a signature or an earlier step's post.
    bool gelesen() const { return m_gelesen; }
    void setGelesen(bool an);
    // The number the code went to, as the server wrote it; none before a request.
    const std::optional<QString>& gesendetAn() const { return m_gesendetAn; }
    bool codeLaeuft() const { return m_codeLaeuft; }
    QCoro::Task<> codeAnfordern();
    // The local checks, then the post; the signature is none for an empty pad.
    QCoro::Task<bool> unterschreiben(QString code, std::optional<QString> unterschrift);

    // ---- photos -------------------------------------------------------------------------------
    using Aufnahme = std::function<QCoro::Task<std::optional<QString>>()>;
    const QSet<QString>& fotosGesendet() const { return m_fotosGesendet; }
    const QSet<QString>& fotosFehler() const { return m_fotosFehler; }
    // The line under a step's failed photo.
    QString fotoFehler(const QString& schritt, const AppLocalizations& t) const;
    const std::optional<QString>& fotoLaeuft() const { return m_fotoLaeuft; }
    // Takes a photo for the step and uploads it; never holds up a step's post.
    QCoro::Task<> foto(QString schritt, Aufnahme aufnahme);

    // ---- printing -----------------------------------------------------------------------------
    QCoro::Task<bool> drucken(QString wahl);
    QCoro::Task<bool> terminNein();
    QCoro::Task<bool> selbstGedruckt();
    // "Ja" of the printed view: the appointment view, loading the days when none are loaded.
    void terminOeffnen();
    // Whether a download runs: of any version, or of this one.
    bool pdfLaedt() const { return !m_pdfLaeuft.isEmpty(); }
    bool pdfLaedt(const QString& fassung) const { return m_pdfLaeuft.contains(fassung); }
    struct PdfDatei
    {
        QString pfad;
        QString name;
    };
    // Fetches the version and saves it in the screen's private folder; the
    // file to show, none when it failed (the error line says so), the
    // screen closed or this version is already on its way (one download per
    // version at a time). Runs beside a send; the busy flag stays as it is.
    QCoro::Task<std::optional<PdfDatei>> pdfHolen(QString fassung);
    // pdfHolen, then pdfBereit with the file to show.
    QCoro::Task<> pdfZeigen(QString fassung);
    // A version of the form for the reading page; never fails (no bytes then).
    QCoro::Task<BefreiungPdfDatei> lesePdf(QString fassung);
    // The same for a page that may outlive the controller: no bytes once it is gone.
    static QCoro::Task<BefreiungPdfDatei> lesePdfVon(QPointer<BefreiungSteuerung> steuerung, QString fassung);
    // The private folder of the downloads; empty before the first one.
    QString pdfOrdner() const;

    // ---- appointment --------------------------------------------------------------------------
    // None until loaded and after a taken time.
    const std::optional<QList<BefreiungTerminTag>>& tage() const { return m_tage; }
    bool tageLaedt() const { return m_tageLaden; }
    // The last load failed (not the same as a day list that is empty).
    bool tageFehler() const { return m_tageFehler; }
    // The retry after a failed load.
    void zeitenNochmal();
    const std::optional<QDate>& tag() const { return m_tag; }
    const std::optional<QString>& zeit() const { return m_zeit; }
    // The times of the chosen day (of the first loaded day that is that day).
    QStringList zeitenDesTags() const;
    void tagWaehlen(QDate tag);
    void zeitWaehlen(QString zeit);
    // One load at a time; a call while one runs returns at once.
    QCoro::Task<> zeitenLaden();
    QCoro::Task<bool> terminBuchen();

    // ---- hand-in -------------------------------------------------------------------------------
    // The way tapped on the way choice: "personal" or "post"; none at first.
    const std::optional<QString>& weg() const { return m_weg; }
    void wegWaehlen(QString weg);
    QCoro::Task<bool> wegSenden();
    // The step action with the fields, for the given step or the task's own.
    QCoro::Task<bool> wegSchritt(Json felder, std::optional<int> distanzM = std::nullopt,
                                 std::optional<QString> schritt = std::nullopt);
    // The current step with one answer field, or none when the name is empty.
    QCoro::Task<bool> schrittAntwort(QString feld = {}, QString wert = {});
    // Where the member hands in: the fund's branch office, else the fund itself.
    std::optional<BefreiungStelle> abgabeStelle() const;
    // Whole metres from the member to the place; none without either position.
    QCoro::Task<std::optional<int>> distanzZu(std::optional<AufgabePunkt> ort);
    // One press: the arrival (with the distance) and then the hand-in itself.
    QCoro::Task<> e2Abgegeben();

    // ---- posting -------------------------------------------------------------------------------
    const std::optional<QList<PostFiliale>>& filialen() const { return m_filialen; }
    bool filialenAngefragt() const { return m_filialenGeladen; }
    const std::optional<AufgabePunkt>& standort() const { return m_standort; }
    bool standortGefragt() const { return m_standortGefragt; }
    const std::optional<PostFiliale>& filiale() const { return m_filiale; }
    void filialeWaehlen(PostFiliale filiale);
    // Once per screen.
    QCoro::Task<> filialenLaden();
    // Known distances first (nearest first), then the rest by name.
    QList<FilialeMitAbstand> filialenSortiert() const;
    QCoro::Task<> woBinIch();
    QCoro::Task<> inFiliale();
    // At the front: the front, then the back when the server moved on to it.
    QCoro::Task<> e3Weiter();
    // The tracking number is trimmed and sent only for a registered letter.
    QCoro::Task<bool> po13Senden(QString sendungsnummer);

    // The local back-step leaves the server's step alone.
    static bool istFormSchritt(const QString& code);

signals:
    // After every change of the state.
    void geaendert();
    // The fields of the step are to be filled again.
    void vorbelegt(const BefreiungVorbelegung& werte);
    // The household's rows are to be made anew from these persons.
    void haushaltGestartet(const QList<BefreiungHaushaltPerson>& personen);
    // The code field is to be emptied; after a signature the pad too.
    void signierFelderLeeren(bool mitUnterschrift);
    // "Later" was accepted: the screen closes with the changed flag true.
    void schliessenGewuenscht();
    // A downloaded version is ready to be shown.
    void pdfBereit(const BefreiungSteuerung::PdfDatei& datei);

private:
    // The refusals for the form's room; the room the server names goes into the error line.
    FehlerText c4Regel() const;
    void c4GrenzeNennen(const Ergebnis& e);
    // The own steps build their answers from the payload's JSON directly.
    QCoro::Task<bool> formularJson(QString schritt, Json daten, FehlerText fehlerText = {});
    const AppLocalizations& texte() const;
    void melden();

    ApiAufgaben* m_api;
    ApiBefreiung* m_befr;
    MitgliedAufgabe m_a;
    bool m_aufgabeGeaendert = false;
    bool m_sendet = false;
    std::optional<QString> m_fehlerAnzeige;
    bool m_b2Offen = false;
    std::optional<int> m_b2Monat;
    std::optional<QString> m_schrittLokal;
    bool m_c1Bearbeiten = false;
    bool m_c2Anders = false;
    bool m_c3Anderes = false;
    bool m_c4Bearbeiten = false;
    bool m_einwandOffen = false;
    bool m_c7Offen = false;
    bool m_terminWaehlen = false;
    std::optional<QString> m_familienstand;
    std::optional<QDate> m_familienstandSeit;
    std::optional<QString> m_inhaberAntwort;
    std::optional<bool> m_andereSelbst;
    std::optional<bool> m_andereHaushalt;
    bool m_andereVorbelegt = false;
    bool m_vorjahrBeantwortet = false;
    std::optional<BefreiungIbanAuskunft> m_ibanAuskunft;
    std::optional<QString> m_ibanGeprueft;
    QString m_ibanText;
    QString m_ibanWartet;
    bool m_ibanAbgelehnt = false;
    bool m_bankNameVerlangt = false;
    Zeitgeber* m_ibanTakt = nullptr;
    bool m_gelesen = false;
    std::optional<QString> m_gesendetAn;
    bool m_codeLaeuft = false;
    bool m_beendet = false;
    std::optional<QString> m_weg;
    std::optional<QList<PostFiliale>> m_filialen;
    bool m_filialenGeladen = false;
    std::optional<AufgabePunkt> m_standort;
    bool m_standortGefragt = false;
    std::optional<PostFiliale> m_filiale;
    QSet<QString> m_pdfLaeuft;
    std::unique_ptr<QTemporaryDir> m_pdfOrdner;
    std::optional<QList<BefreiungTerminTag>> m_tage;
    bool m_tageLaden = false;
    bool m_tageFehler = false;
    std::optional<QDate> m_tag;
    std::optional<QString> m_zeit;
    QSet<QString> m_fotosGesendet;
    QSet<QString> m_fotosFehler;
    QSet<QString> m_fotosZuGross;
    std::optional<QString> m_fotoLaeuft;
};

} // namespace norvana
