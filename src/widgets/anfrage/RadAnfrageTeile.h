#pragma once

#include "models/anfrage/RadAnfrage.h"
#include "widgets/aufgaben/AufgabeTeile.h"

#include <QDateTime>
#include <functional>
#include <optional>

namespace norvana {

struct MitgliedAufgabe;

// Where the radiology search stands: status pill, appointment, counter and
// practice rows. maxZeilen: none every row, 0 the compact form without rows.
class RadStand : public AufgabeBlock
{
    Q_OBJECT
public:
    RadStand(const MitgliedAufgabe& aufgabe, const QDateTime& jetzt, std::optional<int> maxZeilen = std::nullopt,
             QWidget* parent = nullptr);
};

// One practice with its status.
class RadPraxisZeile : public AufgabeBlock
{
    Q_OBJECT
public:
    explicit RadPraxisZeile(const RadPraxis& praxis, QWidget* parent = nullptr);
    bool gibtTermin() const { return m_termin; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_termin;
};

// The booked appointment: day and time, practice, address.
class RadTerminKasten : public AufgabeBlock
{
    Q_OBJECT
public:
    explicit RadTerminKasten(const RadTermin& termin, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// Staff come along, and what for.
class RadBegleitungZeile : public AufgabeBlock
{
    Q_OBJECT
public:
    explicit RadBegleitungZeile(const QStringList& arten, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

class RadHinweisBand : public AufgabeBlock
{
    Q_OBJECT
public:
    RadHinweisBand(const QString& text, const QString& icon, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// "Für <name>": the request is for a child.
class RadFuerKindBand : public AufgabeBlock
{
    Q_OBJECT
public:
    RadFuerKindBand(const QString& name, bool klein, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_klein;
};

// The card head: the target and "Radiologie".
class RadKartenKopf : public AufgabeBlock
{
    Q_OBJECT
public:
    explicit RadKartenKopf(QWidget* parent = nullptr);
};

// The task card in the member's task list.
class RadAufgabeKarte : public AufgabeKarte
{
    Q_OBJECT
public:
    RadAufgabeKarte(const MitgliedAufgabe& aufgabe, std::function<void()> onOeffnen, const QDateTime& jetzt,
                    QWidget* parent = nullptr);
};

// The card of the start area.
class RadStartKarte : public AufgabeFlaeche
{
    Q_OBJECT
public:
    RadStartKarte(const MitgliedAufgabe& aufgabe, std::function<void()> onOeffnen, const QDateTime& jetzt,
                  QWidget* parent = nullptr);
};

} // namespace norvana
