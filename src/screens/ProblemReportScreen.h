#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;

namespace norvana {

class AnrufKachel;
class BeschreibungsFeld;
class Fortschrittsring;
class HilfeGeruest;
class ProblemBerichtSteuerung;
class Icon;
class KelmoHilfeBlase;
class Tastflaeche;

// Lets a person describe a problem with the app in their own words and send
// it to the staff, signed in or not. A checklist says what helps; sending
// needs a description of at least 20 characters. After a successful send the
// person is thanked and the screen closes; after a failure the text stays.
class ProblemReportScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int mindestLaenge = 20;

    // phone: the association's number for the call tile, shown as it is.
    explicit ProblemReportScreen(QString phone, QWidget* parent = nullptr);
    ~ProblemReportScreen() override;

    QString phone() const { return m_phone; }
    // The description without leading and trailing white space, and its length.
    QString beschreibung() const;
    int laenge() const { return int(beschreibung().size()); }
    bool sendet() const;
    bool kannSenden() const { return !sendet() && laenge() >= mindestLaenge; }

    // The send button's action.
    QCoro::Task<> senden();

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QCoro::Task<> dankeZeigen();
    void fehlerZeigen();
    void aktualisieren();

    QString m_phone;
    ProblemBerichtSteuerung* m_steuerung;
    bool m_gezeigt = false;
    HilfeGeruest* m_geruest;
    KelmoHilfeBlase* m_kelmo;
    QLabel* m_checkKopf;
    QList<QLabel*> m_punkte;
    QLabel* m_feldLabel;
    BeschreibungsFeld* m_feld;
    QLabel* m_zuKurz;
    QLabel* m_zaehler;
    Tastflaeche* m_knopf;
    QGraphicsOpacityEffect* m_knopfBlasse;
    Fortschrittsring* m_ring;
    Icon* m_knopfIcon;
    QLabel* m_knopfText;
    AnrufKachel* m_anruf;
};

} // namespace norvana
