#include "screens/LanguageSelectionScreen.h"
#include "l10n/AppLanguage.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Karte.h"
#include "toolkit/Knopf.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/StartFarben.h"
#include "widgets/welcome/SprachFlagge.h"
#include "widgets/welcome/SprachListe.h"
#include "widgets/welcome/VerlaufsFlaeche.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvana {

namespace {

constexpr int kMaxBreite = 560;
constexpr int kUeberlappung = 16;
constexpr int kKartenAbstand = 24;
const QColor kWeiss(255, 255, 255);

QColor weiss(int alpha)
{
    QColor c = kWeiss;
    c.setAlpha(alpha);
    return c;
}

std::optional<QList<QLocale>>& testLocales()
{
    static std::optional<QList<QLocale>> l;
    return l;
}

// The search field's translucent box on the gradient.
class SuchRahmen : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            update();
        return QWidget::eventFilter(o, e);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool fokus = findChild<QLineEdit*>() && findChild<QLineEdit*>()->hasFocus();
        p.setPen(QPen(weiss(fokus ? 170 : 60), fokus ? 1.5 : 1));
        p.setBrush(weiss(38));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
    }
};

} // namespace

LanguageSelectionScreen::LanguageSelectionScreen(std::function<void()> onSelected, bool, QWidget* parent)
    : QWidget(parent), m_onSelected(std::move(onSelected))
{
    setObjectName(QStringLiteral("sprachwahl"));
    aufbauen();
    aktualisieren();
}

LanguageSelectionScreen::~LanguageSelectionScreen() = default;

std::optional<QString> LanguageSelectionScreen::vorschlagAus(const QList<QLocale>& locales)
{
    for (const QLocale& l : locales) {
        // QLocale already replaces deprecated codes ("iw" is Hebrew, "he").
        QString code = QLocale::languageToCode(l.language()).toLower();
        if (code == QLatin1String("no") || code == QLatin1String("nn"))
            code = QStringLiteral("nb");
        if (appLanguage(code))
            return code;
    }
    return std::nullopt;
}

bool LanguageSelectionScreen::passt(const QString& code, const QString& query)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return true;
    const AppLanguage* s = appLanguage(code);
    if (!s)
        return false;
    QStringList kandidaten{s->nativeName, s->code};
    kandidaten += suchNamen(code);
    for (const QString& k : std::as_const(kandidaten))
        if (k.toLower().contains(q))
            return true;
    return false;
}

QList<QLocale> LanguageSelectionScreen::systemLocales()
{
    if (testLocales())
        return *testLocales();
    QList<QLocale> l;
    for (const QString& name : QLocale::system().uiLanguages())
        l << QLocale(name);
    return l;
}

void LanguageSelectionScreen::setzeSystemLocales(std::optional<QList<QLocale>> locales)
{
    testLocales() = std::move(locales);
}

std::optional<QString> LanguageSelectionScreen::oben() const
{
    const LanguageService& sprache = Dienste::hole<LanguageService>();
    if (sprache.savedCode())
        return sprache.currentCode();
    return vorschlagAus(systemLocales());
}

QCoro::Task<> LanguageSelectionScreen::waehlen(QString code)
{
    QPointer<LanguageSelectionScreen> self(this);
    auto aufgabe = Dienste::hole<LanguageService>().setLanguage(code);
    co_await aufgabe;
    if (!self || !m_onSelected)
        co_return;
    // The root window replaces this screen inside the call.
    auto melden = m_onSelected;
    melden();
}

QWidget* LanguageSelectionScreen::mitte(QWidget* inhalt, QWidget* eltern)
{
    auto* rahmen = new QWidget(eltern);
    auto* l = new QHBoxLayout(rahmen);
    l->setContentsMargins(0, 0, 0, 0);
    l->addStretch(0);
    inhalt->setParent(rahmen);
    inhalt->setMaximumWidth(kMaxBreite);
    inhalt->setSizePolicy(QSizePolicy::Expanding, inhalt->sizePolicy().verticalPolicy());
    l->addWidget(inhalt, 1);
    l->addStretch(0);
    return rahmen;
}

