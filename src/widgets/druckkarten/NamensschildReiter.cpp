#include "widgets/druckkarten/NamensschildReiter.h"

#include "l10n/AppLocalizations.h"
#include "services/druckkarten/NamensschildSteuerung.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Knopf.h"
#include "toolkit/Schalter.h"
#include "toolkit/SnackBar.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Typo.h"
#include "utils/druckkarten/KartenDruck.h"
#include "utils/druckkarten/NamensschildSaison.h"
#include "utils/Uhr.h"
#include "widgets/druckkarten/NamensschildVorschau.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace norvana {

namespace {

QString saisonName(const AppLocalizations* l, NsSaison s)
{
    switch (s) {
    case NsSaison::fruehling:
        return l->namensschildFruehling();
    case NsSaison::sommer:
        return l->namensschildSommer();
    case NsSaison::herbst:
        return l->namensschildHerbst();
    case NsSaison::winter:
        break;
    }
    return l->namensschildWinter();
}

QLabel* symbolBild(const char* datei, QWidget* eltern)
{
    auto* bild = new QLabel(eltern);
    bild->setFixedSize(28, 28);
    QPixmap pm;
    try {
        pm.loadFromData(kartenAsset(QStringLiteral("assets/ikonen/") + QLatin1String(datei)), "PNG");
    } catch (...) {
    }
    if (!pm.isNull()) {
        pm.setDevicePixelRatio(pm.width() / 28.0);
        bild->setPixmap(pm);
    }
    return bild;
}

} // namespace

