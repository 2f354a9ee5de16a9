#pragma once

#include "models/aufgaben/MitgliedAufgabe.h"
#include "services/aufgaben/AufgabenDienst.h"
#include "services/befreiung/BefreiungSteuerung.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

namespace norvana {

class UnterschriftFeld;
class AufgabeFlaeche;
class AufgabeKnopf;

// What a view of the exemption screen gives the frame to lay out.
struct BefreiungAnsicht
{
    QString oben;
    QString titel;
    // The form step 1 to 6 of the header's progress bar; none for other views.
    std::optional<int> nummer;
    bool gruen = false;
    QWidget* bild = nullptr;
    QList<QWidget*> inhalt;
    QList<QWidget*> knoepfe;
};

// The three fields of a household person.
struct BefreiungPersonFelder
{
    QString rolle;
    QLineEdit* vorname = nullptr;
    QLineEdit* nachname = nullptr;
    QLineEdit* kasse = nullptr;
    std::optional<QDate> geburtsdatum;
};

// The two fields of an other income; person none is the applicant.
struct BefreiungAndereFelder
{
    QString art;
    QLineEdit* text = nullptr;
    QLineEdit* betrag = nullptr;
    bool betragUnbekannt = false;
    std::optional<BefreiungPersonStelle> person;
};

// The one screen of an exemption application task: the frame that shows the
// view of the task's step (a view registry: each step's view plugs in by its
// key), the header, the error line and the buttons, and the long-lived input
// fields of the form steps. The logic lives in BefreiungSteuerung.
class BefreiungAntragScreen : public QWidget
{
    Q_OBJECT
public:
    using Bauer = std::function<BefreiungAnsicht(BefreiungAntragScreen&)>;

    BefreiungAntragScreen(AufgabenDienst dienst, MitgliedAufgabe aufgabe, QWidget* parent = nullptr);
    ~BefreiungAntragScreen() override;

    // Pushes the screen (a full-window dialog while the opening question is
    // open); the changed flag when it closes, true after "later" was accepted.
    static QCoro::Task<std::optional<bool>> oeffnen(QWidget* kontext, AufgabenDienst dienst, MitgliedAufgabe aufgabe);
    // Enters the screen and the card in the task registry.
    static void eintragen();

    // Plugs in the views of the opening question, the end views and the form steps built so far.
    static void ansichtenEintragen();
    // The view registry: a key without a view shows the plain year view.
    static void ansichtSetzen(const QString& schluessel, Bauer bauer);
    static void ansichtEntfernen(const QString& schluessel);
    static bool hatAnsicht(const QString& schluessel);

    BefreiungSteuerung& steuerung() { return *m_s; }
    const BefreiungSteuerung& steuerung() const { return *m_s; }
    QString schluessel() const { return m_s->schluessel(); }

    // ---- what the views build with ------------------------------------------------
    // A button of a view: disabled while a request runs; the primary one turns busy.
    AufgabeKnopf* knopf(const QString& key, const QString& label, std::function<void()> aktion, bool rosa = true);
    // "Schließen" of the end views: never disabled, never busy.
    AufgabeKnopf* schliessenKnopf();
    // A long-lived field in its filled, rounded decoration.
    QWidget* feld(QLineEdit* eingabe, const QString& hint = {}, const QString& label = {});
    // The objection's field: four to eight lines, no label or hint.
    QWidget* feld(QPlainTextEdit* eingabe);
    // The plain view: the year as label and title, the close button.
    BefreiungAnsicht ende(const QString& titel, const std::optional<QString>& oben = std::nullopt,
                          QWidget* bild = nullptr, const std::optional<QString>& text = std::nullopt);
    // A long-lived single-line field: `gross` capitals only, `ziffern` digits only.
    QWidget* textFeld(QLineEdit* eingabe, const QString& label, bool gross = false, const QString& hint = {},
                      bool ziffern = false);
    // Opens the date picker from 1 January 1900 to today; a picked day goes to gewaehlt.
    QWidget* datumFeld(const QString& key, const QString& label, const std::optional<QDate>& wert,
                       std::function<void(QDate)> gewaehlt);
    // No tap while a request runs.
    AufgabeFlaeche* chip(bool gewaehlt, const QString& key, std::function<void()> aktion, const QString& label);
    QWidget* raster(const QList<QWidget*>& kinder, int spalten = 4, int abstand = 8);
    // No tap and 55 % opacity while a request runs.
    QWidget* wahlKarte(const QString& key, const QString& icon, const QString& titel, const QString& zweite = {},
                       QWidget* rechts = nullptr, QWidget* unten = nullptr, bool gewaehlt = false,
                       std::function<void()> tippen = {});
    // The optional photo of a step, with its done text and failure line.
    QWidget* fotoFeld(const QString& schritt, const QString& titel);
    void fotoNehmen(const QString& schritt);
    // Runs the actions after the next event-loop turn, once the old view is gone.
    void spaeterFreigeben(QList<std::function<void()>> aktionen);
    std::optional<int> seiten() const;
    QString kasseName() const;
    // The contact confirmation takes the REST client.
    const AufgabenDienst& dienst() const { return m_dienst; }
    QString jahr() const { return m_s->jahr(); }
    QString kasseKurz() const { return m_s->kasseKurz(); }

