#include "screens/werkzeug/PdfWerkzeugScreen.h"

#include "basis/LoggerService.h"
#include "l10n/AppLocalizations.h"
#include "screens/werkzeug/UnterschriftBlatt.h"
#include "services/DateiAblegen.h"
#include "services/Dienste.h"
#include "services/platform/Dateiwahl.h"
#include "services/platform/Plattform.h"
#include "services/werkzeuge/PdfWerkzeugSteuerung.h"
#include "toolkit/AppBar.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/FehlerTyp.h"
#include "widgets/FileViewer.h"
#include "widgets/pdf/PdfModul.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <cmath>

namespace norvana {

namespace {

const QString kTag = QStringLiteral("PDFWERK");

void ringIn(Knopf* knopf, Fortschrittsring* ring, const QString& icon, bool laeuft)
{
    knopf->setIconName(laeuft ? QString() : icon);
    ring->setVisible(laeuft);
    ring->move(16, (knopf->height() - ring->height()) / 2);
}

// The notice box in the info colours of the theme in force.
class HinweisBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors& c = AppColorsX::colors(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(c.infoBorder, 1));
        p.setBrush(c.infoBackground);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

// The footer with its divider line along the top.
class Fussleiste : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 0, width(), 1), AppColorsX::colors(this).border);
    }
};

} // namespace

namespace pdfwerkzeug {

// A drag on it reports the movement in pixels of its parent.
class Ziehflaeche : public QWidget
{
public:
    std::function<void(QPointF)> gezogen;

protected:
    using QWidget::QWidget;
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        m_zieht = true;
        m_letzte = e->globalPosition();
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!m_zieht)
            return;
        const QPointF d = e->globalPosition() - m_letzte;
        m_letzte = e->globalPosition();
        if (gezogen && !d.isNull())
            gezogen(d);
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_zieht = false; }

private:
    bool m_zieht = false;
    QPointF m_letzte;
};