void LanguageSelectionScreen::aufbauen()
{
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("sprache-scroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->viewport()->setAutoFillBackground(false);
    aussen->addWidget(m_scroll);

    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    // In the scroll area while still empty: setWidget measures the content at the area's default
    // width, and the language list would measure every row for it.
    m_scroll->setWidget(inhalt);
    // setWidget switches the content's background on; the page shows through.
    inhalt->setAutoFillBackground(false);
    spalte->addWidget(band());

    m_zaehlerRahmen = new QWidget(inhalt);
    auto* zl = new QVBoxLayout(m_zaehlerRahmen);
    zl->setContentsMargins(16, 18, 16, 10);
    m_zaehler = Typo::textZeile(m_zaehlerRahmen, {12, QFont::DemiBold, &StartFarben::textMuted, false, 1.0},
                                {.umbruch = false, .ausrichtung = Qt::AlignCenter, .durchlassen = false});
    m_zaehler->setObjectName(QStringLiteral("sprache-anzahl"));
    zl->addWidget(m_zaehler);
    spalte->addWidget(m_zaehlerRahmen);

    auto* listenRahmen = new QWidget(inhalt);
    auto* ll = new QVBoxLayout(listenRahmen);
    ll->setContentsMargins(16, 0, 16, 24);
    ll->addWidget(mitte(listenKarte(), listenRahmen));
    spalte->addWidget(listenRahmen);
    spalte->addStretch(1);
}

QWidget* LanguageSelectionScreen::band()
{
    m_band = new VerlaufsFlaeche(VerlaufsFlaeche::heldenVerlauf());
    m_band->setObjectName(QStringLiteral("sprache-band"));
    // The proposal card sits on the head's lower edge.
    m_band->setMalHoehe([this] {
        if (m_karteMitte && !m_karteMitte->isHidden())
            return m_karteMitte->geometry().top() + kKartenAbstand + kUeberlappung;
        return m_band->height();
    });
    m_bandLayout = new QVBoxLayout(m_band);
    m_bandLayout->setContentsMargins(16, 32, 16, 28);
    m_bandLayout->setSpacing(0);

    auto* kopf = new QWidget;
    auto* k = new QVBoxLayout(kopf);
    k->setContentsMargins(0, 0, 0, 0);
    k->setSpacing(0);
    auto* name = Typo::textZeile(kopf, {12, QFont::Bold, weiss(215), false, 2.5},
                                 {.text = QStringLiteral("NORVANA e.V."),
                                  .umbruch = false,
                                  .ausrichtung = Qt::AlignCenter,
                                  .durchlassen = false});
    name->setLayoutDirection(Qt::LeftToRight);
    k->addWidget(name);
    k->addSpacing(10);
    k->addWidget(Typo::textZeile(kopf, {28, QFont::Bold, kWeiss},
                                 {.text = QStringLiteral("Sprache wählen"),
                                  .umbruch = false,
                                  .ausrichtung = Qt::AlignCenter,
                                  .durchlassen = false}));
    k->addSpacing(6);
    k->addWidget(Typo::textZeile(kopf, {14, QFont::Normal, weiss(215)},
                                 {.text = QStringLiteral("Choose language · Selectează limba"),
                                  .umbruch = false,
                                  .ausrichtung = Qt::AlignCenter,
                                  .durchlassen = false}));
    k->addSpacing(20);
    k->addWidget(suchfeld());
    m_bandLayout->addWidget(mitte(kopf, m_band));

    m_karteMitte = mitte(vorschlagKarte(), m_band);
    m_karteMitte->layout()->setContentsMargins(0, kKartenAbstand, 0, 10);
    m_bandLayout->addWidget(m_karteMitte);
    return m_band;
}

QWidget* LanguageSelectionScreen::suchfeld()
{
    auto* rahmen = new SuchRahmen;
    rahmen->setMinimumHeight(48);
    auto* l = new QHBoxLayout(rahmen);
    l->setContentsMargins(14, 4, 6, 4);
    l->setSpacing(10);
    l->addWidget(new Icon(QStringLiteral("search"), 22, weiss(220), rahmen));
    m_suche = new QLineEdit(rahmen);
    m_suche->setObjectName(QStringLiteral("sprache-suche"));
    m_suche->setPlaceholderText(QStringLiteral("Suchen · Search · Caută"));
    m_suche->setAccessibleName(m_suche->placeholderText());
    m_suche->setFrame(false);
    // White on the gradient (feld="hell"); its palette says the same.
    m_suche->setProperty("feld", QStringLiteral("hell"));
    QPalette pal = m_suche->palette();
    // Half the text's alpha: what a sheet's colour gives the placeholder.
    pal.setColor(QPalette::PlaceholderText, weiss(128));
    pal.setColor(QPalette::Text, kWeiss);
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Highlight, weiss(90));
    pal.setColor(QPalette::HighlightedText, AppColorsX::colors().textPrimary);
    m_suche->setPalette(pal);
    Typo::anwenden(m_suche, {16, QFont::Normal, kWeiss});
    m_suche->installEventFilter(rahmen);
    connect(m_suche, &QLineEdit::textChanged, this, &LanguageSelectionScreen::suchtextGeaendert);
    l->addWidget(m_suche, 1);
    m_leeren = new IconKnopf(QStringLiteral("close"), {}, rahmen);
    m_leeren->setObjectName(QStringLiteral("sprache-suche-leeren"));
    m_leeren->setFarbe(weiss(230));
    m_leeren->setAufLeiste(true);
    m_leeren->hide();
    connect(m_leeren, &IconKnopf::clicked, this, [this] { m_suche->clear(); });
    l->addWidget(m_leeren);
    return rahmen;
}

