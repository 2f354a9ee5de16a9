#pragma once

#include <QWidget>

class QLabel;

namespace norvana {

class AnrufKachel;
class HilfeGeruest;
class KelmoHilfeBlase;
class Tastflaeche;

// Help for a person with a problem with the app, signed in or not: the guide
// persona asks how they want to tell about it and offers a written report for
// the staff or the anonymous chat, and below them a call for urgent matters.
// Holds no state and talks to no server.
class ProblemHelpScreen : public QWidget
{
    Q_OBJECT
public:
    // phone: the association's number in international form, shown as it is.
    explicit ProblemHelpScreen(QString phone, QWidget* parent = nullptr);
    QString phone() const { return m_phone; }

    // What the tests look at.
    Tastflaeche* schreibenKarte() const { return m_schreiben; }
    Tastflaeche* chatKarte() const { return m_chat; }

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    Tastflaeche* auswahlKarte(const char* schluessel, const QString& icon, QLabel*& titel, QLabel*& text);
    void berichtOeffnen();
    void chatOeffnen();
    void aktualisieren();

    QString m_phone;
    bool m_gezeigt = false;
    HilfeGeruest* m_geruest;
    KelmoHilfeBlase* m_kelmo;
    Tastflaeche* m_schreiben;
    QLabel* m_schreibenTitel;
    QLabel* m_schreibenText;
    Tastflaeche* m_chat;
    QLabel* m_chatTitel;
    QLabel* m_chatText;
    AnrufKachel* m_anruf;
};

} // namespace norvana
