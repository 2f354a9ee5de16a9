#pragma once

#include "widgets/aufgaben/AufgabeFarben.h"

#include <QLabel>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>


class QPainter;

namespace norvana {

class Fortschrittsring;
struct MitgliedAufgabe;

// The shared blocks of every task screen. None keeps state of its own: each
// shows its inputs in the colours of the theme in force and recolours itself
// when the theme changes.
class AufgabeBlock : public QWidget
{
    Q_OBJECT
public:
    explicit AufgabeBlock(QWidget* parent = nullptr);
    const AufgabeFarben& farben() const { return AufgabeFarben::von(this); }

protected:
    // Puts the set's colours into child widgets; called again on a theme change.
    virtual void faerben() {}
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // The focus came from the keyboard, so it is shown.
    bool fokusZeigen() const { return hasFocus() && m_tastaturFokus; }

private:
    bool m_tastaturFokus = false;
};

// A rounded surface: card colour, pink when selected, or an explicit colour.
class AufgabeFlaeche : public AufgabeBlock
{
    Q_OBJECT
public:
    AufgabeFlaeche(QWidget* inhalt, bool ausgewaehlt, std::function<void()> tippen = {},
                   AufgabeTon hintergrund = {}, double radius = 24, QWidget* parent = nullptr);

    QWidget* inhalt() const { return m_inhalt; }
    bool tippbar() const { return bool(m_tippen); }
    double radius() const { return m_radius; }
    // The colour aimed at (an animation may still be on its way there).
    QColor hintergrund() const;
    QColor hintergrundJetzt() const { return m_jetzt; }
    QList<AufgabeSchatten> schatten() const;
    // A surface that is reused for another state takes its colour over 200 ms.
    void setAusgewaehlt(bool ausgewaehlt);
    void setHintergrund(AufgabeTon hintergrund);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void faerben() override;

private:
    void farbeNachfuehren(bool animiert);
    void maskeSetzen();
    void randSetzen();

    QWidget* m_inhalt;
    bool m_ausgewaehlt;
    std::function<void()> m_tippen;
    AufgabeTon m_hintergrund;
    double m_radius;
    QColor m_jetzt;
    QColor m_ziel;
    QPointF m_wellenMitte;
    double m_welle = -1; // 0..1 while the ripple runs
    bool m_gedrueckt = false;
};

// Elements stacked on a card with radius 24.
class AufgabeKarte : public AufgabeFlaeche
{
    Q_OBJECT
public:
    explicit AufgabeKarte(const QList<QWidget*>& elemente, std::function<void()> tippen = {},
                          QWidget* parent = nullptr);
};

// The view's title, a heading for screen readers.
class AufgabeTitel : public QLabel
{
    Q_OBJECT
public:
    explicit AufgabeTitel(const QString& text, QWidget* parent = nullptr);
};

class AufgabeLeise : public QLabel
{
    Q_OBJECT
public:
    AufgabeLeise(const QString& text, bool zentriert = false, QWidget* parent = nullptr);
};

class AufgabeSymbol : public AufgabeBlock
{
    Q_OBJECT
public:
    AufgabeSymbol(const QString& icon, AufgabeTon farbe = {}, AufgabeTon hintergrund = {}, double groesse = 38,
                  QWidget* parent = nullptr);

