#include "widgets/termine/AnreiseWegDialog.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Animation.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Trennlinie.h"
#include "toolkit/Typo.h"
#include "utils/StartFarben.h"
#include "services/termine/TerminTeile.h"
#include "widgets/termine/AnreiseKarteSeite.h"
#include "widgets/termine/AnreiseTeile.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>

namespace norvana {

namespace {

// One of the route's own texts ("kein_weg", "umsteigen" ...).
std::optional<QString> awEigen(const AnreiseLinkWeg& w, const char* name)
{
    return w.text(QString::fromLatin1(name));
}

} // namespace

AnreiseWegDialog::AnreiseWegDialog(AnreiseWegHinweis hinweis, AnreiseLinkWeg weg, QWidget* parent)
    : NachfrageRahmen(parent), m_steuerung(new AnreiseWegSteuerung(std::move(hinweis), std::move(weg), nullptr, this))
{
    setObjectName(QStringLiteral("anreise-weg-fenster"));
    inhalt()->setContentsMargins(16, 24, 16, 24);
    inhalt()->setSpacing(0);
    connect(m_steuerung, &AnreiseWegSteuerung::geaendert, this, &AnreiseWegDialog::aufbauen);
    connect(m_steuerung, &AnreiseWegSteuerung::neuerWeg, this, [this] { m_offen.clear(); });
    connect(m_steuerung, &AnreiseWegSteuerung::karteBereit, this, [this](const Termin& termin) {
        QPointer<Navigator> nav(Navigator::von(this));
        Navigator::schliessen(this);
        if (nav)
            nav->push(new AnreiseKarteSeite(termin), Route::seite(QStringLiteral("anreise-karte-seite")));
    });
    aufbauen();
}

std::optional<QString> AnreiseWegDialog::_pfeilSinnbild(const QString& pfeil)
{
    static const QHash<QString, QString> bilder{{QStringLiteral("←"), QStringLiteral("turn_left")},
                                                {QStringLiteral("↖"), QStringLiteral("turn_slight_left")},
                                                {QStringLiteral("↑"), QStringLiteral("straight")},
                                                {QStringLiteral("↗"), QStringLiteral("turn_slight_right")},
                                                {QStringLiteral("→"), QStringLiteral("turn_right")},
                                                {QStringLiteral("⟳"), QStringLiteral("roundabout_right")},
                                                {QStringLiteral("↶"), QStringLiteral("u_turn_left")},
                                                {QStringLiteral("⚑"), QStringLiteral("flag")}};
    const auto it = bilder.constFind(pfeil);
    return it == bilder.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

QString AnreiseWegDialog::_fahrtSinnbild(const QString& bild)
{
    if (bild == QStringLiteral("🚶"))
        return QStringLiteral("directions_walk");
    if (bild == QStringLiteral("🚋"))
        return QStringLiteral("tram");
    if (bild == QStringLiteral("🚆"))
        return QStringLiteral("train");
    return QStringLiteral("directions_bus");
}

QCoro::Task<> AnreiseWegDialog::_wechseln(QString wort)
{
    return m_steuerung->wechseln(std::move(wort));
}

QCoro::Task<> AnreiseWegDialog::_karte()
{
    return m_steuerung->karte();
}

void AnreiseWegDialog::changeEvent(QEvent* e)
{
    NachfrageRahmen::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        aufbauen();
}

void AnreiseWegDialog::aufbauen()
{
    if (m_spalte) {
        m_spalte->hide();
        m_spalte->setParent(nullptr);
        m_spalte->deleteLater();
    }
    const AppLocalizations& t = AppLocalizations::get(this);
    const AnreiseWegSteuerung& z = *m_steuerung;
    const AnreiseLinkWeg& w = z.weg();
    const AnreiseWegHinweis& h = z.hinweis();
    setLayoutDirection(anreiseRichtung(w.sprache));
    m_spalte = new QWidget(this);
    auto* l = new QVBoxLayout(m_spalte);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(anreiseKopf(m_spalte, w.weg && w.weg->titel ? *w.weg->titel : h.titelWeg.value_or(QString())));
    l->addSpacing(8);
    l->addWidget(
        anreiseTerminKasten(m_spalte, {h.titel, h.terminDate, w.wann ? w.wann : h.wann, w.ort.value_or(QString()),
                                       w.kind, awEigen(w, "kind"), awEigen(w, "begleitung")}));
    if (w.treffen) {
        l->addSpacing(12);
        l->addWidget(anreiseZeile(m_spalte, QStringLiteral("schedule"), *w.treffen, true));
    }
    if (!w.optionen.isEmpty()) {
        anreiseSchrittKopf(l, m_spalte, awEigen(w, "wie_wechseln"), std::nullopt);
        l->addSpacing(6);
        const QString gewaehlt = z.rechnet() ? *z.rechnet() : w.wie.value_or(QString());
        for (const AnreiseWahl& o : w.optionen) {
            std::function<void()> aktion;
            if (wechselnErlaubt())
                aktion = [this, wort = o.wert] { m_steuerung->wechselnLosschicken(wort); };
            auto* k = new AnreiseWahlKnopf(o, gewaehlt == o.wert, z.rechnet() == o.wert, std::move(aktion), m_spalte);
            k->setObjectName(QStringLiteral("anreise-weg-art-") + o.wert);
            l->addWidget(k);
            l->addSpacing(8);
        }
    }
    if (z.rechnet()) {
        auto* balken = new Fortschrittsbalken(m_spalte);
        balken->setObjectName(QStringLiteral("anreise-weg-rechnet"));
        balken->setUnbestimmt();
        l->addWidget(balken);
        l->addSpacing(6);
        l->addWidget(anreiseLeise(m_spalte, t.fotoEditWirdBerechnet()));
    }
    if (z.fehler())
        l->addWidget(anreiseZeile(m_spalte, QStringLiteral("error_outline"), t.errorConnection(), false,
                                  &StartFarben::warnText, QStringLiteral("anreise-fehler")));
    l->addSpacing(8);
    QWidget* route =
        w.weg ? _wegInhalt(m_spalte, *w.weg)
              : anreiseLeise(m_spalte, awEigen(w, "kein_weg").value_or(QString()), QStringLiteral("anreise-kein-weg"));
    // The route pales while another mode is being fetched.
    auto* effekt = new QGraphicsOpacityEffect(route);
    effekt->setOpacity(m_deckkraft);
    route->setGraphicsEffect(effekt);
    const double ziel = z.rechnet() ? blass : 1.0;
    if (ziel != m_deckkraft) {
        const double von = m_deckkraft;
        QPointer<QGraphicsOpacityEffect> e(effekt);
        QPointer<AnreiseWegDialog> self(this);
        Animation::starten(route, blassMs, QEasingCurve::InOutCubic, [e, self, von, ziel](double f) {
            const double wert = von + (ziel - von) * f;
            if (self)
                self->m_deckkraft = wert;
            if (e)
                e->setOpacity(wert);
        });
    }
    l->addWidget(route);
    l->addSpacing(8);
    l->addWidget(new Trennlinie(Qt::Horizontal, m_spalte));
    l->addSpacing(8);
    if (const std::optional<QString> live = awEigen(w, "app_live"))
        l->addWidget(anreiseLeise(m_spalte, *live));
    auto* karte = new Knopf(t.anreiseTitel(), Knopf::Art::tonal, Knopf::Ton::primaer, m_spalte);
    karte->setObjectName(QStringLiteral("anreise-weg-karte"));
    karte->setIconName(QStringLiteral("map"));
    karte->setEnabled(!z.karteLaedt());
    connect(karte, &QAbstractButton::clicked, m_steuerung, &AnreiseWegSteuerung::karteLosschicken);
    l->addWidget(karte, 0, Qt::AlignLeading);
    inhalt()->addWidget(m_spalte);
    m_spalte->show();
    hoeheNeu();
}

QWidget* AnreiseWegDialog::_wegInhalt(QWidget* eltern, const AnreiseWegModell& m)
{
    auto* w = new QWidget(eltern);
    w->setObjectName(QStringLiteral("anreise-weg-") + m.art);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    if (m.los)
        l->addWidget(anreiseZeile(w, QStringLiteral("schedule"), *m.los, true, &StartFarben::okText));
    if (m.zuSpaet)
        l->addWidget(anreiseZeile(w, QStringLiteral("warning_amber"), *m.zuSpaet, false, &StartFarben::warnText));
    if (m.kopf)
        l->addWidget(anreiseZeile(w, anreiseWahlSinnbild(m.art), *m.kopf));
    if (m.parken) {
        auto* box = new AnreiseFlaeche(&StartFarben::warnFillSoft, {}, 10, w);
        box->setObjectName(QStringLiteral("anreise-parken"));
        auto* b = new QVBoxLayout(box);
        b->setContentsMargins(10, 8, 10, 0);
        b->addWidget(anreiseZeile(box, QStringLiteral("local_parking"), *m.parken));
        l->addWidget(box);
        l->addSpacing(8);
    }
    if (m.ziel)
        l->addWidget(anreiseZeile(w, QStringLiteral("flag"), *m.ziel));
    for (int i = 0; i < m.zeilen.size(); ++i)
        l->addWidget(_fahrt(w, m.zeilen[i], i));
    if (!m.schritte.isEmpty())
        l->addWidget(_schritte(w, m.schritte));
    if (m.stand)
        l->addWidget(anreiseLeise(w, *m.stand));
    return w;
}

QWidget* AnreiseWegDialog::_fahrt(QWidget* eltern, const AnreiseFahrtZeile& z, int index)
{
    auto* aussen = new QWidget(eltern);
    auto* a = new QVBoxLayout(aussen);
    a->setContentsMargins(0, 0, 0, 8);
    auto* box = new AnreiseFlaeche(&StartFarben::warnFillSoft, {}, 12, aussen);
    box->setObjectName(QStringLiteral("anreise-fahrt-") + QString::number(index));
    a->addWidget(box);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(12, 10, 12, 10);
    l->setSpacing(0);
    if (z.umsteigen)
        if (const std::optional<QString> umsteigen = awEigen(m_steuerung->weg(), "umsteigen"))
            l->addWidget(anreiseZeile(box, QStringLiteral("swap_horiz"), *umsteigen, true, &StartFarben::accent));
    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(10);
    zeile->addWidget(new Icon(_fahrtSinnbild(z.icon), 22, &StartFarben::accent, box), 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    // The time in extra bold before the text; both plain text.
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(0);
    if (z.zeit) {
        QLabel* zeit =
            Typo::textZeile(box, {14, QFont::ExtraBold, &StartFarben::text},
                            {.text = *z.zeit + QLatin1Char(' '), .ausrichtung = Qt::AlignLeading | Qt::AlignTop});
        zeit->setWordWrap(false);
        kopf->addWidget(zeit, 0, Qt::AlignTop);
    }
    kopf->addWidget(Typo::textZeile(box, {14, QFont::Normal, &StartFarben::text},
                                    {.text = z.text, .ausrichtung = Qt::AlignLeading | Qt::AlignTop}),
                    1);
    spalte->addLayout(kopf);
    if (z.unter)
        spalte->addWidget(Typo::textZeile(box, {13, QFont::Normal, &StartFarben::textMuted},
                                          {.text = *z.unter, .ausrichtung = Qt::AlignLeading | Qt::AlignTop}));
    const std::optional<QString> details = awEigen(m_steuerung->weg(), "fuss_details");
    const bool offen = m_offen.value(index, z.amZiel);
    if (!z.schritte.isEmpty() && details) {
        auto* k = new Knopf(*details, Knopf::Art::text, Knopf::Ton::primaer, box);
        k->setObjectName(QStringLiteral("anreise-fahrt-") + QString::number(index) + QStringLiteral("-details"));
        k->setIconName(offen ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
        connect(k, &QAbstractButton::clicked, this, [this, index, offen] {
            m_offen.insert(index, !offen);
            aufbauen();
        });
        spalte->addWidget(k, 0, Qt::AlignLeading);
    }
    if (!z.schritte.isEmpty() && (offen || !details)) {
        QWidget* s = _schritte(box, z.schritte);
        s->setObjectName(QStringLiteral("anreise-fahrt-") + QString::number(index) + QStringLiteral("-schritte"));
        spalte->addWidget(s);
    }
    zeile->addLayout(spalte, 1);
    l->addLayout(zeile);
    return aussen;
}

QWidget* AnreiseWegDialog::_schritte(QWidget* eltern, const QList<AnreisePfeil>& schritte)
{
    auto* w = new QWidget(eltern);
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("anreise-schritte"));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (int i = 0; i < schritte.size(); ++i) {
        const AnreisePfeil& p = schritte[i];
        auto* zeile = new QHBoxLayout;
        zeile->setContentsMargins(0, 7, 0, 7);
        zeile->setSpacing(8);
        auto* zelle = new QWidget(w);
        zelle->setFixedWidth(28);
        auto* z = new QHBoxLayout(zelle);
        z->setContentsMargins(0, 0, 0, 0);
        if (const std::optional<QString> icon = _pfeilSinnbild(p.pfeil)) {
            z->addWidget(new Icon(*icon, 20, &StartFarben::accent, zelle), 0, Qt::AlignCenter);
        } else {
            QLabel* zeichen = Typo::textZeile(zelle, {16, QFont::ExtraBold, &StartFarben::accent},
                                              {.text = p.pfeil, .ausrichtung = Qt::AlignLeading | Qt::AlignTop});
            zeichen->setObjectName(QStringLiteral("anreise-pfeil-zeichen"));
            zeichen->setAlignment(Qt::AlignCenter);
            z->addWidget(zeichen);
        }
        zeile->addWidget(zelle, 0, Qt::AlignTop);
        zeile->addWidget(Typo::textZeile(w, {14, QFont::Normal, &StartFarben::text},
                                         {.text = p.text, .ausrichtung = Qt::AlignLeading | Qt::AlignTop}),
                         1);
        l->addLayout(zeile);
        if (i + 1 < schritte.size())
            l->addWidget(new Trennlinie(Qt::Horizontal, w));
    }
    return w;
}

} // namespace norvana