NamensschildReiter::NamensschildReiter(const QString& mitgliedernummer, QWidget* parent)
    : QWidget(parent), m_steuerung(new NamensschildSteuerung(mitgliedernummer, this))
{
    setObjectName(QStringLiteral("namensschild-reiter"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    m_seiten = new QStackedWidget(this);
    aussen->addWidget(m_seiten);

    auto* ladeSeite = new QWidget(m_seiten);
    auto* ladeLayout = new QVBoxLayout(ladeSeite);
    auto* ring = new Fortschrittsring(40, ladeSeite);
    ring->setObjectName(QStringLiteral("namensschild-laden"));
    ring->setUnbestimmt();
    ladeLayout->addWidget(ring, 0, Qt::AlignCenter);
    m_seiten->addWidget(ladeSeite);

    auto* rollen = new QScrollArea(m_seiten);
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inhalt = new QWidget(rollen);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(0);
    spalte->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    m_vorschau = new NamensschildVorschau(inhalt);
    spalte->addWidget(m_vorschau);
    spalte->addSpacing(20);
    m_zeichenTitel = Typo::textZeile(inhalt, {15, QFont::Bold}, "namensschild-zeichen-titel");
    spalte->addWidget(m_zeichenTitel);
    spalte->addSpacing(4);
    m_zeichenText = Typo::textZeile(inhalt, {13, QFont::Normal, &FarbSchema::onSurfaceVariant});
    m_zeichenText->setWordWrap(true);
    spalte->addWidget(m_zeichenText);

    auto schalterZeile = [&](const char* bild, QLabel*& titel, Schalter*& schalter, const char* name) {
        auto* zeile = new QHBoxLayout;
        zeile->setContentsMargins(0, 0, 0, 0);
        zeile->setSpacing(12);
        zeile->addWidget(symbolBild(bild, inhalt));
        titel = Typo::textZeile(inhalt, TextStil::bodyLarge());
        zeile->addWidget(titel, 1);
        schalter = new Schalter(inhalt);
        schalter->setObjectName(QLatin1String(name));
        zeile->addWidget(schalter);
        spalte->addLayout(zeile);
    };
    schalterZeile("symbol_rollstuhl.png", m_rollstuhlTitel, m_rollstuhl, "namensschild-rollstuhl");
    schalterZeile("symbol_gehoerlos.png", m_gehoerlosTitel, m_gehoerlos, "namensschild-gehoerlos");
    spalte->addSpacing(12);

    m_knopf = new Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::primaer, inhalt);
    m_knopf->setObjectName(QStringLiteral("namensschild-herunterladen"));
    m_knopf->setIconName(QStringLiteral("download"));
    m_knopfRing = new Fortschrittsring(16, m_knopf);
    m_knopfRing->setStrich(2);
    m_knopfRing->setUnbestimmt();
    m_knopfRing->setFarbe(&FarbSchema::onSurfaceVariant);
    m_knopfRing->move(16, 10);
    m_knopfRing->hide();
    spalte->addWidget(m_knopf, 0, Qt::AlignLeft);
    spalte->addSpacing(12);
    m_saison = Typo::textZeile(inhalt, {13, QFont::DemiBold}, "namensschild-jahreszeit");
    m_saison->setWordWrap(true);
    spalte->addWidget(m_saison);
    spalte->addSpacing(4);
    m_hinweis = Typo::textZeile(inhalt, {12, QFont::Normal, &FarbSchema::onSurfaceVariant}, "namensschild-hinweis");
    m_hinweis->setWordWrap(true);
    spalte->addWidget(m_hinweis);
    rollen->setWidget(inhalt);
    m_seiten->addWidget(rollen);

    connect(m_rollstuhl, &QAbstractButton::toggled, m_steuerung, &NamensschildSteuerung::setRollstuhl);
    connect(m_gehoerlos, &QAbstractButton::toggled, m_steuerung, &NamensschildSteuerung::setGehoerlos);
    connect(m_knopf, &QAbstractButton::clicked, this, [this] { herunterladen(); });
    connect(m_steuerung, &NamensschildSteuerung::geaendert, this, &NamensschildReiter::aktualisieren);
    connect(m_steuerung, &NamensschildSteuerung::gespeichert, this, [this](const QString& pfad) {
        if (SnackBarHost* host = SnackBarHost::von(this))
            host->zeigen({AppLocalizations::of(this)->namensschildGespeichert(pfad), 4000});
    });
    connect(m_steuerung, &NamensschildSteuerung::fehlgeschlagen, this, [this](const QString& text) {
        if (SnackBarHost* host = SnackBarHost::von(this))
            host->zeigen({AppLocalizations::of(this)->namensschildFehler(text), 4000});
    });

    retranslate();
    aktualisieren();
    m_steuerung->laden();
}

QCoro::Task<> NamensschildReiter::herunterladen()
{
    auto laufen = m_steuerung->herunterladen();
    co_await laufen;
}

QString NamensschildReiter::saisonZeile() const
{
    const AppLocalizations* l = AppLocalizations::of(this);
    const NsWechsel w = nsWechsel(Uhr::jetzt());
    const QString datum = QStringLiteral("1.%1.%2").arg(w.monat, 2, 10, QLatin1Char('0')).arg(w.jahr);
    return l->namensschildJahreszeit(saisonName(l, w.jetzt), datum, saisonName(l, w.naechste));
}

void NamensschildReiter::aktualisieren()
{
    const NamensschildZustand& z = m_steuerung->zustand();
    m_seiten->setCurrentIndex(z.laden ? 0 : 1);
    if (z.daten)
        m_vorschau->setzen(*z.daten, z.rollstuhl, z.gehoerlos, nsSaisonAm(Uhr::jetzt()));
    {
        const QSignalBlocker a(m_rollstuhl);
        const QSignalBlocker b(m_gehoerlos);
        m_rollstuhl->setChecked(z.rollstuhl);
        m_gehoerlos->setChecked(z.gehoerlos);
    }
    m_knopf->setEnabled(!z.beschaeftigt);
    m_knopf->setIconName(z.beschaeftigt ? QString() : QStringLiteral("download"));
    m_knopfRing->setVisible(z.beschaeftigt);
    m_saison->setText(saisonZeile());
}

void NamensschildReiter::retranslate()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    m_zeichenTitel->setText(l->namensschildZeichenTitel());
    m_zeichenText->setText(l->namensschildZeichenText());
    m_rollstuhlTitel->setText(l->namensschildRollstuhl());
    m_gehoerlosTitel->setText(l->namensschildGehoerlos());
    m_knopf->setText(l->namensschildHerunterladen());
    m_hinweis->setText(l->namensschildHinweis());
    m_saison->setText(saisonZeile());
}

void NamensschildReiter::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(e);
}

} // namespace norvana
