#include "screens/werkzeug/FotoOrdnerScreen.h"

#include "basis/LoggerService.h"
#include "l10n/AppLocalizations.h"
#include "screens/werkzeug/FotoEditorScreen.h"
#include "services/Dienste.h"
#include "toolkit/AppBar.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Speicherpflege.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/FehlerTyp.h"
#include "utils/Hintergrund.h"

#include <QBoxLayout>
#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <cmath>

namespace norvana {

namespace {

constexpr int kKachel = 140;
constexpr int kAbstand = 4;

// Decoded at about that width, cropped to a square later when painted.
QImage kleinLesen(const QString& pfad, int breite)
{
    QImageReader leser(pfad);
    leser.setAutoTransform(true);
    const QSize s = leser.size();
    if (s.width() > breite && s.height() > 0)
        leser.setScaledSize(QSize(breite, std::max(1, int(qint64(s.height()) * breite / s.width()))));
    return leser.read();
}

// A square tile: the picture covering it, else the placeholder icon.
class KachelMaler : public QStyledItemDelegate
{
public:
    KachelMaler(FotoRasterModell* modell, QObject* parent) : QStyledItemDelegate(parent), m_modell(modell) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const AppColors& c = AppColorsX::colors(option.widget);
        const QRectF r = QRectF(option.rect).adjusted(kAbstand / 2.0, kAbstand / 2.0, -kAbstand / 2.0, -kAbstand / 2.0);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        QPainterPath rund;
        rund.addRoundedRect(r, 8, 8);
        p->setClipPath(rund);
        p->fillRect(r, c.borderSubtle);
        const std::optional<QImage> bild = m_modell->vorschau(index.row());
        if (bild && !bild->isNull()) {
            const QSizeF gross = QSizeF(bild->size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
            const QRectF ziel(r.center().x() - gross.width() / 2, r.center().y() - gross.height() / 2, gross.width(),
                              gross.height());
            p->setRenderHint(QPainter::SmoothPixmapTransform);
            p->drawImage(ziel, *bild);
        } else if (!bild) {
            const double g = 32;
            MaterialIcons::malen(*p, QRectF(r.center().x() - g / 2, r.center().y() - g / 2, g, g),
                                 QStringLiteral("image"), c.textSecondary);
        }
        if (option.state & QStyle::State_MouseOver)
            p->fillRect(r, QColor(0, 0, 0, 24));
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        const auto* liste = qobject_cast<const QListView*>(option.widget);
        return liste && liste->gridSize().isValid() ? liste->gridSize() : QSize(kKachel, kKachel);
    }

private:
    FotoRasterModell* m_modell;
};

} // namespace

int vorschauBreite(double pixelVerhaeltnis)
{
    return std::clamp(int(std::lround(pixelVerhaeltnis * kKachel)), 128, 512);
}

FotoRasterModell::FotoRasterModell(QObject* parent) : QAbstractListModel(parent) {}

void FotoRasterModell::setEintraege(QList<FotoEintrag> eintraege)
{
    beginResetModel();
    m_eintraege = std::move(eintraege);
    endResetModel();
}

void FotoRasterModell::setDekodierBreite(int breite)
{
    if (breite == m_breite)
        return;
    m_breite = breite;
    beginResetModel();
    m_angefragt.clear();
    m_bilder.clear();
    endResetModel();
}

int FotoRasterModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_eintraege.size());
}

QVariant FotoRasterModell::data(const QModelIndex& index, int rolle) const
{
    if (!index.isValid() || index.row() >= m_eintraege.size())
        return {};
    const FotoEintrag& e = m_eintraege[index.row()];
    if (rolle == Qt::ToolTipRole || rolle == Qt::DisplayRole)
        return e.name;
    if (rolle == Qt::AccessibleTextRole)
        return e.name;
    return {};
}

std::optional<QImage> FotoRasterModell::vorschau(int zeile) const
{
    if (zeile < 0 || zeile >= m_eintraege.size())
        return std::nullopt;
    const QString& pfad = m_eintraege[zeile].pfad;
    const auto gefunden = m_bilder.constFind(pfad);
    if (gefunden != m_bilder.constEnd())
        return gefunden->isNull() ? std::nullopt : std::optional<QImage>(*gefunden);
    if (!m_angefragt.contains(pfad)) {
        m_angefragt.insert(pfad);
        const_cast<FotoRasterModell*>(this)->dekodieren(pfad);
    }
    // Still being read: an empty tile, not yet the placeholder.
    return QImage();
}

QCoro::Task<> FotoRasterModell::dekodieren(QString pfad)
{
    QPointer<FotoRasterModell> self(this);
    const int breite = m_breite;
    auto arbeit = imHintergrund<QImage>([pfad, breite] { return kleinLesen(pfad, breite); });
    QImage bild = co_await arbeit;
    if (!self || breite != m_breite)
        co_return;
    m_bilder.insert(pfad, bild);
    for (int i = 0; i < m_eintraege.size(); ++i) {
        if (m_eintraege[i].pfad == pfad)
            emit dataChanged(index(i), index(i));
    }
}

