#include "widgets/fotoeditor/FotoGroessePanel.h"

#include "l10n/AppLocalizations.h"
#include "services/werkzeuge/FotoGroesseSteuerung.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "toolkit/SegmentKnoepfe.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Trennlinie.h"
#include "toolkit/Typo.h"
#include "utils/account/NamensZeichen.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSlider>
#include <cmath>

namespace norvana {

namespace {

TextFeld* zahlFeld(const QString& schluessel, const QString& einheit)
{
    auto* f = new TextFeld;
    f->setObjectName(schluessel);
    f->zeile()->setValidator(new ZeichenFilter(ZeichenFilter::Art::ziffern, -1, f));
    f->zeile()->setInputMethodHints(Qt::ImhDigitsOnly);
    auto* suffix = new QLabel(einheit);
    suffix->setTextFormat(Qt::PlainText);
    Typo::anwenden(suffix, TextStil::bodyMedium().mitFarbe(&AppColors::textSecondary));
    f->setSuffix(suffix);
    return f;
}

// The label in a fixed narrow column, the value beside it.
QWidget* zeile(QLabel* titel, QLabel* wert)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    titel->setFixedWidth(72);
    l->addWidget(titel, 0, Qt::AlignTop);
    l->addWidget(wert, 1);
    return w;
}

QString masseText(int breite, int hoehe)
{
    return QStringLiteral("%1 x %2").arg(breite).arg(hoehe);
}

} // namespace

