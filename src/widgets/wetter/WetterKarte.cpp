#include "widgets/wetter/WetterKarte.h"
#include "widgets/wetter/WetterZierIcon.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "toolkit/UmbruchLayout.h"
#include "utils/SkelettFormat.h"
#include "utils/StartFarben.h"
#include "utils/Uhr.h"
#include "services/termine/WetterText.h"
#include "widgets/Tastflaeche.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <cmath>

namespace norvana {

namespace {

constexpr int wkInnen = 18;

QDateTime wkNaiv(const QDateTime& zeit)
{
    return QDateTime(zeit.date(), zeit.time(), Qt::UTC);
}

// The thin line above a strip.
class WkTrenner final : public QWidget
{
public:
    explicit WkTrenner(QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), StartFarben::von(this).muted);
    }
};

QLabel* wkUnterzeile(QWidget* eltern, const QString& text, const char* name)
{
    return Typo::textZeile(eltern, TextStil{11, QFont::Bold, FarbRolle(&StartFarben::textFaint), false, 0.8},
                           {.text = text.toUpper(), .name = name});
}

// An icon and a text, in the secondary colour.
QWidget* wkDetail(QWidget* eltern, const QString& icon, const QString& text)
{
    auto* d = new QWidget(eltern);
    auto* l = new QHBoxLayout(d);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(5);
    l->addWidget(new WetterZierIcon(icon, 16, FarbRolle(&StartFarben::textMuted), d));
    QLabel* label = Typo::textZeile(d, TextStil{13, QFont::Normal, FarbRolle(&StartFarben::textMuted)});
    label->setWordWrap(false);
    label->setText(text);
    l->addWidget(label);
    return d;
}

} // namespace

// ---- column -------------------------------------------------------------------

WetterSpalte::WetterSpalte(QString label, QString icon, QColor iconFarbe, QString haupt, std::optional<QString> zweit,
                           std::optional<int> regen, QWidget* parent)
    : QWidget(parent), m_label(std::move(label)), m_icon(std::move(icon)), m_iconFarbe(iconFarbe),
      m_haupt(std::move(haupt)), m_zweit(std::move(zweit)), m_regen(regen)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QString vorlesen = m_label + QStringLiteral(", ") + m_haupt;
    if (m_zweit)
        vorlesen += QLatin1Char(' ') + *m_zweit;
    if (m_regen)
        vorlesen += QStringLiteral(", ") + QString::number(*m_regen) + QStringLiteral(" %");
    setAccessibleName(vorlesen);
}

namespace {

struct WkSpaltenMass
{
    QFont label;
    QFont haupt;
    QFont zweit;
    QFont regen;
    double iconGroesse = 24;
    double breite = 0;
    double hoehe = 0;
};

WkSpaltenMass wkMass(const WetterSpalte& s)
{
    WkSpaltenMass m;
    m.label = Typo::schrift(TextStil{12, QFont::Medium});
    m.haupt = Typo::schrift(TextStil{14, QFont::DemiBold});
    m.zweit = Typo::schrift(TextStil{13});
    m.regen = Typo::schrift(TextStil{11, QFont::DemiBold});
    const QFontMetricsF fl(m.label), fh(m.haupt), fz(m.zweit), fr(m.regen);
    double zeile = fh.horizontalAdvance(s.haupt());
    if (s.zweit())
        zeile += fz.horizontalAdvance(QLatin1Char(' ') + *s.zweit());
    double b = std::max({fl.horizontalAdvance(s.label()), zeile, m.iconGroesse});
    double h = fl.height() + 4 + m.iconGroesse + 4 + std::max(fh.height(), fz.height());
    if (s.regen()) {
        b = std::max(b, 12 + 2 + fr.horizontalAdvance(QString::number(*s.regen()) + QStringLiteral(" %")));
        h += 2 + fr.height();
    }
    m.breite = b;
    m.hoehe = h;
    return m;
}

} // namespace

QSize WetterSpalte::sizeHint() const
{
    const WkSpaltenMass m = wkMass(*this);
    return {int(std::ceil(m.breite)) + 4, int(std::ceil(m.hoehe)) + 4};
}