Karte* LanguageSelectionScreen::vorschlagKarte()
{
    m_karte = new Karte(Karte::Art::start);
    m_karte->setObjectName(QStringLiteral("sprache-vorschlag"));
    m_karte->setInnenabstand(18);
    QVBoxLayout* in = m_karte->inhalt();
    in->setSpacing(0);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    m_karteIcon = new Icon(QStringLiteral("smartphone"), 16, &StartFarben::textMuted, m_karte);
    kopf->addWidget(m_karteIcon);
    m_karteLabel =
        Typo::textZeile(m_karte, {11.5, QFont::Bold, &StartFarben::textMuted, false, 1.2},
                        {.umbruch = false, .ausrichtung = Qt::AlignLeading | Qt::AlignVCenter, .durchlassen = false});
    m_karteLabel->setObjectName(QStringLiteral("sprache-vorschlag-label"));
    kopf->addWidget(m_karteLabel, 1);
    in->addLayout(kopf);
    in->addSpacing(14);

    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(14);
    m_karteReihe = reihe;
    m_karteFlagge = new SprachFlagge(QStringLiteral("de"), 40, m_karte);
    reihe->addWidget(m_karteFlagge);
    auto* namen = new QVBoxLayout;
    namen->setSpacing(2);
    m_karteName =
        Typo::textZeile(m_karte, {22, QFont::Bold, &StartFarben::text},
                        {.umbruch = false, .ausrichtung = Qt::AlignLeading | Qt::AlignVCenter, .durchlassen = false});
    m_karteName->setObjectName(QStringLiteral("sprache-vorschlag-name"));
    namen->addWidget(m_karteName);
    m_karteKuerzel =
        Typo::textZeile(m_karte, {12, QFont::DemiBold, &StartFarben::textMuted, false, 1.0},
                        {.umbruch = false, .ausrichtung = Qt::AlignLeading | Qt::AlignVCenter, .durchlassen = false});
    namen->addWidget(m_karteKuerzel);
    reihe->addLayout(namen, 1);
    reihe->addWidget(new Icon(QStringLiteral("check_circle"), 28, &StartFarben::accent, m_karte));
    in->addLayout(reihe);
    in->addSpacing(18);

    m_weiter = new Knopf({}, Knopf::Art::gefuellt);
    m_weiter->setObjectName(QStringLiteral("sprache-weiter"));
    m_weiter->setMinimumHeight(48);
    connect(m_weiter, &Knopf::clicked, this, [this] {
        if (const auto code = oben())
            waehlen(*code);
    });
    in->addWidget(m_weiter);
    return m_karte;
}

