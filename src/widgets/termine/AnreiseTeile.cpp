#include "widgets/termine/AnreiseTeile.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Tastatur.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Typo.h"
#include "utils/StartFarben.h"
#include "services/termine/TerminTeile.h"

#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace norvana {

namespace {

QWidget* atReihe(QWidget* eltern, const QString& icon, const QString& text)
{
    auto* w = new QWidget(eltern);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    h->addWidget(new Icon(icon, 18, &StartFarben::textFaint, w), 0, Qt::AlignTop);
    h->addWidget(Typo::textZeile(w, {14, QFont::Normal, &StartFarben::text},
                                 {.text = text, .ausrichtung = Qt::AlignLeading | Qt::AlignTop}),
                 1);
    return w;
}

// Announces an option as a button that is selected or not (checkable buttons
// would otherwise be announced as check boxes).
class AnreiseWahlZugang final : public QAccessibleWidget
{
public:
    explicit AnreiseWahlZugang(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const bool gewaehlt = static_cast<const QAbstractButton*>(widget())->isChecked();
        s.selectable = true;
        s.selected = gewaehlt;
        s.checked = gewaehlt;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const QAbstractButton*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && widget()->isEnabled())
            static_cast<QAbstractButton*>(widget())->click();
    }
};

QAccessibleInterface* anreiseWahlFabrik(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1String("norvana::AnreiseWahlKnopf") && objekt && objekt->isWidgetType())
        return new AnreiseWahlZugang(static_cast<QWidget*>(objekt));
    return nullptr;
}

} // namespace

Qt::LayoutDirection anreiseRichtung(const QString& sprache)
{
    static const QStringList rtl{QStringLiteral("ar"), QStringLiteral("fa"), QStringLiteral("he"),
                                 QStringLiteral("ur")};
    return rtl.contains(sprache) ? Qt::RightToLeft : Qt::LeftToRight;
}

QString anreiseWahlSinnbild(const QString& wort)
{
    if (wort == QLatin1String("termin_ort"))
        return QStringLiteral("place");
    if (wort == QLatin1String("bahnhof"))
        return QStringLiteral("train");
    if (wort == QLatin1String("haltestelle") || wort == QLatin1String("oepnv"))
        return QStringLiteral("directions_bus");
    if (wort == QLatin1String("fuss"))
        return QStringLiteral("directions_walk");
    if (wort == QLatin1String("auto"))
        return QStringLiteral("directions_car");
    return QStringLiteral("help_outline");
}

QWidget* anreiseKopf(QWidget* eltern, const QString& titel)
{
    auto* w = new QWidget(eltern);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    QLabel* t = Typo::textZeile(w, {22, QFont::ExtraBold, &StartFarben::text},
                                {.text = titel, .ausrichtung = Qt::AlignLeading | Qt::AlignTop});
    t->setObjectName(QStringLiteral("anreise-titel"));
    h->addWidget(t, 1);
    auto* zu = new IconKnopf(QStringLiteral("close"), AppLocalizations::get(eltern).close(), w);
    zu->setObjectName(QStringLiteral("anreise-schliessen"));
    QObject::connect(zu, &QAbstractButton::clicked, w, [w] { Navigator::schliessen(w); });
    Tastatur::alsWegZurueck(zu);
    h->addWidget(zu, 0, Qt::AlignTop);
    return w;
}

QWidget* anreiseZeile(QWidget* eltern, const QString& icon, const QString& text, bool fett, FarbRolle farbe,
                      const QString& name)
{
    auto* w = new QWidget(eltern);
    if (!name.isEmpty())
        w->setObjectName(name);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 8);
    h->setSpacing(8);
    h->addWidget(new Icon(icon, 20, farbe.gesetzt() ? farbe : FarbRolle(&StartFarben::textFaint), w), 0, Qt::AlignTop);
    h->addWidget(Typo::textZeile(w,
                                 {14, fett ? QFont::ExtraBold : QFont::Normal,
                                  farbe.gesetzt() ? farbe : FarbRolle(&StartFarben::text)},
                                 {.text = text, .ausrichtung = Qt::AlignLeading | Qt::AlignTop}),
                 1);
    return w;
}

