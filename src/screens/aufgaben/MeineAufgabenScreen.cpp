#include "screens/aufgaben/MeineAufgabenScreen.h"
#include "toolkit/Fokusring.h"

#include "l10n/AppLocalizations.h"
#include "screens/aufgaben/AufgabeOeffnen.h"
#include "services/Dienste.h"
#include "services/aufgaben/MeineAufgabenSteuerung.h"
#include "services/aufgaben/au/AuFrageSteuerung.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Zurueckwache.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AuFrageKarte.h"
#include "widgets/aufgaben/AufgabeArten.h"
#include "widgets/aufgaben/AufgabenText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace norvana {

namespace {

const AppLocalizations& texte()
{
    return AppLocalizations::get();
}

bool istAnfrageArt(const MitgliedAufgabe& a)
{
    return a.istRad() || a.istHm() || a.istErgo() || a.istBefreiung();
}

QString datum(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QWidget* reihe(const QList<QWidget*>& teile, int abstand)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(abstand);
    for (QWidget* t : teile)
        l->addWidget(t);
    l->addStretch(1);
    return w;
}

AufgabePille* wochenPille(const MitgliedAufgabe& a)
{
    const std::optional<QString> kw = a.kwNummer();
    if (!kw)
        return nullptr;
    return new AufgabePille(texte().aufgKw(*kw), &AufgabeFarben::grauFlaeche, &AufgabeFarben::textLeise);
}

AufgabePille* statusPille(const MitgliedAufgabe& a)
{
    const AppLocalizations& t = texte();
    AufgabePille* p = nullptr;
    if (a.status == QLatin1String("erledigt"))
        p = new AufgabePille(t.aufgStatusErledigt(), &AufgabeFarben::gruenFlaeche, &AufgabeFarben::gruen);
    else if (a.status == QLatin1String("abgelehnt"))
        p = new AufgabePille(t.aufgStatusAbgelehnt(), &AufgabeFarben::grauFlaeche, &AufgabeFarben::textLeise);
    else
        p = new AufgabePille(t.aufgStatusAbgebrochen(), &AufgabeFarben::orangeFlaeche, &AufgabeFarben::orange);
    p->setObjectName(QStringLiteral("aufgabe-status-") + QString::number(a.id));
    return p;
}

// An open task of the task endpoint.
QWidget* offeneKarte(const MitgliedAufgabe& a, const std::function<void()>& oeffnen)
{
    const AppLocalizations& t = texte();
    QLabel* titel = aufgabenText(t.aufgTitelAu(), 18, QFont::Bold, &AufgabeFarben::text);
    QList<QWidget*> kopf{titel};
    if (AufgabePille* kw = wochenPille(a))
        kopf << kw;
    auto* kopfZeile = new QWidget;
    auto* kl = new QHBoxLayout(kopfZeile);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->addWidget(titel, 1);
    if (kopf.size() > 1)
        kl->addWidget(kopf[1]);
    QList<QWidget*> zeilen{kopfZeile};
    if (a.amStart() && a.quelleAuEnde)
        zeilen << new AufgabeLeise(t.aufgAbgelaufenAm(datum(*a.quelleAuEnde)));
    if (!a.amStart())
        zeilen << new AufgabeStand(a);
    zeilen << new AufgabeKnopf(a.amStart() ? t.aufgJetztStarten() : t.aufgWeitermachen(), oeffnen);
    auto* karte = new AufgabeKarte(zeilen, oeffnen);
    karte->setObjectName(QStringLiteral("aufgabe-karte-") + QString::number(a.id));
    return karte;
}

// A done task of the task endpoint.
QWidget* erledigteKarte(const MitgliedAufgabe& a, const std::function<void()>& oeffnen)
{
    const AppLocalizations& t = texte();
    QList<QWidget*> zeilen;
    if (a.istFrage()) {
        zeilen << reihe({statusPille(a)}, 6) << aufgabenText(t.auFrageTitel(), 17, QFont::Bold, &AufgabeFarben::text)
               << new AufgabeLeise(auFrageTerminSatz(t, a.termin)) << new AufgabeLeise(auFrageStandWort(t, a));
    } else {
        QList<QWidget*> pillen{statusPille(a)};
        if (AufgabePille* kw = wochenPille(a))
            pillen << kw;
        zeilen << reihe(pillen, 6) << aufgabenText(t.aufgTitelAu(), 17, QFont::Bold, &AufgabeFarben::text);
        if (const std::optional<QDateTime> am = a.erledigtAm ? a.erledigtAm : a.letzteBewegung)
            zeilen << new AufgabeLeise(t.aufgErledigtAm(datum(am->date())));
        if (a.status == QLatin1String("erledigt") && a.keineStelle()) {
            auto* ordner = new AufgabeSymbol(QStringLiteral("folder_open"), &AufgabeFarben::textLeise, Qt::transparent, 18);
            ordner->setIconGroesse(18);
            QWidget* z = reihe({ordner, new AufgabeLeise(t.aufgKeineStelleKurz())}, 8);
            z->setObjectName(QStringLiteral("aufgabe-keine-stelle-") + QString::number(a.id));
            zeilen << z;
        }
    }
    auto* karte = new AufgabeKarte(zeilen, oeffnen);
    karte->setObjectName(QStringLiteral("aufgabe-karte-") + QString::number(a.id));
    return karte;
}

class GruenerPunkt : public QWidget
{
public:
    GruenerPunkt() { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AufgabeFarben::von(this).gruen);
        p.drawEllipse(rect());
    }
};

