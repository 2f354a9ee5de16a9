#include "widgets/druckkarten/VisitenkarteReiter.h"

#include "l10n/AppLocalizations.h"
#include "services/druckkarten/VisitenkarteSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/Animationen.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/SnackBar.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Typo.h"
#include "toolkit/UmbruchLayout.h"
#include "utils/druckkarten/KartenDruck.h"
#include "utils/druckkarten/NamensschildSaison.h"
#include "utils/Uhr.h"
#include "utils/druckkarten/VisitenkarteSprachen.h"
#include "widgets/druckkarten/VisitenkarteVorschau.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <algorithm>

namespace norvana {

namespace {

// One card language: its flag on a 44 × 44 tap area; the chosen one on a
// light teal plate with a teal border, faded in over 120 ms.
class FlaggenKnopf final : public QAbstractButton
{
public:
    FlaggenKnopf(const QString& code, QWidget* parent) : QAbstractButton(parent), m_code(code)
    {
        setObjectName(QStringLiteral("vk-sprache-") + code);
        setCheckable(true);
        setFixedSize(44, 44);
        setCursor(Qt::PointingHandCursor);
        setToolTip(vkEigenname(code));
        setAccessibleName(vkEigenname(code));
        try {
            m_flagge = kartenAsset(QStringLiteral("assets/flags/") + code + QStringLiteral(".svg"));
        } catch (...) {
        }
    }

    void waehlen(bool gewaehlt)
    {
        setChecked(gewaehlt);
        if (gewaehlt == m_gewaehlt)
            return;
        m_gewaehlt = gewaehlt;
        const double von = m_anteil;
        const double bis = gewaehlt ? 1.0 : 0.0;
        if (!Animation::aktiv()) {
            m_anteil = bis;
            update();
            return;
        }
        Animation::starten(this, 120, QEasingCurve::OutCubic, [this, von, bis](double t) {
            m_anteil = von + (bis - von) * t;
            update();
        });
    }
    double anteil() const { return m_anteil; }

protected:
    // The mark follows the chosen language, not the clicks.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_anteil > 0) {
            QColor fuellung(0xE6, 0xF4, 0xF7);
            QColor rand(0x0F, 0x60, 0x70);
            fuellung.setAlphaF(m_anteil);
            rand.setAlphaF(m_anteil);
            QPainterPath pfad;
            pfad.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);
            p.fillPath(pfad, fuellung);
            p.strokePath(pfad, QPen(rand, 1.5));
        }
        QSvgRenderer r(m_flagge);
        if (r.isValid())
            r.render(&p, QRectF(7, 12, 30, 20));
        Fokusring::malenWennSichtbar(p, QRectF(rect()), 8, this);
    }

private:
    QString m_code;
    QByteArray m_flagge;
    bool m_gewaehlt = false;
    double m_anteil = 0;
};

} // namespace

