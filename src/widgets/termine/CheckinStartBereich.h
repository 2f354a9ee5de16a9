#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace norvana {

class CheckinBereichSteuerung;
class CheckinSteuerung;
class Fortschrittsring;
class Knopf;
class Tastflaeche;
class TerminService;
class CheckinQr;

// The check-in card of one appointment in the look of a membership card: the
// member's number and name, the code's QR (a spinner while none is valid),
// the appointment below it and the button that opens the code page.
class CheckinStartKarte : public QWidget
{
    Q_OBJECT
public:
    CheckinStartKarte(CheckinSteuerung* steuerung, QString name, QString mitgliedernummer, QWidget* parent = nullptr);

    CheckinSteuerung* steuerung() const;
    // Shows the controller's state as it is now.
    void aktualisieren();
    // 136 from 520 px of card width, else 104.
    static int qrBoxSeite(int kartenBreite) { return kartenBreite >= 520 ? 136 : 104; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void seiteOeffnen();
    void qrBoxAnpassen();

    QPointer<CheckinSteuerung> m_steuerung;
    QString m_name;
    QString m_nummer;
    QWidget* m_karte;
    QLabel* m_pille;
    QLabel* m_nummerLabel;
    QLabel* m_nummerTitel;
    QLabel* m_nameLabel;
    Tastflaeche* m_qrBox;
    CheckinQr* m_qr;
    Fortschrittsring* m_ring;
    QWidget* m_termin;
    QWidget* m_laeuftZeile;
    QLabel* m_laeuftSeit;
    QLabel* m_wann;
    QLabel* m_titel;
    QLabel* m_begleitung;
    Knopf* m_knopf;
};

// The check-in area of the start page: one card per appointment whose check-in
// is open, nothing (no room either) while there is none.
class CheckinStartBereich : public QWidget
{
    Q_OBJECT
public:
    // service: default the program's appointment client.
    CheckinStartBereich(QString name, QString mitgliedernummer, QWidget* parent = nullptr,
                        TerminService* service = nullptr);
    ~CheckinStartBereich() override;

    CheckinBereichSteuerung* zustand() const { return m_zustand; }
    CheckinStartKarte* karte(const QString& schluessel) const;
    void aktualisieren();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void _gruen(const QString& schluessel, const QString& ereignis);

    QString m_name;
    QString m_nummer;
    CheckinBereichSteuerung* m_zustand;
    QVBoxLayout* m_spalte;
    QWidget* m_leer;
    QHash<QString, QPointer<CheckinStartKarte>> m_karten;
};

} // namespace norvana
