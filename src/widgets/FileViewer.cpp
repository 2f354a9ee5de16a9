#include "widgets/FileViewer.h"

#include "l10n/AppLocalizations.h"
#include "services/DateiAblegen.h"
#include "services/platform/DateiStarter.h"
#include "services/platform/Plattform.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Typo.h"
#include "utils/BildLesen.h"
#include "widgets/pdf/PdfModul.h"

#include <QBoxLayout>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace norvana {

namespace {

// The light set's primary text colour, kept in the dark theme too.
const QColor kHintergrund(0xFF1A1A1A);

QColor weiss(double deckkraft)
{
    QColor c(Qt::white);
    c.setAlphaF(deckkraft);
    return c;
}

// One line, cut with an ellipsis.
class ZeilenTitel : public QWidget
{
public:
    ZeilenTitel(QString text, QWidget* parent) : QWidget(parent), m_text(std::move(text))
    {
        setObjectName(QStringLiteral("file-viewer-titel"));
        setAccessibleName(m_text);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        Typo::anwenden(this, TextStil{14, QFont::Medium});
    }
    const QString& text() const { return m_text; }
    QString gezeigt() const { return QFontMetrics(font()).elidedText(m_text, Qt::ElideRight, std::max(0, width())); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(Qt::white);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeading, gezeigt());
    }

private:
    QString m_text;
};

// The picture fitted and centred; the wheel zooms, dragging pans.
class BildFlaeche : public QGraphicsView
{
public:
    // The scene keeps the original's size; a smaller decode is stretched over it.
    BildFlaeche(const QImage& bild, QSize original, QWidget* parent) : QGraphicsView(parent)
    {
        setObjectName(QStringLiteral("file-viewer-bild-flaeche"));
        setScene(new QGraphicsScene(this));
        auto* item = new QGraphicsPixmapItem(QPixmap::fromImage(bild));
        item->setTransformationMode(Qt::SmoothTransformation);
        if (original.width() > bild.width())
            item->setScale(double(original.width()) / bild.width());
        scene()->addItem(item);
        scene()->setSceneRect(0, 0, std::max(original.width(), bild.width()),
                              std::max(original.height(), bild.height()));
        setFrameShape(QFrame::NoFrame);
        setBackgroundBrush(kHintergrund);
        setAlignment(Qt::AlignCenter);
        setDragMode(ScrollHandDrag);
        setTransformationAnchor(AnchorUnderMouse);
        setRenderHint(QPainter::SmoothPixmapTransform);
    }
    double zoom() const { return m_zoom; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QGraphicsView::resizeEvent(e);
        einpassen();
    }
    void wheelEvent(QWheelEvent* e) override
    {
        m_zoom = std::clamp(m_zoom * std::pow(1.0015, e->angleDelta().y()), 1.0, 8.0);
        einpassen();
        e->accept();
    }

private:
    // Scaled to fit without cropping, never above the picture's own size, times the zoom.
    void einpassen()
    {
        const QRectF r = sceneRect();
        if (r.isEmpty() || viewport()->width() <= 0 || viewport()->height() <= 0)
            return;
        const double passt = std::min(viewport()->width() / r.width(), viewport()->height() / r.height());
        const double s = std::min(passt, 1.0) * m_zoom;
        setTransform(QTransform::fromScale(s, s));
    }

    double m_zoom = 1.0;
};

// The centre's message: an icon, a gap and one line of text.
QWidget* fehlerBody(const QString& schluessel, const QString& icon, const QString& text, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(schluessel);
    auto* l = new QVBoxLayout(w);
    l->addStretch();
    l->addWidget(new Icon(icon, 64, weiss(0.54), w), 0, Qt::AlignHCenter);
    l->addSpacing(16);
    l->addWidget(Typo::textZeile(w, TextStil{14, QFont::Normal, weiss(0.70)},
                                 {.text = text, .ausrichtung = Qt::AlignCenter, .durchlassen = false}));
    l->addStretch();
    return w;
}

// Enough pixels for the screen with some zoom; a camera's photo is decoded smaller.
QSize bildBox(const QWidget* w)
{
    const QScreen* schirm = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!schirm)
        return {4096, 4096};
    return (schirm->size() * schirm->devicePixelRatio() * 2).expandedTo(QSize(1024, 1024));
}

// Filled once the picture is decoded off the user-interface thread.
QCoro::Task<> bildEinsetzen(QPointer<QWidget> huelle, QString datei, QSize box)
{
    auto lesen = bildLesenImHintergrund(datei, box);
    const GelesenesBild gelesen = co_await lesen;
    if (!huelle)
        co_return;
    QWidget* inhalt;
    if (!gelesen.bild.isNull()) {
        auto* flaeche = new BildFlaeche(gelesen.bild, gelesen.original, huelle);
        flaeche->setAccessibleName(QStringLiteral("file-viewer-bild"));
        inhalt = flaeche;
    } else {
        inhalt = fehlerBody(QStringLiteral("file-viewer-bild-fehler"), QStringLiteral("broken_image"),
                            QStringLiteral("Bild konnte nicht geladen werden"), huelle);
    }
    huelle->layout()->addWidget(inhalt);
    inhalt->show();
}

QWidget* bildBody(const QString& datei, QWidget* parent)
{
    auto* huelle = new QWidget(parent);
    huelle->setObjectName(QStringLiteral("file-viewer-bild-huelle"));
    auto* l = new QVBoxLayout(huelle);
    l->setContentsMargins(0, 0, 0, 0);
    bildEinsetzen(huelle, datei, bildBox(parent));
    return huelle;
}