Karte* LanguageSelectionScreen::listenKarte()
{
    m_liste = new Karte(Karte::Art::start);
    m_liste->setObjectName(QStringLiteral("sprache-liste"));
    m_liste->setInnenabstand(6);
    QVBoxLayout* in = m_liste->inhalt();
    in->setSpacing(0);
    // Painted rows: one widget for all 28 languages.
    m_sprachen = new SprachListe(m_liste);
    m_sprachen->setObjectName(QStringLiteral("sprache-zeilen"));
    connect(m_sprachen, &SprachListe::sprachGewaehlt, this, [this](const QString& code) { waehlen(code); });
    in->addWidget(m_sprachen);
    m_nichts = Typo::textZeile(m_liste, {14, QFont::Normal, &StartFarben::textMuted},
                               {.umbruch = false, .ausrichtung = Qt::AlignCenter, .durchlassen = false});
    m_nichts->setObjectName(QStringLiteral("sprache-nichts"));
    m_nichts->setMinimumHeight(72);
    in->addWidget(m_nichts);
    return m_liste;
}

void LanguageSelectionScreen::suchtextGeaendert(const QString& text)
{
    m_suchtext = text;
    aktualisieren();
}

void LanguageSelectionScreen::aktualisieren()
{
    const LanguageService& sprache = Dienste::hole<LanguageService>();
    const std::optional<QString> vorschlag = oben();
    const QString textCode = vorschlag.value_or(sprache.currentCode());
    if (!m_texte || textCode != m_textCode) {
        m_texte = lookupAppLocalizations(textCode);
        m_textCode = textCode;
    }
    const AppLocalizations& t = *m_texte;
    const QLocale textLocale(textCode);
    const bool gespeichert = sprache.savedCode().has_value();
    const QString aktuell = gespeichert ? sprache.currentCode() : QString();

    m_leeren->setVisible(!m_suchtext.isEmpty());

    const bool karteZeigen = vorschlag && m_suchtext.trimmed().isEmpty();
    m_karteMitte->setVisible(karteZeigen);
    m_bandLayout->setContentsMargins(16, 32, 16, karteZeigen ? 0 : 28);
    if (vorschlag) {
        const AppLanguage* s = appLanguage(*vorschlag);
        m_karteIcon->setName(gespeichert ? QStringLiteral("check") : QStringLiteral("smartphone"));
        m_karteLabel->setText(textLocale.toUpper(gespeichert ? t.spracheAktuell() : t.spracheTelefon()));
        if (m_karteCode != *vorschlag) {
            auto* neu = new SprachFlagge(*vorschlag, 40, m_karte);
            delete m_karteReihe->replaceWidget(m_karteFlagge, neu);
            delete m_karteFlagge;
            m_karteFlagge = neu;
            m_karteCode = *vorschlag;
        }
        m_karteName->setText(s ? s->nativeName : *vorschlag);
        m_karteKuerzel->setText(vorschlag->toUpper());
        m_weiter->setText(t.spracheWeiter());
    }

    QStringList treffer;
    for (const AppLanguage& s : appLanguages())
        if (passt(s.code, m_suchtext))
            treffer << s.code;
    m_sprachen->zeigen(treffer, aktuell);
    m_sprachen->setVisible(!treffer.isEmpty());
    m_nichts->setText(t.spracheNichtsGefunden());
    m_sprachen->setAccessibleName(t.spracheAlle());
    m_nichts->setVisible(treffer.isEmpty());
    m_zaehler->setText(textLocale.toUpper(t.spracheAlle()) + QStringLiteral(" · ") + QString::number(treffer.size()));
    m_zaehlerRahmen->layout()->setContentsMargins(16, karteZeigen ? 0 : 18, 16, 10);
    m_band->update();
}

void LanguageSelectionScreen::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

void LanguageSelectionScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), StartFarben::von(this).page);
}

} // namespace norvana
