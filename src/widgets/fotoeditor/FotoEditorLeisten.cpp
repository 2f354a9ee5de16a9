// The photo editor's tool bars: crop, adjust, filter, draw and text, each built once with its
// controls; FotoEditorAnsicht.cpp keeps them up to date.
#include "widgets/fotoeditor/FotoEditorAnsicht.h"

#include "toolkit/Navigator.h"
#include "toolkit/Typo.h"
#include "utils/Hintergrund.h"
#include "utils/fotoeditor/FotoRendern.h"
#include "utils/fotoeditor/FotoVerlauf.h"
#include "widgets/fotoeditor/DunklerKnopf.h"
#include "widgets/fotoeditor/FotoEditorDunkel.h"
#include "widgets/fotoeditor/FotoLeinwand.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <cmath>

namespace norvana {

using namespace fotoeditor;

namespace {

constexpr int kFilterBild = 56;

// The colours of the drawing and text tools.
const QColor kFarben[] = {Qt::white,
                          QColor(0x21, 0x21, 0x21),
                          QColor(0x9e, 0x9e, 0x9e),
                          QColor(0xf4, 0x43, 0x36),
                          QColor(0xff, 0x98, 0x00),
                          QColor(0xff, 0xeb, 0x3b),
                          QColor(0x4c, 0xaf, 0x50),
                          QColor(0x21, 0x96, 0xf3),
                          QColor(0x9c, 0x27, 0xb0),
                          QColor(0xe9, 0x1e, 0x63)};

// The drawing tool's modes: key and icon, in their order.
constexpr const char* kModi[fotoZeichenModi][2] = {
    {"zoomen", "zoom_out_map"},   {"freihand", "gesture"},      {"pfeil", "north_east"},
    {"linie", "horizontal_rule"}, {"rechteck", "crop_square"},  {"kreis", "radio_button_unchecked"},
    {"verpixeln", "grid_on"},     {"weichzeichnen", "blur_on"}, {"radierer", "auto_fix_normal"}};

QSlider* dunklerRegler(int von, int bis, const QString& name)
{
    auto* s = new QSlider(Qt::Horizontal);
    s->setObjectName(name);
    s->setRange(von, bis);
    dunkel(s);
    return s;
}

// A row of buttons that scrolls sideways when it is wider than the window.
QScrollArea* seitwaerts(QWidget* inhalt)
{
    auto* scroll = new QScrollArea;
    dunkel(inhalt);
    scroll->setWidget(inhalt);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(inhalt->sizeHint().height() + 14);
    dunkel(scroll);
    dunkel(scroll->viewport());
    dunkel(scroll->horizontalScrollBar());
    return scroll;
}

// One row of a tool's buttons, each with its key, icon and text, in the row's order.
struct KnopfEintrag
{
    const char* schluessel;
    const char* icon;
    QString text;
};

QList<DunklerKnopf*> knopfReihe(std::initializer_list<KnopfEintrag> eintraege, QHBoxLayout* reihe,
                                bool umschaltbar = false)
{
    QList<DunklerKnopf*> knoepfe;
    for (const KnopfEintrag& e : eintraege) {
        auto* k = new DunklerKnopf(QLatin1String(e.icon), e.text);
        k->setObjectName(QLatin1String(e.schluessel));
        k->setCheckable(umschaltbar);
        reihe->addWidget(k, 1);
        knoepfe << k;
    }
    return knoepfe;
}

} // namespace

// ---- tools ---------------------------------------------------------------------

QWidget* FotoEditorAnsicht::werkzeugKopf(const QString& name, QLabel*& titel, bool mitVerlauf)
{
    auto* kopf = new QWidget;
    dunkel(kopf, Qt::black);
    auto* l = new QHBoxLayout(kopf);
    l->setContentsMargins(4, 0, 8, 0);
    auto* zurueck = new DunklerKnopf(QString(), m_e.texte.zurueck);
    zurueck->setObjectName(QStringLiteral("fotoedit-%1-zurueck").arg(name));
    zurueck->setFont(Typo::schrift(TextStil{14, QFont::Medium}));
    connect(zurueck, &QAbstractButton::clicked, this, &FotoEditorAnsicht::werkzeugZurueck);
    l->addWidget(zurueck);
    titel = Typo::festeZeile(nullptr, {.farbe = Qt::white, .schrift = Typo::schrift(TextStil{18, QFont::Medium})},
                             {.umbruch = false, .durchlassen = false});
    titel->setObjectName(QStringLiteral("fotoedit-%1-titel").arg(name));
    titel->setAlignment(Qt::AlignCenter);
    l->addWidget(titel, 1);
    if (mitVerlauf) {
        // The tool's own steps.
        m_zeichnenRueckgaengig = new DunklerKnopf(QStringLiteral("undo"));
        m_zeichnenRueckgaengig->setObjectName(QStringLiteral("fotoedit-%1-rueckgaengig").arg(name));
        m_zeichnenRueckgaengig->setToolTip(m_e.texte.rueckgaengig);
        connect(m_zeichnenRueckgaengig, &QAbstractButton::clicked, this, [this] {
            if (m_werkzeugVerlauf)
                m_werkzeugVerlauf->rueckgaengig();
        });
        l->addWidget(m_zeichnenRueckgaengig);
        m_zeichnenWiederholen = new DunklerKnopf(QStringLiteral("redo"));
        m_zeichnenWiederholen->setObjectName(QStringLiteral("fotoedit-%1-wiederholen").arg(name));
        m_zeichnenWiederholen->setToolTip(m_e.texte.wiederholen);
        connect(m_zeichnenWiederholen, &QAbstractButton::clicked, this, [this] {
            if (m_werkzeugVerlauf)
                m_werkzeugVerlauf->wiederholen();
        });
        l->addWidget(m_zeichnenWiederholen);
    }
    auto* fertig = new DunklerKnopf(QString(), m_e.texte.fertig);
    fertig->setObjectName(QStringLiteral("fotoedit-%1-fertig").arg(name));
    fertig->setFont(Typo::schrift(TextStil{14, QFont::Bold}));
    connect(fertig, &QAbstractButton::clicked, this, &FotoEditorAnsicht::werkzeugFertig);
    l->addWidget(fertig);
    return kopf;
}

QWidget* FotoEditorAnsicht::zuschneidenLeiste()
{
    auto* leiste = new QWidget;
    dunkel(leiste);
    auto* l = new QVBoxLayout(leiste);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(6);

    m_neigungZeile = new QWidget;
    auto* nz = new QHBoxLayout(m_neigungZeile);
    nz->setContentsMargins(8, 0, 8, 0);
    m_neigung = dunklerRegler(-45, 45, QStringLiteral("fotoedit-neigung"));
    connect(m_neigung, &QSlider::valueChanged, this, [this](int grad) {
        m_neigungWert->setText(neigungText(grad));
        if (m_werkzeug != Werkzeug::zuschneiden || m_entwurf.geometrie.neigung == grad)
            return;
        FotoBearbeitung b = m_entwurf;
        b.geometrie.neigung = grad;
        entwurfSetzen(b);
    });
    nz->addWidget(m_neigung, 1);
    m_neigungWert = Typo::festeZeile(nullptr, {.farbe = Qt::white, .schrift = Typo::schrift(TextStil{12})},
                                     {.umbruch = false, .durchlassen = false});
    m_neigungWert->setObjectName(QStringLiteral("fotoedit-neigung-wert"));
    m_neigungWert->setMinimumWidth(40);
    nz->addWidget(m_neigungWert);
    m_neigungZeile->hide();
    l->addWidget(m_neigungZeile);

    auto* verhaeltnisse = new QWidget;
    auto* vz = new QHBoxLayout(verhaeltnisse);
    vz->setContentsMargins(0, 0, 0, 0);
    vz->setSpacing(4);
    for (int i = 0; i < m_e.texte.verhaeltnisse.size(); ++i) {
        auto* k = new DunklerKnopf(QString(), m_e.texte.verhaeltnisse[i]);
        k->setObjectName(QStringLiteral("fotoedit-verhaeltnis-%1").arg(i));
        k->setCheckable(true);
        connect(k, &QAbstractButton::clicked, this, [this, i] { verhaeltnisWaehlen(i); });
        m_verhaeltnisKnoepfe << k;
        vz->addWidget(k);
    }
    vz->addStretch(1);
    m_verhaeltnisZeile = seitwaerts(verhaeltnisse);
    m_verhaeltnisZeile->setObjectName(QStringLiteral("fotoedit-verhaeltnisse"));
    m_verhaeltnisZeile->hide();
    l->addWidget(m_verhaeltnisZeile);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(0);
    m_zuschneidenKnoepfe = knopfReihe(
        {
            {"fotoedit-drehen", "rotate_90_degrees_ccw", m_e.texte.drehen},
            {"fotoedit-spiegeln", "flip", m_e.texte.spiegeln},
            {"fotoedit-begradigen", "straighten", m_e.texte.begradigen},
            {"fotoedit-seitenverhaeltnis", "aspect_ratio", m_e.texte.seitenverhaeltnis},
            {"fotoedit-zuruecksetzen", "restart_alt", m_e.texte.zuruecksetzen},
        },
        knoepfe);
    connect(m_zuschneidenKnoepfe[0], &QAbstractButton::clicked, this, &FotoEditorAnsicht::drehen);
    connect(m_zuschneidenKnoepfe[1], &QAbstractButton::clicked, this, &FotoEditorAnsicht::spiegeln);
    m_zuschneidenKnoepfe[2]->setCheckable(true);
    connect(m_zuschneidenKnoepfe[2], &QAbstractButton::toggled, this, [this](bool an) {
        m_neigungZeile->setVisible(an);
        if (an)
            m_zuschneidenKnoepfe[3]->setChecked(false);
    });
    m_zuschneidenKnoepfe[3]->setCheckable(true);
    connect(m_zuschneidenKnoepfe[3], &QAbstractButton::toggled, this, [this](bool an) {
        m_verhaeltnisZeile->setVisible(an);
        if (an)
            m_zuschneidenKnoepfe[2]->setChecked(false);
    });
    connect(m_zuschneidenKnoepfe[4], &QAbstractButton::clicked, this, [this] {
        FotoBearbeitung b = m_entwurf;
        b.geometrie = FotoGeometrie{};
        entwurfSetzen(b);
    });
    l->addLayout(knoepfe);
    return leiste;
}

QWidget* FotoEditorAnsicht::anpassenLeiste()
{
    auto* leiste = new QWidget;
    dunkel(leiste);
    auto* l = new QVBoxLayout(leiste);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(6);
    auto* regler = new QHBoxLayout;
    regler->setContentsMargins(8, 0, 8, 0);
    m_anpassungRegler = dunklerRegler(-100, 100, QStringLiteral("fotoedit-anpassung-regler"));
    connect(m_anpassungRegler, &QSlider::valueChanged, this, [this](int wert) {
        m_anpassungWert->setText(QString::number(wert));
        const auto a = FotoAnpassung(m_anpassung);
        if (m_werkzeug != Werkzeug::anpassen || std::lround(m_entwurf.anpassungen.wert(a) * 100) == wert)
            return;
        FotoBearbeitung b = m_entwurf;
        b.anpassungen.setWert(a, wert / 100.0);
        entwurfSetzen(b);
    });
    regler->addWidget(m_anpassungRegler, 1);
    m_anpassungWert = Typo::festeZeile(nullptr, {.farbe = Qt::white, .schrift = Typo::schrift(TextStil{12})},
                                       {.umbruch = false, .durchlassen = false});
    m_anpassungWert->setObjectName(QStringLiteral("fotoedit-anpassung-wert"));
    m_anpassungWert->setMinimumWidth(40);
    regler->addWidget(m_anpassungWert);
    l->addLayout(regler);

    static const char* const icons[fotoAnpassungen] = {"brightness_6", "contrast",   "water_drop", "exposure",
                                                       "palette",      "thermostat", "blur_on",    "colorize"};
    auto* reihe = new QWidget;
    auto* rl = new QHBoxLayout(reihe);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(4);
    for (int i = 0; i < fotoAnpassungen; ++i) {
        auto* k = new DunklerKnopf(QLatin1String(icons[i]), m_e.texte.anpassungen.value(i));
        k->setObjectName(QStringLiteral("fotoedit-anpassung-%1").arg(i));
        k->setCheckable(true);
        k->setMinimumWidth(84);
        connect(k, &QAbstractButton::clicked, this, [this, i] { anpassungWaehlen(i); });
        m_anpassungKnoepfe << k;
        rl->addWidget(k);
    }
    l->addWidget(seitwaerts(reihe));
    return leiste;
}

QWidget* FotoEditorAnsicht::filterLeiste()
{
    auto* reihe = new QWidget;
    auto* rl = new QHBoxLayout(reihe);
    rl->setContentsMargins(8, 4, 8, 4);
    rl->setSpacing(4);
    for (int i = 0; i < m_e.texte.filterEintraege.size(); ++i) {
        auto* k = new DunklerKnopf(QString(), m_e.texte.filterEintraege[i]);
        k->setObjectName(QStringLiteral("fotoedit-filter-%1").arg(i));
        k->setCheckable(true);
        k->setBild(QImage(kFilterBild, kFilterBild, QImage::Format_RGB32));
        k->setMinimumWidth(84);
        connect(k, &QAbstractButton::clicked, this, [this, i] { filterWaehlen(i - 1); });
        m_filterKnoepfe << k;
        rl->addWidget(k);
    }
    auto* scroll = seitwaerts(reihe);
    scroll->setObjectName(QStringLiteral("fotoedit-filterliste"));
    return scroll;
}

void FotoEditorAnsicht::filterBilder()
{
    if (m_vorschauBasis.isNull())
        return;
    const QImage klein =
        m_vorschauBasis.scaled(kFilterBild, kFilterBild, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QImage quadrat =
        klein.copy((klein.width() - kFilterBild) / 2, (klein.height() - kFilterBild) / 2, kFilterBild, kFilterBild);
    for (int i = 0; i < m_filterKnoepfe.size(); ++i)
        m_filterKnoepfe[i]->setBild(farbenAnwenden(quadrat, FotoAnpassungswerte{}, i - 1));
}

QWidget* FotoEditorAnsicht::farbReihe(const QString& name, QList<QAbstractButton*>& knoepfe, bool text)
{
    auto* reihe = new QWidget;
    auto* rl = new QHBoxLayout(reihe);
    rl->setContentsMargins(8, 0, 8, 0);
    rl->setSpacing(2);
    for (int i = 0; i < int(std::size(kFarben)); ++i) {
        auto* k = new FarbKnopf(kFarben[i]);
        k->setObjectName(QStringLiteral("%1-%2").arg(name).arg(i));
        k->setAccessibleName(m_e.texte.farbe);
        connect(k, &QAbstractButton::clicked, this, [this, i, text] {
            if (text) {
                m_textStil.farbe = kFarben[i];
                textEntwurf();
            } else {
                m_stift.farbe = kFarben[i];
                stiftGeaendert();
            }
            aktualisieren();
        });
        knoepfe << k;
        rl->addWidget(k);
    }
    rl->addStretch(1);
    auto* scroll = seitwaerts(reihe);
    scroll->setObjectName(name + QStringLiteral("n"));
    return scroll;
}

QWidget* FotoEditorAnsicht::zeichnenLeiste()
{
    auto* leiste = new QWidget;
    dunkel(leiste);
    auto* l = new QVBoxLayout(leiste);
    l->setContentsMargins(8, 6, 8, 8);
    l->setSpacing(4);

    // The setting opened by its button: line width, opacity or colour.
    auto reglerZeile = [this](const QString& name, int von, int bis, QSlider*& regler, QLabel*& wert) {
        auto* zeile = new QWidget;
        auto* z = new QHBoxLayout(zeile);
        z->setContentsMargins(8, 0, 8, 0);
        regler = dunklerRegler(von, bis, name);
        z->addWidget(regler, 1);
        wert = Typo::festeZeile(nullptr, {.farbe = Qt::white, .schrift = Typo::schrift(TextStil{12})},
                                {.umbruch = false, .durchlassen = false});
        wert->setObjectName(name + QStringLiteral("-wert"));
        wert->setMinimumWidth(40);
        z->addWidget(wert);
        zeile->hide();
        return zeile;
    };
    m_einstellungen << reglerZeile(QStringLiteral("fotoedit-linienstaerke-regler"), 1, 40, m_linienRegler,
                                   m_linienWert);
    m_einstellungen << reglerZeile(QStringLiteral("fotoedit-deckkraft-regler"), 10, 100, m_deckkraftRegler,
                                   m_deckkraftWert);
    QWidget* farben = farbReihe(QStringLiteral("fotoedit-farbe"), m_farbKnoepfe, false);
    farben->hide();
    m_einstellungen << farben;
    for (QWidget* w : m_einstellungen)
        l->addWidget(w);
    connect(m_linienRegler, &QSlider::valueChanged, this, [this](int v) {
        m_linienWert->setText(QString::number(v));
        if (m_werkzeug != Werkzeug::zeichnen || std::lround(m_stift.linienstaerke / kLinienSchritt) == v)
            return;
        m_stift.linienstaerke = v * kLinienSchritt;
        stiftGeaendert();
    });
    connect(m_deckkraftRegler, &QSlider::valueChanged, this, [this](int v) {
        m_deckkraftWert->setText(QStringLiteral("%1 %").arg(v));
        if (m_werkzeug != Werkzeug::zeichnen || std::lround(m_stift.deckkraft * 100) == v)
            return;
        m_stift.deckkraft = v / 100.0;
        stiftGeaendert();
    });

    auto* einstellungen = new QHBoxLayout;
    einstellungen->setSpacing(0);
    m_stiftKnoepfe = knopfReihe(
        {
            {"fotoedit-linienstaerke", "line_weight", m_e.texte.linienstaerke},
            {"fotoedit-fuellung", "format_color_fill", m_e.texte.fuellung},
            {"fotoedit-deckkraft", "opacity", m_e.texte.deckkraft},
            {"fotoedit-farbe", "palette", m_e.texte.farbe},
        },
        einstellungen, true);
    connect(m_stiftKnoepfe[0], &QAbstractButton::clicked, this, [this] { einstellungZeigen(linienstaerke); });
    connect(m_stiftKnoepfe[1], &QAbstractButton::clicked, this, [this] {
        m_stift.fuellung = !m_stift.fuellung;
        stiftGeaendert();
        aktualisieren();
    });
    connect(m_stiftKnoepfe[2], &QAbstractButton::clicked, this, [this] { einstellungZeigen(deckkraft); });
    connect(m_stiftKnoepfe[3], &QAbstractButton::clicked, this, [this] { einstellungZeigen(farbe); });
    l->addLayout(einstellungen);

    auto* modi = new QWidget;
    auto* ml = new QHBoxLayout(modi);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->setSpacing(4);
    for (int i = 0; i < fotoZeichenModi; ++i) {
        auto* k = new DunklerKnopf(QLatin1String(kModi[i][1]), m_e.texte.zeichenModi.value(i));
        k->setObjectName(QStringLiteral("fotoedit-modus-%1").arg(QLatin1String(kModi[i][0])));
        k->setCheckable(true);
        k->setMinimumWidth(76);
        connect(k, &QAbstractButton::clicked, this, [this, i] { modusWaehlen(i); });
        m_modusKnoepfe << k;
        ml->addWidget(k);
    }
    auto* scroll = seitwaerts(modi);
    scroll->setObjectName(QStringLiteral("fotoedit-modi"));
    l->addWidget(scroll);
    return leiste;
}

QWidget* FotoEditorAnsicht::textLeiste()
{
    auto* leiste = new QWidget;
    dunkel(leiste);
    auto* l = new QVBoxLayout(leiste);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(6);
    m_textEingabe = new QPlainTextEdit;
    m_textEingabe->setObjectName(QStringLiteral("fotoedit-text-eingabe"));
    m_textEingabe->setPlaceholderText(m_e.texte.textEingeben);
    m_textEingabe->setFont(Typo::schrift(TextStil{16}));
    m_textEingabe->setFixedHeight(72);
    m_textEingabe->setFrameShape(QFrame::NoFrame);
    // The app's style sheet draws fields in the theme's colours; this one stays dark.
    m_textEingabe->setProperty("feld", QStringLiteral("dunkel"));
    QPalette tp = m_textEingabe->palette();
    tp.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 130));
    m_textEingabe->setPalette(tp);
    connect(m_textEingabe, &QPlainTextEdit::textChanged, this, [this] {
        if (m_werkzeug == Werkzeug::text)
            textEntwurf();
    });
    l->addWidget(m_textEingabe);

