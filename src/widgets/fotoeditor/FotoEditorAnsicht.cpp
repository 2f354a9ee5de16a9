#include "widgets/fotoeditor/FotoEditorAnsicht.h"

#include "toolkit/Navigator.h"
#include "toolkit/Typo.h"
#include "utils/Hintergrund.h"
#include "utils/fotoeditor/FotoRendern.h"
#include "utils/fotoeditor/FotoVerlauf.h"
#include "widgets/fotoeditor/DunklerKnopf.h"
#include "widgets/fotoeditor/FotoLeinwand.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <cmath>

namespace norvana {

namespace {

// The preview works on a smaller copy; the capture on the full photo.
constexpr int kVorschauSeite = 1600;
constexpr int kFilterBild = 56;
const QColor kLeiste(18, 18, 18);

enum Seite { app = 0, seiteZuschneiden = 1, seiteAnpassen = 2, seiteFilter = 3 };

void dunkel(QWidget* w, const QColor& grund = kLeiste)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, grund);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Base, grund);
    p.setColor(QPalette::Button, grund);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel* weissesLabel(const TextStil& stil)
{
    auto* l = new QLabel;
    l->setTextFormat(Qt::PlainText);
    l->setFont(Typo::schrift(stil));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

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

QString neigungText(int grad)
{
    return QStringLiteral("%1\u00b0").arg(grad);
}

} // namespace

FotoEditorAnsicht::FotoEditorAnsicht(QByteArray bytes, FotoEditorEinstellungen einstellungen, QWidget* parent)
    : QWidget(parent), m_bytes(std::move(bytes)), m_e(std::move(einstellungen)), m_verlauf(new FotoVerlauf(this)),
      m_oben(new QStackedWidget), m_unten(new QStackedWidget), m_leinwand(new FotoLeinwand)
{
    setObjectName(QStringLiteral("fotoedit"));
    dunkel(this, Qt::black);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    QWidget* oben = m_e.obereLeiste ? m_e.obereLeiste : new QWidget;
    oben->setFixedHeight(56);
    m_oben->addWidget(oben);
    m_oben->addWidget(werkzeugKopf(QStringLiteral("zuschneiden"), m_titelZuschneiden));
    m_oben->addWidget(werkzeugKopf(QStringLiteral("anpassen"), m_titelAnpassen));
    m_oben->addWidget(werkzeugKopf(QStringLiteral("filter"), m_titelFilter));
    m_oben->setFixedHeight(56);
    dunkel(m_oben, Qt::black);
    l->addWidget(m_oben);

    m_leinwand->setObjectName(QStringLiteral("fotoedit-leinwand"));
    m_leinwand->setHinweis(m_e.texte.wirdVorbereitet);
    connect(m_leinwand, &FotoLeinwand::zuschnittGezogen, this, [this](QRectF r) {
        FotoBearbeitung b = m_entwurf;
        b.geometrie.zuschnitt = r;
        entwurfSetzen(b);
    });
    l->addWidget(m_leinwand, 1);

    m_unten->addWidget(m_e.untereLeiste ? m_e.untereLeiste : new QWidget);
    m_unten->addWidget(zuschneidenLeiste());
    m_unten->addWidget(anpassenLeiste());
    m_unten->addWidget(filterLeiste());
    dunkel(m_unten, Qt::black);
    l->addWidget(m_unten);

    connect(m_verlauf, &FotoVerlauf::geaendert, this, [this] {
        if (m_werkzeug == Werkzeug::keins)
            m_entwurf = m_verlauf->aktuell();
        aktualisieren();
        vorschauRendern();
        emit geaendert();
    });
    aktualisieren();
    dekodieren(m_bytes);
}

FotoEditorAnsicht::~FotoEditorAnsicht() = default;

