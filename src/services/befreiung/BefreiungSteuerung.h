#pragma once

#include "models/aufgaben/AufgabeRueckmeldung.h"
#include "models/befreiung/BefreiungAntrag.h"
#include "models/befreiung/BefreiungIban.h"
#include "models/befreiung/BefreiungRueckmeldung.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "services/api/ApiErgebnis.h"
#include "services/befreiung/BefreiungAbgabe.h"
#include "services/befreiung/BefreiungDruck.h"
#include "services/befreiung/BefreiungVorgang.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace norvana {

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

// The exemption application screen without its widgets: the form steps with
// the local flags that pick a view, stepping back and posting their answers.
// The print and the hand-in are parts of their own beside it (druck(),
// abgabe()); all three send through the shared piece (vorgang()). The server
// decides the next step; the screen shows the view that schluessel() names
// and says what the member did.
class BefreiungSteuerung : public QObject
{
    Q_OBJECT
public:
    using Aufruf = BefreiungVorgang::Aufruf;
    using FehlerText = BefreiungVorgang::FehlerText;
    using Ergebnis = BefreiungVorgang::Ergebnis;

    BefreiungSteuerung(ApiService* api, MitgliedAufgabe aufgabe, QObject* parent = nullptr);
    ~BefreiungSteuerung() override;

    // The shared task, send and error line; the print; the hand-in.
    BefreiungVorgang& vorgang() const { return *m_v; }
    BefreiungDruck& druck() const { return *m_druck; }
    BefreiungAbgabe& abgabe() const { return *m_abgabe; }

    // The screen has closed: nothing more is shown, the downloaded files go.
    void beenden();
    bool beendet() const;

    const MitgliedAufgabe& aufgabe() const;
    // The payload of the current task; none for a task without one.
    const BefreiungAntrag* b() const;
    // The payload's year, else the current year.
    QString jahr() const;
    QString kasseKurz() const;

    bool aufgabeGeaendert() const;
    bool sendet() const;
    const std::optional<QString>& fehlerAnzeige() const;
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
    // The answer of a form step ("befreiung_schritt").
    QCoro::Task<bool> formular(QString schritt, AufgabeEingaben daten, FehlerText fehlerText = {});
    // Fetches the task again and takes it when it reads; changes nothing else.
    QCoro::Task<> neuLaden();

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

private:
    // The refusals for the form's room; the room the server names goes into the error line.
    FehlerText c4Regel() const;
    void c4GrenzeNennen(const Ergebnis& e);
    // The own steps build their answers from the payload's JSON directly.
    QCoro::Task<bool> formularJson(QString schritt, Json daten, FehlerText fehlerText = {});
    // The form's own state goes back when a post moved the task on.
    void aufgabeGenommen();
    const AppLocalizations& texte() const;
    void melden();

    BefreiungVorgang* m_v;
    BefreiungDruck* m_druck;
    BefreiungAbgabe* m_abgabe;
    bool m_b2Offen = false;
    std::optional<int> m_b2Monat;
    std::optional<QString> m_schrittLokal;
    bool m_c1Bearbeiten = false;
    bool m_c2Anders = false;
    bool m_c3Anderes = false;
    bool m_c4Bearbeiten = false;
    bool m_einwandOffen = false;
    bool m_c7Offen = false;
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
    QSet<QString> m_fotosGesendet;
    QSet<QString> m_fotosFehler;
    QSet<QString> m_fotosZuGross;
    std::optional<QString> m_fotoLaeuft;
};

} // namespace norvana
