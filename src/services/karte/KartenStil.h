#pragma once

#include "services/karte/VektorKachel.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>

namespace norvana {

// A number that may follow the zoom: stops with linear or exponential
// interpolation, or steps.
struct StilZahl
{
    QList<QPair<double, double>> stufen;
    double basis = 1;
    bool stufig = false;
    double bei(double zoom) const;
};

struct StilFarbe
{
    QList<QPair<double, QColor>> stufen;
    double basis = 1;
    bool stufig = false;
    bool gesetzt() const { return !stufen.isEmpty(); }
    QColor bei(double zoom) const;
};

// The filters of the vector style in both forms (["==", "kind", "park"] and
// ["==", ["get", "kind"], "park"]); "$type" and ["geometry-type"] name the geometry.
struct StilFilter
{
    enum class Art {
        immer,
        gleich,
        ungleich,
        in,
        nichtIn,
        hat,
        hatNicht,
        kleiner,
        kleinerGleich,
        groesser,
        groesserGleich,
        alle,
        irgendein,
        keiner,
        nicht
    };
    Art art = Art::immer;
    QString schluessel; // empty: the geometry type
    QList<KachelWert> werte;
    QList<StilFilter> kinder;
    bool passt(const KachelMerkmal& merkmal) const;
};

struct StilEbene
{
    enum class Art { hintergrund, flaeche, linie, beschriftung };
    QString id;
    Art art = Art::hintergrund;
    QString quellEbene;
    double minZoom = 0;
    double maxZoom = 24;
    StilFilter filter;
    StilFarbe farbe;
    StilZahl deckkraft;
    StilZahl breite;
    StilFarbe randFarbe; // fill-outline-color, text-halo-color
    StilZahl randBreite; // text-halo-width
    StilZahl textGroesse;
    QString textFeld; // the property whose value a label shows
    Qt::PenCapStyle kappe = Qt::FlatCap;
    Qt::PenJoinStyle verbindung = Qt::MiterJoin;
    bool sichtbarBei(double zoom) const { return zoom >= minZoom && zoom < maxZoom; }
};

// The part of the vector style (version 8) that our layer lists use:
// background, fill, line and simple label (symbol) layers, source layers,
// zoom ranges, the common filters, colours, widths and opacities with zoom
// functions. Layers of other types, and unknown properties, are skipped.
class KartenStil
{
public:
    // The document: {"version": 8, "sources": {...}, "layers": [...]}.
    // Throws FormatFehler when it is no such object.
    static KartenStil lesen(const nlohmann::ordered_json& dokument, const QString& id);

    const QString& id() const { return m_id; }
    const QList<StilEbene>& ebenen() const { return m_ebenen; }
    // Ids of the layers left out, with why.
    const QStringList& uebersprungen() const { return m_uebersprungen; }
    const StilEbene* ebene(const QString& id) const;
    // The background layer's colour at that zoom; transparent without one.
    QColor hintergrund(double zoom) const;

private:
    QString m_id;
    QList<StilEbene> m_ebenen;
    QStringList m_uebersprungen;
};

} // namespace norvana