QCoro::Task<> FotoEditorAnsicht::dekodieren(QByteArray bytes)
{
    QPointer<FotoEditorAnsicht> self(this);
    auto arbeit = imHintergrund<std::pair<QImage, QImage>>([bytes = std::move(bytes)] {
        QImage basis = fotoDekodieren(bytes);
        QImage klein = basis;
        if (!basis.isNull() && (basis.width() > kVorschauSeite || basis.height() > kVorschauSeite))
            klein = basis.scaled(kVorschauSeite, kVorschauSeite, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return std::pair{basis, klein};
    });
    auto bilder = co_await arbeit;
    if (!self)
        co_return;
    m_basis = bilder.first;
    m_vorschauBasis = bilder.second;
    m_leinwand->setBild(m_vorschauBasis);
    filterBilder();
    aktualisieren();
    emit geaendert();
}

int FotoEditorAnsicht::zeiger() const
{
    return m_verlauf->zeiger();
}

bool FotoEditorAnsicht::kannRueckgaengig() const
{
    return m_verlauf->kannRueckgaengig();
}

bool FotoEditorAnsicht::kannWiederholen() const
{
    return m_verlauf->kannWiederholen();
}

void FotoEditorAnsicht::rueckgaengig()
{
    m_verlauf->rueckgaengig();
}

void FotoEditorAnsicht::wiederholen()
{
    m_verlauf->wiederholen();
}

const QImage& FotoEditorAnsicht::vorschau() const
{
    return m_leinwand->bild();
}

QCoro::Task<> FotoEditorAnsicht::schliessen()
{
    QPointer<FotoEditorAnsicht> self(this);
    if (m_verlauf->zeiger() == 0 || !m_e.verwerfenFragen) {
        verlassen();
        co_return;
    }
    auto frage = m_e.verwerfenFragen();
    const bool ja = co_await frage;
    if (self && ja)
        verlassen();
}

void FotoEditorAnsicht::verlassen()
{
    if (m_e.verlassen)
        m_e.verlassen();
    else
        Navigator::schliessen(this);
}

QCoro::Task<QByteArray> FotoEditorAnsicht::erfassen()
{
    QPointer<FotoEditorAnsicht> self(this);
    // Unedited (also when the history dropped its oldest steps, the snapshot is what counts).
    if (m_verlauf->aktuell() == FotoBearbeitung{})
        co_return QByteArray(m_bytes); // a copy: the return moves from what it is given
    QImage basis = m_basis;
    if (basis.isNull())
        basis = fotoDekodieren(m_bytes);
    auto arbeit = fotoAlsJpegImHintergrund(basis, m_verlauf->aktuell());
    QByteArray ergebnis = co_await arbeit;
    if (!self)
        co_return QByteArray();
    co_return ergebnis;
}

// ---- tools ---------------------------------------------------------------------

QWidget* FotoEditorAnsicht::werkzeugKopf(const QString& name, QLabel*& titel)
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
    titel = weissesLabel(TextStil{18, QFont::Medium});
    titel->setObjectName(QStringLiteral("fotoedit-%1-titel").arg(name));
    titel->setAlignment(Qt::AlignCenter);
    l->addWidget(titel, 1);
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
    m_neigungWert = weissesLabel(TextStil{12});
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
    const struct
    {
        const char* schluessel;
        const char* icon;
        QString text;
    } eintraege[] = {
        {"fotoedit-drehen", "rotate_90_degrees_ccw", m_e.texte.drehen},
        {"fotoedit-spiegeln", "flip", m_e.texte.spiegeln},
        {"fotoedit-begradigen", "straighten", m_e.texte.begradigen},
        {"fotoedit-seitenverhaeltnis", "aspect_ratio", m_e.texte.seitenverhaeltnis},
        {"fotoedit-zuruecksetzen", "restart_alt", m_e.texte.zuruecksetzen},
    };
    for (const auto& e : eintraege) {
        auto* k = new DunklerKnopf(QLatin1String(e.icon), e.text);
        k->setObjectName(QLatin1String(e.schluessel));
        knoepfe->addWidget(k, 1);
        m_zuschneidenKnoepfe << k;
    }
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
    m_anpassungWert = weissesLabel(TextStil{12});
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

void FotoEditorAnsicht::zuschneidenOeffnen()
{
    werkzeugOeffnen(Werkzeug::zuschneiden);
}

void FotoEditorAnsicht::anpassenOeffnen()
{
    werkzeugOeffnen(Werkzeug::anpassen);
}

void FotoEditorAnsicht::filterOeffnen()
{
    werkzeugOeffnen(Werkzeug::filter);
}

void FotoEditorAnsicht::werkzeugOeffnen(Werkzeug w)
{
    if (!bereit() || m_werkzeug != Werkzeug::keins)
        return;
    m_werkzeug = w;
    m_entwurf = m_verlauf->aktuell();
    if (w == Werkzeug::zuschneiden) {
        m_zuschneidenKnoepfe[2]->setChecked(false);
        m_zuschneidenKnoepfe[3]->setChecked(false);
    }
    if (w == Werkzeug::anpassen)
        m_anpassung = 0;
    aktualisieren();
    vorschauRendern();
    emit geaendert();
}

void FotoEditorAnsicht::werkzeugFertig()
{
    if (m_werkzeug == Werkzeug::keins)
        return;
    m_werkzeug = Werkzeug::keins;
    const FotoBearbeitung b = m_entwurf;
    if (b == m_verlauf->aktuell()) {
        aktualisieren();
        vorschauRendern();
        emit geaendert();
        return;
    }
    // The history's signal renders and tells.
    m_verlauf->hinzufuegen(b);
}

void FotoEditorAnsicht::werkzeugZurueck()
{
    if (m_werkzeug == Werkzeug::keins)
        return;
    m_werkzeug = Werkzeug::keins;
    m_entwurf = m_verlauf->aktuell();
    aktualisieren();
    vorschauRendern();
    emit geaendert();
}

void FotoEditorAnsicht::entwurfSetzen(const FotoBearbeitung& b)
{
    if (b == m_entwurf)
        return;
    m_entwurf = b;
    aktualisieren();
    vorschauRendern();
    emit geaendert();
}

void FotoEditorAnsicht::drehen()
{
    FotoBearbeitung b = m_entwurf;
    FotoGeometrie& g = b.geometrie;
    g.vierteldrehungen = (g.vierteldrehungen + 1) % 4;
    // The frame turns with the photo: its right edge becomes the top.
    const QRectF z = g.zuschnitt;
    g.zuschnitt = QRectF(z.y(), 1 - z.x() - z.width(), z.height(), z.width());
    if (g.verhaeltnis >= 0) {
        const QImage gedreht = geometrieAnwenden(m_vorschauBasis, g);
        g.zuschnitt = zuschnittFuer(g.verhaeltnis, gedreht.size());
    }
    entwurfSetzen(b);
}

void FotoEditorAnsicht::spiegeln()
{
    FotoBearbeitung b = m_entwurf;
    FotoGeometrie& g = b.geometrie;
    g.gespiegelt = !g.gespiegelt;
    const QRectF z = g.zuschnitt;
    g.zuschnitt = QRectF(1 - z.x() - z.width(), z.y(), z.width(), z.height());
    entwurfSetzen(b);
}

void FotoEditorAnsicht::verhaeltnisWaehlen(int index)
{
    const QList<FotoVerhaeltnis>& liste = fotoVerhaeltnisse();
    if (index < 0 || index >= liste.size())
        return;
    FotoBearbeitung b = m_entwurf;
    b.geometrie.verhaeltnis = liste[index].wert;
    // Free keeps the frame as it is.
    if (liste[index].wert >= 0) {
        const QImage gedreht = geometrieAnwenden(m_vorschauBasis, b.geometrie);
        b.geometrie.zuschnitt = zuschnittFuer(liste[index].wert, gedreht.size());
    }
    entwurfSetzen(b);
    aktualisieren();
}

void FotoEditorAnsicht::anpassungWaehlen(int index)
{
    m_anpassung = std::clamp(index, 0, fotoAnpassungen - 1);
    aktualisieren();
}

void FotoEditorAnsicht::filterWaehlen(int index)
{
    FotoBearbeitung b = m_entwurf;
    b.filter = index;
    entwurfSetzen(b);
    aktualisieren();
}

void FotoEditorAnsicht::aktualisieren()
{
    const int seite = m_werkzeug == Werkzeug::zuschneiden ? seiteZuschneiden
                      : m_werkzeug == Werkzeug::anpassen  ? seiteAnpassen
                      : m_werkzeug == Werkzeug::filter    ? seiteFilter
                                                          : app;
    m_oben->setCurrentIndex(seite);
    m_unten->setCurrentIndex(seite);
    m_titelZuschneiden->setText(m_e.texte.zuschneiden);
    m_titelAnpassen->setText(m_e.texte.anpassen);
    m_titelFilter->setText(m_e.texte.filter);

    const FotoGeometrie& g = m_entwurf.geometrie;
    m_leinwand->setZuschnitt(m_werkzeug == Werkzeug::zuschneiden, g.zuschnitt, g.verhaeltnis == 0 ? -2 : g.verhaeltnis);
    if (m_werkzeug == Werkzeug::zuschneiden && g.verhaeltnis == 0 && !m_vorschauBasis.isNull()) {
        // The photo's own ratio, after the turns.
        const QSize s = (g.vierteldrehungen % 2) ? m_vorschauBasis.size().transposed() : m_vorschauBasis.size();
        m_leinwand->setZuschnitt(true, g.zuschnitt, double(s.width()) / s.height());
    }
    const int neigung = int(std::lround(g.neigung));
    if (m_neigung->value() != neigung)
        m_neigung->setValue(neigung);
    m_neigungWert->setText(neigungText(neigung));
    const QList<FotoVerhaeltnis>& liste = fotoVerhaeltnisse();
    for (int i = 0; i < m_verhaeltnisKnoepfe.size(); ++i)
        m_verhaeltnisKnoepfe[i]->setChecked(i < liste.size() && liste[i].wert == g.verhaeltnis);

    for (int i = 0; i < m_anpassungKnoepfe.size(); ++i)
        m_anpassungKnoepfe[i]->setChecked(i == m_anpassung);
    const int wert = int(std::lround(m_entwurf.anpassungen.wert(FotoAnpassung(m_anpassung)) * 100));
    if (m_anpassungRegler->value() != wert)
        m_anpassungRegler->setValue(wert);
    m_anpassungWert->setText(QString::number(wert));

    for (int i = 0; i < m_filterKnoepfe.size(); ++i)
        m_filterKnoepfe[i]->setChecked(i - 1 == m_entwurf.filter);
}

void FotoEditorAnsicht::vorschauRendern()
{
    if (m_vorschauBasis.isNull())
        return;
    const int lauf = ++m_renderLauf;
    const bool ganz = m_werkzeug == Werkzeug::zuschneiden;
    [](QPointer<FotoEditorAnsicht> self, QImage basis, FotoBearbeitung b, bool ganz, int lauf) -> QCoro::Task<> {
        auto arbeit = imHintergrund<QImage>(
            [basis = std::move(basis), b = std::move(b), ganz] { return fotoRendern(basis, b, ganz); });
        QImage bild = co_await arbeit;
        // Only the newest rendering is shown.
        if (!self || lauf != self->m_renderLauf)
            co_return;
        self->m_leinwand->setBild(bild);
    }(QPointer<FotoEditorAnsicht>(this), m_vorschauBasis, m_entwurf, ganz, lauf);
}

} // namespace norvana
