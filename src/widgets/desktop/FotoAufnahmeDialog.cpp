#include "widgets/desktop/FotoAufnahmeDialog.h"

#include "l10n/AppLocalizations.h"
#include "services/platform/Dateiwahl.h"
#include "services/platform/Kamera.h"
#include "services/platform/Plattform.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/FotoAblage.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace norvana {

namespace {

// The live or taken picture, whole and centred on a dark ground.
class Vorschau final : public QWidget
{
public:
    explicit Vorschau(QWidget* parent) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setMinimumSize(320, 240);
    }
    void zeigen(const QImage& bild)
    {
        m_bild = bild;
        update();
    }
    const QImage& bild() const { return m_bild; }
    QSize sizeHint() const override { return {560, 420}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath rand;
        rand.addRoundedRect(QRectF(rect()), 12, 12);
        p.setClipPath(rand);
        p.fillRect(rect(), QColor(0x20, 0x20, 0x24));
        if (m_bild.isNull())
            return;
        const QSize groesse = m_bild.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect ziel(QPoint((width() - groesse.width()) / 2, (height() - groesse.height()) / 2), groesse);
        p.drawImage(ziel, m_bild);
    }

private:
    QImage m_bild;
};

Knopf* knopf(QWidget* eltern, Knopf::Art art, const char* name, const char* icon)
{
    auto* k = new Knopf(QString(), art, Knopf::Ton::primaer, eltern);
    k->setObjectName(QLatin1String(name));
    if (icon)
        k->setIconName(QLatin1String(icon));
    return k;
}

} // namespace

