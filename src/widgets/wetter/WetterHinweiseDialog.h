#pragma once

#include "models/termine/WetterLage.h"
#include "widgets/nachfragen/NachfrageRahmen.h"
#include "widgets/Tastflaeche.h"

#include <QCoroTask>
#include <QPointer>
#include <functional>

class QCheckBox;
class QLabel;

namespace norvana {

class Icon;
class Knopf;
class WetterHinweiseSteuerung;

// One choice of the weather-warning dialog: a row that toggles over its
// whole width, with a check box, an icon, a title and a detail line.
class WetterWahlZeile : public Tastflaeche
{
    Q_OBJECT
public:
    // The icon colour is read at every update, so it follows the theme.
    WetterWahlZeile(const QString& key, const QString& icon, std::function<QColor()> iconFarbe,
                    QWidget* parent = nullptr);

    void setzen(const QString& titel, const QString& detail, bool wert, bool aenderbar);
    QCheckBox* kaestchen() const { return m_kaestchen; }
    bool aenderbar() const { return m_aenderbar; }

signals:
    // The new value of the choice, from a tap on the row or the box.
    void geaendert(bool wert);

private:
    QCheckBox* m_kaestchen;
    Icon* m_icon;
    QLabel* m_titel;
    QLabel* m_detail;
    std::function<QColor()> m_iconFarbe;
    bool m_aenderbar = true;
};

// Which severe-weather warnings the member wants and by which channels. The
// dashboard asks through zeigenFallsNoetig (not dismissible by a tap outside);
// the profile opens it to change the choice (then without "later"). Closes
// with true after a saved yes or no, with false after "later"; a failed save
// keeps it open with the member's choices. The requests are the controller's,
// which the dialog takes over when it has no parent.
class WetterHinweiseDialog : public NachfrageRahmen
{
    Q_OBJECT
public:
    WetterHinweiseDialog(WetterHinweiseSteuerung* steuerung, WetterHinweise hinweise, bool ausProfil,
                         QWidget* parent = nullptr);

    // Shows the dialog over kontext when the server wants the member asked;
    // completes when nothing is shown or the dialog has closed. Errors end it
    // silently. Takes a controller without a parent over.
    static QCoro::Task<> zeigenFallsNoetig(QWidget* kontext, WetterHinweiseSteuerung* steuerung);

    bool ausProfil() const { return m_ausProfil; }
    bool beschaeftigt() const;
    bool _gueltig() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    enum Wahl { regen, sturm, schnee, hitze, amtlich, chat, sms, mail, anzahl };

    void _senden(bool ja);
    void _gespeichert(bool ok);
    void _spaeter();
    void aktualisieren();
    WetterWahlZeile* _wahl(Wahl w, const QString& key, const QString& icon, std::function<QColor()> farbe);
    QLabel* _gruppe(const char* name);

    QPointer<WetterHinweiseSteuerung> m_steuerung;
    WetterHinweise m_hinweise;
    bool m_ausProfil;
    bool m_werte[anzahl] = {};
    WetterWahlZeile* m_zeilen[anzahl] = {};
    QLabel* m_titel;
    QLabel* m_frage;
    QLabel* m_wobei;
    QLabel* m_wie;
    QLabel* m_wann;
    QLabel* m_auswahlFehlt;
    QLabel* m_fuss;
    Knopf* m_ja;
    Knopf* m_nein;
    Knopf* m_spaeterKnopf = nullptr;
};

} // namespace norvana
