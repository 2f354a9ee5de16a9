#include "widgets/welcome/KelmoLoginCoach.h"
#include "l10n/AppLocalizations.h"
#include "services/platform/AdressOeffner.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/Animationen.h"
#include "toolkit/Erscheinen.h"
#include "toolkit/Icon.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/Zeitgeber.h"
#include "widgets/Tastflaeche.h"
#include "widgets/welcome/KelmoNachLinks.h"
#include "widgets/welcome/Sprechblase.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QUrl>

namespace norvana {

namespace {

constexpr int kLeerlaufMs = 8000;
constexpr int kPfeilMs = 250;
constexpr int kDetailsMs = 300;

// The panel's chevron: turned by half a turn while the panel is unfolded.
class Drehpfeil final : public Icon
{
public:
    using Icon::Icon;
    double winkel() const { return m_winkel; }
    void setWinkel(double grad)
    {
        m_winkel = grad;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF mitte = QRectF(rect()).center();
        p.translate(mitte);
        p.rotate(m_winkel);
        p.translate(-mitte);
        MaterialIcons::malen(p, rect(), name(), farbe(), layoutDirection());
    }

private:
    double m_winkel = 0;
};

QWidget* infoZeile(QWidget* eltern, const QString& icon, FarbRolle farbe, QLabel*& text)
{
    auto* w = new QWidget(eltern);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    auto* i = new Icon(icon, 16, farbe, w);
    i->setContentsMargins(0, 2, 0, 0);
    auto* iconSpalte = new QVBoxLayout;
    iconSpalte->setContentsMargins(0, 2, 0, 0);
    iconSpalte->addWidget(i);
    iconSpalte->addStretch(1);
    l->addLayout(iconSpalte);
    text = Typo::textZeile(w, {12.5, QFont::Normal, StilBlatt::weiss(0.85)});
    l->addWidget(text, 1);
    return w;
}

} // namespace

KelmoLoginCoach::KelmoLoginCoach(QString phone, QWidget* parent)
    : QWidget(parent), m_phone(std::move(phone)), m_idleTimer(new Zeitgeber(this))
{
    setObjectName(QStringLiteral("coach"));
    m_idleTimer->setEinmalig(true);
    connect(m_idleTimer, &Zeitgeber::timeout, this, &KelmoLoginCoach::aufdecken);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(12);

    // The mascot: a translucent circle with the persona's figure.
    auto* kreis = new Tastflaeche(Qt::Horizontal, this);
    kreis->setObjectName(QStringLiteral("coach-maskottchen"));
    kreis->setFarben(StilBlatt::weiss(0.15), StilBlatt::weiss(0.35), 2);
    kreis->setRadius(37);
    kreis->setFixedSize(74, 74);
    kreis->setInnenabstand(0, 0);
    kreis->setNurFlaeche(true);
    m_figur = new KelmoNachLinks(glyphe(m_stand), 42, QColor(Qt::white), QStringLiteral("Kelmo"), kreis);
    m_figur->setObjectName(QStringLiteral("coach-figur"));
    m_figur->setFixedSize(48, 48);
    kreis->inhalt()->addWidget(m_figur, 0, Qt::AlignCenter);
    m_maskottchen = kreis;
    reihe->addWidget(kreis, 0, Qt::AlignTop);

    auto* blase = new Sprechblase(&AppColors::surface, 14, 4, this);
    blase->setObjectName(QStringLiteral("coach-blase"));
    m_willkommen = Typo::textZeile(blase, {13, QFont::DemiBold, &AppColors::textPrimary});
    blase->inhalt()->addWidget(m_willkommen);
    blase->inhalt()->addSpacing(4);
    m_nachricht = Typo::textZeile(blase, {13.5, QFont::Normal, &AppColors::textPrimary}, "coach-nachricht");
    blase->inhalt()->addWidget(m_nachricht);
    blase->inhalt()->addSpacing(4);
    auto* signatur = Typo::textZeile(blase, {10.5, QFont::Normal, &AppColors::textSecondary, true});
    signatur->setText(QStringLiteral("— Kelmo"));
    blase->inhalt()->addWidget(signatur);
    m_blase = blase;
    reihe->addWidget(blase, 1);
    spalte->addLayout(reihe);

    // The forgotten-number panel, hidden until revealed.
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("coach-vergessen"));
    auto* pa = new QVBoxLayout(m_panel);
    pa->setContentsMargins(0, 16, 0, 0);
    auto* rahmen = new Tastflaeche(Qt::Vertical, m_panel);
    rahmen->setFarben(StilBlatt::weiss(0.08), StilBlatt::weiss(0.25), 1);
    rahmen->setRadius(14);
    rahmen->setInnenabstand(0, 0);
    rahmen->setNurFlaeche(true);
    rahmen->inhalt()->setSpacing(0);
    pa->addWidget(rahmen);