QScrollArea* listenSeite(QVBoxLayout** spalte)
{
    auto* rolle = new QScrollArea;
    rolle->setWidgetResizable(true);
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->viewport()->setAutoFillBackground(false);
    auto* inhalt = new QWidget;
    *spalte = new QVBoxLayout(inhalt);
    (*spalte)->setContentsMargins(16, 16, 16, 16);
    (*spalte)->setSpacing(14);
    rolle->setWidget(inhalt);
    return rolle;
}

} // namespace

namespace intern {

AufgabenReiter::AufgabenReiter(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setAutoExclusive(true);
    // A click does not leave a focus ring; the keyboard still reaches the tabs.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(Typo::schrift(TextStil{15, QFont::DemiBold}));
    connect(&Thema::instanz(), &Thema::geaendert, this, qOverload<>(&QWidget::update));
}

QSize AufgabenReiter::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text()) + 24, 44};
}

void AufgabenReiter::paintEvent(QPaintEvent*)
{
    const AufgabeFarben& f = AufgabeFarben::von(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(isChecked() ? f.rosa : f.textLeise);
    p.setFont(font());
    p.drawText(rect().adjusted(0, 0, 0, -3), Qt::AlignCenter, text());
    if (isChecked())
        p.fillRect(QRectF(0, height() - 3, width(), 3), f.rosa);
    Fokusring::malenWennSichtbar(p, QRectF(rect()).adjusted(0, 0, 0, -3), 8, this);
}

} // namespace intern