VisitenkarteReiter::VisitenkarteReiter(VisitenkarteSteuerung* steuerung, QWidget* parent)
    : QWidget(parent), m_steuerung(steuerung)
{
    m_steuerung->setParent(this);
    setObjectName(QStringLiteral("visitenkarte-tab"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* rollen = new QScrollArea(this);
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aussen->addWidget(rollen);
    auto* flaeche = new QWidget(rollen);
    auto* mitte = new QHBoxLayout(flaeche);
    mitte->setContentsMargins(16, 16, 16, 16);
    auto* inhalt = new QWidget(flaeche);
    inhalt->setMaximumWidth(480);
    mitte->addWidget(inhalt, 1, Qt::AlignTop | Qt::AlignHCenter);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    m_vorschau = new QWidget(inhalt);
    m_vorschau->setObjectName(QStringLiteral("vk-vorschau"));
    auto* seiten = new QVBoxLayout(m_vorschau);
    seiten->setContentsMargins(0, 0, 0, 0);
    m_vorne = new VisitenkarteSeite(false, m_vorschau);
    m_hinten = new VisitenkarteSeite(true, m_vorschau);
    m_hinten->hide();
    seiten->addWidget(m_vorne);
    seiten->addWidget(m_hinten);
    spalte->addWidget(m_vorschau);
    spalte->addSpacing(12);

    auto* knopfWidget = new QWidget(inhalt);
    auto* knoepfe = new UmbruchLayout({.abstand = 8, .zeilenAbstand = 8, .ausrichtung = Qt::AlignCenter});
    knopfWidget->setLayout(knoepfe);
    m_umdrehen = new Knopf(QString(), Knopf::Art::umrandet, Knopf::Ton::primaer, knopfWidget);
    m_umdrehen->setObjectName(QStringLiteral("vk-umdrehen"));
    m_umdrehen->setIconName(QStringLiteral("flip_to_back"));
    m_kopieren = new Knopf(QString(), Knopf::Art::umrandet, Knopf::Ton::primaer, knopfWidget);
    m_kopieren->setObjectName(QStringLiteral("vk-kopieren"));
    m_kopieren->setIconName(QStringLiteral("content_copy"));
    m_herunterladen = new Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::primaer, knopfWidget);
    m_herunterladen->setObjectName(QStringLiteral("vk-herunterladen"));
    m_herunterladen->setIconName(QStringLiteral("download"));
    m_knopfRing = new Fortschrittsring(16, m_herunterladen);
    m_knopfRing->setObjectName(QStringLiteral("vk-herunterladen-ring"));
    m_knopfRing->setStrich(2);
    m_knopfRing->setUnbestimmt();
    m_knopfRing->setFarbe(&FarbSchema::onSurfaceVariant);
    m_knopfRing->move(16, 10);
    m_knopfRing->hide();
    knoepfe->addWidget(m_umdrehen);
    knoepfe->addWidget(m_kopieren);
    knoepfe->addWidget(m_herunterladen);
    spalte->addWidget(knopfWidget);
    spalte->addSpacing(16);

    m_sprachZeile = Typo::textZeile(inhalt, {14, QFont::DemiBold}, "vk-sprachzeile");
    m_sprachZeile->setAlignment(Qt::AlignHCenter);
    spalte->addWidget(m_sprachZeile);
    spalte->addSpacing(4);
    m_sprachHinweis = Typo::textZeile(inhalt, {12, QFont::Normal, &FarbSchema::onSurfaceVariant});
    m_sprachHinweis->setWordWrap(true);
    m_sprachHinweis->setAlignment(Qt::AlignHCenter);
    spalte->addWidget(m_sprachHinweis);
    spalte->addSpacing(8);
    auto* flaggenWidget = new QWidget(inhalt);
    flaggenWidget->setObjectName(QStringLiteral("vk-flaggen"));
    // The 27 languages are one stop; the arrows go from flag to flag.
    Tastatur::alsGruppe(flaggenWidget);
    auto* flaggen = new UmbruchLayout({.abstand = 2, .zeilenAbstand = 2, .ausrichtung = Qt::AlignCenter});
    flaggenWidget->setLayout(flaggen);
    for (const QString& code : VisitenkarteSteuerung::sprachwahl()) {
        auto* knopf = new FlaggenKnopf(code, flaggenWidget);
        flaggen->addWidget(knopf);
        m_flaggen << knopf;
        connect(knopf, &QAbstractButton::clicked, this, [this, code] { m_steuerung->setSprache(code); });
    }
    spalte->addWidget(flaggenWidget);
    spalte->addSpacing(16);

    auto* zeichenZeile = new QHBoxLayout;
    zeichenZeile->setSpacing(8);
    zeichenZeile->addWidget(new Icon(QStringLiteral("badge"), 20, &FarbSchema::onSurfaceVariant, inhalt), 0,
                            Qt::AlignTop);
    m_zeichenHinweis = Typo::textZeile(inhalt, {12, QFont::Normal, &FarbSchema::onSurfaceVariant});
    m_zeichenHinweis->setWordWrap(true);
    zeichenZeile->addWidget(m_zeichenHinweis, 1);
    spalte->addLayout(zeichenZeile);
    spalte->addSpacing(12);
    m_hinweis = Typo::textZeile(inhalt, {12, QFont::Normal, &FarbSchema::onSurfaceVariant}, "vk-hinweis");
    m_hinweis->setWordWrap(true);
    spalte->addWidget(m_hinweis);
    spalte->addStretch(1);
    rollen->setWidget(flaeche);

    connect(m_vorne, &VisitenkarteSeite::angetippt, this, &VisitenkarteReiter::umdrehen);
    connect(m_hinten, &VisitenkarteSeite::angetippt, this, &VisitenkarteReiter::umdrehen);
    connect(m_umdrehen, &QAbstractButton::clicked, this, &VisitenkarteReiter::umdrehen);
    connect(m_kopieren, &QAbstractButton::clicked, m_steuerung, &VisitenkarteSteuerung::kopieren);
    connect(m_herunterladen, &QAbstractButton::clicked, this, [this] { herunterladen(); });
    connect(m_steuerung, &VisitenkarteSteuerung::geaendert, this, &VisitenkarteReiter::aktualisieren);
    connect(m_steuerung, &VisitenkarteSteuerung::kopiert, this, [this] {
        SnackBarHost::zeigen(this, {.text = AppLocalizations::get(this).visitenkarteKopiert(), .dauerMs = 4000});
    });
    connect(m_steuerung, &VisitenkarteSteuerung::codesFehlgeschlagen, this, [this](bool zuViele) {
        const AppLocalizations& l = AppLocalizations::get(this);
        SnackBarHost::zeigen(this, {.text = zuViele ? l.visitenkarteCodesZuViele() : l.visitenkarteCodesFehler(),
                                    .dauerMs = 4000,
                                    .hintergrund = QColor(0xFFD32F2F),
                                    .textFarbe = QColor(Qt::white),
                                    .schluessel = QStringLiteral("vk-codes-fehler")});
    });
    connect(m_steuerung, &VisitenkarteSteuerung::gespeichert, this, [this](const QStringList& pfade) {
        // The names of the files: the folder they went to may be a temporary one, of no use to the member.
        QStringList namen;
        for (const QString& pfad : pfade)
            namen << QFileInfo(pfad).fileName();
        SnackBarHost::zeigen(
            this, {.text = AppLocalizations::get(this).visitenkarteGespeichert(namen.join(QStringLiteral(" · "))),
                   .dauerMs = 4000,
                   .hintergrund = &AppColors::successSolid,
                   .textFarbe = &AppColors::onSolid});
    });
    connect(m_steuerung, &VisitenkarteSteuerung::fehlgeschlagen, this, [this](const QString& text) {
        SnackBarHost::zeigen(this, {.text = AppLocalizations::get(this).visitenkarteFehler(text),
                                    .dauerMs = 4000,
                                    .hintergrund = &AppColors::errorSolid,
                                    .textFarbe = &AppColors::onSolid});
    });

    retranslate();
    aktualisieren();
    m_steuerung->laden();
}

QAbstractButton* VisitenkarteReiter::flagge(const QString& code) const
{
    for (QAbstractButton* k : m_flaggen)
        if (k->objectName() == QStringLiteral("vk-sprache-") + code)
            return k;
    return nullptr;
}

QCoro::Task<> VisitenkarteReiter::herunterladen()
{
    const AppLocalizations& l = AppLocalizations::get(this);
    VkBogenTexte texte{l.visitenkarteBogenVorderseite(), l.visitenkarteBogenRueckseite(), l.visitenkarteBogenHundert(),
                       l.visitenkarteBogenOben(),        l.visitenkarteBogenWenden(),     isRightToLeft()};
    auto laufen = m_steuerung->herunterladen(std::move(texte));
    co_await laufen;
}

void VisitenkarteReiter::umdrehen()
{
    Animationen::ueberblenden(
        m_vorschau, [this] { m_steuerung->umdrehen(); }, 300);
}

void VisitenkarteReiter::aktualisieren()
{
    const VisitenkarteZustand& z = m_steuerung->zustand();
    const NsSaison saison = nsSaisonAm(Uhr::jetzt());
    const VisitenkarteDaten d = m_steuerung->daten();
    m_vorne->setzen(d, saison, z.sprache, z.laden);
    m_hinten->setzen(d, saison, z.sprache, z.laden);
    m_vorne->setVisible(z.vorne);
    m_hinten->setVisible(!z.vorne);
    m_kopieren->setEnabled(!z.laden);
    m_herunterladen->setEnabled(!z.laden && !z.beschaeftigt);
    m_herunterladen->setIconName(z.beschaeftigt ? QString() : QStringLiteral("download"));
    m_knopfRing->setVisible(z.beschaeftigt);
    for (QAbstractButton* k : m_flaggen)
        static_cast<FlaggenKnopf*>(k)->waehlen(k->objectName() == QStringLiteral("vk-sprache-") + z.sprache);
    retranslate();
}

void VisitenkarteReiter::retranslate()
{
    const AppLocalizations& l = AppLocalizations::get(this);
    const VisitenkarteZustand& z = m_steuerung->zustand();
    m_umdrehen->setText(z.vorne ? l.visitenkarteRueckseite() : l.visitenkarteVorderseite());
    m_kopieren->setText(l.visitenkarteKopieren());
    m_herunterladen->setText(l.visitenkarteHerunterladen());
    m_sprachZeile->setText(l.visitenkarteSprache() + QStringLiteral(" · ") + visitenkarteTexte(z.sprache).sprachname);
    m_sprachHinweis->setText(l.visitenkarteSpracheHinweis());
    m_zeichenHinweis->setText(l.visitenkarteZeichenHinweis());
    m_hinweis->setText(l.visitenkarteHinweis());
}

void VisitenkarteReiter::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(e);
}

} // namespace norvana