FotoOrdnerScreen::FotoOrdnerScreen(std::shared_ptr<FotoQuelle> quelle, QWidget* parent)
    : QWidget(parent), m_quelle(std::move(quelle)), m_stapel(new QStackedWidget), m_modell(new FotoRasterModell(this))
{
    setObjectName(QStringLiteral("foto-ordner"));
    // Its thumbnails are freed when it closes.
    speicherpflege::nachEnde(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_leiste = new AppBar(QString(), this);
    m_leiste->setObjectName(QStringLiteral("foto-ordner-leiste"));
    m_leiste->setZurueck(true);
    l->addWidget(m_leiste);

    auto* ring = new QWidget;
    auto* rl = new QVBoxLayout(ring);
    auto* kreis = new Fortschrittsring(40);
    kreis->setObjectName(QStringLiteral("foto-ordner-laden"));
    rl->addWidget(kreis, 0, Qt::AlignCenter);
    m_stapel->addWidget(ring);
    m_hinweis = new QLabel;
    m_hinweis->setObjectName(QStringLiteral("foto-ordner-hinweis"));
    m_hinweis->setTextFormat(Qt::PlainText);
    m_hinweis->setAlignment(Qt::AlignCenter);
    m_hinweis->setWordWrap(true);
    m_hinweis->setContentsMargins(32, 32, 32, 32);
    Typo::anwenden(m_hinweis, TextStil::bodyLarge().mitFarbe(&AppColors::textSecondary));
    m_stapel->addWidget(m_hinweis);
    m_raster = new QListView;
    m_raster->setObjectName(QStringLiteral("foto-ordner-raster"));
    m_raster->setViewMode(QListView::IconMode);
    m_raster->setResizeMode(QListView::Adjust);
    m_raster->setMovement(QListView::Static);
    m_raster->setUniformItemSizes(true);
    m_raster->setFrameShape(QFrame::NoFrame);
    m_raster->setSelectionMode(QAbstractItemView::NoSelection);
    m_raster->setMouseTracking(true);
    m_raster->setModel(m_modell);
    m_raster->setItemDelegate(new KachelMaler(m_modell, m_raster));
    m_raster->setContentsMargins(8, 8, 8, 8);
    connect(m_raster, &QListView::clicked, this, [this](const QModelIndex& i) { _oeffnen(i.row()); });
    m_stapel->addWidget(m_raster);
    l->addWidget(m_stapel, 1);
    aktualisieren();
    _laden();
}

FotoOrdnerScreen::~FotoOrdnerScreen()
{
    [](std::shared_ptr<FotoQuelle> q) -> QCoro::Task<> {
        auto zu = q->schliessen();
        co_await zu;
    }(m_quelle);
}

QCoro::Task<> FotoOrdnerScreen::_laden()
{
    QPointer<FotoOrdnerScreen> self(this);
    try {
        auto liste = m_quelle->auflisten();
        QList<FotoEintrag> neu = co_await liste;
        if (!self)
            co_return;
        m_eintraege = std::move(neu);
        m_fehler = false;
    } catch (...) {
        Dienste::hole<LoggerService>().warning(
            QStringLiteral("FOTOEDIT"), QStringLiteral("Ordner lesen: ") + fehlerTypName(std::current_exception()));
        if (!self)
            co_return;
        m_fehler = true;
    }
    if (m_eintraege)
        m_modell->setEintraege(*m_eintraege);
    aktualisieren();
}

QCoro::Task<> FotoOrdnerScreen::_oeffnen(int index)
{
    QPointer<FotoOrdnerScreen> self(this);
    Navigator* n = Navigator::von(this);
    if (!n || !m_eintraege || index < 0 || index >= m_eintraege->size())
        co_return;
    auto seite = n->push<bool>(new FotoEditorScreen(m_quelle, *m_eintraege, index),
                               Route::seite(QStringLiteral("fotoedit-screen")));
    co_await seite;
    if (!self)
        co_return;
    auto laden = _laden();
    co_await laden;
}

void FotoOrdnerScreen::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const QString name = m_quelle->name().isEmpty() ? QStringLiteral("\u2026") : m_quelle->name();
    const QString titel = m_eintraege ? t.fotoEditOrdnerKopf(int(m_eintraege->size()), name) : name;
    m_leiste->setTitel(titel);
    if (m_fehler) {
        m_hinweis->setText(t.fotoEditFehlerOrdner());
        m_stapel->setCurrentWidget(m_hinweis);
    } else if (!m_eintraege) {
        m_stapel->setCurrentIndex(0);
    } else if (m_eintraege->isEmpty()) {
        m_hinweis->setText(t.fotoEditOrdnerLeer());
        m_stapel->setCurrentWidget(m_hinweis);
    } else {
        m_stapel->setCurrentWidget(m_raster);
    }
}

void FotoOrdnerScreen::rasterOrdnen()
{
    m_modell->setDekodierBreite(vorschauBreite(devicePixelRatioF()));
    // Room for the scroll bar kept free, so that the columns do not wrap once it shows.
    const int breite = m_raster->maximumViewportSize().width()
                       - m_raster->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_raster) - 1;
    if (breite <= 0)
        return;
    // As many columns as fit at no more than 140 each.
    const int spalten = std::max(1, int(std::ceil(double(breite) / kKachel)));
    const int kachel = breite / spalten;
    m_raster->setGridSize(QSize(kachel, kachel));
    m_raster->setIconSize(QSize(kachel - kAbstand, kachel - kAbstand));
}

void FotoOrdnerScreen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    rasterOrdnen();
}

void FotoOrdnerScreen::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    rasterOrdnen();
}

void FotoOrdnerScreen::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

} // namespace norvana
