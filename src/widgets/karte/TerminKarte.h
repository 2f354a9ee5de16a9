#pragma once

#include "models/termine/Termin.h"
#include "utils/Geodaesie.h"

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace norvana {

class MapView;
class TerminKarteSteuerung;

// An area between two latitudes and two longitudes, edges included.
struct GeoBereich
{
    double sued = 0;
    double west = 0;
    double nord = 0;
    double ost = 0;

    // The smallest area around the points; none without points.
    static std::optional<GeoBereich> um(const QList<GeoPunkt>& punkte);
    bool operator==(const GeoBereich&) const = default;
};

// The small vector map of one appointment: the place (geocoded from its
// location), the meeting point, the route between them, the companion on the
// way and the member's own travel route from AnreiseWege. Its controller
// (TerminKarteSteuerung) loads; while loading a muted box, without a map
// nothing at all.
class TerminKarte : public QWidget
{
    Q_OBJECT
public:
    // Told after each completed load whether a map is shown.
    using Verfuegbar = std::function<void(bool)>;
    enum class Zustand { laedt, gezeigt, verborgen };

    // hoehe: none takes the height the layout gives; breit: labels with
    // titles, wider pins and margins; interaktiv false ignores all pointer input.
    TerminKarte(const Termin& termin, std::optional<double> hoehe, bool breit, bool interaktiv,
                Verfuegbar verfuegbar = {}, QWidget* parent = nullptr);
    ~TerminKarte() override;

    // Meeting coordinates, or a location that is not blank.
    static bool moeglich(const Termin& termin);
    // The point lies outside the area (its edges count as inside); false when either is missing.
    static bool autoDraussen(const std::optional<GeoBereich>& bereich, const std::optional<GeoPunkt>& punkt);
    // The pins, the route, the companion, then the rest, in this order.
    static QList<GeoPunkt> kameraPunkte(const QList<GeoPunkt>& nadeln, const std::optional<QList<GeoPunkt>>& route,
                                        const std::optional<GeoPunkt>& begleitung, const QList<GeoPunkt>& weitere);
    // At most 18 user-perceived characters, else the first 17 and "…".
    static QString _kurz(const QString& titel);

    // A new description: loads again only when the id, the location or the
    // meeting point changed; anything else only rebuilds.
    void setTermin(const Termin& termin);
    const Termin& termin() const;
    TerminKarteSteuerung* steuerung() const { return m_steuerung; }

    Zustand zustand() const;
    MapView* karte() const;
    QString kameraSchluessel() const { return m_kameraSchluessel; }
    int kameraZaehler() const { return m_kameraZaehler; }
    std::optional<GeoBereich> kameraBereich() const { return m_kameraBereich; }
    int ladeNummer() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void aktualisieren();
    void _karte();
    void _nadeln(const std::optional<GeoPunkt>& begleitung, const std::optional<GeoPunkt>& start);
    QWidget* _nadel(GeoPunkt punkt, const QString& text, const QColor& farbe,
                    const std::optional<QString>& icon = std::nullopt);
    std::optional<GeoPunkt> _auto() const;
    void themaGeaendert();
    void wegVerbinden();

    TerminKarteSteuerung* m_steuerung = nullptr;
    std::optional<double> m_hoehe;
    bool m_breit;
    bool m_interaktiv;
    Verfuegbar m_verfuegbar;

    bool m_versteckt = false;
    std::optional<GeoBereich> m_kameraBereich;
    QString m_kameraSchluessel;
    bool m_kameraGesetzt = false;
    int m_kameraZaehler = 0;

    QPointer<MapView> m_karte;
    QString m_kartenId;
    QMetaObject::Connection m_wegVerbindung;
};

} // namespace norvana
