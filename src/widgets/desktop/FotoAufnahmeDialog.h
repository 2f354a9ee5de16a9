#pragma once

#include <QCoroTask>
#include <QImage>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;

namespace norvana {

class Kamera;
class Knopf;

// Takes one photo with a camera the member sees first: a live preview, the
// choice of camera where there are several, take, retake and cancel, and a
// picture file as the other way. Only the confirmed picture leaves it, as a
// JPEG in the program's photo folder. Keys "foto-dialog", "foto-kamera",
// "foto-vorschau", "foto-aufnehmen", "foto-neu", "foto-verwenden",
// "foto-datei", "foto-abbrechen", "foto-hinweis".
class FotoAufnahmeDialog : public QWidget
{
    Q_OBJECT
public:
    FotoAufnahmeDialog(Kamera& kamera, int qualitaet, QWidget* parent = nullptr);
    ~FotoAufnahmeDialog() override;

    // Shows the dialog over kontext; the path of the confirmed picture, none
    // when the member cancelled or nothing could be written.
    static QCoro::Task<std::optional<QString>> aufnehmen(QWidget* kontext, int qualitaet);

    // A picture is taken or chosen and waits for confirmation.
    bool genommen() const { return !m_genommen.isNull(); }
    const QImage& bild() const { return m_genommen; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void kameraStarten();
    void neuesBild(const QImage& bild);
    void nehmen();
    void neu();
    QCoro::Task<> dateiWaehlen();
    void verwenden();
    void aktualisieren();

    Kamera& m_kamera;
    int m_qualitaet;
    QImage m_live;
    QImage m_genommen;
    bool m_kameraFehler = false;
    bool m_dateiFehler = false;
    bool m_waehltDatei = false;
    QLabel* m_titel;
    QComboBox* m_auswahl;
    QWidget* m_vorschau;
    QLabel* m_hinweis;
    Knopf* m_datei;
    Knopf* m_abbrechen;
    Knopf* m_aufnehmen;
    Knopf* m_neu;
    Knopf* m_verwenden;
};

} // namespace norvana
