#include "screens/befreiung/BefreiungLesen.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/AppBar.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "toolkit/Zurueckwache.h"
#include "utils/AppColors.h"
#include "widgets/PdfAnsicht.h"
#include "widgets/aufgaben/AufgabeTeile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace norvana {

BefreiungLesen::BefreiungLesen(Holen holen, qint64 aufgabeId, const QString& titel, bool uebersetzung,
                               std::function<void()> onKeineLesefassung, QWidget* parent)
    : QWidget(parent), m_st(new BefreiungLeseSteuerung(std::move(holen), uebersetzung, this)), m_id(aufgabeId)
{
    setObjectName(QStringLiteral("befr-lesen"));
    setAutoFillBackground(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* leiste = new AppBar(titel, this);
    leiste->setZurueck(true);
    l->addWidget(leiste);
    // Escape, the back key and the mouse's back button leave as the arrow does, also when the PDF failed.
    new Zurueckwache(this, [] { return false; });
    m_wahl = new QWidget(this);
    m_wahlLayout = new QVBoxLayout(m_wahl);
    m_wahlLayout->setContentsMargins(16, 8, 16, 8);
    l->addWidget(m_wahl);
    m_platz = new QWidget(this);
    auto* pl = new QVBoxLayout(m_platz);
    pl->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_platz, 1);
    auto* unten = new QWidget(this);
    auto* ul = new QVBoxLayout(unten);
    ul->setContentsMargins(20, 8, 20, 16);
    ul->setSpacing(8);
    m_hinweis = new AufgabeLeise(QString(), true);
    m_hinweis->setObjectName(QStringLiteral("befr-lesen-hinweis"));
    ul->addWidget(m_hinweis);
    QPointer<BefreiungLesen> self(this);
    m_gelesen = new AufgabeKnopf(AppLocalizations::get(this).befrGelesenKnopf(), [self] {
        if (self)
            Navigator::schliessen(self, QVariant(true));
    });
    m_gelesen->setObjectName(QStringLiteral("befr-gelesen"));
    // The language choice and the note are made in the theme's colours.
    connect(&Thema::instanz(), &Thema::geaendert, this, [this] { aktualisieren(); });
    if (onKeineLesefassung)
        connect(m_st, &BefreiungLeseSteuerung::ohneLesefassung, this, std::move(onKeineLesefassung));
    connect(m_st, &BefreiungLeseSteuerung::geaendert, this, &BefreiungLesen::aktualisieren);
    ul->addWidget(m_gelesen);
    l->addWidget(unten);
    aktualisieren();
}

BefreiungLesen::~BefreiungLesen()
{
    // The viewers still report pages while they are taken down with the page.
    for (PdfAnsicht* viewer : findChildren<PdfAnsicht*>())
        disconnect(viewer, nullptr, this, nullptr);
    disconnect(m_st, nullptr, this, nullptr);
}