QCoro::Task<> speichernStatt(QPointer<QWidget> kontext, QString datei, QString dateiname)
{
    QFile f(datei);
    std::optional<QString> pfad;
    bool fehler = !f.open(QIODevice::ReadOnly);
    const QByteArray bytes = fehler ? QByteArray() : f.readAll();
    f.close();
    if (!fehler) {
        try {
            auto ablegen = dateiAblegen(bytes, dateiname);
            pfad = co_await ablegen;
        } catch (...) {
            fehler = true;
        }
    }
    if (!kontext)
        co_return;
    const AppLocalizations& t = AppLocalizations::get(kontext);
    if (fehler)
        SnackBarHost::zeigen(kontext,
                             {.text = t.errorSaving(), .dauerMs = 4000, .hintergrund = &AppColors::errorSolid});
    else if (pfad)
        SnackBarHost::zeigen(kontext, {.text = t.savedFilename(*pfad), .dauerMs = 4000});
}

class StandardViewer final : public FileViewer
{
public:
    QCoro::Task<> open(QWidget* kontext, QString datei, QString dateiname) override
    {
        if (artVon(dateiname) == Art::andere) {
            externOeffnen(kontext, datei, dateiname);
            co_return;
        }
        if (Navigator* nav = Navigator::von(kontext))
            nav->push(new FileViewerSeite(datei, dateiname), Route::seite(QStringLiteral("file-viewer")));
        co_return;
    }
};

} // namespace

std::unique_ptr<FileViewer> FileViewer::standard()
{
    return std::make_unique<StandardViewer>();
}

FileViewer::Art FileViewer::artVon(const QString& dateiname)
{
    const QString endung = dateiname.mid(dateiname.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    if (endung == QLatin1String("pdf"))
        return Art::pdf;
    static const QStringList bilder{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                    QStringLiteral("gif"), QStringLiteral("bmp"),  QStringLiteral("webp")};
    return bilder.contains(endung) ? Art::bild : Art::andere;
}

void FileViewer::externOeffnen(QWidget* kontext, const QString& datei, const QString& dateiname)
{
    if (DateiStarter::zulaessig(datei, dateiname)) {
        // Whether the system took it is not looked at.
        Plattform::hole<DateiStarter>().oeffnen(datei, dateiname);
        return;
    }
    if (!kontext)
        return;
    // Not a document: a program or script is never started, the member may keep it.
    QPointer<QWidget> ziel(kontext);
    const AppLocalizations& t = AppLocalizations::get(kontext);
    SnackBarHost::zeigen(kontext, {.text = t.fileViewerNurSpeichern(),
                                   .aktionText = t.save(),
                                   .aktion = [ziel, datei, dateiname] { speichernStatt(ziel, datei, dateiname); },
                                   .schluessel = QStringLiteral("file-viewer-nur-speichern")});
}

FileViewerSeite::FileViewerSeite(QString datei, QString dateiname, QWidget* parent)
    : QWidget(parent), m_datei(std::move(datei)), m_dateiname(std::move(dateiname))
{
    setObjectName(QStringLiteral("file-viewer"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kHintergrund);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    auto* leiste = new QWidget(this);
    leiste->setObjectName(QStringLiteral("file-viewer-leiste"));
    leiste->setFixedHeight(64);
    auto* ll = new QHBoxLayout(leiste);
    ll->setContentsMargins(4, 0, 4, 0);
    ll->setSpacing(4);
    auto* zurueck = new IconKnopf(QStringLiteral("arrow_back"), AppLocalizations::get(this).qtZurueck(), leiste);
    zurueck->setObjectName(QStringLiteral("file-viewer-zurueck"));
    zurueck->setAufLeiste(true);
    zurueck->setFarbe(Qt::white);
    connect(zurueck, &IconKnopf::clicked, this, [this] { Navigator::schliessen(this); });
    Tastatur::alsWegZurueck(zurueck);
    ll->addWidget(zurueck);
    ll->addSpacing(12);
    ll->addWidget(new ZeilenTitel(m_dateiname, leiste), 1);
    auto* extern_ = new IconKnopf(QStringLiteral("open_in_new"), QStringLiteral("Extern \u00f6ffnen"), leiste);
    extern_->setObjectName(QStringLiteral("file-viewer-extern"));
    extern_->setAufLeiste(true);
    extern_->setFarbe(Qt::white);
    connect(extern_, &IconKnopf::clicked, this, [this] { FileViewer::externOeffnen(this, m_datei, m_dateiname); });
    ll->addWidget(extern_);
    l->addWidget(leiste);

    switch (FileViewer::artVon(m_dateiname)) {
    case FileViewer::Art::pdf: {
        // Without the module as for a file it cannot read.
        const pdf::Teile* teile = pdf::teile();
        if (QWidget* ansicht = teile ? teile->dateiansicht(m_datei, this) : nullptr) {
            // Scrolled by keys: read by the document's name.
            if (ansicht->accessibleName().isEmpty())
                ansicht->setAccessibleName(m_dateiname);
            l->addWidget(ansicht, 1);
        } else {
            l->addWidget(fehlerBody(QStringLiteral("file-viewer-pdf-fehler"), QStringLiteral("error_outline"),
                                    AppLocalizations::get(this).openError() + QStringLiteral(": ") + m_dateiname, this),
                         1);
        }
        break;
    }
    case FileViewer::Art::bild:
        l->addWidget(bildBody(m_datei, this), 1);
        break;
    case FileViewer::Art::andere: {
        auto* text = Typo::textZeile(this, TextStil{14, QFont::Normal, weiss(1.0)},
                                     {.text = QStringLiteral("Nicht unterst\u00fctztes Format"),
                                      .ausrichtung = Qt::AlignCenter,
                                      .durchlassen = false});
        text->setObjectName(QStringLiteral("file-viewer-unbekannt"));
        l->addWidget(text, 1);
        break;
    }
    }
}

} // namespace norvana