// The drawn signature on the page, stretched to fill the field.
class Feld : public Ziehflaeche
{
public:
    explicit Feld(QWidget* parent) : Ziehflaeche(parent)
    {
        setObjectName(QStringLiteral("pdf-werkzeug-unterschrift"));
        setCursor(Qt::SizeAllCursor);
    }
    void setBild(const QByteArray& png)
    {
        m_bild.loadFromData(png, "PNG");
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        QPainterPath rund;
        rund.addRoundedRect(r, 4, 4);
        p.save();
        p.setClipPath(rund);
        p.drawImage(QRectF(rect()), m_bild);
        p.restore();
        p.setPen(QPen(AppColorsX::colors(this).appBarBackground, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(rund);
    }

private:
    QImage m_bild;
};

// The round corner handle that sizes the signature.
class Griff : public Ziehflaeche
{
public:
    explicit Griff(QWidget* parent) : Ziehflaeche(parent)
    {
        setObjectName(QStringLiteral("pdf-werkzeug-griff"));
        setFixedSize(28, 28);
        setCursor(Qt::SizeFDiagCursor);
        auto* icon = new Icon(QStringLiteral("open_in_full"), 14, Qt::white, this);
        icon->setGeometry(7, 7, 14, 14);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(AppColorsX::colors(this).appBarBackground);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// The page in its own proportions with the signature on top; clips both.
class SeitenBox : public QWidget
{
public:
    SeitenBox(PdfWerkzeugSteuerung* s, QWidget* parent)
        : QWidget(parent), m_s(s), m_feld(new Feld(this)), m_griff(new Griff(this))
    {
        setObjectName(QStringLiteral("pdf-werkzeug-seite"));
        m_feld->gezogen = [this](QPointF d) { m_s->verschieben(d.x(), d.y(), size()); };
        m_griff->gezogen = [this](QPointF d) { m_s->breiteAendern(d.x(), size()); };
        m_feld->hide();
        m_griff->hide();
    }

    Feld* feld() const { return m_feld; }
    Griff* griff() const { return m_griff; }

    // A new document was opened.
    void dokumentGewechselt()
    {
        m_bild = QImage();
        update();
    }
    // The page's width over its height; 1/√2 while none is open.
    double seitenVerhaeltnis() const
    {
        PdfSeiten* d = m_s->dokument();
        if (!d || m_s->seite() > d->anzahl())
            return 1 / std::sqrt(2.0);
        const QSizeF pt = d->groesse(m_s->seite() - 1);
        return pt.height() > 0 ? pt.width() / pt.height() : 1.0;
    }

    void aktualisieren()
    {
        const std::optional<PdfStrich>& strich = m_s->strich();
        m_feld->setVisible(strich.has_value());
        m_griff->setVisible(strich.has_value());
        if (strich) {
            if (strich->png != m_png) {
                m_png = strich->png;
                m_feld->setBild(m_png);
            }
            const double w = width();
            const double h = height();
            const double b = m_s->breite() * w;
            const QRectF r(m_s->x() * w, m_s->y() * h, b, b / m_s->verhaeltnis());
            m_feld->setGeometry(r.toRect());
            m_griff->move(QPointF(r.right() - 14, r.bottom() - 14).toPoint());
            m_griff->raise();
        }
        if (m_seite != m_s->seite()) {
            m_seite = m_s->seite();
            m_bild = QImage();
        }
        update();
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        m_bild = QImage();
        aktualisieren();
        // Stored after this frame, while the screen still exists.
        QPointer<SeitenBox> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self)
                    self->m_s->seitenGroesseSetzen(self->size());
            },
            Qt::QueuedConnection);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        PdfSeiten* d = m_s->dokument();
        if (!d)
            return;
        const int index = m_s->seite() - 1;
        const double dpr = devicePixelRatioF();
        // Sharp on screen, but never finer than 300 dpi.
        const QSizeF pt = d->groesse(index);
        const double hoechst = pt.width() / 72.0 * 300.0;
        const double skala = std::min(width() * dpr, hoechst) / std::max(1.0, double(width()));
        const QSize ziel = (QSizeF(size()) * skala).toSize();
        if (m_bild.size() != ziel && !ziel.isEmpty())
            m_bild = d->rendern(index, ziel);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(rect()), m_bild);
    }

private:
    PdfWerkzeugSteuerung* m_s;
    Feld* m_feld;
    Griff* m_griff;
    QImage m_bild;
    QByteArray m_png;
    int m_seite = 0;
};

