#include "screens/werkzeug/PdfBilderScreen.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/platform/Dateiwahl.h"
#include "services/platform/Plattform.h"
#include "services/werkzeuge/PdfBilderSteuerung.h"
#include "toolkit/AppBar.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/SegmentKnoepfe.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Typo.h"
#include "toolkit/Zurueckwache.h"
#include "utils/AppColorsX.h"
#include "widgets/pdf/PdfModul.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextLayout>
#include <algorithm>

namespace norvana {

// The names here differ from the signing tool's: the unity build puts both files into one.
namespace {

// The notice box in the info colours of the theme in force.
class BilderHinweisBox : public QWidget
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

// A name in at most two lines, broken anywhere, the second cut with an ellipsis.
class ZweiZeilen : public QLabel
{
public:
    using QLabel::QLabel;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override
    {
        return int(std::max<qsizetype>(1, zeilen(breite).size())) * fontMetrics().lineSpacing();
    }
    QSize sizeHint() const override
    {
        const int breite = fontMetrics().horizontalAdvance(text()) + 1;
        return {breite, heightForWidth(breite)};
    }
    QSize minimumSizeHint() const override { return {0, fontMetrics().lineSpacing()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        const int hoehe = fontMetrics().lineSpacing();
        int y = 0;
        for (const QString& z : zeilen(width())) {
            p.drawText(QRect(0, y, width(), hoehe), int(Qt::AlignLeading | Qt::AlignVCenter), z);
            y += hoehe;
        }
    }

private:
    QStringList zeilen(int breite) const
    {
        const QString t = text();
        QTextLayout satz(t, font());
        QTextOption o;
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        satz.setTextOption(o);
        QStringList ergebnis;
        satz.beginLayout();
        for (QTextLine z = satz.createLine(); z.isValid(); z = satz.createLine()) {
            z.setLineWidth(std::max(1, breite));
            if (ergebnis.size() == 1) {
                ergebnis << fontMetrics().elidedText(t.mid(z.textStart()), Qt::ElideRight, breite);
                break;
            }
            ergebnis << t.mid(z.textStart(), z.textLength());
        }
        satz.endLayout();
        return ergebnis;
    }
};

void bilderRingIn(Knopf* knopf, Fortschrittsring* ring, const QString& icon, bool laeuft)
{
    knopf->setIconName(laeuft ? QString() : icon);
    ring->setVisible(laeuft);
    ring->move(16, (knopf->height() - ring->height()) / 2);
}

} // namespace

PdfBilderScreen::PdfBilderScreen(QWidget* parent)
    : QWidget(parent), m_s(new PdfBilderSteuerung(pdf::oeffnerBeiBedarf())), m_stapel(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("pdf-bilder"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_leiste = new AppBar(QString(), this);
    m_leiste->setZurueck(true);
    l->addWidget(m_leiste);
    m_stapel->addWidget(einstieg());
    m_stapel->addWidget(werkbank());
    l->addWidget(m_stapel, 1);
    // While pages are being written the member stays here.
    new Zurueckwache(this, [this] { return m_s->laeuft(); });
    connect(m_s, &PdfBilderSteuerung::geaendert, this, &PdfBilderScreen::aktualisieren);
    aktualisieren();
}

PdfBilderScreen::~PdfBilderScreen()
{
    disconnect(m_s, nullptr, this, nullptr);
    m_s->verlassen();
}

QWidget* PdfBilderScreen::hinweis(const QString& schluessel, QLabel*& text)
{
    auto* box = new BilderHinweisBox;
    box->setObjectName(schluessel);
    auto* hl = new QHBoxLayout(box);
    hl->setContentsMargins(14, 14, 14, 14);
    hl->setSpacing(10);
    hl->addWidget(new Icon(QStringLiteral("info"), 18, &AppColors::info), 0, Qt::AlignTop);
    text = Typo::textZeile(nullptr, TextStil{12, QFont::Normal, &AppColors::info}, {.durchlassen = false});
    text->setObjectName(schluessel + QStringLiteral("-text"));
    hl->addWidget(text, 1);
    return box;
}

QWidget* PdfBilderScreen::einstieg()
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("pdf-bilder-einstieg"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inhalt = new QWidget;
    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(32, 32, 32, 32);
    l->setSpacing(0);
    l->addStretch(1);
    l->addWidget(new Icon(QStringLiteral("photo_library"), 64, &AppColors::textDisabled), 0, Qt::AlignHCenter);
    l->addSpacing(20);
    m_keineDatei = Typo::textZeile(nullptr, TextStil::bodyLarge().mitFarbe(&AppColors::textSecondary),
                                   {.name = QStringLiteral("pdf-bilder-keine-datei"), .durchlassen = false});
    m_keineDatei->setAlignment(Qt::AlignCenter);
    l->addWidget(m_keineDatei);
    l->addSpacing(24);
    m_waehlen = new Knopf(QString(), Knopf::Art::gefuellt);
    m_waehlen->setObjectName(QStringLiteral("pdf-bilder-waehlen"));
    m_waehlenRing = new Fortschrittsring(18, m_waehlen);
    m_waehlenRing->setStrich(2);
    m_waehlenRing->setFarbe(&FarbSchema::onPrimary);
    m_waehlenRing->hide();
    connect(m_waehlen, &QAbstractButton::clicked, this, [this] { _dateiWaehlen(); });
    l->addWidget(m_waehlen, 0, Qt::AlignHCenter);
    l->addSpacing(32);
    QWidget* box = hinweis(QStringLiteral("pdf-bilder-hinweis"), m_hinweisEinstieg);
    box->setMaximumWidth(560);
    auto* breite = new QHBoxLayout;
    breite->addStretch(1);
    breite->addWidget(box, 100);
    breite->addStretch(1);
    l->addLayout(breite);
    l->addStretch(1);
    scroll->setWidget(inhalt);
    return scroll;
}

QWidget* PdfBilderScreen::werkbank()
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("pdf-bilder-werkbank"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inhalt = new QWidget;
    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(20, 20, 20, 20);
    l->setSpacing(0);

    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(12);
    zeile->addWidget(new Icon(QStringLiteral("picture_as_pdf"), 24, &AppColors::appBarBackground), 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    m_datei = new ZweiZeilen;
    m_datei->setObjectName(QStringLiteral("pdf-bilder-datei"));
    m_datei->setTextFormat(Qt::PlainText);
    Typo::anwenden(m_datei, TextStil{14, QFont::DemiBold, &AppColors::textPrimary});
    m_seiten = Typo::textZeile(nullptr, TextStil::bodyMedium().mitFarbe(&AppColors::textSecondary),
                               {.name = QStringLiteral("pdf-bilder-seiten"), .durchlassen = false});
    spalte->addWidget(m_datei);
    spalte->addWidget(m_seiten);
    zeile->addLayout(spalte, 1);
    l->addLayout(zeile);

    m_neuWaehlen = new Knopf(QString(), Knopf::Art::text);
    m_neuWaehlen->setObjectName(QStringLiteral("pdf-bilder-neu-waehlen"));
    m_neuWaehlen->setIconName(QStringLiteral("folder_open"));
    m_neuWaehlen->setIconSize(QSize(18, 18));
    connect(m_neuWaehlen, &QAbstractButton::clicked, this, [this] { _dateiWaehlen(); });
    l->addWidget(m_neuWaehlen, 0, Qt::AlignTrailing);

    l->addSpacing(12);
    m_formatTitel = Typo::textZeile(nullptr, TextStil{14, QFont::DemiBold, &AppColors::textPrimary},
                                    {.name = QStringLiteral("pdf-bilder-format-titel"), .durchlassen = false});
    l->addWidget(m_formatTitel);
    l->addSpacing(8);
    m_formate = new SegmentKnoepfe;
    m_formate->setObjectName(QStringLiteral("pdf-bilder-format"));
    for (BildFormat f : alleBildFormate)
        m_formate->addSegment(bezeichnung(f), QStringLiteral("pdf-bilder-format-") + endung(f));
    connect(m_formate, &SegmentKnoepfe::auswahlGeaendert, this, [this](int i) {
        if (i >= 0 && i < int(alleBildFormate.size()))
            m_s->formatWaehlen(alleBildFormate[size_t(i)]);
        // A choice refused during a run snaps back.
        aktualisieren();
    });
    l->addWidget(m_formate);
    l->addSpacing(8);
    m_jpgGleich = Typo::textZeile(nullptr, TextStil{12, QFont::Normal, &AppColors::textSecondary},
                                  {.name = QStringLiteral("pdf-bilder-jpg-gleich"), .durchlassen = false});
    l->addWidget(m_jpgGleich);
    l->addSpacing(20);
    l->addWidget(hinweis(QStringLiteral("pdf-bilder-werkbank-hinweis"), m_hinweisWerkbank));
    l->addSpacing(24);

    m_starten = new Knopf(QString(), Knopf::Art::gefuellt);
    m_starten->setObjectName(QStringLiteral("pdf-bilder-starten"));
    m_starten->setIconName(QStringLiteral("create_new_folder"));
    connect(m_starten, &QAbstractButton::clicked, this, [this] { _starten(); });
    l->addWidget(m_starten);

    m_lauf = new QWidget;
    m_lauf->setObjectName(QStringLiteral("pdf-bilder-lauf"));
    auto* ll = new QVBoxLayout(m_lauf);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(8);
    m_balken = new Fortschrittsbalken;
    m_balken->setObjectName(QStringLiteral("pdf-bilder-fortschritt"));
    ll->addWidget(m_balken);
    m_seiteVon = Typo::textZeile(nullptr, TextStil::bodyMedium().mitFarbe(&AppColors::textSecondary),
                                 {.name = QStringLiteral("pdf-bilder-seite-von"), .durchlassen = false});
    m_seiteVon->setAlignment(Qt::AlignCenter);
    ll->addWidget(m_seiteVon);
    m_anhalten = new Knopf(QString(), Knopf::Art::umrandet);
    m_anhalten->setObjectName(QStringLiteral("pdf-bilder-anhalten"));
    m_anhalten->setIconName(QStringLiteral("stop"));
    connect(m_anhalten, &QAbstractButton::clicked, this, [this] { m_s->anhaltenBitten(); });
    ll->addWidget(m_anhalten);
    l->addWidget(m_lauf);
    l->addStretch(1);
    scroll->setWidget(inhalt);
    return scroll;
}

void PdfBilderScreen::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    m_leiste->setTitel(t.extrasPdfBilderTitel());
    m_stapel->setCurrentIndex(m_s->dokument() ? 1 : 0);

    m_keineDatei->setText(t.pdfWerkzeugKeineDatei());
    m_waehlen->setText(t.pdfWerkzeugDateiWaehlen());
    m_waehlen->setEnabled(!m_s->oeffnet());
    bilderRingIn(m_waehlen, m_waehlenRing, QStringLiteral("folder_open"), m_s->oeffnet());
    m_hinweisEinstieg->setText(t.pdfBilderAufDemGeraet());
    m_hinweisWerkbank->setText(t.pdfBilderAufDemGeraet());

    const bool laeuft = m_s->laeuft();
    const int seiten = m_s->seitenzahl();
    static const QRegularExpression trenner(QStringLiteral("[/\\\\]"));
    m_datei->setText(m_s->pfad() ? m_s->pfad()->split(trenner).last() : QString());
    m_datei->updateGeometry();
    m_seiten->setText(t.pdfBilderSeiten(seiten));
    m_neuWaehlen->setText(t.pdfWerkzeugDateiWaehlen());
    m_neuWaehlen->setEnabled(!laeuft && !m_s->oeffnet());
    m_formatTitel->setText(t.pdfBilderFormat());
    const int gewaehlt =
        int(std::find(alleBildFormate.begin(), alleBildFormate.end(), m_s->format()) - alleBildFormate.begin());
    if (m_formate->auswahl() != gewaehlt)
        m_formate->setAuswahl(gewaehlt);
    m_formate->setEnabled(!laeuft);
    m_jpgGleich->setText(t.pdfBilderJpgGleich());

    m_starten->setVisible(!laeuft);
    m_starten->setText(t.pdfBilderStarten());
    m_starten->setEnabled(!m_s->ordnerWahl());
    m_lauf->setVisible(laeuft);
    if (laeuft) {
        m_balken->setWert(seiten > 0 ? double(m_s->inArbeit() - 1) / seiten : 0.0);
        m_seiteVon->setText(t.pdfWerkzeugSeiteVon(m_s->inArbeit(), seiten) + QStringLiteral(" \u2026"));
    }
    m_anhalten->setText(t.pdfBilderAnhalten());
    m_anhalten->setEnabled(!m_s->anhalten());
}

void PdfBilderScreen::meldung(const QString& text, Art art)
{
    SnackBar bar{
        .text = text, .dauerMs = art == Art::erfolg ? 8000 : 4000, .schluessel = QStringLiteral("pdf-bilder-meldung")};
    if (art == Art::fehler)
        bar.hintergrund = &AppColors::error;
    else if (art == Art::erfolg)
        bar.hintergrund = &AppColors::successSolid;
    if (art == Art::erfolg)
        bar.textFarbe = Qt::white;
    SnackBarHost::zeigen(this, std::move(bar));
}

QCoro::Task<> PdfBilderScreen::_dateiWaehlen()
{
    QPointer<PdfBilderScreen> self(this);
    auto wahl = Plattform::hole<Dateiwahl>().einenWaehlen({QStringLiteral("pdf")}, Startordner::dokumente);
    const QString pfad = co_await wahl;
    if (!self || pfad.isEmpty())
        co_return;
    if (!m_s->oeffnen(pfad))
        meldung(AppLocalizations::get(this).pdfWerkzeugFehlerOeffnen(), Art::fehler);
}

QCoro::Task<> PdfBilderScreen::_starten()
{
    QPointer<PdfBilderScreen> self(this);
    auto lauf = m_s->starten(AppLocalizations::get(this).pdfBilderOrdnerTitel());
    const std::optional<PdfBilderSteuerung::Meldung> m = co_await lauf;
    if (!self || !m)
        co_return;
    const AppLocalizations& t = AppLocalizations::get(this);
    switch (m->art) {
    case PdfBilderSteuerung::Ausgang::angehalten:
        meldung(t.pdfBilderAngehalten(m->geschrieben, m->ordner), Art::neutral);
        break;
    case PdfBilderSteuerung::Ausgang::angehaltenLeer:
        meldung(t.pdfBilderAngehaltenLeer(), Art::neutral);
        break;
    case PdfBilderSteuerung::Ausgang::fertig:
        meldung(t.pdfBilderFertig(m->geschrieben, m->ordner), Art::erfolg);
        break;
    case PdfBilderSteuerung::Ausgang::fehlerOrdner:
        meldung(t.pdfBilderFehlerOrdner(), Art::fehler);
        break;
    case PdfBilderSteuerung::Ausgang::fehlerAllgemein:
        meldung(t.pdfWerkzeugFehlerAllgemein(), Art::fehler);
        break;
    }
}

void PdfBilderScreen::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

} // namespace norvana
