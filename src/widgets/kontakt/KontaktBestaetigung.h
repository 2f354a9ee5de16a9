#pragma once

#include "models/kontakt/KontaktCodeAusLink.h"
#include "services/kontakt/KontaktBestaetigungSteuerung.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace norvana {

class Fortschrittsring;
class Icon;
class IconKnopf;
class Karte;
class Knopf;

// The member's e-mail address and mobile number with their confirmation
// state, confirmed or changed with a six-digit code. The logic lives in
// KontaktBestaetigungSteuerung; this card draws it and owns it.
class KontaktBestaetigung : public QWidget
{
    Q_OBJECT
public:
    explicit KontaktBestaetigung(KontaktBestaetigungSteuerung* steuerung, QWidget* parent = nullptr);
    ~KontaktBestaetigung() override;

    bool nurWennFaellig() const;
    const std::optional<KontaktCodeAusLink>& code() const;
    KontaktBestaetigungSteuerung& zustand() const { return *m_zustand; }
    // A changed contact was confirmed with its code.
    void bestaetigt() { m_zustand->aenderungMelden(); }
    // Draws the state again (also after the card moved to another parent).
    void aktualisieren();

protected:
    void changeEvent(QEvent* e) override;

private:
    struct Zeile
    {
        QWidget* box = nullptr;
        Icon* icon = nullptr;
        QLabel* label = nullptr;
        QLabel* wert = nullptr;
        QLabel* festnetz = nullptr;
        QLabel* bestaetigtAm = nullptr;
        Knopf* bestaetigen = nullptr;
        IconKnopf* aendern = nullptr;
    };
    Zeile zeileBauen(const QString& kanal, const QString& icon);
    void zeileAktualisieren(Zeile& z, const QString& kanal, const QString& label, const QString& icon);
    QCoro::Task<> _neuEingeben(QString kanal, QString label);

    KontaktBestaetigungSteuerung* m_zustand;

    Fortschrittsring* m_spinner;
    QLabel* m_fehler;
    Karte* m_karte;
    QLabel* m_titel;
    QLabel* m_warum;
    QWidget* m_zeilen;
    Zeile m_email;
    Zeile m_telefon;
    QWidget* m_eingabe;
    QLabel* m_gesendet;
    QLineEdit* m_codeFeld;
    Knopf* m_erneut;
    Knopf* m_abbrechen;
    Fortschrittsring* m_pruefSpinner;
    Knopf* m_pruefen;
    QLabel* m_meldung;
    // The channel whose entry last took the focus.
    QString m_fokusKanal;
};

} // namespace norvana