// The page area: the largest box of the page's proportions, centred, 12 from the edges.
class SeitenFlaeche : public QWidget
{
public:
    SeitenFlaeche(SeitenBox* box, QWidget* parent) : QWidget(parent), m_box(box)
    {
        box->setParent(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    void anordnen()
    {
        const QRectF innen = QRectF(rect()).adjusted(12, 12, -12, -12);
        if (innen.width() <= 0 || innen.height() <= 0)
            return;
        const double v = m_box->seitenVerhaeltnis();
        QSizeF g(innen.width(), innen.width() / v);
        if (g.height() > innen.height())
            g = QSizeF(innen.height() * v, innen.height());
        const QRectF r(innen.center() - QPointF(g.width() / 2, g.height() / 2), g);
        m_box->setGeometry(r.toRect());
    }

protected:
    void resizeEvent(QResizeEvent*) override { anordnen(); }

private:
    SeitenBox* m_box;
};

} // namespace pdfwerkzeug

using pdfwerkzeug::SeitenBox;
using pdfwerkzeug::SeitenFlaeche;

PdfWerkzeugScreen::PdfWerkzeugScreen(PdfWerkzeugSteuerung* steuerung, QWidget* parent)
    : QWidget(parent), m_s(steuerung), m_stapel(new QStackedWidget(this))
{
    m_s->setParent(this);
    m_s->setOeffner(pdf::oeffnerBeiBedarf());
    setObjectName(QStringLiteral("pdf-werkzeug"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_leiste = new AppBar(QString(), this);
    m_leiste->setZurueck(true);
    l->addWidget(m_leiste);
    m_stapel->addWidget(einstieg());
    m_stapel->addWidget(werkbank());
    l->addWidget(m_stapel, 1);
    connect(m_s, &PdfWerkzeugSteuerung::geaendert, this, &PdfWerkzeugScreen::aktualisieren);
    aktualisieren();
}

// The document goes with the screen (a child); the viewing folder with the state.
PdfSeiten* PdfWerkzeugScreen::dokument() const
{
    return m_s->dokument();
}

PdfWerkzeugScreen::~PdfWerkzeugScreen() = default;

QWidget* PdfWerkzeugScreen::einstieg()
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("pdf-werkzeug-einstieg"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inhalt = new QWidget;
    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(32, 32, 32, 32);
    l->setSpacing(0);
    l->addStretch(1);
    l->addWidget(new Icon(QStringLiteral("draw"), 64, &AppColors::textDisabled), 0, Qt::AlignHCenter);
    l->addSpacing(20);
    m_keineDatei = new QLabel;
    m_keineDatei->setObjectName(QStringLiteral("pdf-werkzeug-keine-datei"));
    m_keineDatei->setTextFormat(Qt::PlainText);
    m_keineDatei->setAlignment(Qt::AlignCenter);
    m_keineDatei->setWordWrap(true);
    Typo::anwenden(m_keineDatei, TextStil::bodyLarge().mitFarbe(&AppColors::textSecondary));
    l->addWidget(m_keineDatei);
    l->addSpacing(24);
    m_waehlen = new Knopf(QString(), Knopf::Art::gefuellt);
    m_waehlen->setObjectName(QStringLiteral("pdf-werkzeug-waehlen"));
    m_waehlenRing = new Fortschrittsring(18, m_waehlen);
    m_waehlenRing->setStrich(2);
    m_waehlenRing->setFarbe(&FarbSchema::onPrimary);
    m_waehlenRing->hide();
    connect(m_waehlen, &QAbstractButton::clicked, this, [this] { _dateiWaehlen(); });
    l->addWidget(m_waehlen, 0, Qt::AlignHCenter);
    l->addSpacing(32);

    auto* hinweis = new HinweisBox;
    hinweis->setObjectName(QStringLiteral("pdf-werkzeug-hinweis"));
    auto* hl = new QHBoxLayout(hinweis);
    hl->setContentsMargins(14, 14, 14, 14);
    hl->setSpacing(10);
    hl->addWidget(new Icon(QStringLiteral("info"), 18, &AppColors::info), 0, Qt::AlignTop);
    m_hinweisRechtlich = new QLabel;
    m_hinweisRechtlich->setObjectName(QStringLiteral("pdf-werkzeug-hinweis-text"));
    m_hinweisRechtlich->setTextFormat(Qt::PlainText);
    m_hinweisRechtlich->setWordWrap(true);
    Typo::anwenden(m_hinweisRechtlich, TextStil{12, QFont::Normal, &AppColors::info});
    hl->addWidget(m_hinweisRechtlich, 1);
    auto* breite = new QHBoxLayout;
    breite->addStretch(1);
    hinweis->setMaximumWidth(560);
    breite->addWidget(hinweis, 100);
    breite->addStretch(1);
    l->addLayout(breite);
    l->addStretch(1);
    scroll->setWidget(inhalt);
    return scroll;
}

QWidget* PdfWerkzeugScreen::werkbank()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("pdf-werkzeug-werkbank"));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_box = new SeitenBox(m_s, nullptr);
    auto* flaeche = new SeitenFlaeche(m_box, w);
    flaeche->setObjectName(QStringLiteral("pdf-werkzeug-flaeche"));
    l->addWidget(flaeche, 1);

    auto* fuss = new Fussleiste(w);
    fuss->setObjectName(QStringLiteral("pdf-werkzeug-fuss"));
    auto* fl = new QVBoxLayout(fuss);
    fl->setContentsMargins(16, 8, 16, 12);
    fl->setSpacing(0);
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(4);
    m_zurueck = new IconKnopf(QStringLiteral("chevron_left"), QString(), fuss);
    m_zurueck->setObjectName(QStringLiteral("pdf-werkzeug-seite-zurueck"));
    m_vor = new IconKnopf(QStringLiteral("chevron_right"), QString(), fuss);
    m_vor->setObjectName(QStringLiteral("pdf-werkzeug-seite-vor"));
    m_seiteVon = new QLabel(fuss);
    m_seiteVon->setObjectName(QStringLiteral("pdf-werkzeug-seite-von"));
    Typo::anwenden(m_seiteVon, TextStil::bodyMedium().mitFarbe(&AppColors::textSecondary));
    m_fussWaehlen = new Knopf(QString(), Knopf::Art::text);
    m_fussWaehlen->setObjectName(QStringLiteral("pdf-werkzeug-fuss-waehlen"));
    m_fussWaehlen->setIconName(QStringLiteral("folder_open"));
    reihe->addWidget(m_zurueck);
    reihe->addWidget(m_seiteVon);
    reihe->addWidget(m_vor);
    reihe->addStretch(1);
    reihe->addWidget(m_fussWaehlen);
    fl->addLayout(reihe);

    m_platzieren = new QLabel(fuss);
    m_platzieren->setObjectName(QStringLiteral("pdf-werkzeug-platzieren"));
    m_platzieren->setTextFormat(Qt::PlainText);
    m_platzieren->setWordWrap(true);
    m_platzieren->setAlignment(Qt::AlignCenter);
    Typo::anwenden(m_platzieren, TextStil{11, QFont::Normal, &AppColors::textSecondary});
    fl->addWidget(m_platzieren);
    m_datumZeile = new QWidget(fuss);
    auto* dl = new QHBoxLayout(m_datumZeile);
    dl->setContentsMargins(0, 4, 0, 0);
    m_mitDatum = new QCheckBox(m_datumZeile);
    m_mitDatum->setObjectName(QStringLiteral("pdf-werkzeug-mit-datum"));
    Typo::anwenden(m_mitDatum, TextStil{13});
    m_neuMalen = new Knopf(QString(), Knopf::Art::text);
    m_neuMalen->setObjectName(QStringLiteral("pdf-werkzeug-neu-malen"));
    m_neuMalen->setIconName(QStringLiteral("refresh"));
    dl->addWidget(m_mitDatum, 1);
    dl->addWidget(m_neuMalen);
    fl->addWidget(m_datumZeile);
    fl->addSpacing(4);
    m_haupt = new Knopf(QString(), Knopf::Art::gefuellt);
    m_haupt->setObjectName(QStringLiteral("pdf-werkzeug-haupt"));
    m_hauptRing = new Fortschrittsring(18, m_haupt);
    m_hauptRing->setStrich(2);
    m_hauptRing->setFarbe(&FarbSchema::onPrimary);
    m_hauptRing->hide();
    fl->addWidget(m_haupt);
    l->addWidget(fuss);

    connect(m_zurueck, &QAbstractButton::clicked, this, [this] { m_s->seiteSetzen(m_s->seite() - 1); });
    connect(m_vor, &QAbstractButton::clicked, this, [this] { m_s->seiteSetzen(m_s->seite() + 1); });
    connect(m_fussWaehlen, &QAbstractButton::clicked, this, [this] { _dateiWaehlen(); });
    connect(m_mitDatum, &QCheckBox::toggled, this, [this](bool ja) { m_s->mitDatumSetzen(ja); });
    connect(m_neuMalen, &QAbstractButton::clicked, this, [this] { _unterschriftMalen(); });
    connect(m_haupt, &QAbstractButton::clicked, this, [this] {
        if (m_s->unterschriftDa())
            _einsetzen();
        else
            _unterschriftMalen();
    });
    return w;
}

void PdfWerkzeugScreen::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    m_leiste->setTitel(t.extrasPdfUnterschreibenTitel());
    m_stapel->setCurrentIndex(m_s->dokument() ? 1 : 0);

