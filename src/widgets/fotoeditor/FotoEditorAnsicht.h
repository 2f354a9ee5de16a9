#pragma once

#include "utils/fotoeditor/FotoBearbeitung.h"
#include "widgets/fotoeditor/FotoEditorEinstellungen.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QWidget>

class QLabel;
class QSlider;
class QStackedWidget;

namespace norvana {

class DunklerKnopf;
class FotoLeinwand;
class FotoVerlauf;

// The interactive photo editor over one photo held in memory: crop and
// rotate, adjust and filters, an undo history, and the capture of the
// result. A tool works on a draft; "Fertig" makes it one step of the
// history, "Zurück" drops it. Dark whatever the theme.
class FotoEditorAnsicht : public QWidget
{
    Q_OBJECT
public:
    enum class Werkzeug { keins, zuschneiden, anpassen, filter };

    FotoEditorAnsicht(QByteArray bytes, FotoEditorEinstellungen einstellungen, QWidget* parent = nullptr);
    ~FotoEditorAnsicht() override;

    // The photo is decoded (in the background) and shown.
    bool bereit() const { return !m_basis.isNull(); }
    FotoVerlauf* verlauf() const { return m_verlauf; }
    int zeiger() const;
    bool kannRueckgaengig() const;
    bool kannWiederholen() const;
    void rueckgaengig();
    void wiederholen();
    // Leaves at once without edits to undo; else asks the configured question first.
    QCoro::Task<> schliessen();

    void zuschneidenOeffnen();
    void anpassenOeffnen();
    void filterOeffnen();
    Werkzeug werkzeug() const { return m_werkzeug; }
    // What the open tool shows (the history's snapshot when none is open).
    const FotoBearbeitung& entwurf() const { return m_entwurf; }
    // The picture on screen now (for tests).
    const QImage& vorschau() const;

    // The original bytes while nothing is edited; else the result as JPEG at
    // quality 100, at most 8192 x 8192, white under transparency. Empty once
    // the editor is gone.
    QCoro::Task<QByteArray> erfassen();

signals:
    // Any change of the history or of the open tool.
    void geaendert();

private:
    QWidget* werkzeugKopf(const QString& name, QLabel*& titel);
    QWidget* zuschneidenLeiste();
    QWidget* anpassenLeiste();
    QWidget* filterLeiste();
    QCoro::Task<> dekodieren(QByteArray bytes);
    void werkzeugOeffnen(Werkzeug w);
    void werkzeugFertig();
    void werkzeugZurueck();
    void entwurfSetzen(const FotoBearbeitung& b);
    void drehen();
    void spiegeln();
    void verhaeltnisWaehlen(int index);
    void anpassungWaehlen(int index);
    void filterWaehlen(int index);
    void filterBilder();
    void aktualisieren();
    void vorschauRendern();
    void verlassen();

    QByteArray m_bytes;
    FotoEditorEinstellungen m_e;
    FotoVerlauf* m_verlauf;
    QImage m_basis;
    QImage m_vorschauBasis;
    FotoBearbeitung m_entwurf;
    Werkzeug m_werkzeug = Werkzeug::keins;
    int m_renderLauf = 0;
    int m_anpassung = 0;

    QStackedWidget* m_oben;
    QStackedWidget* m_unten;
    FotoLeinwand* m_leinwand;
    QLabel* m_titelZuschneiden = nullptr;
    QLabel* m_titelAnpassen = nullptr;
    QLabel* m_titelFilter = nullptr;
    QList<DunklerKnopf*> m_zuschneidenKnoepfe;
    QWidget* m_neigungZeile = nullptr;
    QSlider* m_neigung = nullptr;
    QLabel* m_neigungWert = nullptr;
    QWidget* m_verhaeltnisZeile = nullptr;
    QList<DunklerKnopf*> m_verhaeltnisKnoepfe;
    QList<DunklerKnopf*> m_anpassungKnoepfe;
    QSlider* m_anpassungRegler = nullptr;
    QLabel* m_anpassungWert = nullptr;
    QList<DunklerKnopf*> m_filterKnoepfe;
};

} // namespace norvana
