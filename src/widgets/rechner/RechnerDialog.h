#pragma once

#include "models/werkzeuge/RechnerVerlauf.h"
#include "utils/werkzeuge/RechnerAusdruck.h"
#include "utils/werkzeuge/RechnerEingabe.h"

#include <QCoroTask>
#include <QWidget>
#include <optional>

class QLabel;
class QListView;
class QScrollArea;
class QStackedWidget;

namespace norvana {

class IconKnopf;
class Knopf;
class RechnerSteuerung;
class RechnerTastenKnopf;
class RechnerVerlaufModell;

// The member's calculator: keypad and keyboard, German number style, and a history kept on the server.
class RechnerDialog : public QWidget
{
    Q_OBJECT
public:
    // Shows steuerung's history and takes it over; by default the member's.
    explicit RechnerDialog(RechnerSteuerung* steuerung = nullptr, QWidget* parent = nullptr);
    ~RechnerDialog() override;

    // The text shown in the main display line.
    QString anzeige() const;
    const RechnerStand& stand() const { return m_stand; }
    bool verlaufOffen() const;
    int ungespeichert() const;

    // One key as the on-screen keypad sends it ("=" included).
    void druck(const QString& taste);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::optional<QString> tastatur(const QKeyEvent* e) const;
    void gleich();
    void merken(const QString& ausdruck, double wert);
    QCoro::Task<> verlaufUmschalten();
    void uebernehmen(int zeile);
    QCoro::Task<> eintragLoeschen(int zeile);
    QCoro::Task<> verlaufLeeren();
    void melde(const QString& text);
    QString fehlerText() const;
    QString hinweisText() const;
    // The server's message, or that it could not be reached.
    QString serverText(const QString& meldung) const;
    void aktualisieren();
    void hauptZeileEinpassen();

    RechnerSteuerung* m_steuerung;
    RechnerStand m_stand;
    std::optional<RechnerFehler> m_fehler;
    std::optional<QString> m_fehlerZeichen;
    std::optional<QString> m_letzterAusdruck;

    IconKnopf* m_verlaufKnopf = nullptr;
    QWidget* m_anzeige = nullptr;
    QScrollArea* m_obenScroll = nullptr;
    QLabel* m_oben = nullptr;
    QLabel* m_haupt = nullptr;
    Knopf* m_kopieren = nullptr;
    QStackedWidget* m_koerper = nullptr;
    RechnerTastenKnopf* m_klammerTaste = nullptr;
    QWidget* m_hinweisTasten = nullptr;
    QLabel* m_hinweisTastenText = nullptr;
    QWidget* m_hinweisVerlauf = nullptr;
    QLabel* m_hinweisVerlaufText = nullptr;
    QWidget* m_laden = nullptr;
    QWidget* m_ladeFehler = nullptr;
    QLabel* m_ladeFehlerText = nullptr;
    QWidget* m_leer = nullptr;
    QLabel* m_leerText = nullptr;
    QListView* m_liste = nullptr;
    RechnerVerlaufModell* m_modell = nullptr;
    QWidget* m_unten = nullptr;
    // Where the last click in the list landed: the delete icon or the row.
    QPoint m_klickPos;
};

// Shows the calculator over the current screen; completes when it is closed.
QCoro::Task<> zeigeRechner(QWidget* kontext, RechnerSteuerung* steuerung = nullptr);

} // namespace norvana