MeineAufgabenScreen::MeineAufgabenScreen(AufgabenDienst dienst, std::function<void()> neuLaden, QWidget* parent)
    : QWidget(parent), m_s(new MeineAufgabenSteuerung(dienst, this)), m_neuLaden(std::move(neuLaden))
{
    setObjectName(QStringLiteral("meine-aufgaben"));
    setAutoFillBackground(true);
    const AppLocalizations& t = texte();
    // The title bar is the page's own row (back, title, live) on the page's
    // background in both themes; no empty bar of another colour above it.
    auto* zurueck = new IconKnopf(QStringLiteral("arrow_back"), QString(), this);
    zurueck->setObjectName(QStringLiteral("appbar-zurueck"));
    zurueck->setAccessibleName(t.qtZurueck());
    connect(zurueck, &IconKnopf::clicked, this, [this] {
        if (!Zurueckwache::gesperrtFuer(this))
            Navigator::schliessen(this);
    });
    Tastatur::alsWegZurueck(zurueck);
    auto faerben = [this, zurueck] {
        const AufgabeFarben& f = AufgabeFarben::von(this);
        QPalette p = palette();
        p.setColor(QPalette::Window, f.hintergrund);
        setPalette(p);
        zurueck->setFarbe(f.text);
    };
    faerben();
    connect(&Thema::instanz(), &Thema::geaendert, this, faerben);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    auto* kopf = new QWidget(this);
    kopf->setObjectName(QStringLiteral("aufgaben-kopf"));
    auto* kl = new QHBoxLayout(kopf);
    kl->setContentsMargins(8, 12, 20, 4);
    kl->setSpacing(0);
    kl->addWidget(zurueck);
    kl->addSpacing(8);
    QLabel* titel = aufgabenText(t.aufgSinnbild(), 24, QFont::Bold, &AufgabeFarben::text);
    titel->setObjectName(QStringLiteral("aufgaben-titel"));
    titel->setWordWrap(false);
    titel->setMinimumWidth(0);
    titel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    kl->addWidget(titel, 1);
    kl->addSpacing(10);
    kl->addWidget(new GruenerPunkt);
    kl->addSpacing(4);
    QLabel* live = aufgabenText(t.aufgLive(), 13, QFont::DemiBold, &AufgabeFarben::gruen);
    live->setObjectName(QStringLiteral("aufgaben-live"));
    kl->addWidget(live);
    l->addWidget(kopf);

    auto* reiter = new QWidget(this);
    auto* rl = new QHBoxLayout(reiter);
    rl->setContentsMargins(12, 0, 12, 0);
    rl->setSpacing(0);
    m_reiterZuTun = new intern::AufgabenReiter(reiter);
    m_reiterZuTun->setObjectName(QStringLiteral("aufgaben-reiter-zu-tun"));
    m_reiterZuTun->setChecked(true);
    m_reiterErledigt = new intern::AufgabenReiter(reiter);
    m_reiterErledigt->setObjectName(QStringLiteral("aufgaben-reiter-erledigt"));
    rl->addWidget(m_reiterZuTun, 1);
    rl->addWidget(m_reiterErledigt, 1);
    connect(m_reiterZuTun, &QAbstractButton::clicked, this, [this] { reiterWaehlen(0); });
    connect(m_reiterErledigt, &QAbstractButton::clicked, this, [this] { reiterWaehlen(1); });
    l->addWidget(reiter);

    m_koerper = new QStackedWidget(this);
    m_laedt = new QWidget;
    auto* ll = new QVBoxLayout(m_laedt);
    auto* ring = new Fortschrittsring(40);
    ring->setObjectName(QStringLiteral("aufgaben-laedt"));
    ll->addStretch(1);
    ll->addWidget(ring, 0, Qt::AlignHCenter);
    ll->addStretch(1);
    m_fehlerSeite = new QWidget;
    auto* fl = new QVBoxLayout(m_fehlerSeite);
    fl->addStretch(1);
    auto* fehlerText = new AufgabeLeise(t.aufgLadeFehler(), true);
    fehlerText->setObjectName(QStringLiteral("aufgaben-ladefehler"));
    fl->addWidget(fehlerText);
    auto* nochmal = new Knopf(t.retry(), Knopf::Art::text);
    nochmal->setObjectName(QStringLiteral("aufgaben-erneut"));
    connect(nochmal, &QAbstractButton::clicked, this, [this] { _laden(); });
    fl->addWidget(nochmal, 0, Qt::AlignHCenter);
    fl->addStretch(1);
    m_seiten = new QStackedWidget;
    m_seiten->addWidget(listenSeite(&m_offenSpalte));
    m_seiten->addWidget(listenSeite(&m_erledigtSpalte));
    m_koerper->addWidget(m_laedt);
    m_koerper->addWidget(m_fehlerSeite);
    m_koerper->addWidget(m_seiten);
    l->addWidget(m_koerper, 1);

    // Desktop stand-in for pull-to-refresh.
    auto* neu = new QShortcut(QKeySequence::Refresh, this);
    connect(neu, &QShortcut::activated, this, [this] { _laden(); });

    connect(m_s, &MeineAufgabenSteuerung::geaendert, this, &MeineAufgabenScreen::aktualisieren);
    m_s->starten();
    aktualisieren();
    _laden();
}

