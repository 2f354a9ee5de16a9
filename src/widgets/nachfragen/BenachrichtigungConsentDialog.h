#pragma once

#include "widgets/nachfragen/NachfrageRahmen.h"

#include <QCoroTask>
#include <QPushButton>
#include <optional>

class QLabel;

namespace norvana {

class BenachrichtigungSteuerung;
class Knopf;

// A yes or no answer button in the green or red triple of the colour set:
// chosen, it is filled with a border of 2 in its text colour; else only a
// thin border.
class AntwortKnopf : public QPushButton
{
    Q_OBJECT
public:
    AntwortKnopf(bool ja, QWidget* parent = nullptr);
    bool ja() const { return m_ja; }
    QColor vordergrund() const;
    QColor hintergrund() const;
    QColor randFarbe() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_ja;
};

// Asks once whether the association may remind the member by SMS of
// appointments and medication and, with the weather flag, warn of severe
// weather. Closes with true when saved, false when the member decides later;
// a failed save keeps it open with an error line, the answers kept for another
// try. Keys "benachrichtigung-<termine|medikamente|wetter>-<ja|nein>",
// "benachrichtigung-speichern", "benachrichtigung-spaeter", "benachrichtigung-fehler".
class BenachrichtigungConsentDialog : public NachfrageRahmen
{
    Q_OBJECT
public:
    // Shows steuerung's requests and takes it over.
    BenachrichtigungConsentDialog(BenachrichtigungSteuerung* steuerung, bool wetter, QWidget* parent = nullptr);

    // Shows the dialog over kontext when the server asks for it; completes
    // when it has closed. Any failure ends it silently. Takes steuerung over.
    static QCoro::Task<> zeigenFallsNoetig(QWidget* kontext, BenachrichtigungSteuerung* steuerung);

    bool wetter() const { return m_wetter; }
    bool speichert() const;
    bool vollstaendig() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    struct Frage
    {
        QLabel* frage = nullptr;
        QLabel* detail = nullptr;
        AntwortKnopf* ja = nullptr;
        AntwortKnopf* nein = nullptr;
        std::optional<bool> antwort;
    };
    enum { termine, medikamente, wetterFrage };

    void frageBauen(Frage& f, const QString& name);
    QCoro::Task<> _speichern();
    QCoro::Task<> _spaeter();
    void aktualisieren();

    BenachrichtigungSteuerung* m_steuerung;
    bool m_wetter;
    bool m_fehlgeschlagen = false;
    Frage m_fragen[3];
    QLabel* m_titel;
    QLabel* m_intro;
    QLabel* m_hinweis;
    QLabel* m_fehler;
    Knopf* m_spaeterKnopf;
    Knopf* m_speichernKnopf;
    QWidget* m_speichernRing;
};

} // namespace norvana