    auto* kopf = new Tastflaeche(Qt::Horizontal, rahmen);
    kopf->setObjectName(QStringLiteral("coach-vergessen-kopf"));
    kopf->setRadius(14);
    kopf->setInnenabstand(14, 12);
    kopf->inhalt()->setSpacing(8);
    auto* emoji = Typo::textZeile(kopf, {16, QFont::Normal, QColor(Qt::white)});
    emoji->setText(QStringLiteral("🤔"));
    emoji->setWordWrap(false);
    kopf->inhalt()->addWidget(emoji);
    m_kopfText = Typo::textZeile(kopf, {14, QFont::Bold, QColor(Qt::white)});
    kopf->inhalt()->addWidget(m_kopfText, 1);
    m_pfeil = new Drehpfeil(QStringLiteral("expand_more"), 22, QColor(Qt::white), kopf);
    m_pfeil->setObjectName(QStringLiteral("coach-vergessen-pfeil"));
    kopf->inhalt()->addWidget(m_pfeil);
    connect(kopf, &Tastflaeche::clicked, this, &KelmoLoginCoach::vergessenUmschalten);
    rahmen->inhalt()->addWidget(kopf);

    m_details = new QWidget(rahmen);
    m_details->setObjectName(QStringLiteral("coach-vergessen-inhalt"));
    auto* d = new QVBoxLayout(m_details);
    d->setContentsMargins(14, 0, 14, 14);
    d->setSpacing(0);
    d->addWidget(infoZeile(m_details, QStringLiteral("mobile_off"), &AppColors::warning, m_keineSms));
    d->addSpacing(6);
    d->addWidget(infoZeile(m_details, QStringLiteral("handshake"), QColor(0xA5, 0xD6, 0xA7), m_einzigerWeg));
    d->addSpacing(12);
    m_kontakt = Typo::textZeile(m_details, {12.5, QFont::DemiBold, QColor(Qt::white)});
    d->addWidget(m_kontakt);
    d->addSpacing(8);
    auto* telefon = new Tastflaeche(Qt::Horizontal, m_details);
    telefon->setObjectName(QStringLiteral("coach-telefon"));
    telefon->setFarben(StilBlatt::weiss(0.14), StilBlatt::weiss(0.35), 1);
    telefon->setRadius(10);
    telefon->setInnenabstand(12, 10);
    telefon->inhalt()->setSpacing(10);
    telefon->inhalt()->addWidget(new Icon(QStringLiteral("phone"), 20, QColor(Qt::white), telefon));
    auto* nummer = Typo::textZeile(telefon, {15, QFont::Bold, QColor(Qt::white), false, 1.2});
    nummer->setText(m_phone);
    nummer->setWordWrap(false);
    nummer->setLayoutDirection(Qt::LeftToRight);
    telefon->inhalt()->addWidget(nummer, 1);
    telefon->inhalt()->addWidget(new Icon(QStringLiteral("chevron_right"), 20, StilBlatt::weiss(0.8), telefon));
    connect(telefon, &Tastflaeche::clicked, this, &KelmoLoginCoach::anrufen);
    d->addWidget(telefon);
    rahmen->inhalt()->addWidget(m_details);
    m_details->hide();
    // The panel keeps its room while hidden: when it shows, nothing below it moves.
    QSizePolicy platz = m_panel->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    m_panel->setSizePolicy(platz);
    m_panel->hide();
    spalte->addWidget(m_panel);

    texteSetzen(false);
    scheduleIdleReveal();
}

KelmoLoginCoach::~KelmoLoginCoach()
{
    m_idleTimer->stop();
}

