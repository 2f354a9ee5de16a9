#pragma once

#include "utils/fotoeditor/FotoBearbeitung.h"
#include "utils/fotoeditor/FotoElemente.h"
#include "widgets/fotoeditor/FotoEditorEinstellungen.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QSlider;
class QStackedWidget;

namespace norvana {

class DunklerKnopf;
class FotoLeinwand;
class FotoVerlauf;

// The interactive photo editor over one photo held in memory: crop and
// rotate, adjust, filters, drawing and text, an undo history, and the
// capture of the result. A tool works on a draft; "Fertig" makes it one
// step of the history, "Zurück" drops it. Placed items are picked on the
// photo outside the tools: moved, turned and scaled, removed or edited, each
// a step of its own. Dark whatever the theme.
class FotoEditorAnsicht : public QWidget
{
    Q_OBJECT
public:
    enum class Werkzeug { keins, zuschneiden, anpassen, filter, zeichnen, text };

    FotoEditorAnsicht(QByteArray bytes, FotoEditorEinstellungen einstellungen, QWidget* parent = nullptr);
    ~FotoEditorAnsicht() override;

    // The photo is decoded (in the background) and shown.
    bool bereit() const { return !m_vorschauBasis.isNull(); }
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
    // Opens in freehand mode.
    void zeichnenOeffnen();
    // A new text, started in the middle of the photo.
    void textOeffnen();
    Werkzeug werkzeug() const { return m_werkzeug; }
    FotoZeichenModus zeichenModus() const { return m_modus; }
    const FotoStift& stift() const { return m_stift; }
    const FotoTextStil& textStil() const { return m_textStil; }
    // The placed item picked outside the tools (-1: none).
    int auswahl() const { return m_auswahl; }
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
    // The photo could not be decoded; the editor has nothing to show.
    void nichtLesbar();

private:
    QWidget* werkzeugKopf(const QString& name, QLabel*& titel, bool mitVerlauf = false);
    QWidget* zuschneidenLeiste();
    QWidget* anpassenLeiste();
    QWidget* filterLeiste();
    QWidget* zeichnenLeiste();
    QWidget* textLeiste();
    QWidget* farbReihe(const QString& name, QList<QAbstractButton*>& knoepfe, bool text);
    QCoro::Task<> dekodieren(QByteArray bytes);
    void werkzeugOeffnen(Werkzeug w);
    void werkzeugSchliessen();
    void werkzeugFertig();
    void werkzeugZurueck();
    void entwurfSetzen(const FotoBearbeitung& b);
    void drehen();
    void spiegeln();
    void verhaeltnisWaehlen(int index);
    void anpassungWaehlen(int index);
    void filterWaehlen(int index);
    void filterBilder();
    void zeichnenMitElement(int index);
    void textMitElement(int index);
    void modusWaehlen(int index);
    void einstellungZeigen(int welche);
    void stiftGeaendert();
    void gezeichnet(const QList<QPointF>& punkte);
    void werkzeugSchritt(const FotoBearbeitung& b);
    void textEntwurf();
    void auswaehlen(int index);
    void elementGezogen(const FotoBearbeitung& b, bool fertig);
    void elementBearbeiten(int index);
    double radiererBreite() const;
    void aktualisieren();
    void vorschauRendern();
    void verlassen();

    QByteArray m_bytes;
    FotoEditorEinstellungen m_e;
    FotoVerlauf* m_verlauf;
    QImage m_vorschauBasis;
    FotoBearbeitung m_entwurf;
    Werkzeug m_werkzeug = Werkzeug::keins;
    int m_renderLauf = 0;
    int m_anpassung = 0;
    // The preview's photo without the placed items, and what it was made from:
    // moving an item draws only the items again.
    QImage m_grund;
    FotoBearbeitung m_grundVon;
    bool m_grundGanz = false;
    // The drawing tool's own steps (its undo and redo) while it is open.
    FotoVerlauf* m_werkzeugVerlauf = nullptr;
    FotoZeichenModus m_modus = FotoZeichenModus::freihand;
    FotoStift m_stift;
    FotoTextStil m_textStil;
    // The item the drawing or text tool works on (-1: a new one).
    int m_bearbeitet = -1;
    int m_auswahl = -1;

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
    QLabel* m_titelZeichnen = nullptr;
    QLabel* m_titelText = nullptr;
    DunklerKnopf* m_zeichnenRueckgaengig = nullptr;
    DunklerKnopf* m_zeichnenWiederholen = nullptr;
    QList<DunklerKnopf*> m_modusKnoepfe;
    QList<DunklerKnopf*> m_stiftKnoepfe;
    QList<QWidget*> m_einstellungen;
    QSlider* m_linienRegler = nullptr;
    QLabel* m_linienWert = nullptr;
    QSlider* m_deckkraftRegler = nullptr;
    QLabel* m_deckkraftWert = nullptr;
    QList<QAbstractButton*> m_farbKnoepfe;
    QPlainTextEdit* m_textEingabe = nullptr;
    QList<DunklerKnopf*> m_textKnoepfe;
    QWidget* m_schriftZeile = nullptr;
    QSlider* m_schriftRegler = nullptr;
    QList<QAbstractButton*> m_textFarbKnoepfe;
};

} // namespace norvana