    // The applicant's seven fields ("vorname" … "versichertennummer") and birth date.
    QLineEdit* personFeld(const QString& name) const { return m_personFelder.value(name); }
    const std::optional<QDate>& personGeburt() const { return m_personGeburt; }
    void setPersonGeburt(std::optional<QDate> d) { m_personGeburt = d; }
    QLineEdit* inhaberName() const { return m_inhaberName; }
    QLineEdit* iban() const { return m_iban; }
    QLineEdit* bankName() const { return m_bankName; }
    QPlainTextEdit* einwand() const { return m_einwand; }
    QLineEdit* smsCode() const { return m_smsCode; }
    UnterschriftFeld* unterschrift() const { return m_unterschrift; }
    // No reading version in the member's language: only the German one from now on.
    bool nurDeutsch() const { return m_nurDeutsch; }
    // Opens the reading page; reading to its end marks the form as read.
    QCoro::Task<> lesen();
    QLineEdit* sendungsnummer() const { return m_sendungsnummer; }
    // Fetches the PDF version and shows it in the file viewer; the error line tells a failure.
    void pdfOeffnen(const QString& fassung);
    const QList<BefreiungPersonFelder>& haushaltFelder() const { return m_haushalt; }
    const QList<BefreiungAndereFelder>& andereFelder() const { return m_andere; }
    const QList<BefreiungAndereFelder>& haushaltAndereFelder() const { return m_haushaltAndere; }
    // Replace the field sets; the old fields go after the next event-loop turn.
    void haushaltSetzen(const QList<BefreiungHaushaltPerson>& personen);
    // A new empty row: a partner at the top, a child at the end.
    void personHinzufuegen(const QString& rolle);
    // Takes the row out; its fields go after the next event-loop turn.
    void personEntfernen(int index);
    void personGeburtSetzen(int index, QDate geburt);
    // The rows as typed, in list order.
    QList<BefreiungHaushaltPerson> haushaltPersonen() const;
    void andereSetzen(const QList<BefreiungAndereEinnahme>& eintraege);
    void haushaltAndereSetzen(const QList<std::pair<int, BefreiungAndereEinnahme>>& eintraege);
    // The other-income rows of the applicant or of the household: lists are replaced, never changed in place.
    void andereZeileHinzu(bool haushalt, std::optional<int> person = std::nullopt);
    void andereZeileEntfernen(bool haushalt, int index);
    void andereZeileAendern(bool haushalt, int index, const std::function<void(BefreiungAndereFelder&)>& aendern);
    // A household row whose person no longer stands at that place of the saved household loses the person.
    void andereZeilenAbgleichen();
    QList<BefreiungAndereZeile> andereZeilen(bool haushalt) const;

    // ---- frame actions ------------------------------------------------------------------
    // With the changed flag unless an own result is given.
    void schliessen(std::optional<bool> ergebnis = std::nullopt);
    // Escape, the mouse's back button, the window's close request.
    void systemZurueck();
    void vorbelegen(const QString& schritt);
    void aktualisieren();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // The views of the account and household steps.
    static void kontoHaushaltEintragen();
    // The views around the signature.
    static void unterschriftEintragen();
    // The views of the income step and the objection.
    static void einnahmenEintragen();
    // The views of printing and the hand-over appointment.
    static void druckEintragen();
    // The views of the way choice, the hand-in in person and posting.
    static void abgabeEintragen();
    void aufbauen();
    void ansichtLeeren();
    void felderZuruecknehmen();
    QList<QWidget*> langlebigeFelder() const;
    void personFuellen(const BefreiungPerson& person);
    void vorbelegungUebernehmen(const BefreiungVorbelegung& v);
    QLineEdit* neuesFeld(const QString& key);
    BefreiungPersonFelder neuePerson(const BefreiungHaushaltPerson& p);
    void freigeben(QLineEdit* feld);

    AufgabenDienst m_dienst;
    BefreiungSteuerung* m_s;
    bool m_geschlossen = false;

    QHash<QString, QLineEdit*> m_personFelder;
    std::optional<QDate> m_personGeburt;
    QLineEdit* m_inhaberName;
    QLineEdit* m_iban;
    QLineEdit* m_bankName;
    QPlainTextEdit* m_einwand;
    QLineEdit* m_smsCode;
    QLineEdit* m_sendungsnummer;
    UnterschriftFeld* m_unterschrift;
    bool m_nurDeutsch = false;
    QList<BefreiungPersonFelder> m_haushalt;
    QList<BefreiungAndereFelder> m_andere;
    QList<BefreiungAndereFelder> m_haushaltAndere;

    QWidget* m_spalte = nullptr;
    QScrollArea* m_liste = nullptr;
    QWidget* m_listenInhalt = nullptr;
    QVBoxLayout* m_listenLayout = nullptr;
    QWidget* m_unten = nullptr;
    QVBoxLayout* m_untenLayout = nullptr;
    QLabel* m_fehlerLabel = nullptr;
    QList<QPointer<QWidget>> m_ansichtTeile;
    QString m_letzterSchluessel;
    QPointer<QWidget> m_gefiltertesFenster;
};

} // namespace norvana