QString KelmoLoginCoach::nachricht(const AppLocalizations& t, const Stand& s)
{
    if (s.isLoading)
        return t.kelmoLoginLoading();
    if (s.foundFirstName && !s.foundFirstName->isEmpty())
        return t.kelmoLoginFoundNamed(*s.foundFirstName);
    if (s.foundFirstName)
        return t.kelmoLoginFoundPlain();
    if (s.errorMessage)
        return t.kelmoLoginError();
    if (s.digitCount == 5)
        return t.kelmoLoginReady();
    if (s.digitCount <= 0)
        return t.kelmoLoginAsk();
    return t.kelmoLoginProgress();
}

QString KelmoLoginCoach::glyphe(const Stand& s)
{
    if (s.isLoading)
        return QStringLiteral("search");
    if (s.foundFirstName)
        return QStringLiteral("celebration");
    if (s.errorMessage)
        return QStringLiteral("sentiment_dissatisfied");
    if (s.digitCount == 5)
        return QStringLiteral("thumb_up_off_alt");
    return KelmoNachLinks::figur;
}

void KelmoLoginCoach::aktualisieren(const Stand& neu)
{
    const Stand alt = m_stand;
    m_stand = neu;
    if (neu.digitCount != alt.digitCount)
        scheduleIdleReveal();
    if (neu.errorMessage && !alt.errorMessage)
        aufdecken();
    texteSetzen(true);
}

void KelmoLoginCoach::scheduleIdleReveal()
{
    m_idleTimer->stop();
    if (m_stand.digitCount <= 0)
        m_idleTimer->start(kLeerlaufMs);
}

void KelmoLoginCoach::aufdecken()
{
    if (m_revealed)
        return;
    m_revealed = true;
    m_panel->show();
    Animationen::hochgleiten(m_panel, 0.2, 400);
}

void KelmoLoginCoach::vergessenUmschalten()
{
    m_forgotOpen = !m_forgotOpen;
    // The chevron turns from wherever it is now, so quick taps never jump.
    auto* pfeil = static_cast<Drehpfeil*>(m_pfeil);
    if (m_pfeilDrehung) {
        m_pfeilDrehung->stop();
        m_pfeilDrehung->deleteLater();
    }
    const double von = pfeil->winkel();
    const double nach = m_forgotOpen ? 180 : 0;
    m_pfeilDrehung = Animation::starten(pfeil, kPfeilMs, QEasingCurve::InOutCubic,
                                        [pfeil, von, nach](double t) { pfeil->setWinkel(von + (nach - von) * t); });
    if (m_forgotOpen) {
        m_details->show();
        Animationen::einblenden(m_details, kDetailsMs);
    } else {
        Animationen::ausblenden(m_details, kDetailsMs);
    }
}

double KelmoLoginCoach::pfeilWinkel() const
{
    return static_cast<const Drehpfeil*>(m_pfeil)->winkel();
}

void KelmoLoginCoach::texteSetzen(bool animiert)
{
    m_figur->setIcon(glyphe(m_stand), QColor(Qt::white), animiert ? 250 : 0);
    const AppLocalizations* t = AppLocalizations::of(this);
    if (!t)
        return;
    m_willkommen->setText(t->kelmoLoginWelcome());
    const QString text = nachricht(*t, m_stand);
    if (text != m_nachricht->text()) {
        if (animiert && isVisible())
            Animationen::ueberblenden(m_nachricht, [this, text] { m_nachricht->setText(text); }, 300);
        else
            m_nachricht->setText(text);
    }
    m_kopfText->setText(t->kelmoLoginForgotHeader());
    m_keineSms->setText(t->kelmoLoginNoSms());
    m_einzigerWeg->setText(t->kelmoLoginOnlyWay());
    m_kontakt->setText(t->kelmoLoginContactUs());
}

void KelmoLoginCoach::anrufen()
{
    Plattform::hole<AdressOeffner>().oeffnen(QUrl(QStringLiteral("tel:") + m_phone), AdressOeffner::Art::telefon);
}

void KelmoLoginCoach::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    // The mascot slides in from the start side while it fades in; then the bubble.
    Animationen::vonDerSeite(m_maskottchen, 0.6, 400, 600);
    Animationen::einblenden(m_blase, 400, 250);
}

void KelmoLoginCoach::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        texteSetzen(false);
    QWidget::changeEvent(e);
}

} // namespace norvana