    QString icon() const { return m_icon; }
    double groesse() const { return m_groesse; }
    double iconGroesse() const { return m_iconGroesse; }
    void setIconGroesse(double g) { m_iconGroesse = g; update(); }
    QColor iconFarbe() const { return m_farbe.farbeOder(farben(), &AufgabeFarben::rosa); }
    QColor hintergrund() const { return m_hintergrund.farbeOder(farben(), &AufgabeFarben::rosaFlaeche); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

    QString m_icon;
    AufgabeTon m_farbe;
    AufgabeTon m_hintergrund;
    double m_groesse;
    double m_iconGroesse;
};

// The badge that heads end views.
class AufgabeAbzeichen : public AufgabeSymbol
{
    Q_OBJECT
public:
    AufgabeAbzeichen(const QString& icon, AufgabeTon farbe, AufgabeTon hintergrund, QWidget* parent = nullptr);
};

class AufgabeZeile : public AufgabeBlock
{
    Q_OBJECT
public:
    AufgabeZeile(const QString& icon, QWidget* inhalt, AufgabeTon iconFarbe = {}, AufgabeTon iconHintergrund = {},
                 QWidget* parent = nullptr);
    AufgabeSymbol* symbol() const { return m_symbol; }

protected:
    void faerben() override;

private:
    AufgabeSymbol* m_symbol;
    QWidget* m_inhalt;
};

class AufgabePille : public AufgabeBlock
{
    Q_OBJECT
public:
    AufgabePille(const QString& text, AufgabeTon hintergrund, AufgabeTon textFarbe, QWidget* parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont schrift() const;
    QString m_text;
    AufgabeTon m_hintergrund;
    AufgabeTon m_textFarbe;
};

namespace intern {

// Soft shadows of a rounded shape; the widget needs room around it.
void schattenMalen(QPainter& p, const QRectF& r, double radius, const QList<AufgabeSchatten>& schatten);

// The box shared by the three bands: icon and content on a tinted surface.
class Band : public AufgabeBlock
{
    Q_OBJECT
public:
    Band(QColor AufgabeFarben::*hintergrund, QColor AufgabeFarben::*vordergrund, const QString& icon,
         QWidget* inhalt, QWidget* parent = nullptr);
    QColor hintergrund() const { return farben().*m_hintergrund; }
    QColor vordergrund() const { return farben().*m_vordergrund; }
    QString icon() const { return m_icon; }
    QWidget* inhalt() const { return m_inhalt; }

protected:
    void paintEvent(QPaintEvent*) override;
    void faerben() override;

private:
    QColor AufgabeFarben::*m_hintergrund;
    QColor AufgabeFarben::*m_vordergrund;
    QString m_icon;
    QWidget* m_inhalt;
    AufgabeSymbol* m_symbol;
};

} // namespace intern

class AufgabeOkBand : public intern::Band
{
    Q_OBJECT
public:
    explicit AufgabeOkBand(const QString& text, QWidget* parent = nullptr);
};

class AufgabeWarnBand : public intern::Band
{
    Q_OBJECT
public:
    explicit AufgabeWarnBand(QWidget* inhalt, QWidget* parent = nullptr);
};

class AufgabeVerbotBand : public intern::Band
{
    Q_OBJECT
public:
    explicit AufgabeVerbotBand(const QString& text, QWidget* parent = nullptr);
};

// A German sentence the member shows at a counter, with its translation.
class AufgabeDeutscherSatz : public AufgabeBlock
{
    Q_OBJECT
public:
    AufgabeDeutscherSatz(const QString& satz, const std::optional<QString>& uebersetzung, double groesse = 22,
                         QWidget* parent = nullptr);
    QLabel* satz() const { return m_satz; }
    QLabel* uebersetzung() const { return m_uebersetzung; }

protected:
    void faerben() override;

private:
    QLabel* m_satz;
    QLabel* m_uebersetzung = nullptr;
    double m_groesse;
};

class AufgabeSchalterSatz : public AufgabeBlock
{
    Q_OBJECT
public:
    AufgabeSchalterSatz(const QList<std::pair<QString, std::optional<QString>>>& saetze, double groesse = 22,
                        QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// Step progress: a label above a bar of equal segments.
class AufgabeFortschritt : public AufgabeBlock
{
    Q_OBJECT
public:
    AufgabeFortschritt(int schritt, int gesamt, const QString& label, QWidget* parent = nullptr);
    int gesamt() const { return m_gesamt; }
    // The segments drawn pink.
    int rosaSegmente() const;
    QString label() const;
    // The bar's segments in this widget's coordinates.
    QList<QRectF> segmente() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void faerben() override;

private:
    QRectF balken() const;
    int m_schritt;
    int m_gesamt;
    QLabel* m_label;
};

// A task's progress in one line, for lists.
class AufgabeStand : public AufgabeFortschritt
{
    Q_OBJECT
public:
    explicit AufgabeStand(const MitgliedAufgabe& aufgabe, QWidget* parent = nullptr);
};

// Take a photo; green once done, a progress circle while busy.
class AufgabeFotoFeld : public AufgabeFlaeche
{
    Q_OBJECT
public:
    AufgabeFotoFeld(const QString& titel, const QString& hinweis, std::function<void()> tippen,
                    const std::optional<QString>& fertigText = std::nullopt, bool beschaeftigt = false,
                    QWidget* parent = nullptr);
    bool beschaeftigt() const { return m_beschaeftigt; }
    AufgabeSymbol* symbol() const { return m_symbol; }
    Fortschrittsring* ring() const { return m_ring; }

protected:
    void faerben() override;

private:
    bool m_fertig;
    bool m_beschaeftigt;
    AufgabeSymbol* m_symbol = nullptr;
    Fortschrittsring* m_ring = nullptr;
    QLabel* m_text;
    QString m_titel;
    QString m_hinweis;
    QString m_fertigText;
};

namespace intern {

// The painted street map behind the pin.
class StrassenMaler : public QWidget
{
    Q_OBJECT
public:
    explicit StrassenMaler(QWidget* parent = nullptr);
    struct Farben
    {
        QColor boden, strassen, park, wasser;
        bool operator==(const Farben&) const = default;
    };
    static Farben fuer(bool dunkel);
    // Repaints only when one of the colours changed.
    void setFarben(const Farben& f);
    Farben farbenJetzt() const { return m_farben; }
    int neuGemalt() const { return m_neu; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void bildMalen();
    Farben m_farben;
    QImage m_bild;
    int m_neu = 0;
};

// The tip below the map pin.
class Spitze : public QWidget
{
    Q_OBJECT
public:
    explicit Spitze(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace intern

class AufgabeKartenFlaeche : public AufgabeBlock
{
    Q_OBJECT
public:
    explicit AufgabeKartenFlaeche(const QString& icon, QWidget* parent = nullptr);
    intern::StrassenMaler* maler() const { return m_maler; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void faerben() override;

private:
    intern::StrassenMaler* m_maler;
    intern::Spitze* m_spitze;
    QWidget* m_nadel = nullptr;
    QString m_icon;
};

// The big pill button of the task screens.
class AufgabeKnopf : public AufgabeBlock
{
    Q_OBJECT
public:
    AufgabeKnopf(const QString& label, std::function<void()> aktion, bool rosa = true, bool beschaeftigt = false,
                 QWidget* parent = nullptr);
    QString label() const { return m_label; }
    Fortschrittsring* ring() const { return m_ring; }
    bool beschaeftigt() const { return m_beschaeftigt; }
    // The fill as painted, opacity included.
    QColor hintergrund() const;
    QColor textFarbe() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void faerben() override;
    QFont schrift() const;

    QString m_label;
    std::function<void()> m_aktion;
    bool m_rosa;
    bool m_beschaeftigt;
    bool m_link = false;
    bool m_gedrueckt = false;
    Fortschrittsring* m_ring = nullptr;
};

// A link-style button filling the width.
class AufgabeLink : public AufgabeKnopf
{
    Q_OBJECT
public:
    AufgabeLink(const QString& label, std::function<void()> aktion, QWidget* parent = nullptr);
};

// "999 m", "1,2 km" ("1.2 km" in English).
QString aufgabeEntfernung(int meter, const QString& sprache);

// A task screen's input field (line or text editor), drawn by the style: filled
// and rounded in the task colours, no line; while focused a pink line around
// it, or under it (linieUnten). It follows a theme switch.
void aufgabeFeld(QWidget* eingabe, bool linieUnten = false);

} // namespace norvana
