#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

namespace norvana {

class StartPlakette;
class Tastflaeche;
class Zeitgeber;

// The destinations of the signed-in member's top bar, in display order.
enum class StartZiel { start, termine, tickets, chat, profil };
// "StartZiel." followed by the value's name.
QString startZielText(StartZiel ziel);
// The value's bare name ("termine").
QString startZielName(StartZiel ziel);

// The dashboard's top bar: five destinations, the current one marked, count
// badges on those with something waiting. It decides nothing: a tap reports
// the destination, also the current one.
class StartNavigation : public QWidget
{
    Q_OBJECT
public:
    StartNavigation(StartZiel aktuell, int terminAnzahl, int ticketAnzahl, int chatAnzahl,
                    std::function<void(StartZiel)> gewaehlt, QWidget* parent = nullptr);

    // 72 times the window's scale.
    static double _hoehe();

    StartZiel aktuell() const { return m_aktuell; }
    // New counts on the bar as it is: a burst of messages changes a badge, not the bar.
    void setzeAnzahlen(int terminAnzahl, int ticketAnzahl, int chatAnzahl);
    // The badge of that destination, null when it shows none.
    StartPlakette* plakette(StartZiel ziel) const;
    // The Easter decoration is painted: April, checked again at each month's start.
    bool osterDeko() const { return m_osterDeko; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Ziel
    {
        StartZiel ziel;
        QString name;
        QString text;
        Tastflaeche* knopf;
        Tastflaeche* pille;
    };
    void anzahlZeigen(const Ziel& z, int anzahl);
    void monatWecken();
    void monatPruefen();

    StartZiel m_aktuell;
    std::function<void(StartZiel)> m_gewaehlt;
    bool m_osterDeko;
    Zeitgeber* m_monatswechsel;
    QList<Ziel> m_ziele;
};

} // namespace norvana
