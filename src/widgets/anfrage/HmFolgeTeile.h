#pragma once

#include "models/anfrage/HmFolge.h"
#include "widgets/aufgaben/AufgabeTeile.h"

#include <functional>

namespace norvana {

struct MitgliedAufgabe;

enum class HmPunkt { fertig, laeuft, offen };

// One step of the request: a dot for done, running or open, its text and
// what belongs under it.
class HmStandZeile : public AufgabeBlock
{
    Q_OBJECT
public:
    HmStandZeile(HmPunkt punkt, const QString& text, QWidget* zusatz = nullptr, QWidget* parent = nullptr);
    HmPunkt punkt() const { return m_punkt; }
    AufgabeSymbol* symbol() const { return m_symbol; }

private:
    HmPunkt m_punkt;
    AufgabeSymbol* m_symbol;
};

// Where the request stands: answers, practice, appointment, prescription; the
// short form (start card) tells only the one thing that matters now.
class HmStand : public AufgabeBlock
{
    Q_OBJECT
public:
    HmStand(const MitgliedAufgabe& aufgabe, bool kurz, bool mitErgebnis, QWidget* parent = nullptr);
    // There is something to tell.
    static bool zeigt(const MitgliedAufgabe& aufgabe);
};

// The booked appointment at the doctor's.
class HmTerminKasten : public AufgabeBlock
{
    Q_OBJECT
public:
    HmTerminKasten(const HmFolge& folge, const HmTermin& termin, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// "Für <name>": the request is for a child.
class HmFuerKindBand : public AufgabeBlock
{
    Q_OBJECT
public:
    HmFuerKindBand(const QString& name, bool klein, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// The receipt symbol and the head text of both cards.
class HmKartenKopf : public AufgabeBlock
{
    Q_OBJECT
public:
    explicit HmKartenKopf(const HmFolge& folge, QWidget* parent = nullptr);
};

// The request in the member's task list.
class HmAufgabeKarte : public AufgabeKarte
{
    Q_OBJECT
public:
    HmAufgabeKarte(const MitgliedAufgabe& aufgabe, std::function<void()> onOeffnen, QWidget* parent = nullptr);
};

// The request on the dashboard's start area.
class HmStartKarte : public AufgabeFlaeche
{
    Q_OBJECT
public:
    HmStartKarte(const MitgliedAufgabe& aufgabe, std::function<void()> onOeffnen, QWidget* parent = nullptr);
};

} // namespace norvana
