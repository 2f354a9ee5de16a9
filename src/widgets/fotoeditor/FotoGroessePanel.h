#pragma once

#include "utils/werkzeuge/FotoBearbeiten.h"

#include <QByteArray>
#include <QCoroTask>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QSlider;

namespace norvana {

class FotoGroesseSteuerung;
class Knopf;
class SegmentKnoepfe;
class TextFeld;

// The save panel: the size of the copy in percent or as a pixel width, its
// format and, for JPG, its quality, with the estimated result beside the
// original. Shown as a bottom sheet; answers the chosen settings.
class FotoGroessePanel : public QWidget
{
    Q_OBJECT
public:
    FotoGroessePanel(FotoGroesse start, FotoFormat originalFormat, std::optional<FotoMasse> originalMasse,
                     qint64 originalGroesse, QCoro::Task<QByteArray> bild, QWidget* parent = nullptr);
    ~FotoGroessePanel() override;

    // Opens the panel over kontext's navigator; none when cancelled or dismissed.
    static QCoro::Task<std::optional<FotoGroesse>> zeigen(QWidget* kontext, FotoGroesse start,
                                                          FotoFormat originalFormat,
                                                          std::optional<FotoMasse> originalMasse,
                                                          qint64 originalGroesse, QCoro::Task<QByteArray> bild);

    FotoGroesseSteuerung* steuerung() const { return m_s; }
    // What "Anwenden" answered (for zeigen).
    std::shared_ptr<std::optional<FotoGroesse>> antwort() const { return m_antwort; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void aktualisieren();
    void feldSetzen(TextFeld* feld, const QString& text);

    FotoGroesseSteuerung* m_s;
    std::shared_ptr<std::optional<FotoGroesse>> m_antwort = std::make_shared<std::optional<FotoGroesse>>();
    bool m_setzt = false;
    QLabel* m_titel;
    SegmentKnoepfe* m_modus;
    QWidget* m_prozentZeile;
    TextFeld* m_prozent;
    QLabel* m_ziel;
    QWidget* m_pixelZeile;
    TextFeld* m_breite;
    TextFeld* m_hoehe;
    QLabel* m_bleibt;
    QLabel* m_formatTitel;
    SegmentKnoepfe* m_format;
    QWidget* m_qualitaetZeile;
    QLabel* m_qualitaetTitel;
    QLabel* m_qualitaetWert;
    QSlider* m_qualitaet;
    QLabel* m_jetztTitel;
    QLabel* m_jetzt;
    QLabel* m_danachTitel;
    QLabel* m_danach;
    Knopf* m_abbrechen;
    Knopf* m_anwenden;
};

// After a copy was saved: names it, says the original is unchanged and
// asks whether to delete the original. A tap outside does not close it.
class FotoGespeichertDialog
{
public:
    // True: delete the original.
    static QCoro::Task<bool> zeigen(QWidget* kontext, QString kopie, QString original);
};

} // namespace norvana