    m_keineDatei->setText(t.pdfWerkzeugKeineDatei());
    m_waehlen->setText(t.pdfWerkzeugDateiWaehlen());
    m_waehlen->setEnabled(!m_s->oeffnet());
    ringIn(m_waehlen, m_waehlenRing, QStringLiteral("folder_open"), m_s->oeffnet());
    m_hinweisRechtlich->setText(t.pdfWerkzeugHinweisRechtlich());

    const bool da = m_s->unterschriftDa();
    const bool laeuft = m_s->laeuft();
    m_zurueck->setEnabled(m_s->seite() >= 2);
    m_zurueck->setAccessibleName(t.previousPageTooltip());
    m_vor->setEnabled(m_s->seite() < m_s->seitenzahl());
    m_vor->setAccessibleName(t.nextPageTooltip());
    m_seiteVon->setText(t.pdfWerkzeugSeiteVon(m_s->seite(), m_s->seitenzahl()));
    m_fussWaehlen->setText(t.pdfWerkzeugDateiWaehlen());
    m_fussWaehlen->setEnabled(!laeuft);
    m_platzieren->setText(t.pdfWerkzeugPlatzierenHinweis());
    m_platzieren->setVisible(da);
    m_datumZeile->setVisible(da);
    m_mitDatum->setText(t.pdfWerkzeugMitDatum());
    if (m_mitDatum->isChecked() != m_s->mitDatum())
        m_mitDatum->setChecked(m_s->mitDatum());
    m_neuMalen->setText(t.pdfWerkzeugUnterschriftNochmal());
    m_neuMalen->setEnabled(!laeuft);
    m_haupt->setEnabled(!laeuft);
    m_haupt->setText(laeuft ? t.pdfWerkzeugLaeuft()
                     : da   ? t.pdfWerkzeugFertigstellen()
                            : t.pdfWerkzeugUnterschriftMalen());
    ringIn(m_haupt, m_hauptRing, da ? QStringLiteral("check") : QStringLiteral("draw"), laeuft);
    if (auto* flaeche = static_cast<SeitenFlaeche*>(m_box->parentWidget()))
        flaeche->anordnen();
    m_box->aktualisieren();
}