QSize WetterSpalte::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void WetterSpalte::paintEvent(QPaintEvent*)
{
    const StartFarben& f = StartFarben::von(this);
    const WkSpaltenMass m = wkMass(*this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Scaled down, never up, to fit the column.
    const double skala = std::min(1.0, (width() - 2) / std::max(1.0, m.breite));
    p.translate(width() / 2.0, 2);
    p.scale(skala, skala);
    const QFontMetricsF fl(m.label), fh(m.haupt), fz(m.zweit), fr(m.regen);
    double y = 0;
    p.setFont(m.label);
    p.setPen(f.textMuted);
    p.drawText(QRectF(-m.breite / 2, y, m.breite, fl.height()), Qt::AlignCenter, m_label);
    y += fl.height() + 4;
    MaterialIcons::malen(p, QRectF(-m.iconGroesse / 2, y, m.iconGroesse, m.iconGroesse), m_icon, m_iconFarbe);
    y += m.iconGroesse + 4;
    const double zeileH = std::max(fh.height(), fz.height());
    const double hauptB = fh.horizontalAdvance(m_haupt);
    const QString zweit = m_zweit ? QLatin1Char(' ') + *m_zweit : QString();
    const double zweitB = zweit.isEmpty() ? 0 : fz.horizontalAdvance(zweit);
    double x = -(hauptB + zweitB) / 2;
    p.setFont(m.haupt);
    p.setPen(f.text);
    p.drawText(QRectF(x, y, hauptB + 1, zeileH), Qt::AlignLeft | Qt::AlignVCenter, m_haupt);
    if (!zweit.isEmpty()) {
        p.setFont(m.zweit);
        p.setPen(f.textMuted);
        p.drawText(QRectF(x + hauptB, y, zweitB + 1, zeileH), Qt::AlignLeft | Qt::AlignVCenter, zweit);
    }
    y += zeileH + 2;
    if (m_regen) {
        const QString text = QString::number(*m_regen) + QStringLiteral(" %");
        const double textB = fr.horizontalAdvance(text);
        x = -(12 + 2 + textB) / 2;
        MaterialIcons::malen(p, QRectF(x, y + (fr.height() - 12) / 2, 12, 12), QStringLiteral("water_drop"),
                             f.wetter.regen);
        p.setFont(m.regen);
        p.setPen(f.accent);
        p.drawText(QRectF(x + 14, y, textB + 1, fr.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

// ---- card ---------------------------------------------------------------------

WetterKarte::WetterKarte(std::optional<WetterAntwort> antwort, QWidget* parent)
    : QWidget(parent), m_antwort(std::move(antwort))
{
    setObjectName(QStringLiteral("wetter-karte"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(10);
    auto* kopf = new UmbruchLayout({.abstand = 10, .zeilenAbstand = 2, .spiegeln = false, .eineZeile = false});
    m_titel = Typo::textZeile(this, TextStil{17, QFont::Bold, FarbRolle(&StartFarben::text)},
                              {.name = QStringLiteral("wetter-titel")});
    kopf->addWidget(m_titel);
    m_stand = Typo::textZeile(this, TextStil{12, QFont::Normal, FarbRolle(&StartFarben::textFaint)},
                              {.name = QStringLiteral("wetter-stand")});
    m_stand->setWordWrap(false);
    kopf->addWidget(m_stand);
    auto* kopfHalter = new QWidget(this);
    kopfHalter->setLayout(kopf);
    kopfHalter->setContentsMargins(4, 0, 4, 0);
    spalte->addWidget(kopfHalter);

    auto* box = new Tastflaeche(Qt::Vertical, this);
    box->setObjectName(QStringLiteral("wetter-kasten"));
    box->setNurFlaeche(true);
    box->setFarben(FarbRolle(&StartFarben::card), FarbRolle(&StartFarben::cardBorder), 1);
    box->setRadius(24);
    box->setInnenabstand(wkInnen, wkInnen);
    box->setSchatten(StartFarben::von(this).cardShadow);
    m_halter = new QWidget(box);
    m_halterLayout = new QVBoxLayout(m_halter);
    m_halterLayout->setContentsMargins(0, 0, 0, 0);
    box->inhalt()->addWidget(m_halter);
    m_halter->installEventFilter(this);
    spalte->addWidget(box);

    // Colours of the weather palette are values, not roles: a theme switch builds anew.
    connect(&Thema::instanz(), &Thema::geaendert, this, [this, box] {
        box->setSchatten(StartFarben::von(this).cardShadow);
        bauen();
    });
    bauen();
}

void WetterKarte::breiteSetzen(double inhaltsBreite)
{
    const bool breit = inhaltsBreite >= kBreitAb;
    if (breit == m_breit)
        return;
    m_breit = breit;
    bauen();
}

bool WetterKarte::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_halter && e->type() == QEvent::Resize)
        breiteSetzen(m_halter->width());
    return QWidget::eventFilter(o, e);
}

void WetterKarte::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        bauen();
    QWidget::changeEvent(e);
}

QString WetterKarte::icon(std::optional<int> code, bool tag)
{
    const int c = code.value_or(3);
    if (c == 0)
        return tag ? QStringLiteral("wb_sunny") : QStringLiteral("bedtime");
    if (c == 1 || c == 2)
        return tag ? QStringLiteral("filter_drama") : QStringLiteral("nights_stay");
    if (c == 45 || c == 48)
        return QStringLiteral("foggy");
    if (c >= 51 && c <= 57)
        return QStringLiteral("grain");
    if (c == 66 || c == 67)
        return QStringLiteral("severe_cold");
    if ((c >= 61 && c <= 65) || (c >= 80 && c <= 82))
        return QStringLiteral("umbrella");
    if ((c >= 71 && c <= 77) || c == 85 || c == 86)
        return QStringLiteral("ac_unit");
    if (c >= 95)
        return QStringLiteral("thunderstorm");
    return QStringLiteral("cloud");
}

QColor WetterKarte::farbe(std::optional<int> code, bool tag, bool tagesSpalte)
{
    const WetterFarben& w = StartFarben::von().wetter;
    const int c = code.value_or(3);
    if (c <= 2)
        return tagesSpalte || tag ? w.sonne : w.mond;
    if (c == 3)
        return w.wolke;
    if (c == 45 || c == 48)
        return w.nebel;
    if (c == 66 || c == 67 || (c >= 71 && c <= 77) || c == 85 || c == 86)
        return w.schnee;
    if (c >= 95)
        return w.gewitter;
    return w.regen;
}

QString WetterKarte::bisText(const QDateTime& bis, const QDateTime& jetzt, const QString& locale)
{
    const QString zeit = skelettFormat(bis, locale, QStringLiteral("Hm"));
    if (bis.date() == jetzt.date())
        return zeit;
    return skelettFormat(bis, locale, QStringLiteral("E")) + QLatin1Char(' ') + zeit;
}

void WetterKarte::bauen()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const QDateTime jetzt = Uhr::jetzt().toLocalTime();
    const WetterLage* lage = m_antwort && m_antwort->lage ? &*m_antwort->lage : nullptr;
    m_titel->setText(lage && !lage->ort.isEmpty() ? t.wetterTitel(lage->ort) : t.wetterHinweiseTitelKurz());
    if (lage && lage->stand)
        m_stand->setText(t.wetterStand(skelettFormat(*lage->stand, t.localeName(), QStringLiteral("Hm"))));
    m_stand->setVisible(lage && lage->stand);

    if (m_koerper) {
        m_halterLayout->removeWidget(m_koerper);
        m_koerper->hide();
        m_koerper->setParent(nullptr);
        m_koerper->deleteLater();
        m_koerper = nullptr;
    }
    QWidget* koerper = nullptr;
    if (!m_antwort) {
        koerper = new QWidget(m_halter);
        auto* l = new QHBoxLayout(koerper);
        l->setContentsMargins(0, 8, 0, 8);
        auto* laedt = new WetterZierIcon(QStringLiteral("cloud"), 32, FarbRolle(&StartFarben::textFaint), koerper);
        laedt->setObjectName(QStringLiteral("wetter-laedt"));
        l->addWidget(laedt, 0, Qt::AlignCenter);
    } else if (!lage) {
        koerper = new QWidget(m_halter);
        auto* l = new QHBoxLayout(koerper);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(10);
        l->addWidget(new WetterZierIcon(QStringLiteral("cloud_off"), 22, FarbRolle(&StartFarben::textMuted), koerper),
                     0, Qt::AlignTop);
        QString text;
        switch (m_antwort->grund.value_or(WetterGrund::abruf)) {
        case WetterGrund::keinWohnort:
            text = t.wetterKeinWohnort();
            break;
        case WetterGrund::ortUnbekannt:
            text = t.wetterOrtUnbekannt(m_antwort->ort.value_or(QString()));
            break;
        case WetterGrund::abruf:
            text = t.wetterNichtVerfuegbar();
            break;
        }
        l->addWidget(Typo::textZeile(koerper, TextStil{14, QFont::Normal, FarbRolle(&StartFarben::textMuted)},
                                     {.text = text, .name = QStringLiteral("wetter-hinweis")}),
                     1);
    } else {
        koerper = lageBauen(*lage, jetzt, t);
    }
    m_koerper = koerper;
    m_halterLayout->addWidget(koerper);
    koerper->show();
}

QWidget* WetterKarte::lageBauen(const WetterLage& lage, const QDateTime& jetzt, const AppLocalizations& t)
{
    const QString locale = t.localeName();
    const bool abend = wetterAbend(jetzt);
    const bool tag = wetterIstTag(lage.jetzt.tag, jetzt);
    const QDateTime nun = wkNaiv(jetzt);
    std::optional<double> nachtTief;
    for (const WetterStunde& s : lage.stunden) {
        const QDateTime z = wkNaiv(s.zeit);
        if (z > nun && z < nun.addSecs(12 * 3600) && s.temperatur && (!nachtTief || *s.temperatur < *nachtTief))
            nachtTief = s.temperatur;
    }
    QStringList zeile;
    if (lage.jetzt.gefuehlt)
        zeile << t.wetterGefuehlt(wetterGrad(lage.jetzt.gefuehlt));
    if (!abend && lage.heute.min && lage.heute.max)
        zeile << t.wetterHeuteSpanne(wetterGrad(lage.heute.min), wetterGrad(lage.heute.max));
    if (abend && nachtTief)
        zeile << t.wetterNachtsBis(wetterGrad(nachtTief));

    auto* k = new QWidget(m_halter);
    k->setObjectName(QStringLiteral("wetter-lage"));
    auto* l = new QVBoxLayout(k);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);

    for (int i = 0; i < std::min<qsizetype>(2, lage.warnungen.size()); ++i) {
        QWidget* band = warnbandBauen(lage.warnungen.at(i), jetzt, t);
        band->setObjectName(QStringLiteral("wetter-warnung-%1").arg(i));
        l->addWidget(band);
    }

    auto* haupt = new QHBoxLayout;
    haupt->setSpacing(12);
    auto* links = new QHBoxLayout;
    links->setSpacing(8);
    links->addWidget(new WetterZierIcon(icon(lage.jetzt.code, tag), 44, farbe(lage.jetzt.code, tag, false), k));
    links->addWidget(
        Typo::textZeile(k, TextStil{44, QFont::Light, FarbRolle(&StartFarben::text), false, -1},
                        {.text = wetterGrad(lage.jetzt.temperatur), .name = QStringLiteral("wetter-jetzt-temp")}),
        1);
    haupt->addLayout(links, 2);
    auto* rechts = new QVBoxLayout;
    rechts->setSpacing(2);
    rechts->addStretch(1);
    rechts->addWidget(
        Typo::textZeile(k, TextStil{17, QFont::DemiBold, FarbRolle(&StartFarben::text)},
                        {.text = wetterZustand(t, lage.jetzt.code, tag), .name = QStringLiteral("wetter-zustand")}));
    if (!zeile.isEmpty())
        rechts->addWidget(
            Typo::textZeile(k, TextStil{13, QFont::Normal, FarbRolle(&StartFarben::textMuted)},
                            {.text = zeile.join(QStringLiteral(" \u00b7 ")), .name = QStringLiteral("wetter-zeile")}));
    rechts->addStretch(1);
    haupt->addLayout(rechts, 3);
    l->addLayout(haupt);

    if (const std::optional<QString> satz = wetterSatz(t, lage, jetzt, locale))
        l->addWidget(Typo::textZeile(k, TextStil{14, QFont::Normal, FarbRolle(&StartFarben::text)},
                                     {.text = *satz, .name = QStringLiteral("wetter-satz")}));

    QList<QPair<QString, QString>> details;
    if (lage.jetzt.wind)
        details << qMakePair(QStringLiteral("air"), t.wetterWind(int(std::round(*lage.jetzt.wind))));
    if (lage.jetzt.feuchte)
        details << qMakePair(QStringLiteral("opacity"), t.wetterFeuchte(int(std::round(*lage.jetzt.feuchte))));
    if (!abend && lage.heute.auf && lage.heute.unter)
        details << qMakePair(QStringLiteral("wb_twilight"), t.wetterSonne(*lage.heute.auf, *lage.heute.unter));
    if (abend && !lage.tage.isEmpty() && lage.tage.first().auf)
        details << qMakePair(QStringLiteral("wb_twilight"), t.wetterSonnenaufgang(*lage.tage.first().auf));
    if (!details.isEmpty()) {
        auto* fluss = new QWidget(k);
        fluss->setObjectName(QStringLiteral("wetter-details"));
        auto* umbruch = new UmbruchLayout({.abstand = 16, .zeilenAbstand = 6, .spiegeln = false, .eineZeile = false});
        for (const auto& [ic, text] : details)
            umbruch->addWidget(wkDetail(fluss, ic, text));
        fluss->setLayout(umbruch);
        l->addWidget(fluss);
    }

    const QList<WetterStunde> stunden = wetterStundenZeile(lage, jetzt, m_breit ? 8 : 6);
    if (!stunden.isEmpty()) {
        l->addWidget(new WkTrenner(k));
        l->addWidget(wkUnterzeile(k, abend ? t.startMorgen() : t.wetterHeute(), "wetter-stunden-titel"));
        auto* reihe = new QWidget(k);
        reihe->setObjectName(QStringLiteral("wetter-stunden"));
        auto* r = new QHBoxLayout(reihe);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(4);
        for (int j = 0; j < stunden.size(); ++j) {
            const WetterStunde& s = stunden.at(j);
            WetterSpalte* sp = nullptr;
            if (j == 0 && !abend) {
                sp = new WetterSpalte(t.wetterJetzt(), icon(lage.jetzt.code, tag), farbe(lage.jetzt.code, tag, false),
                                      wetterGrad(lage.jetzt.temperatur), std::nullopt, std::nullopt, reihe);
            } else {
                const bool stundeTag = wetterIstTag(s.tag, s.zeit);
                sp = new WetterSpalte(QLocale(locale).toString(s.zeit.time(), QStringLiteral("HH")),
                                      icon(s.code, stundeTag), farbe(s.code, stundeTag, false),
                                      wetterGrad(s.temperatur), std::nullopt, std::nullopt, reihe);
            }
            r->addWidget(sp, 1, Qt::AlignTop);
        }
        l->addWidget(reihe);
    }

    const QList<WetterTag> tage = lage.tage.mid(0, m_breit ? 6 : 5);
    if (!tage.isEmpty()) {
        l->addWidget(new WkTrenner(k));
        l->addWidget(wkUnterzeile(k, t.wetterNaechsteTage(), "wetter-tage-titel"));
        auto* reihe = new QWidget(k);
        reihe->setObjectName(QStringLiteral("wetter-tage"));
        auto* r = new QHBoxLayout(reihe);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(4);
        const QDate morgen = jetzt.date().addDays(1);
        for (int j = 0; j < tage.size(); ++j) {
            const WetterTag& d = tage.at(j);
            const QString label = j == 0 && d.datum.date() == morgen
                                      ? t.startMorgen()
                                      : skelettFormat(d.datum, locale, QStringLiteral("E"));
            r->addWidget(new WetterSpalte(label, icon(d.code, true), farbe(d.code, true, true), wetterGrad(d.max),
                                          wetterGrad(d.min), d.regen, reihe),
                         1, Qt::AlignTop);
        }
        l->addWidget(reihe);
    }
    return k;
}

QWidget* WetterKarte::warnbandBauen(const WetterWarnung& w, const QDateTime& jetzt, const AppLocalizations& t)
{
    const WarnFarben& f = StartFarben::von(this).wetter.stufe(w.stufe);
    auto* band = new Tastflaeche(Qt::Horizontal, m_halter);
    band->setNurFlaeche(true);
    band->setFarben(f.grund, f.rand, 1);
    band->setRadius(14);
    band->setInnenabstand(12, 10);
    band->inhalt()->setSpacing(10);
    band->inhalt()->addWidget(new WetterZierIcon(QStringLiteral("warning"), 22, f.akzent, band), 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(4);
    spalte->addWidget(Typo::textZeile(band, TextStil{14, QFont::Bold, f.schrift},
                                      {.text = t.wetterAmtlicheWarnung(wetterWarnName(t, w.gruppe)),
                                       .name = QStringLiteral("wetter-warnung-titel")}));
    auto* unten = new QHBoxLayout;
    unten->setSpacing(8);
    if (w.bis)
        unten->addWidget(Typo::textZeile(band, TextStil{12, QFont::Normal, f.schrift},
                                         {.text = t.wetterBisUhrzeit(bisText(*w.bis, jetzt, t.localeName())),
                                          .name = QStringLiteral("wetter-warnung-bis")}));
    auto* plakette = new Tastflaeche(Qt::Horizontal, band);
    plakette->setNurFlaeche(true);
    plakette->setFarben(Qt::transparent, f.akzent, 1);
    plakette->setRadius(8);
    plakette->setInnenabstand(6, 1);
    plakette->inhalt()->addWidget(
        Typo::textZeile(plakette, TextStil{11, QFont::Bold, f.schrift},
                        {.text = m_breit ? t.wetterStufeVon4(w.stufe) : t.wetterStufe(w.stufe),
                         .name = QStringLiteral("wetter-warnung-stufe")}));
    unten->addWidget(plakette);
    unten->addStretch(1);
    spalte->addLayout(unten);
    band->inhalt()->addLayout(spalte, 1);
    band->setAccessibleName(t.wetterAmtlicheWarnung(wetterWarnName(t, w.gruppe)));
    return band;
}

} // namespace norvana
