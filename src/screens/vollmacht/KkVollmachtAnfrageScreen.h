#pragma once

#include "models/vollmacht/KkVollmachtAnfrage.h"
#include "services/vollmacht/KkVollmachtDienst.h"
#include "utils/FarbRolle.h"

#include <QCoroTask>
#include <QList>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace norvana {

class Fortschrittsbalken;
class IconKnopf;
class Knopf;
class KkHinweis;
class KkVollmachtSteuerung;
class KkWahlkarte;
struct KkAntworten;

// The full-page wizard in which the member answers the board's request for a
// power of attorney towards the health insurer. The state lives in
// KkVollmachtSteuerung; this page shows it: the app bar with close, title,
// decline and progress, the page of the current step and part
// ("kkva-seite-<step>-<part>"), and the footer with the warning line, the main
// button and the back button. A plain back request leaves for later.
class KkVollmachtAnfrageScreen : public QWidget
{
    Q_OBJECT
public:
    using UhrFn = std::function<QDateTime()>;

    KkVollmachtAnfrageScreen(KkVollmachtDienst dienst, KkVollmachtAnfrage anfrage, UhrFn uhr,
                             QWidget* parent = nullptr);
    ~KkVollmachtAnfrageScreen() override;

    // Pushes the wizard as a page over kontext: true after signing, false after
    // declining, none when left for later.
    static QCoro::Task<std::optional<bool>> oeffnen(QWidget* kontext, KkVollmachtDienst dienst,
                                                    KkVollmachtAnfrage anfrage, UhrFn uhr);

    KkVollmachtSteuerung& steuerung() const { return *m_s; }
    void aktualisieren();

    // The close button and every refused back request.
    void _spaeter();
    // An error snack bar of the pages: 4 s in the error colour.
    void _fehler(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

    // The signing page's main button: the signature service, then close with true.
    QCoro::Task<bool> _unterschreiben();

private:
    using Aenderung = std::function<void(KkAntworten&)>;

    QCoro::Task<> _ablehnen();
    QWidget* seiteBauen();
    void lesenAktualisieren();

    // The pages' shared controls; what follows the state registers a refresh.
    void _frage(QVBoxLayout* l, const QString& text);
    QLabel* _absatz(QVBoxLayout* l, const QString& text, bool leise = false, bool fett = false);
    KkWahlkarte* _wahlkarte(QVBoxLayout* l, const QString& key, const QString& titel, const QString& untertitel,
                            std::function<bool()> gewaehlt, Aenderung aenderung);
    KkHinweis* _hinweis(QVBoxLayout* l, const QString& icon, const QString& text, const FarbRolle& farbe);
    void _jaNein(QVBoxLayout* l, const QString& stamm, const QString& frage, const QString& jaTitel,
                 const QString& jaText, const QString& neinTitel, const QString& neinText,
                 std::function<void(KkAntworten&, bool)> antwort, std::function<std::optional<bool>()> aktuell,
                 const QString& erklaerung = {});
    QString _datum(const std::optional<QString>& tag) const;
    void _datumKnopf(QVBoxLayout* l, const QString& key, std::function<std::optional<QString>()> wert,
                     std::function<QString(const QString&)> label, std::function<void(KkAntworten&, QString)> setzen);
    void _datumHinweis(QVBoxLayout* l, std::function<std::optional<KkDatumFehler>()> fehler);
    QCoro::Task<> datumWaehlen(std::optional<QString> wert, std::function<void(KkAntworten&, QString)> setzen);

    void datenSeite(QVBoxLayout* l);
    void werSeite(QVBoxLayout* l);
    void bereichSeite(QVBoxLayout* l, int teil);
    void _postSeite(QVBoxLayout* l);
    void _widerrufSeite(QVBoxLayout* l);
    void _beginnSeite(QVBoxLayout* l);
    void _endeSeite(QVBoxLayout* l);
    void _lebzeitSeite(QVBoxLayout* l);
    void _zusammenfassung(QVBoxLayout* l);
    QWidget* _lesen();
    QWidget* pdfFlaeche(const QString& ansicht);
    void _warumDeutsch(QVBoxLayout* l);
    void _unterschreibenSeite(QVBoxLayout* l);

    KkVollmachtDienst m_dienst;
    KkVollmachtSteuerung* m_s;
    QWidget* m_leiste;
    IconKnopf* m_schliessen;
    QLabel* m_titel;
    QPushButton* m_ablehnen;
    Fortschrittsbalken* m_fortschritt;
    QScrollArea* m_rolle;
    QWidget* m_lesenPlatz;
    QPointer<QWidget> m_seite;
    QString m_seitenSchluessel;
    QList<std::function<void()>> m_auffrischen;
    // The reading view's parts that follow the state.
    QPointer<QWidget> m_pdfPlatz;
    QPointer<QWidget> m_pdf;
    QString m_pdfSchluessel;
    QLabel* m_lesenBisEnde;
    QLabel* m_nichtGespeichert;
    Knopf* m_haupt;
    QWidget* m_hauptRing;
    Knopf* m_zurueck;
    bool m_geschlossen = false;
};

} // namespace norvana