void PdfWerkzeugScreen::meldung(const QString& text)
{
    SnackBarHost::zeigen(this, {.text = text,
                                .dauerMs = 4000,
                                .hintergrund = &AppColors::errorSolid,
                                .schluessel = QStringLiteral("pdf-werkzeug-meldung")});
}

QCoro::Task<> PdfWerkzeugScreen::_dateiWaehlen()
{
    QPointer<PdfWerkzeugScreen> self(this);
    auto waehlen = Plattform::hole<Dateiwahl>().einenWaehlen({QStringLiteral("pdf")}, Startordner::dokumente);
    const QString pfad = co_await waehlen;
    if (!self || pfad.isEmpty())
        co_return;
    const AppLocalizations& t = AppLocalizations::get(this);
    if (!PdfWerkzeugSteuerung::groesseErlaubt(QFileInfo(pfad).size())) {
        meldung(t.pdfWerkzeugFehlerZuGross());
        co_return;
    }
    if (!m_s->oeffnen(pfad)) {
        meldung(t.pdfWerkzeugFehlerOeffnen());
        co_return;
    }
    m_box->dokumentGewechselt();
}

QCoro::Task<> PdfWerkzeugScreen::_unterschriftMalen()
{
    Navigator* nav = Navigator::von(this);
    if (!nav)
        co_return;
    QPointer<PdfWerkzeugScreen> self(this);
    Route art = Route::bottomSheet();
    art.volleHoehe = true;
    auto blatt = nav->push<PdfStrich>(new UnterschriftBlatt, art);
    std::optional<PdfStrich> strich = co_await blatt;
    if (!self || !strich)
        co_return;
    m_s->strichSetzen(std::move(*strich));
}