QLabel* anreiseLeise(QWidget* eltern, const QString& text, const QString& name)
{
    QLabel* l = Typo::textZeile(eltern, {13, QFont::Normal, &StartFarben::textMuted},
                                {.text = text, .ausrichtung = Qt::AlignLeading | Qt::AlignTop});
    l->setContentsMargins(0, 0, 0, 6);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

void anreiseSchrittKopf(QVBoxLayout* l, QWidget* eltern, const std::optional<QString>& label,
                        const std::optional<QString>& titel)
{
    l->addSpacing(14);
    if (label) {
        QLabel* s = Typo::textZeile(eltern, {13, QFont::Bold, &StartFarben::textMuted},
                                    {.text = *label, .ausrichtung = Qt::AlignLeading | Qt::AlignTop});
        s->setObjectName(QStringLiteral("anreise-schritt-label"));
        l->addWidget(s);
    }
    if (titel) {
        l->addWidget(Typo::textZeile(eltern, {17, QFont::ExtraBold, &StartFarben::text},
                                     {.text = *titel, .ausrichtung = Qt::AlignLeading | Qt::AlignTop}));
        l->addSpacing(8);
    }
}

QWidget* anreiseTerminKasten(QWidget* eltern, const AnreiseTerminDaten& d)
{
    auto* box = new AnreiseFlaeche(&StartFarben::card, &StartFarben::neutralBorder, 14, eltern);
    box->setObjectName(QStringLiteral("anreise-termin"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(14, 12, 14, 12);
    l->setSpacing(6);
    if (!d.titel.isEmpty())
        l->addWidget(Typo::textZeile(box, {16, QFont::ExtraBold, &StartFarben::text},
                                     {.text = d.titel, .ausrichtung = Qt::AlignLeading | Qt::AlignTop}));
    if (d.datum)
        l->addWidget(atReihe(box, QStringLiteral("event"), *d.datum));
    else if (d.start)
        l->addWidget(atReihe(box, QStringLiteral("event"),
                             tagUeberschrift(AppLocalizations::get(eltern), *d.start, terminJetzt())
                                 + QStringLiteral(" · ") + uhrzeit(*d.start)));
    if (!d.ort.isEmpty())
        l->addWidget(atReihe(box, QStringLiteral("place"), d.ort));
    if (d.kind)
        l->addWidget(atReihe(box, QStringLiteral("person"),
                             d.kindLabel ? *d.kindLabel + QStringLiteral(": ") + *d.kind : *d.kind));
    if (d.begleitung) {
        l->addSpacing(2);
        auto* pille = new AnreiseFlaeche(&StartFarben::accentFill, {}, 20, box);
        pille->setObjectName(QStringLiteral("anreise-begleitung"));
        auto* p = new QHBoxLayout(pille);
        p->setContentsMargins(12, 4, 12, 4);
        QLabel* text = Typo::textZeile(pille, {13, QFont::Bold, &StartFarben::accentText},
                                       {.text = *d.begleitung, .ausrichtung = Qt::AlignLeading | Qt::AlignTop});
        // One line: a pill that wraps cuts its text.
        text->setWordWrap(false);
        p->addWidget(text);
        l->addWidget(pille, 0, Qt::AlignLeading);
    }
    return box;
}

AnreiseFlaeche::AnreiseFlaeche(FarbRolle fuellung, FarbRolle rand, double radius, QWidget* parent)
    : QWidget(parent), m_fuellung(std::move(fuellung)), m_rand(std::move(rand)), m_radius(radius)
{
}

void AnreiseFlaeche::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(m_rand.gesetzt() ? QPen(m_rand.farbe(), 1) : QPen(Qt::NoPen));
    p.setBrush(m_fuellung.farbe());
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

AnreiseWahlKnopf::AnreiseWahlKnopf(const AnreiseWahl& wahl, bool gewaehlt, bool beschaeftigt,
                                   std::function<void()> aktion, QWidget* parent)
    : QAbstractButton(parent), m_beschaeftigt(beschaeftigt)
{
    static const bool fabrik = [] {
        QAccessible::installFactory(&anreiseWahlFabrik);
        return true;
    }();
    Q_UNUSED(fabrik)
    setCheckable(true);
    setChecked(gewaehlt);
    setText(wahl.text);
    setAccessibleName(wahl.text);
    setEnabled(bool(aktion));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumHeight(52);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(14, 10, 14, 10);
    h->setSpacing(12);
    m_icon = new Icon(anreiseWahlSinnbild(wahl.wert), 22, {}, this);
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_text =
        Typo::textZeile(this, {16, QFont::Bold}, {.text = wahl.text, .ausrichtung = Qt::AlignLeading | Qt::AlignTop});
    m_text->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    h->addWidget(m_text, 1);
    if (beschaeftigt) {
        auto* ring = new Fortschrittsring(20, this);
        ring->setObjectName(QStringLiteral("anreise-wahl-laedt"));
        ring->setFixedSize(20, 20);
        ring->setUnbestimmt();
        ring->setStrich(2);
        ring->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(ring, 0, Qt::AlignVCenter);
    } else if (gewaehlt) {
        m_haken = new Icon(QStringLiteral("check"), 20, {}, this);
        m_haken->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(m_haken, 0, Qt::AlignVCenter);
    }
    faerben();
    if (aktion)
        connect(this, &QAbstractButton::clicked, this, [aktion] { aktion(); });
}

void AnreiseWahlKnopf::faerben()
{
    const FarbRolle vorn = isChecked() ? FarbRolle(&StartFarben::onAccent) : FarbRolle(&StartFarben::text);
    m_icon->setFarbe(isChecked() ? vorn : FarbRolle(&StartFarben::accent));
    Typo::anwenden(m_text, TextStil{16, QFont::Bold, vorn});
    if (m_haken)
        m_haken->setFarbe(vorn);
}

void AnreiseWahlKnopf::changeEvent(QEvent* e)
{
    QAbstractButton::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        update();
}

QSize AnreiseWahlKnopf::sizeHint() const
{
    QSize s = layout() ? layout()->sizeHint() : QSize(200, 52);
    return {s.width(), std::max(52, s.height())};
}

QSize AnreiseWahlKnopf::minimumSizeHint() const
{
    QSize s = layout() ? layout()->minimumSize() : QSize(100, 52);
    return {s.width(), std::max(52, s.height())};
}

void AnreiseWahlKnopf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.6);
    const StartFarben& f = StartFarben::von(this);
    const QColor fuellung = isChecked() ? f.accent : f.card;
    const QColor rand = isChecked() ? f.onAccent : f.neutralBorder;
    p.setPen(QPen(rand, 1.5));
    p.setBrush(fuellung);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
    Fokusring::malenWennSichtbar(p, QRectF(rect()), 14, this);
}

} // namespace norvana
