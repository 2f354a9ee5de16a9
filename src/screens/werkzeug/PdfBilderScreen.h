#pragma once

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace norvana {

class AppBar;
class Fortschrittsbalken;
class Fortschrittsring;
class Knopf;
class PdfBilderSteuerung;
class SegmentKnoepfe;

// Every page of a local PDF becomes a picture (JPG, JPEG or PNG) in a folder
// the member picks; nothing leaves the device. The member can stop between pages.
class PdfBilderScreen : public QWidget
{
    Q_OBJECT
public:
    explicit PdfBilderScreen(QWidget* parent = nullptr);
    // A run still going on finishes its page, then releases the document.
    ~PdfBilderScreen() override;

    PdfBilderSteuerung* steuerung() const { return m_s; }

    QCoro::Task<> _dateiWaehlen();
    QCoro::Task<> _starten();

protected:
    void changeEvent(QEvent* e) override;

private:
    QWidget* einstieg();
    QWidget* werkbank();
    QWidget* hinweis(const QString& schluessel, QLabel*& text);
    void aktualisieren();
    enum class Art { neutral, erfolg, fehler };
    void meldung(const QString& text, Art art);

    PdfBilderSteuerung* m_s;
    AppBar* m_leiste;
    QStackedWidget* m_stapel;
    // Entry view.
    QLabel* m_keineDatei;
    Knopf* m_waehlen;
    Fortschrittsring* m_waehlenRing;
    QLabel* m_hinweisEinstieg;
    // Workbench.
    QLabel* m_datei;
    QLabel* m_seiten;
    Knopf* m_neuWaehlen;
    QLabel* m_formatTitel;
    SegmentKnoepfe* m_formate;
    QLabel* m_jpgGleich;
    QLabel* m_hinweisWerkbank;
    Knopf* m_starten;
    QWidget* m_lauf;
    Fortschrittsbalken* m_balken;
    QLabel* m_seiteVon;
    Knopf* m_anhalten;
};

} // namespace norvana
