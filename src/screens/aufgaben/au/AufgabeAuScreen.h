#pragma once

#include "models/aufgaben/MitgliedAufgabe.h"
#include "models/aufgaben/PostFiliale.h"
#include "services/aufgaben/au/AufgabeAuSteuerung.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QPointer>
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

class AppLocalizations;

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

// The full-window screen that leads the member through a sick-note delivery
// task. It shows the state of its controller: every view builder makes an
// Ansicht of fresh widgets and the frame lays it out. The text fields live as
// long as the page, so they keep their text and focus across rebuilds.
class AufgabeAuScreen : public QWidget
{
    Q_OBJECT
public:
    // Takes the controller over.
    explicit AufgabeAuScreen(AufgabeAuSteuerung* steuerung, QWidget* parent = nullptr);
    ~AufgabeAuScreen() override;

    // A page, or a full-window dialog while the task is at its start; takes the
    // controller over. True when the member finished, put it off or any answer
    // was accepted; false when left without a change; none when the route was
    // removed otherwise.
    static QCoro::Task<std::optional<bool>> oeffnen(QWidget* kontext, AufgabeAuSteuerung* steuerung);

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

    AufgabeAuSteuerung* steuerung() const { return m_st; }
    // The error line as shown, empty when there is none.
    QString fehlerText() const;

    // Rebuilds the view from the state.
    void aktualisieren();
    // Back action and close button: leaves a local detour, else closes.
    void zurueck();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

    const MitgliedAufgabe& aufgabe() const;
    bool laeuft() const;

    // ---- frame ----------------------------------------------------------------
    Ansicht ansicht();
    QWidget* fortschritt(bool mitFrist = true, const std::optional<QString>& code = std::nullopt);
    QString fristText(const QDate& frist) const;
    void schliessen(bool ergebnis);

    // ---- shared view pieces ---------------------------------------------------
    QWidget* fotoFeld(const QString& code, const QString& titel);
    QWidget* wahl(const QString& icon, const QString& key, std::function<void()> tippen, const QString& titel,
                  const WahlArt& art = {});
    QWidget* fristPille(const QString& text, const QString& key, bool vorbeiFlag);
    bool vorbei(const std::optional<QDate>& datum) const;
    QWidget* persoenlichKarte(const QString& key, std::function<void()> tippen);
    QWidget* angekommenKnopf(const QString& key, std::optional<AufgabePunkt> ziel);
    QWidget* ortHinweis();
    QWidget* andererWeg();
    QWidget* erledigtKnopf(const QString& key, std::function<void()> onPressed = {});
    QWidget* datumFeld(const QString& label, const QString& wert, bool leer, std::function<void()> tippen,
                       const DatumArt& art = {});
    void datumWaehlen(AufgabeAuSteuerung::DatumFeld feld);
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

    // ---- end views (AufgabeAuScreenWege.cpp) ----------------------------------
    Ansicht danke();
    Ansicht fertig();
    QWidget* fertigZeile(const QString& text, const QString& zweite = {}, const QString& icon = {});
    QString stellenName(const AufgabeStelle& stelle) const;
    Ansicht postVorbei();
    Ansicht andererSchritt();

    AufgabeAuSteuerung* m_st;
    QLineEdit* m_suche;
    QLineEdit* m_firmaName;
    QLineEdit* m_firmaOrt;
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
    // The tick as last drawn: a change animates it.
    std::optional<bool> m_bestaetigtGezeigt;
};

} // namespace norvana
