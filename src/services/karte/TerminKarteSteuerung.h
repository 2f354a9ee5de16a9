#pragma once

#include "models/termine/Termin.h"
#include "utils/Geodaesie.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <memory>
#include <optional>

namespace norvana {

class KartenStil;
class PmtilesArchiv;

// The state of one appointment's map: the place (geocoded from its location), the meeting point,
// the route between them, the tiles and the style, all read through KarteDienst. The map widget
// shows it and never calls the service itself.
class TerminKarteSteuerung : public QObject
{
    Q_OBJECT
public:
    enum class Zustand { laedt, gezeigt, verborgen };
    struct Bild
    {
        std::shared_ptr<const KartenStil> stil;
        std::shared_ptr<PmtilesArchiv> quelle;
        std::optional<GeoPunkt> treffpunkt;
        std::optional<GeoPunkt> ort;
        std::optional<QList<GeoPunkt>> route;
        // The meeting point, then the place.
        QList<GeoPunkt> punkte() const;
    };

    TerminKarteSteuerung(Termin termin, bool dunkel, QObject* parent = nullptr);

    // A new description: loads again only when the id, the location or the meeting point changed.
    void setTermin(const Termin& termin);
    // The style of the other brightness: loads again.
    void setDunkel(bool dunkel);
    bool dunkel() const { return m_dunkel; }
    void laden();

    const Termin& termin() const { return m_termin; }
    const std::optional<Bild>& bild() const { return m_bild; }
    Zustand zustand() const;
    int ladeNummer() const { return m_ladeNummer; }

    static bool gleicherOrt(const Termin& a, const Termin& b);

signals:
    // The description or the loaded map changed.
    void geaendert();
    // After each completed load: whether a map is shown.
    void geladen(bool gezeigt);

private:
    QCoro::Task<> _laden();

    Termin m_termin;
    bool m_dunkel = false;
    std::optional<Bild> m_bild;
    bool m_fertig = false;
    int m_ladeNummer = 0;
};

} // namespace norvana
