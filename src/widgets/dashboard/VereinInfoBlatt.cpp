#include "widgets/dashboard/VereinInfoBlatt.h"
#include "toolkit/Routen.h"
#include "l10n/AppLocalizations.h"
#include "norvana/BuildSettings.h"
#include "services/Dienste.h"
#include "services/Programmfassung.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/ListenEintrag.h"
#include "toolkit/Navigator.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Trennlinie.h"
#include "toolkit/Typo.h"
#include "utils/Uhr.h"
#include "widgets/dashboard/UpdatePruefung.h"
#include "widgets/update/ChangelogDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvana {

namespace {

// A framed group of rows, divided by lines.
QFrame* gruppe(QVBoxLayout*& zeilen)
{
    auto* g = new QFrame;
    g->setObjectName(QStringLiteral("verein-info-gruppe"));
    g->setFrameShape(QFrame::StyledPanel);
    zeilen = new QVBoxLayout(g);
    zeilen->setContentsMargins(0, 0, 0, 0);
    zeilen->setSpacing(0);
    return g;
}

void zeileDazu(QVBoxLayout* zeilen, ListenEintrag* zeile)
{
    if (zeilen->count() > 0)
        zeilen->addWidget(new Trennlinie);
    zeile->setMinimumHeight(52);
    zeilen->addWidget(zeile);
}

} // namespace

QList<VereinInfoBlatt::Verweis> VereinInfoBlatt::verweise()
{
    using namespace build;
    return {
        {"badge", "Impressum", QString::fromUtf8(adresseImpressum)},
        {"privacy_tip", "Datenschutz", QString::fromUtf8(adresseDatenschutz)},
        {"assignment_return", "Widerrufsrecht", QString::fromUtf8(adresseWiderruf)},
        {"person_remove", "K\u00fcndigung", QString::fromUtf8(adresseKuendigung)},
        {"menu_book", "Satzung", QString::fromUtf8(adresseSatzung)},
    };
}

QString VereinInfoBlatt::vermerk()
{
    return QString::fromUtf8(build::rechteVermerk)
        .replace(QStringLiteral("{jahr}"), QString::number(Uhr::jetzt().toLocalTime().date().year()));
}

VereinInfoBlatt::VereinInfoBlatt(UpdatePruefung* pruefung, std::function<void()> updatesSuchen, QWidget* parent)
    : QWidget(parent), m_pruefung(pruefung), m_updatesSuchen(std::move(updatesSuchen))
{
    setObjectName(QStringLiteral("verein-info"));
    const AppLocalizations* l = AppLocalizations::of(this);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* rolle = new QScrollArea(this);
    rolle->setWidgetResizable(true);
    rolle->setFrameShape(QFrame::NoFrame);
    aussen->addWidget(rolle);
    auto* inhalt = new QWidget;
    rolle->setWidget(inhalt);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(16, 0, 16, 22);
    spalte->setSpacing(0);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new Icon(QStringLiteral("info"), 24, &StartFarben::accentText));
    kopf->addSpacing(12);
    auto* titel = new QVBoxLayout;
    titel->addWidget(Typo::festeZeile(
        nullptr, {.gewicht = QFont::Bold, .punkte = 19},
        {.text = QStringLiteral("NORVANA e.V."), .name = QStringLiteral("verein-info-name"), .durchlassen = false}));
    titel->addWidget(
        Typo::festeZeile(nullptr, {.gewicht = QFont::Normal, .punkte = 13},
                         {.text = vermerk() + QStringLiteral(" · ") + (l ? l->vereinInfoUntertitel() : QString()),
                          .name = QStringLiteral("verein-info-untertitel"),
                          .durchlassen = false}));
    kopf->addLayout(titel, 1);
    auto* zu = new IconKnopf(QStringLiteral("close"), l ? l->close() : QString());
    zu->setObjectName(QStringLiteral("verein-info-schliessen"));
    connect(zu, &IconKnopf::clicked, this, [this] { Navigator::schliessen(this); });
    Tastatur::alsWegZurueck(zu);
    kopf->addWidget(zu);
    spalte->addLayout(kopf);

    spalte->addSpacing(14);
    QVBoxLayout* links = nullptr;
    spalte->addWidget(gruppe(links));
    for (const Verweis& v : verweise()) {
        const QString titelText = QString::fromUtf8(v.label);
        auto* zeile = new ListenEintrag(titelText);
        zeile->setObjectName(QStringLiteral("verein-info-") + titelText);
        zeile->setIconName(QString::fromLatin1(v.icon));
        zeile->setPfeil(true);
        connect(zeile, &ListenEintrag::geklickt, this,
                [titelText, adresse = v.adresse] { routen::webSeiteOeffnen(titelText, adresse); });
        zeileDazu(links, zeile);
    }

    spalte->addSpacing(14);
    auto* abschnitt = Typo::festeZeile(
        nullptr, {.gewicht = QFont::Bold, .punkte = 12},
        {.text = l ? l->vereinInfoApp() : QString(), .name = QStringLiteral("verein-info-app"), .durchlassen = false});
    abschnitt->setContentsMargins(4, 0, 4, 0);
    spalte->addWidget(abschnitt);
    spalte->addSpacing(8);
    spalte->addWidget(gruppe(m_app));
    spalte->addStretch(1);

    appZeilenBauen();
    if (m_pruefung)
        connect(m_pruefung, &UpdatePruefung::geaendert, this, &VereinInfoBlatt::appZeilenBauen);
}