void BefreiungLesen::dokumentAufbauen()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const QString v = fassung();
    const BefreiungLeseSteuerung::Stand stand = m_st->stand(v);
    using Stand = BefreiungLeseSteuerung::Stand;
    const QString schluessel = v
                               + (stand == Stand::da      ? QStringLiteral("/da")
                                  : stand == Stand::fehlt ? QStringLiteral("/fehlt")
                                                          : QStringLiteral("/laedt"));
    if (schluessel == m_dokumentSchluessel && m_dokument)
        return;
    m_dokumentSchluessel = schluessel;
    if (m_dokument) {
        m_dokument->hide();
        m_dokument->deleteLater();
    }
    auto* flaeche = new QWidget(m_platz);
    auto* l = new QVBoxLayout(flaeche);
    l->setContentsMargins(0, 0, 0, 0);
    if (stand == Stand::laedt) {
        l->addWidget(new Fortschrittsring(36, flaeche), 0, Qt::AlignCenter);
    } else if (const std::optional<QByteArray> bytes = m_st->pdf(v)) {
        auto* viewer = new PdfAnsicht(flaeche);
        const bool pflichtFassung = v == pflicht();
        viewer->setObjectName(QStringLiteral("befr-lesen-") + v
                              + (pflichtFassung ? QString() : QStringLiteral("-frei")));
        l->addWidget(viewer);
        if (pflichtFassung) {
            connect(viewer, &PdfAnsicht::geoeffnet, this, [this, v](int seiten) { m_st->geoeffnet(v, seiten); });
            connect(viewer, &PdfAnsicht::seiteGeaendert, this, [this, v](int seite) { m_st->seiteErreicht(v, seite); });
        }
        viewer->oeffnen(*bytes, QStringLiteral("befreiung_%1_%2.pdf").arg(m_id).arg(v));
    } else {
        l->addStretch(1);
        l->addWidget(new Icon(QStringLiteral("cloud_off"), 48, FarbRolle(&AppColors::textHint), flaeche), 0,
                     Qt::AlignHCenter);
        // The page stays while the theme changes: the line keeps to the theme's text colour.
        QLabel* text = Typo::textZeile(nullptr, {16, QFont::Normal, &AppColors::textPrimary},
                                       {.text = t.befrPdfFehler(),
                                        .name = QStringLiteral("befr-lesen-fehler"),
                                        .ausrichtung = Qt::AlignCenter,
                                        .durchlassen = false});
        l->addWidget(text);
        auto* nochmal = new Knopf(t.retry(), Knopf::Art::umrandet, Knopf::Ton::primaer, flaeche);
        nochmal->setObjectName(QStringLiteral("befr-lesen-nochmal"));
        connect(nochmal, &QAbstractButton::clicked, this, [this, v] { m_st->nochmal(v); });
        l->addWidget(nochmal, 0, Qt::AlignHCenter);
        l->addStretch(1);
    }
    m_platz->layout()->addWidget(flaeche);
    m_dokument = flaeche;
    // Last: an answer that is already there shows at once.
    if (stand == Stand::laedt)
        m_st->laden(v);
}

void BefreiungLesen::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const AufgabeFarben& f = AufgabeFarben::von(this);
    while (QLayoutItem* it = m_wahlLayout->takeAt(0)) {
        if (QWidget* w = it->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
    if (m_st->keineLesefassung()) {
        auto* zeile = new QWidget;
        auto* zl = new QHBoxLayout(zeile);
        zl->setContentsMargins(0, 0, 0, 0);
        zl->addWidget(new Icon(QStringLiteral("translate"), 22, FarbRolle(&AppColors::primary), zeile));
        zl->addWidget(Typo::festeZeile(nullptr, {.pixel = 14, .farbe = f.text},
                                       {.text = t.befrLesenNurOriginal(), .durchlassen = false}),
                      1);
        zeile->setObjectName(QStringLiteral("befr-lesen-nur-original"));
        m_wahlLayout->addWidget(zeile);
    } else if (m_st->uebersetzungAn()) {
        auto* reihe = new QWidget;
        auto* rl = new QHBoxLayout(reihe);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(10);
        const std::pair<const char*, bool> wahl[] = {{"befr-lesen-sprache", false}, {"befr-lesen-deutsch", true}};
        for (const auto& [key, wert] : wahl) {
            const bool an = m_st->deutschGewaehlt() == wert;
            QLabel* text = Typo::festeZeile(
                nullptr, {.pixel = 15, .farbe = an ? f.rosa : f.text},
                {.text = wert ? t.kkVaLesenDeutsch() : t.kkVaLesenMeineSprache(), .durchlassen = false});
            text->setAlignment(Qt::AlignCenter);
            text->setContentsMargins(10, 12, 10, 12);
            const bool w = wert;
            auto* flaeche = new AufgabeFlaeche(
                text, an, [this, w] { m_st->setDeutschGewaehlt(w); }, {}, 16);
            flaeche->setObjectName(QLatin1String(key));
            rl->addWidget(flaeche, 1);
        }
        m_wahlLayout->addWidget(reihe);
    }
    m_wahl->setVisible(m_wahlLayout->count() > 0);
    dokumentAufbauen();
    const std::optional<int> seiten = m_st->seitenZahl();
    m_hinweis->setVisible(seiten && !m_st->fertig());
    if (seiten)
        m_hinweis->setText(t.befrLesenBisEnde(QString::number(m_st->seiteMax()), QString::number(*seiten)));
    m_gelesen->setEnabled(m_st->fertig());
}

} // namespace norvana