FotoGroessePanel::FotoGroessePanel(FotoGroesse start, FotoFormat originalFormat, std::optional<FotoMasse> originalMasse,
                                   qint64 originalGroesse, QCoro::Task<QByteArray> bild, QWidget* parent)
    : QWidget(parent), m_s(new FotoGroesseSteuerung(start, originalFormat, originalMasse, originalGroesse, this))
{
    setObjectName(QStringLiteral("fotogroesse"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inhalt = new QWidget;
    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(24, 8, 24, 16);
    l->setSpacing(12);

    m_titel = Typo::textZeile(nullptr, TextStil{22, QFont::Bold, &AppColors::textPrimary},
                              {.name = QStringLiteral("fotogroesse-titel"), .durchlassen = false});
    l->addWidget(m_titel);
    l->addWidget(new Trennlinie);

    m_modus = new SegmentKnoepfe;
    m_modus->setObjectName(QStringLiteral("fotogroesse-modus"));
    m_modus->addSegment(QString(), QStringLiteral("fotogroesse-prozent"));
    m_modus->addSegment(QString(), QStringLiteral("fotogroesse-pixel"));
    connect(m_modus, &SegmentKnoepfe::auswahlGeaendert, this, [this](int i) {
        if (!m_setzt)
            m_s->modusWaehlen(i == 0);
    });
    l->addWidget(m_modus);

    m_prozentZeile = new QWidget;
    auto* pz = new QHBoxLayout(m_prozentZeile);
    pz->setContentsMargins(0, 0, 0, 0);
    pz->setSpacing(12);
    m_prozent = zahlFeld(QStringLiteral("fotogroesse-prozentfeld"), QStringLiteral("%"));
    m_prozent->setFixedWidth(88);
    connect(m_prozent, &TextFeld::textChanged, this, [this](const QString& t) {
        if (!m_setzt)
            m_s->prozentGeaendert(t);
    });
    pz->addWidget(m_prozent);
    pz->addWidget(new Icon(QStringLiteral("arrow_forward"), 20, &AppColors::textSecondary));
    m_ziel = Typo::textZeile(nullptr, TextStil{14, QFont::DemiBold, &AppColors::textPrimary},
                             {.name = QStringLiteral("fotogroesse-ziel"), .durchlassen = false});
    m_ziel->setWordWrap(false);
    pz->addWidget(m_ziel, 1);
    l->addWidget(m_prozentZeile);

    m_pixelZeile = new QWidget;
    auto* xz = new QHBoxLayout(m_pixelZeile);
    xz->setContentsMargins(0, 0, 0, 0);
    xz->setSpacing(8);
    m_breite = zahlFeld(QStringLiteral("fotogroesse-breite"), QStringLiteral("px"));
    connect(m_breite, &TextFeld::textChanged, this, [this](const QString& t) {
        if (!m_setzt)
            m_s->breiteGeaendert(t);
    });
    m_hoehe = zahlFeld(QStringLiteral("fotogroesse-hoehe"), QStringLiteral("px"));
    connect(m_hoehe, &TextFeld::textChanged, this, [this](const QString& t) {
        if (!m_setzt)
            m_s->hoeheGeaendert(t);
    });
    xz->addWidget(m_breite, 1);
    auto* mal = new QLabel(QStringLiteral("x"));
    Typo::anwenden(mal, TextStil::bodyLarge().mitFarbe(&AppColors::textSecondary));
    xz->addWidget(mal);
    xz->addWidget(m_hoehe, 1);
    l->addWidget(m_pixelZeile);

    m_bleibt = Typo::textZeile(nullptr, TextStil{12, QFont::Normal, &AppColors::textSecondary},
                               {.name = QStringLiteral("fotogroesse-bleibt"), .durchlassen = false});
    l->addWidget(m_bleibt);

    m_formatTitel = Typo::textZeile(nullptr, TextStil{14, QFont::DemiBold, &AppColors::textPrimary},
                                    {.name = QStringLiteral("fotogroesse-format-titel"), .durchlassen = false});
    l->addWidget(m_formatTitel);
    m_format = new SegmentKnoepfe;
    m_format->setObjectName(QStringLiteral("fotogroesse-format"));
    for (FotoFormat f : {FotoFormat::jpg, FotoFormat::png})
        m_format->addSegment(label(f), QStringLiteral("fotogroesse-format-") + endung(f));
    connect(m_format, &SegmentKnoepfe::auswahlGeaendert, this, [this](int i) {
        if (!m_setzt)
            m_s->formatWaehlen(i == 1 ? FotoFormat::png : FotoFormat::jpg);
    });
    l->addWidget(m_format);

    m_qualitaetZeile = new QWidget;
    m_qualitaetZeile->setObjectName(QStringLiteral("fotogroesse-qualitaet-zeile"));
    auto* qz = new QVBoxLayout(m_qualitaetZeile);
    qz->setContentsMargins(0, 0, 0, 0);
    qz->setSpacing(4);
    auto* qk = new QHBoxLayout;
    m_qualitaetTitel = Typo::textZeile(nullptr, TextStil{14, QFont::Normal, &AppColors::textPrimary},
                                       {.name = QStringLiteral("fotogroesse-qualitaet-titel"), .durchlassen = false});
    m_qualitaetTitel->setWordWrap(false);
    m_qualitaetWert = Typo::textZeile(nullptr, TextStil{14, QFont::DemiBold, &AppColors::textPrimary},
                                      {.name = QStringLiteral("fotogroesse-qualitaet-wert"), .durchlassen = false});
    qk->addWidget(m_qualitaetTitel);
    qk->addStretch(1);
    qk->addWidget(m_qualitaetWert);
    qz->addLayout(qk);
    m_qualitaet = new QSlider(Qt::Horizontal);
    m_qualitaet->setObjectName(QStringLiteral("fotogroesse-qualitaet"));
    m_qualitaet->setRange(10, 100);
    m_qualitaet->setSingleStep(10);
    m_qualitaet->setPageStep(10);
    m_qualitaet->setTickInterval(10);
    m_qualitaet->setTickPosition(QSlider::TicksBelow);
    connect(m_qualitaet, &QSlider::valueChanged, this, [this](int wert) {
        if (m_setzt)
            return;
        // Steps of ten, whatever the slider passed on.
        const int stufe = std::clamp(int(std::lround(wert / 10.0)) * 10, 10, 100);
        m_s->qualitaetZiehen(stufe);
        if (!m_qualitaet->isSliderDown())
            m_s->qualitaetLosgelassen();
    });
    connect(m_qualitaet, &QSlider::sliderReleased, this, [this] { m_s->qualitaetLosgelassen(); });
    qz->addWidget(m_qualitaet);
    l->addWidget(m_qualitaetZeile);

    m_jetztTitel = Typo::textZeile(nullptr, TextStil{14, QFont::Normal, &AppColors::textSecondary},
                                   {.name = QStringLiteral("fotogroesse-jetzt-titel"), .durchlassen = false});
    m_jetzt = Typo::textZeile(nullptr, TextStil{14, QFont::DemiBold, &AppColors::textPrimary},
                              {.name = QStringLiteral("fotogroesse-jetzt"), .durchlassen = false});
    l->addWidget(zeile(m_jetztTitel, m_jetzt));
    m_danachTitel = Typo::textZeile(nullptr, TextStil{14, QFont::Normal, &AppColors::textSecondary},
                                    {.name = QStringLiteral("fotogroesse-danach-titel"), .durchlassen = false});
    m_danach = Typo::textZeile(nullptr, TextStil{14, QFont::DemiBold, &AppColors::textPrimary},
                               {.name = QStringLiteral("fotogroesse-danach"), .durchlassen = false});
    l->addWidget(zeile(m_danachTitel, m_danach));

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    m_abbrechen = new Knopf(QString(), Knopf::Art::text);
    m_abbrechen->setObjectName(QStringLiteral("fotogroesse-abbrechen"));
    connect(m_abbrechen, &QAbstractButton::clicked, this, [this] { Navigator::schliessen(this); });
    m_anwenden = new Knopf(QString(), Knopf::Art::gefuellt);
    m_anwenden->setObjectName(QStringLiteral("fotogroesse-anwenden"));
    connect(m_anwenden, &QAbstractButton::clicked, this, [this] {
        *m_antwort = m_s->einstellung();
        Navigator::schliessen(this, true);
    });
    knoepfe->addWidget(m_abbrechen);
    knoepfe->addWidget(m_anwenden);
    l->addLayout(knoepfe);
    l->addStretch(1);
    scroll->setWidget(inhalt);
    aussen->addWidget(scroll);

    connect(m_s, &FotoGroesseSteuerung::geaendert, this, &FotoGroessePanel::aktualisieren);
    aktualisieren();
    m_s->bildAbwarten(std::move(bild));
}

FotoGroessePanel::~FotoGroessePanel()
{
    m_s->schliessen();
}

QCoro::Task<std::optional<FotoGroesse>> FotoGroessePanel::zeigen(QWidget* kontext, FotoGroesse start,
                                                                 FotoFormat originalFormat,
                                                                 std::optional<FotoMasse> originalMasse,
                                                                 qint64 originalGroesse, QCoro::Task<QByteArray> bild)
{
    Navigator* n = Navigator::von(kontext);
    if (!n)
        co_return std::nullopt;
    auto* panel = new FotoGroessePanel(start, originalFormat, originalMasse, originalGroesse, std::move(bild));
    std::shared_ptr<std::optional<FotoGroesse>> antwort = panel->antwort();
    Route art = Route::bottomSheet(true, true, QStringLiteral("fotogroesse"));
    art.volleHoehe = true;
    auto offen = n->push<bool>(panel, art);
    co_await offen;
    co_return *antwort;
}

void FotoGroessePanel::feldSetzen(TextFeld* feld, const QString& text)
{
    if (feld->text() == text)
        return;
    m_setzt = true;
    feld->setText(text);
    m_setzt = false;
}

void FotoGroessePanel::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    m_setzt = true;
    m_titel->setText(t.fotoEditGroesse());
    m_modus->segment(0)->setText(t.fotoEditProzent());
    m_modus->segment(1)->setText(t.fotoEditPixel());
    if (m_modus->auswahl() != (m_s->inProzent() ? 0 : 1))
        m_modus->setAuswahl(m_s->inProzent() ? 0 : 1);
    m_prozentZeile->setVisible(m_s->inProzent());
    m_pixelZeile->setVisible(!m_s->inProzent());
    m_breite->setLabel(t.fotoEditBreite());
    m_hoehe->setLabel(t.fotoEditHoehe());
    m_bleibt->setText(t.fotoEditSeitenverhaeltnisBleibt());
    m_formatTitel->setText(t.fotoEditFormat());
    const int format = m_s->format() == FotoFormat::png ? 1 : 0;
    if (m_format->auswahl() != format)
        m_format->setAuswahl(format);
    m_qualitaetZeile->setVisible(m_s->format() == FotoFormat::jpg);
    m_qualitaetTitel->setText(t.fotoEditQualitaet());
    m_qualitaetWert->setText(QString::number(m_s->qualitaet()));
    // A start between two steps (85) stays until the slider is moved.
    if (!m_qualitaet->isSliderDown() && m_qualitaet->value() != m_s->qualitaet())
        m_qualitaet->setValue(m_s->qualitaet());
    m_setzt = false;
    feldSetzen(m_prozent, m_s->prozentText());
    feldSetzen(m_breite, m_s->breiteText());
    feldSetzen(m_hoehe, m_s->hoeheText());

    const std::optional<FotoMasse> ziel = m_s->ziel();
    m_ziel->setText(ziel ? masseText(ziel->breite, ziel->hoehe) + QStringLiteral(" px") : QStringLiteral("\u2026"));

    m_jetztTitel->setText(t.fotoEditJetzt());
    QStringList jetzt;
    if (m_s->originalMasse())
        jetzt << masseText(m_s->originalMasse()->breite, m_s->originalMasse()->hoehe);
    jetzt << groesseText(m_s->originalGroesse());
    m_jetzt->setText(jetzt.join(QStringLiteral(" \u00b7 ")));
    m_danachTitel->setText(t.fotoEditDanach());
    const std::optional<FotoErgebnis>& e = m_s->ergebnis();
    if (m_s->rechnet() || !e)
        m_danach->setText(t.fotoEditWirdBerechnet());
    else
        m_danach->setText(masseText(e->breite, e->hoehe) + QStringLiteral(" \u00b7 ") + groesseText(e->bytes.size()));
    m_abbrechen->setText(t.cancel());
    m_anwenden->setText(t.fotoEditAnwenden());
}

void FotoGroessePanel::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

// ---- saved dialog ------------------------------------------------------------

QCoro::Task<bool> FotoGespeichertDialog::zeigen(QWidget* kontext, QString kopie, QString original)
{
    Navigator* n = Navigator::von(kontext);
    if (!n)
        co_return false;
    const AppLocalizations& t = AppLocalizations::get(kontext);
    auto* dialog = new MaterialDialog(t.fotoEditGespeichertTitel());
    dialog->setObjectName(QStringLiteral("fotogespeichert"));
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inhalt = new QWidget;
    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    QLabel* k = Typo::textZeile(nullptr, TextStil{14, QFont::DemiBold, &AppColors::textPrimary},
                                {.name = QStringLiteral("fotogespeichert-kopie"), .durchlassen = false});
    k->setText(kopie);
    l->addWidget(k);
    l->addSpacing(12);
    QLabel* u = Typo::textZeile(nullptr, TextStil{12, QFont::Normal, &AppColors::textSecondary},
                                {.name = QStringLiteral("fotogespeichert-unveraendert"), .durchlassen = false});
    u->setText(t.fotoEditOriginalUnveraendert());
    l->addWidget(u);
    QLabel* o = Typo::textZeile(nullptr, TextStil{14, QFont::DemiBold, &AppColors::textPrimary},
                                {.name = QStringLiteral("fotogespeichert-original"), .durchlassen = false});
    o->setText(original);
    l->addWidget(o);
    l->addSpacing(12);
    QLabel* f = Typo::textZeile(nullptr, TextStil::bodyMedium().mitFarbe(&AppColors::textPrimary),
                                {.name = QStringLiteral("fotogespeichert-frage"), .durchlassen = false});
    f->setText(t.fotoEditOriginalLoeschenFrage());
    l->addWidget(f);
    QLabel* e = Typo::textZeile(nullptr, TextStil{12, QFont::Normal, &AppColors::textSecondary},
                                {.name = QStringLiteral("fotogespeichert-endgueltig"), .durchlassen = false});
    e->setText(t.fotoEditLoeschenEndgueltig());
    l->addWidget(e);
    scroll->setWidget(inhalt);
    // The dialog's own surface shows through.
    scroll->viewport()->setAutoFillBackground(false);
    inhalt->setAutoFillBackground(false);
    scroll->setMinimumHeight(std::min(inhalt->sizeHint().height(), 320));
    dialog->setInhalt(scroll);
    dialog->addAktion(t.fotoEditBehalten(), Knopf::Art::text, false)
        ->setObjectName(QStringLiteral("fotogespeichert-behalten"));
    Knopf* loeschen = dialog->addAktion(t.fotoEditLoeschen(), Knopf::Art::text, true);
    loeschen->setObjectName(QStringLiteral("fotogespeichert-loeschen"));
    loeschen->setTon(Knopf::Ton::fehler);
    auto offen = n->push<bool>(dialog, Route::dialog(false, QStringLiteral("fotogespeichert")));
    const std::optional<bool> ja = co_await offen;
    co_return ja.value_or(false);
}

} // namespace norvana