FotoAufnahmeDialog::FotoAufnahmeDialog(Kamera& kamera, int qualitaet, QWidget* parent)
    : QWidget(parent), m_kamera(kamera), m_qualitaet(qualitaet)
{
    setObjectName(QStringLiteral("foto-dialog"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(20, 20, 20, 20);
    l->setSpacing(12);
    auto* kopf = new QHBoxLayout;
    m_titel = Typo::textZeile(this, TextStil{18, QFont::Bold, &AppColors::textPrimary});
    kopf->addWidget(m_titel, 1);
    m_auswahl = new QComboBox(this);
    m_auswahl->setObjectName(QStringLiteral("foto-kamera"));
    kopf->addWidget(m_auswahl);
    l->addLayout(kopf);
    auto* vorschau = new Vorschau(this);
    vorschau->setObjectName(QStringLiteral("foto-vorschau"));
    m_vorschau = vorschau;
    l->addWidget(m_vorschau, 1);
    m_hinweis = Typo::textZeile(this, TextStil{13, QFont::Normal, &AppColors::textSecondary});
    m_hinweis->setObjectName(QStringLiteral("foto-hinweis"));
    m_hinweis->setWordWrap(true);
    l->addWidget(m_hinweis);

    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(8);
    m_datei = knopf(this, Knopf::Art::text, "foto-datei", "folder_open");
    m_abbrechen = knopf(this, Knopf::Art::text, "foto-abbrechen", nullptr);
    m_neu = knopf(this, Knopf::Art::umrandet, "foto-neu", "replay");
    m_aufnehmen = knopf(this, Knopf::Art::gefuellt, "foto-aufnehmen", "photo_camera");
    m_verwenden = knopf(this, Knopf::Art::gefuellt, "foto-verwenden", "check");
    // The file beside the camera, on a row of its own so the actions keep their room in every language.
    auto* quelle = new QHBoxLayout;
    quelle->addWidget(m_datei);
    quelle->addStretch(1);
    l->addLayout(quelle);
    reihe->addStretch(1);
    reihe->addWidget(m_abbrechen);
    reihe->addWidget(m_neu);
    reihe->addWidget(m_aufnehmen);
    reihe->addWidget(m_verwenden);
    l->addLayout(reihe);

    const QList<Kamera::Geraet> geraete = m_kamera.geraete();
    for (const Kamera::Geraet& g : geraete)
        m_auswahl->addItem(g.name, g.id);
    connect(m_auswahl, &QComboBox::activated, this, [this] {
        m_live = QImage();
        kameraStarten();
    });
    connect(&m_kamera, &Kamera::bild, this, &FotoAufnahmeDialog::neuesBild);
    connect(&m_kamera, &Kamera::fehler, this, [this] {
        m_kameraFehler = true;
        m_live = QImage();
        m_kamera.anhalten();
        aktualisieren();
    });
    connect(m_aufnehmen, &QAbstractButton::clicked, this, &FotoAufnahmeDialog::nehmen);
    connect(m_neu, &QAbstractButton::clicked, this, &FotoAufnahmeDialog::neu);
    connect(m_verwenden, &QAbstractButton::clicked, this, &FotoAufnahmeDialog::verwenden);
    connect(m_abbrechen, &QAbstractButton::clicked, this, [this] { Navigator::schliessen(this); });
    connect(m_datei, &QAbstractButton::clicked, this, [this] {
        auto t = dateiWaehlen();
        Q_UNUSED(t)
    });
    kameraStarten();
    aktualisieren();
}

FotoAufnahmeDialog::~FotoAufnahmeDialog()
{
    // Closed any way at all: the camera goes dark with the dialog.
    disconnect(&m_kamera, nullptr, this, nullptr);
    m_kamera.anhalten();
}

void FotoAufnahmeDialog::kameraStarten()
{
    m_kameraFehler = false;
    if (m_auswahl->count() == 0)
        return;
    m_kamera.starten(m_auswahl->currentData().toString());
}

void FotoAufnahmeDialog::neuesBild(const QImage& bild)
{
    // A frame still on its way after taking must not replace the taken picture.
    if (genommen() || bild.isNull())
        return;
    const bool erstes = m_live.isNull();
    m_live = bild;
    static_cast<Vorschau*>(m_vorschau)->zeigen(m_live);
    if (erstes)
        aktualisieren();
}

void FotoAufnahmeDialog::nehmen()
{
    if (m_live.isNull() || genommen())
        return;
    m_genommen = m_live;
    // The member looks at the picture now; the camera need not watch meanwhile.
    m_kamera.anhalten();
    m_dateiFehler = false;
    aktualisieren();
}

void FotoAufnahmeDialog::neu()
{
    m_genommen = QImage();
    m_live = QImage();
    m_dateiFehler = false;
    kameraStarten();
    aktualisieren();
}

QCoro::Task<> FotoAufnahmeDialog::dateiWaehlen()
{
    if (m_waehltDatei)
        co_return;
    QPointer<FotoAufnahmeDialog> self(this);
    m_waehltDatei = true;
    aktualisieren();
    auto waehlen = Plattform::hole<Dateiwahl>().mehrereWaehlen({"jpg", "jpeg", "png"}, Startordner::bilder);
    const QStringList dateien = co_await waehlen;
    if (!self)
        co_return;
    m_waehltDatei = false;
    if (dateien.isEmpty()) {
        aktualisieren();
        co_return;
    }
    QImageReader leser(dateien.first());
    leser.setAutoTransform(true);
    const QImage bild = leser.read();
    if (bild.isNull()) {
        m_dateiFehler = true;
        aktualisieren();
        co_return;
    }
    // The chosen picture is shown for confirmation like a taken one.
    m_dateiFehler = false;
    m_genommen = bild;
    m_kamera.anhalten();
    aktualisieren();
}

void FotoAufnahmeDialog::verwenden()
{
    if (!genommen())
        return;
    // Written anew, so the member's own file is never sent or deleted and its metadata stays home.
    const std::optional<QString> pfad = FotoAblage::speichern(m_genommen, m_qualitaet);
    Navigator::schliessen(this, pfad ? QVariant(*pfad) : QVariant());
}

void FotoAufnahmeDialog::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    m_titel->setText(t.camera());
    m_auswahl->setVisible(m_auswahl->count() > 1);
    m_auswahl->setEnabled(!genommen());
    static_cast<Vorschau*>(m_vorschau)->zeigen(genommen() ? m_genommen : m_live);
    QString hinweis;
    if (m_dateiFehler)
        hinweis = t.fotoDateiFehler();
    else if (!genommen() && (m_auswahl->count() == 0 || m_kameraFehler))
        hinweis = t.fotoKeineKamera();
    m_hinweis->setText(hinweis);
    m_hinweis->setVisible(!hinweis.isEmpty());
    m_datei->setText(t.fotoDateiWaehlen());
    m_datei->setEnabled(!m_waehltDatei);
    m_abbrechen->setText(t.cancel());
    m_aufnehmen->setText(t.fotoAufnehmen());
    m_aufnehmen->setVisible(!genommen());
    m_aufnehmen->setEnabled(!m_live.isNull());
    m_neu->setText(t.fotoNeuAufnehmen());
    m_neu->setVisible(genommen());
    m_verwenden->setText(t.fotoVerwenden());
    m_verwenden->setVisible(genommen());
    // Texts differ by language; no button gives up part of its label to the row.
    for (Knopf* k : {m_datei, m_abbrechen, m_aufnehmen, m_neu, m_verwenden})
        k->setMinimumWidth(k->sizeHint().width());
}

void FotoAufnahmeDialog::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

QCoro::Task<std::optional<QString>> FotoAufnahmeDialog::aufnehmen(QWidget* kontext, int qualitaet)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        co_return std::nullopt;
    Route route = Route::dialog(true);
    route.maxBreite = 640;
    auto t = nav->push<QString>(new FotoAufnahmeDialog(Plattform::hole<Kamera>(), qualitaet), route);
    const std::optional<QString> pfad = co_await t;
    if (!pfad || pfad->isEmpty())
        co_return std::nullopt;
    co_return pfad;
}

} // namespace norvana