    m_schriftZeile = new QWidget;
    auto* sz = new QHBoxLayout(m_schriftZeile);
    sz->setContentsMargins(8, 0, 8, 0);
    m_schriftRegler = dunklerRegler(2, 25, QStringLiteral("fotoedit-schriftgroesse-regler"));
    connect(m_schriftRegler, &QSlider::valueChanged, this, [this](int v) {
        if (m_werkzeug != Werkzeug::text || std::lround(m_textStil.schriftgroesse / kSchriftSchritt) == v)
            return;
        m_textStil.schriftgroesse = v * kSchriftSchritt;
        textEntwurf();
    });
    sz->addWidget(m_schriftRegler, 1);
    m_schriftZeile->hide();
    l->addWidget(m_schriftZeile);
    l->addWidget(farbReihe(QStringLiteral("fotoedit-textfarbe"), m_textFarbKnoepfe, true));

    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(0);
    m_textKnoepfe = knopfReihe(
        {
            {"fotoedit-text-ausrichten", "format_align_center", m_e.texte.textAusrichten},
            {"fotoedit-schriftgroesse", "format_size", m_e.texte.schriftgroesse},
            {"fotoedit-hintergrund", "format_color_reset", m_e.texte.hintergrund},
        },
        knoepfe);
    connect(m_textKnoepfe[0], &QAbstractButton::clicked, this, [this] {
        m_textStil.ausrichtung = (m_textStil.ausrichtung + 1) % 3;
        textEntwurf();
    });
    m_textKnoepfe[1]->setCheckable(true);
    connect(m_textKnoepfe[1], &QAbstractButton::toggled, m_schriftZeile, &QWidget::setVisible);
    connect(m_textKnoepfe[2], &QAbstractButton::clicked, this, [this] {
        m_textStil.hintergrund = (m_textStil.hintergrund + 1) % 3;
        textEntwurf();
    });
    l->addLayout(knoepfe);
    return leiste;
}

} // namespace norvana
