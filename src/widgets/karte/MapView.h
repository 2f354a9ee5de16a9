#pragma once

#include "utils/Geodaesie.h"

#include <QCache>
#include <QHash>
#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <memory>
#include <optional>

namespace norvana {

class KartenStil;
class PmtilesArchiv;
class Zeitgeber;
struct KachelBild;
struct VektorKachel;

struct MapRaender
{
    double links = 0;
    double rechts = 0;
    double oben = 0;
    double unten = 0;
};

// A line over the tiles: solid (with an optional border drawn under it) or dotted.
struct MapLinie
{
    QList<GeoPunkt> punkte;
    QColor farbe;
    double breite = 4;
    QColor randFarbe;
    double randBreite = 0;
    bool gepunktet = false;
};

// A vector map in spherical Mercator: tiles from one archive drawn with a
// style, lines and widget markers on top, an attribution in the bottom right
// corner. Never rotates. Drag, fling, wheel and double-click zoom about the
// cursor, and pinch where the platform delivers it; an interactive view takes
// the focus too: the arrows pan, + and - zoom. A non-interactive view ignores
// all pointer input and takes no focus.
class MapView : public QWidget
{
    Q_OBJECT

public:
    explicit MapView(QWidget* parent = nullptr);
    ~MapView() override;

    // The tile layer; both may change at any time (a new style repaints).
    void setQuelle(std::shared_ptr<PmtilesArchiv> archiv);
    void setStil(std::shared_ptr<const KartenStil> stil);
    const std::shared_ptr<PmtilesArchiv>& quelle() const { return m_archiv; }
    const std::shared_ptr<const KartenStil>& stil() const { return m_stil; }
    // Behind the tiles, where the style has no background.
    void setHintergrund(const QColor& farbe);

    void setZoomGrenzen(double minimum, double maximum);
    double minZoom() const { return m_minZoom; }
    double maxZoom() const { return m_maxZoom; }
    void setKamera(GeoPunkt mitte, double zoom);
    GeoPunkt mitte() const;
    double zoom() const { return m_zoom; }
    // Every point inside the view less the margins, at most hoechsterZoom;
    // waits for a size when the view has none yet. Fewer than one point: nothing.
    void kameraEinpassen(const QList<GeoPunkt>& punkte, MapRaender raender, double hoechsterZoom);

    void setInteraktiv(bool interaktiv);
    bool interaktiv() const { return m_interaktiv; }

    // Bottom to top, above the tiles.
    void setLinien(const QList<MapLinie>& linien);
    const QList<MapLinie>& linien() const { return m_linien; }
    // The marker becomes the view's child; its bottom centre stands on ort. Later ones lie on top.
    void markerSetzen(QWidget* marker, GeoPunkt ort);
    void markerLeeren();

    void setZuschreibung(const QString& text, const QColor& textFarbe, const QColor& grund);
    QWidget* zuschreibung() const;

    QPointF pixelVon(GeoPunkt punkt) const;
    GeoPunkt geoVon(QPointF pixel) const;
    // No tile is on its way, read or drawn.
    bool kachelnBereit() const { return m_laufend.isEmpty() && m_malend.isEmpty(); }
    // What is still on its way, for a failure's message: "lesen 15/17602/10743; malen 17/70410/42973+0".
    QString unterwegs() const;
    // How often one tile's vectors have been drawn (into its picture).
    int vektorZeichnungen() const { return m_vektorZeichnungen; }

signals:
    void kameraGeaendert();
    // The last tile on its way has arrived (or failed).
    void kachelnGeladen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Marker
    {
        QPointer<QWidget> widget;
        GeoPunkt ort;
    };

    QPointF weltMitte() const { return m_weltMitte; }
    void zoomenUm(double neuerZoom, QPointF anker);
    void verschieben(QPointF pixel);
    void kameraSetzen(QPointF weltMitte, double zoom);
    // The view's own background under the style's.
    QColor grundFarbe(double zoom) const;
    // The zooms the view may take: its limits, within the archive's zooms.
    double untersterZoom() const;
    void einpassenAnwenden();
    void markerStellen();
    void zuschreibungStellen();
    void schwungSchritt();
    struct Platz
    {
        quint64 bildSchluessel = 0;
        quint64 quellId = 0;
        int quellZ = 0;
        quint32 quellX = 0;
        quint32 quellY = 0;
        // The slot on screen, and where the source tile's extent lies within its picture.
        QRectF rechteck;
        QRectF ziel;
        // The wanted slot, for the stand-ins of coarser zooms.
        int z = 0;
        quint32 x = 0;
        quint32 y = 0;
    };
    struct Stufe
    {
        int z = 0;
        // The style's zoom and the picture's logical size (quarter levels above z).
        double zoom = 0;
        double groesse = 256;
        int viertel = 0;
    };
    Stufe stufe() const;
    QList<Platz> plaetze(const Stufe& stufe) const;
    void bilderAnfordern();
    QCoro::Task<> kachelLaden(quint64 id, int z, quint32 x, quint32 y);
    QCoro::Task<> bildMalen(Platz platz, Stufe stufe, std::shared_ptr<const VektorKachel> kachel);
    void fertigMelden();
    void bilderLeeren();
    // The picture of a slot at a quarter level, from the shared cache or the screen.
    std::shared_ptr<const KachelBild> bildVon(quint64 schluessel);

    std::shared_ptr<PmtilesArchiv> m_archiv;
    std::shared_ptr<const KartenStil> m_stil;
    QColor m_hintergrund;
    QPointF m_weltMitte{0.5, 0.5};
    double m_zoom = 15;
    double m_minZoom = 0;
    double m_maxZoom = 22;
    bool m_interaktiv = true;
    struct Einpassen
    {
        QList<GeoPunkt> punkte;
        MapRaender raender;
        double hoechsterZoom = 0;
    };
    std::optional<Einpassen> m_einpassen;
    QList<MapLinie> m_linien;
    QList<Marker> m_marker;
    QWidget* m_zuschreibung = nullptr;

    // Decoded tiles by their id (cost in thousands of points). The slots' pictures, by slot and
    // quarter level, are in the cache all views share (KachelBildSpeicher, under m_ansicht); the
    // ones on screen stay here too while they show, so that a full cache never draws them again.
    QCache<quint64, std::shared_ptr<const VektorKachel>> m_kacheln{2048};
    quint32 m_ansicht = 0;
    QHash<quint64, std::shared_ptr<const KachelBild>> m_gezeigt;
    QSet<quint64> m_laufend;
    QSet<quint64> m_malend;
    // A failed tile is asked again after its pause, which doubles with each failure.
    struct Fehlversuch
    {
        qint64 wiederAbMs = 0;
        int anzahl = 0;
    };
    QHash<quint64, Fehlversuch> m_fehlerhaft;
    // Raised by a new archive or style: pictures on their way for the old one are dropped.
    quint64 m_generation = 0;
    int m_vektorZeichnungen = 0;

    // Dragging and its fling, in pixels per millisecond on the program's clock.
    std::optional<QPointF> m_ziehenVon;
    QPointF m_tempo;
    qint64 m_letzteBewegungMs = 0;
    Zeitgeber* m_schwung = nullptr;
};

} // namespace norvana
