#pragma once

#include <QCoroTask>
#include <QWidget>

class QCheckBox;
class QLabel;
class QStackedWidget;

namespace norvana {

class Fortschrittsring;
class IconKnopf;
class Knopf;
class PdfSeiten;
class PdfWerkzeugSteuerung;

namespace pdfwerkzeug {
class SeitenBox;
}

// The member signs a PDF of their own: choose it, draw the signature, place
// it on a page; the server sets it in, and the signed copy is saved through
// the save dialog and can be viewed at once.
class PdfWerkzeugScreen : public QWidget
{
    Q_OBJECT
public:
    // Shows steuerung's tool and takes it over.
    explicit PdfWerkzeugScreen(PdfWerkzeugSteuerung* steuerung, QWidget* parent = nullptr);
    ~PdfWerkzeugScreen() override;

    PdfWerkzeugSteuerung* steuerung() const { return m_s; }
    PdfSeiten* dokument() const;
    pdfwerkzeug::SeitenBox* seitenBox() const { return m_box; }

    QCoro::Task<> _dateiWaehlen();
    QCoro::Task<> _unterschriftMalen();
    QCoro::Task<> _einsetzen();
    QCoro::Task<> _ablegen(QByteArray bytes, QString pfad);
    QCoro::Task<> _ansehen(QByteArray bytes, QString name);

protected:
    void changeEvent(QEvent* e) override;

private:
    QWidget* einstieg();
    QWidget* werkbank();
    void aktualisieren();
    void meldung(const QString& text);

    PdfWerkzeugSteuerung* m_s;
    QStackedWidget* m_stapel;
    // Entry view.
    QLabel* m_keineDatei;
    Knopf* m_waehlen;
    Fortschrittsring* m_waehlenRing;
    QLabel* m_hinweisRechtlich;
    // Workbench.
    pdfwerkzeug::SeitenBox* m_box = nullptr;
    IconKnopf* m_zurueck;
    IconKnopf* m_vor;
    QLabel* m_seiteVon;
    Knopf* m_fussWaehlen;
    QLabel* m_platzieren;
    QWidget* m_datumZeile;
    QCheckBox* m_mitDatum;
    Knopf* m_neuMalen;
    Knopf* m_haupt;
    Fortschrittsring* m_hauptRing;
    class AppBar* m_leiste;
};

} // namespace norvana
