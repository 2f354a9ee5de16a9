#pragma once

#include "services/werkzeuge/FotoQuelle.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QListView;
class QStackedWidget;

namespace norvana {

class AppBar;

// The width thumbnails are decoded at: 140 logical pixels on the screen's
// pixels, limited to 128..512.
int vorschauBreite(double pixelVerhaeltnis);

// The folder's photos for the grid; a thumbnail is decoded (in the
// background) only once its tile is painted.
class FotoRasterModell : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit FotoRasterModell(QObject* parent = nullptr);

    void setEintraege(QList<FotoEintrag> eintraege);
    void setDekodierBreite(int breite);
    int dekodierBreite() const { return m_breite; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    // The thumbnail, or none while it is read or when the file cannot be shown.
    std::optional<QImage> vorschau(int zeile) const;
    // Files whose decoding was started so far (tests).
    int angefragt() const { return int(m_angefragt.size()); }

private:
    QCoro::Task<> dekodieren(QString pfad);

    QList<FotoEintrag> m_eintraege;
    int m_breite = 140;
    mutable QSet<QString> m_angefragt;
    QHash<QString, QImage> m_bilder;
};

// The photos of a folder as a grid of square thumbnails; a tap opens the
// editor there, and the folder is listed again when it closes.
class FotoOrdnerScreen : public QWidget
{
    Q_OBJECT
public:
    explicit FotoOrdnerScreen(std::shared_ptr<FotoQuelle> quelle, QWidget* parent = nullptr);
    // Closes the source, without waiting.
    ~FotoOrdnerScreen() override;

    const std::optional<QList<FotoEintrag>>& eintraege() const { return m_eintraege; }
    bool fehler() const { return m_fehler; }
    FotoRasterModell* modell() const { return m_modell; }
    QListView* raster() const { return m_raster; }

    QCoro::Task<> _laden();
    QCoro::Task<> _oeffnen(int index);

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void aktualisieren();
    void rasterOrdnen();

    std::shared_ptr<FotoQuelle> m_quelle;
    std::optional<QList<FotoEintrag>> m_eintraege;
    bool m_fehler = false;
    AppBar* m_leiste;
    QStackedWidget* m_stapel;
    QLabel* m_hinweis;
    QListView* m_raster;
    FotoRasterModell* m_modell;
};

} // namespace norvana