QCoro::Task<> PdfWerkzeugScreen::_einsetzen()
{
    if (!m_s->pfad() || !m_s->unterschriftDa())
        co_return;
    QPointer<PdfWerkzeugScreen> self(this);
    const QString pfad = *m_s->pfad();
    auto setzen = m_s->einsetzen();
    const std::optional<PdfWerkzeugSteuerung::Ergebnis> ergebnis = co_await setzen;
    if (!self || !ergebnis)
        co_return;
    if (!ergebnis->pdf) {
        meldung(ergebnis->fehler.value_or(AppLocalizations::get(this).pdfWerkzeugFehlerAllgemein()));
        co_return;
    }
    auto ablegen = _ablegen(*ergebnis->pdf, pfad);
    co_await ablegen;
}

QCoro::Task<> PdfWerkzeugScreen::_ablegen(QByteArray bytes, QString pfad)
{
    QPointer<PdfWerkzeugScreen> self(this);
    const QString name = PdfWerkzeugSteuerung::unterschriebenName(pfad);
    std::optional<QString> gespeichert;
    try {
        auto ablegen = dateiAblegen(bytes, name, true);
        gespeichert = co_await ablegen;
    } catch (...) {
        Dienste::hole<LoggerService>().error(kTag,
                                             QStringLiteral("Ablegen: ") + fehlerTypName(std::current_exception()));
        if (self)
            meldung(AppLocalizations::get(self).pdfWerkzeugFehlerAllgemein());
        co_return;
    }
    if (!self)
        co_return;
    const AppLocalizations& t = AppLocalizations::get(this);
    // The signed bytes live only in these bars' actions.
    if (!gespeichert) {
        SnackBarHost::zeigen(this, {.text = t.pdfWerkzeugNichtGespeichert(),
                                    .aktionText = t.save(),
                                    .aktion =
                                        [self, bytes, pfad] {
                                            if (self)
                                                self->_ablegen(bytes, pfad);
                                        },
                                    .schluessel = QStringLiteral("pdf-werkzeug-nicht-gespeichert")});
        co_return;
    }
    const QString datei = *gespeichert;
    SnackBarHost::zeigen(this, {.text = t.pdfWerkzeugFertig(),
                                .aktionText = t.pdfWerkzeugOeffnen(),
                                .aktion =
                                    [self, bytes, datei] {
                                        if (self)
                                            self->_ansehen(bytes, datei);
                                    },
                                .aktionFarbe = Qt::white,
                                .hintergrund = &AppColors::successSolid,
                                .textFarbe = Qt::white,
                                .schluessel = QStringLiteral("pdf-werkzeug-fertig")});
}

QCoro::Task<> PdfWerkzeugScreen::_ansehen(QByteArray bytes, QString name)
{
    QPointer<PdfWerkzeugScreen> self(this);
    try {
        const QString pfad = m_s->ansichtSchreiben(bytes, name);
        auto zeigen = Dienste::hole<FileViewer>().open(this, pfad, name);
        co_await zeigen;
    } catch (...) {
        Dienste::hole<LoggerService>().error(kTag,
                                             QStringLiteral("Ansehen: ") + fehlerTypName(std::current_exception()));
        if (self)
            meldung(AppLocalizations::get(self).pdfWerkzeugFehlerAllgemein());
    }
}

void PdfWerkzeugScreen::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

} // namespace norvana