void VereinInfoBlatt::appZeilenBauen()
{
    // The flags may change from inside a row's own tap: the old rows go later.
    while (QLayoutItem* alt = m_app->takeAt(0)) {
        if (QWidget* w = alt->widget()) {
            w->hide();
            w->setObjectName(QString());
            w->deleteLater();
        }
        delete alt;
    }
    const AppLocalizations* l = AppLocalizations::of(this);
    const bool laeuft = m_pruefung && m_pruefung->laeuft();
    const bool verfuegbar = m_pruefung && m_pruefung->verfuegbar();

    auto* version = new ListenEintrag(l ? l->vereinInfoVersion(Dienste::hole<Programmfassung>().text()) : QString(),
                                      l ? l->vereinInfoWasIstNeu() : QString());
    version->setObjectName(QStringLiteral("verein-info-version"));
    version->setIconName(QStringLiteral("new_releases"));
    version->setPfeil(true);
    connect(version, &ListenEintrag::geklickt, this, [this] { ChangelogDialog::zeigen(this); });
    zeileDazu(m_app, version);

    auto* updates = new ListenEintrag(l ? l->vereinInfoUpdatesSuchen() : QString(),
                                      verfuegbar && l ? l->updateAvailable() : QString());
    updates->setObjectName(QStringLiteral("verein-info-updates"));
    updates->setIconName(QStringLiteral("system_update"));
    if (verfuegbar)
        Typo::anwenden(updates->untertitelLabel(), TextStil::bodyMedium().mitFarbe(&StartFarben::okText));
    if (laeuft) {
        updates->setAbschluss(new Fortschrittsring(18));
        updates->setKlickbar(false);
    } else {
        connect(updates, &ListenEintrag::geklickt, this, [this] {
            if (m_updatesSuchen)
                m_updatesSuchen();
        });
    }
    zeileDazu(m_app, updates);
}

QCoro::Task<> zeigeVereinInfo(QPointer<QWidget> kontext, UpdatePruefung* pruefung)
{
    Navigator* nav = kontext ? Navigator::von(kontext) : nullptr;
    if (!nav)
        co_return;
    QPointer<UpdatePruefung> p(pruefung);
    auto blatt = std::make_shared<QPointer<QWidget>>();
    auto suchen = [blatt, kontext, p] {
        // The sheet goes first; the check's snack bars then show over kontext.
        if (*blatt)
            Navigator::schliessen(*blatt);
        if (p && kontext)
            p->pruefen(kontext);
    };
    auto* b = new VereinInfoBlatt(pruefung, suchen);
    *blatt = b;
    Route r = Route::bottomSheet();
    r.volleHoehe = true;
    auto offen = nav->push<bool>(b, r);
    co_await offen;
}

} // namespace norvana
