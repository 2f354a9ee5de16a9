#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace norvana {

class CheckinCodeSteuerung;
class CheckinQr;
class CheckinSteuerung;
class EinpassLabel;
class Fortschrittsbalken;
class Fortschrittsring;
class IconKnopf;

// The full-screen page with the six-digit code, its QR and the countdown,
// held up to the companion. It borrows the controller of the start area.
class CheckinCodeSeite : public QWidget
{
    Q_OBJECT
public:
    explicit CheckinCodeSeite(CheckinSteuerung* steuerung, QWidget* parent = nullptr);
    ~CheckinCodeSeite() override;

    // Pushes the page as a full-screen dialog; completes when it is gone.
    static QCoro::Task<> oeffnen(QWidget* kontext, CheckinSteuerung* steuerung);

    CheckinCodeSteuerung* zustand() const { return m_zustand; }
    void aktualisieren();

    // "4:07" for 247 seconds.
    static QString countdownText(qint64 restSekunden);
    // remaining / validity (a validity below 1 counts as 1), within 0..1.
    static double fortschritt(qint64 restSekunden, int gueltigSekunden);
    // The QR side for the room the body has.
    static int qrSeite(int breite, int hoehe);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void komplett(const QString& ereignis);
    void zu();

    QPointer<CheckinSteuerung> m_steuerung;
    CheckinCodeSteuerung* m_zustand;
    IconKnopf* m_zu;
    QLabel* m_titel;
    QScrollArea* m_rollen;
    QLabel* m_hinweis;
    QWidget* m_qrFeld;
    CheckinQr* m_qr;
    Fortschrittsring* m_ring;
    EinpassLabel* m_ziffern;
    QLabel* m_gueltig;
    Fortschrittsbalken* m_balken;
    QLabel* m_terminTitel;
    QLabel* m_terminText;
};

} // namespace norvana