MeineAufgabenScreen::~MeineAufgabenScreen() = default;

const std::optional<AufgabenListe>& MeineAufgabenScreen::liste() const
{
    return m_s->liste();
}

bool MeineAufgabenScreen::fehler() const
{
    return m_s->fehler();
}

void MeineAufgabenScreen::reiterWaehlen(int i)
{
    (i == 0 ? m_reiterZuTun : m_reiterErledigt)->setChecked(true);
    m_seiten->setCurrentIndex(i);
}

QCoro::Task<> MeineAufgabenScreen::_laden()
{
    auto t = m_s->laden();
    co_await t;
}

QCoro::Task<> MeineAufgabenScreen::_oeffnen(MitgliedAufgabe aufgabe)
{
    QPointer<MeineAufgabenScreen> self(this);
    auto t = aufgabeSeiteOeffnen(this, m_s->dienst(), std::move(aufgabe));
    const bool geaendert = co_await t;
    if (!self)
        co_return;
    if (geaendert && m_neuLaden)
        m_neuLaden();
    auto laden = _laden();
    co_await laden;
}

QWidget* MeineAufgabenScreen::karte(const MitgliedAufgabe& a, bool offen)
{
    QPointer<MeineAufgabenScreen> self(this);
    std::function<void()> oeffnen = [self, a] {
        if (self)
            self->_oeffnen(a);
    };
    if (istAnfrageArt(a))
        return AufgabeArten::karte(a.typ)(a, oeffnen);
    if (offen && a.istFrage()) {
        return new AuFrageKarte(a, m_s->dienst().frageFabrik(), [self](std::optional<bool> geaendert) -> QCoro::Task<> {
            if (!self)
                co_return;
            if (geaendert == true && self->m_neuLaden)
                self->m_neuLaden();
            auto laden = self->_laden();
            co_await laden;
        });
    }
    return offen ? offeneKarte(a, oeffnen) : erledigteKarte(a, oeffnen);
}

void MeineAufgabenScreen::listeFuellen(QVBoxLayout* spalte, const QList<MitgliedAufgabe>& aufgaben, bool offen)
{
    while (QLayoutItem* item = spalte->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    if (aufgaben.isEmpty()) {
        spalte->addSpacing(40 - spalte->spacing());
        auto* leer = new AufgabeLeise(offen ? texte().aufgNichtsZuTun() : texte().aufgNichtsErledigt(), true);
        leer->setObjectName(offen ? QStringLiteral("aufgaben-leer-zu-tun") : QStringLiteral("aufgaben-leer-erledigt"));
        spalte->addWidget(leer);
    }
    for (const MitgliedAufgabe& a : aufgaben)
        spalte->addWidget(karte(a, offen));
    spalte->addStretch(1);
}

void MeineAufgabenScreen::aktualisieren()
{
    const AppLocalizations& t = texte();
    const std::optional<AufgabenListe>& liste = m_s->liste();
    const qsizetype offen = liste ? liste->offen.size() : 0;
    const qsizetype erledigt = liste ? liste->erledigt.size() : 0;
    m_reiterZuTun->setText(t.aufgZuTun(QString::number(offen)));
    m_reiterErledigt->setText(t.aufgErledigt(QString::number(erledigt)));
    m_reiterZuTun->updateGeometry();
    m_reiterErledigt->updateGeometry();
    if (!liste) {
        m_koerper->setCurrentWidget(m_s->fehler() ? m_fehlerSeite : m_laedt);
        return;
    }
    listeFuellen(m_offenSpalte, liste->offen, true);
    listeFuellen(m_erledigtSpalte, liste->erledigt, false);
    m_koerper->setCurrentWidget(m_seiten);
}

} // namespace norvana
