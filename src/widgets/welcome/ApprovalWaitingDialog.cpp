#include "widgets/welcome/ApprovalWaitingDialog.h"
#include "l10n/AppLocalizations.h"
#include "models/FreigabeStand.h"
#include "services/sitzung/FreigabeWarteSteuerung.h"
#include "services/platform/AdressOeffner.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/Animationen.h"
#include "toolkit/Erscheinen.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/Zeitgeber.h"
#include "widgets/Tastflaeche.h"
#include "widgets/welcome/KelmoNachLinks.h"
#include "widgets/welcome/Sprechblase.h"
#include "widgets/welcome/VerlaufsFlaeche.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSpacerItem>
#include <QUrl>

namespace norvana {

namespace {

constexpr int kDauer = 300;
constexpr int kBreite = 460;

// The countdown's bar: 6 high, round ends, on a faint white track.
class CountdownBalken : public QWidget
{
public:
    explicit CountdownBalken(QWidget* parent) : QWidget(parent) { setFixedHeight(6); }
    void setzen(double wert, FarbRolle farbe)
    {
        m_wert = std::clamp(wert, 0.0, 1.0);
        m_farbe = std::move(farbe);
        update();
    }
    double wert() const { return m_wert; }
    QColor farbe() const { return m_farbe.farbeOder(Qt::white); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(StilBlatt::weiss(0.12));
        p.drawRoundedRect(QRectF(rect()), 3, 3);
        QRectF voll = rect();
        voll.setWidth(voll.width() * m_wert);
        if (layoutDirection() == Qt::RightToLeft)
            voll.moveRight(rect().right() + 1);
        p.setBrush(farbe());
        p.drawRoundedRect(voll, 3, 3);
    }

private:
    double m_wert = 1;
    FarbRolle m_farbe;
};

} // namespace

ApprovalWaitingDialog::ApprovalWaitingDialog(QString requestToken, QString memberName, QString phone,
                                             QWidget* parent)
    : QWidget(parent), m_requestToken(std::move(requestToken)), m_memberName(std::move(memberName)),
      m_phone(std::move(phone)), m_pollTimer(new Zeitgeber(this)), m_countdownTimer(new Zeitgeber(this)),
      m_explainTimer(new Zeitgeber(this)), m_uebergabe(new Zeitgeber(this))
{
    setObjectName(QStringLiteral("freigabe-dialog"));
    m_steuerung = FreigabeWarteSteuerung::ausDiensten(m_requestToken, this);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* karte = new VerlaufsFlaeche(VerlaufsFlaeche::heldenVerlaufKurz(), this);
    karte->setRadius(20);
    aussen->addWidget(karte);
    auto* spalte = new QVBoxLayout(karte);
    spalte->setContentsMargins(20, 12, 20, 20);
    spalte->setSpacing(0);

    m_schliessen = new IconKnopf(QStringLiteral("close"), {}, karte);
    m_schliessen->setObjectName(QStringLiteral("freigabe-schliessen"));
    m_schliessen->setAufLeiste(true);
    m_schliessen->setFarbe(StilBlatt::weiss(0.85));
    connect(m_schliessen, &IconKnopf::clicked, this, &ApprovalWaitingDialog::schliessen);
    spalte->addWidget(m_schliessen, 0, Qt::AlignTrailing);
    spalte->addSpacing(8);

    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(12);
    auto* kreis = new Tastflaeche(Qt::Horizontal, karte);
    kreis->setObjectName(QStringLiteral("freigabe-maskottchen"));
    kreis->setFarben(StilBlatt::weiss(0.12), StilBlatt::weiss(0.35), 2);
    kreis->setRadius(36);
    kreis->setFixedSize(72, 72);
    kreis->setInnenabstand(0, 0);
    kreis->setNurFlaeche(true);
    m_figur = new KelmoNachLinks(KelmoNachLinks::figur, 40, QColor(Qt::white), QStringLiteral("Kelmo"), kreis);
    m_figur->setObjectName(QStringLiteral("freigabe-figur"));
    m_figur->setFixedSize(44, 44);
    kreis->inhalt()->addWidget(m_figur, 0, Qt::AlignCenter);
    m_maskottchen = kreis;
    reihe->addWidget(kreis, 0, Qt::AlignTop);

    auto* blase = new Sprechblase(&AppColors::surface, 14, 4, karte);
    blase->setObjectName(QStringLiteral("freigabe-blase"));
    m_gruss = Typo::textZeile(blase, {14, QFont::Bold, &AppColors::textPrimary}, "freigabe-gruss");
    blase->inhalt()->addWidget(m_gruss);
    blase->inhalt()->addSpacing(6);
    m_zeile1 = Typo::textZeile(blase, {13.5, QFont::Normal, &AppColors::textPrimary}, "freigabe-zeile1");
    blase->inhalt()->addWidget(m_zeile1);
    blase->inhalt()->addSpacing(6);
    m_zeile2 = Typo::textZeile(blase, {13.5, QFont::Normal, &AppColors::textPrimary}, "freigabe-zeile2");
    blase->inhalt()->addWidget(m_zeile2);
    blase->inhalt()->addSpacing(6);
    auto* signatur = Typo::textZeile(blase, {11, QFont::Normal, &AppColors::textHint, true});
    signatur->setText(QStringLiteral("— Kelmo"));
    blase->inhalt()->addWidget(signatur);
    m_blase = blase;
    reihe->addWidget(blase, 1);
    spalte->addLayout(reihe);

    // The explanation, under the bubble.
    m_erklaerung = new QWidget(karte);
    m_erklaerung->setObjectName(QStringLiteral("freigabe-erklaerung"));
    auto* el = new QVBoxLayout(m_erklaerung);
    el->setContentsMargins(84, 10, 0, 0);
    auto* erklaerBlase = new Sprechblase(
        [] {
            QColor c = AppColorsX::colors().warningBackground;
            c.setAlphaF(0.92f);
            return FarbRolle(c);
        }(),
        14, 4, m_erklaerung);
    m_erklaerungText = Typo::textZeile(erklaerBlase, {12.5, QFont::Normal, &AppColors::textPrimary});
    erklaerBlase->inhalt()->addWidget(m_erklaerungText);
    el->addWidget(erklaerBlase);
    m_erklaerung->hide();
    spalte->addWidget(m_erklaerung);
    connect(&Thema::instanz(), &Thema::geaendert, erklaerBlase, [erklaerBlase] {
        QColor c = AppColorsX::colors().warningBackground;
        c.setAlphaF(0.92f);
        erklaerBlase->setFuellung(c);
    });
    spalte->addSpacing(18);

    // The countdown while waiting.
    m_countdown = new QWidget(karte);
    m_countdown->setObjectName(QStringLiteral("freigabe-countdown"));
    auto* cl = new QVBoxLayout(m_countdown);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(8);
    auto* zr = new QHBoxLayout;
    zr->setSpacing(8);
    zr->addStretch(1);
    m_uhrIcon = new Icon(QStringLiteral("timer"), 20, StilBlatt::weiss(0.7), m_countdown);
    zr->addWidget(m_uhrIcon);
    m_zeit =
        Typo::textZeile(m_countdown, {20, QFont::Bold, QColor(Qt::white), false, 1.5, false, true}, "freigabe-zeit");
    m_zeit->setWordWrap(false);
    m_zeit->setLayoutDirection(Qt::LeftToRight);
    zr->addWidget(m_zeit);
    zr->addStretch(1);
    cl->addLayout(zr);
    m_balken = new CountdownBalken(m_countdown);
    m_balken->setObjectName(QStringLiteral("freigabe-balken"));
    cl->addWidget(m_balken);
    spalte->addWidget(m_countdown);

    // The actions after a decision.
    m_aktionen = new QWidget(karte);
    m_aktionen->setObjectName(QStringLiteral("freigabe-aktionen"));
    auto* al = new QVBoxLayout(m_aktionen);
    al->setContentsMargins(0, 0, 0, 0);
    al->setSpacing(0);
    m_luecke = new QWidget(m_aktionen);
    m_luecke->setFixedHeight(4);
    al->addWidget(m_luecke);
    m_anruf = new Tastflaeche(Qt::Horizontal, m_aktionen);
    m_anruf->setObjectName(QStringLiteral("freigabe-anruf"));
    m_anruf->setFarben(StilBlatt::weiss(0.14), StilBlatt::weiss(0.4), 1.5);
    m_anruf->setRadius(14);
    m_anruf->setInnenabstand(14, 14);
    m_anruf->inhalt()->addWidget(new Icon(QStringLiteral("phone"), 22, QColor(Qt::white), m_anruf));
    auto* anrufTexte = new QVBoxLayout;
    anrufTexte->setSpacing(2);
    m_anrufTitel = Typo::textZeile(m_anruf, {14, QFont::Bold, QColor(Qt::white)});
    anrufTexte->addWidget(m_anrufTitel);
    auto* nummer = Typo::textZeile(m_anruf, {12.5, QFont::Normal, StilBlatt::weiss(0.85), false, 0.6});
    nummer->setText(m_phone);
    nummer->setLayoutDirection(Qt::LeftToRight);
    anrufTexte->addWidget(nummer);
    m_anruf->inhalt()->addLayout(anrufTexte, 1);
    m_anruf->inhalt()->addWidget(new Icon(QStringLiteral("chevron_right"), 22, StilBlatt::weiss(0.85), m_anruf));
    connect(m_anruf, &Tastflaeche::clicked, this, &ApprovalWaitingDialog::anrufen);
    al->addWidget(m_anruf);
    m_nachAnruf = new QSpacerItem(0, 8, QSizePolicy::Minimum, QSizePolicy::Fixed);
    al->addSpacerItem(m_nachAnruf);

    m_erneut = new Tastflaeche(Qt::Horizontal, m_aktionen);
    m_erneut->setObjectName(QStringLiteral("freigabe-erneut"));
    m_erneut->setFarben(Qt::transparent, StilBlatt::weiss(0.45), 1.5);
    m_erneut->setRadius(12);
    m_erneut->setInnenabstand(14, 12);
    m_erneut->inhalt()->addStretch(1);
    m_erneut->inhalt()->addWidget(new Icon(QStringLiteral("refresh"), 20, QColor(Qt::white), m_erneut));
    m_erneutText = Typo::textZeile(m_erneut, {14, QFont::DemiBold, QColor(Qt::white)});
    m_erneutText->setWordWrap(false);
    m_erneut->inhalt()->addWidget(m_erneutText);
    m_erneut->inhalt()->addStretch(1);
    connect(m_erneut, &Tastflaeche::clicked, this, [this] { beenden({FreigabeAusgang::Art::expired, {}}); });
    al->addWidget(m_erneut);
    m_vorZu = new QSpacerItem(0, 4, QSizePolicy::Minimum, QSizePolicy::Fixed);
    al->addSpacerItem(m_vorZu);

    m_zu = new Tastflaeche(Qt::Horizontal, m_aktionen);
    m_zu->setObjectName(QStringLiteral("freigabe-zu"));
    m_zu->setRadius(12);
    m_zu->setInnenabstand(12, 10);
    m_zuText = Typo::textZeile(m_zu, {14, QFont::DemiBold, StilBlatt::weiss(0.85)});
    m_zuText->setAlignment(Qt::AlignCenter);
    m_zu->inhalt()->addWidget(m_zuText, 1);
    connect(m_zu, &Tastflaeche::clicked, this, [this] {
        beenden({m_status == Status::denied ? FreigabeAusgang::Art::denied : FreigabeAusgang::Art::expired, {}});
    });
    al->addWidget(m_zu);
    m_aktionen->hide();
    spalte->addWidget(m_aktionen);

    // Polls every 3 s (the first after 3 s), counts down every second,
    // explains after 15 s.
    m_pollTimer->setIntervall(3000);
    connect(m_pollTimer, &Zeitgeber::timeout, this, [this] { checkStatus(); });
    m_pollTimer->start();
    m_countdownTimer->setIntervall(1000);
    connect(m_countdownTimer, &Zeitgeber::timeout, this, &ApprovalWaitingDialog::countdownStep);
    m_countdownTimer->start();
    m_explainTimer->setEinmalig(true);
    connect(m_explainTimer, &Zeitgeber::timeout, this, [this] {
        if (m_status != Status::waiting)
            return;
        m_showExplanation = true;
        aktualisieren();
        Animationen::hochgleiten(m_erklaerung, 0.2, 400);
    });
    m_explainTimer->start(15000);
    m_uebergabe->setEinmalig(true);
    connect(m_uebergabe, &Zeitgeber::timeout, this, [this] {
        if (!m_freigabe)
            return;
        FreigabeUebergabe daten = std::move(*m_freigabe);
        m_freigabe.reset();
        beenden({FreigabeAusgang::Art::approved, std::move(daten)});
    });
    aktualisieren();
}

ApprovalWaitingDialog::~ApprovalWaitingDialog()
{
    timerAnhalten();
    m_uebergabe->stop();
}

QSize ApprovalWaitingDialog::sizeHint() const
{
    return {kBreite, QWidget::sizeHint().height()};
}

QString ApprovalWaitingDialog::zeitText(int sekunden)
{
    const int s = std::max(0, sekunden);
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString ApprovalWaitingDialog::vorname(const QString& name)
{
    const QString t = name.trimmed();
    if (t.isEmpty())
        return {};
    return t.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
}

QCoro::Task<> ApprovalWaitingDialog::checkStatus()
{
    if (m_status != Status::waiting)
        co_return;
    QPointer<ApprovalWaitingDialog> self(this);
    auto pruefen = m_steuerung->pruefen();
    const std::optional<FreigabeStand> stand = co_await pruefen;
    // A reply after a decision or after closing counts for nothing.
    if (!self || m_status != Status::waiting)
        co_return;
    if (!stand)
        co_return;
    switch (stand->entscheidung) {
    case FreigabeStand::Entscheidung::approved:
        resolve(Status::approved, stand->freigabe);
        break;
    case FreigabeStand::Entscheidung::denied:
        resolve(Status::denied);
        break;
    case FreigabeStand::Entscheidung::expired:
        resolve(Status::expired);
        break;
    case FreigabeStand::Entscheidung::offen:
        break;
    }
}

void ApprovalWaitingDialog::countdownStep()
{
    --m_remaining;
    aktualisieren();
    if (m_remaining <= 0 && m_status == Status::waiting)
        resolve(Status::expired);
}

void ApprovalWaitingDialog::timerAnhalten()
{
    m_pollTimer->stop();
    m_countdownTimer->stop();
    m_explainTimer->stop();
}

void ApprovalWaitingDialog::resolve(Status status, std::optional<FreigabeUebergabe> daten)
{
    timerAnhalten();
    m_status = status;
    aktualisieren();
    if (status == Status::approved && daten) {
        // The success shows for a moment before the page takes over.
        m_freigabe = std::move(daten);
        m_uebergabe->start(1400);
    }
}

void ApprovalWaitingDialog::schliessen()
{
    // A pending approval is dropped with the dialog.
    timerAnhalten();
    m_uebergabe->stop();
    m_freigabe.reset();
    beenden({});
}

void ApprovalWaitingDialog::beenden(FreigabeAusgang ausgang)
{
    Navigator::schliessen(this, QVariant::fromValue(std::move(ausgang)));
}

void ApprovalWaitingDialog::anrufen()
{
    Plattform::hole<AdressOeffner>().oeffnen(QUrl(QStringLiteral("tel:") + m_phone), AdressOeffner::Art::telefon);
}

void ApprovalWaitingDialog::aktualisieren()
{
    const AppLocalizations* t = AppLocalizations::of(this);
    const bool wartet = m_status == Status::waiting;
    QString icon = KelmoNachLinks::figur;
    FarbRolle farbe = QColor(Qt::white);
    switch (m_status) {
    case Status::waiting:
        break;
    case Status::approved:
        icon = QStringLiteral("celebration");
        farbe = QColor(0xB9, 0xF6, 0xCA);
        break;
    case Status::denied:
        icon = QStringLiteral("sentiment_dissatisfied");
        farbe = &AppColors::warningBorder;
        break;
    case Status::expired:
        icon = QStringLiteral("schedule");
        farbe = &AppColors::warningBorder;
        break;
    }
    m_figur->setIcon(icon, farbe, m_gezeigt ? 300 : 0);

    if (t) {
        const QString name = vorname(m_memberName);
        m_gruss->setText(name.isEmpty() ? t->kelmoApprovalGreetingNoName() : t->kelmoApprovalGreeting(name));
        switch (m_status) {
        case Status::waiting:
            m_zeile1->setText(t->kelmoApprovalGladToSeeYou());
            m_zeile2->setText(t->kelmoApprovalCheckingForSafety());
            break;
        case Status::approved:
            m_zeile1->setText(t->kelmoApprovalSuccess());
            m_zeile2->clear();
            break;
        case Status::denied:
            m_zeile1->setText(t->kelmoApprovalDenied());
            m_zeile2->setText(t->kelmoApprovalDeniedHelp());
            break;
        case Status::expired:
            m_zeile1->setText(t->kelmoApprovalExpired());
            m_zeile2->setText(t->kelmoApprovalExpiredHelp());
            break;
        }
        m_erklaerungText->setText(t->kelmoApprovalMonthlyExplain());
        m_schliessen->setToolTip(t->kelmoApprovalCancel());
        m_anrufTitel->setText(t->kelmoProblemHelpAltCallLabel());
        m_erneutText->setText(t->kelmoApprovalTryAgain());
        m_zuText->setText(t->kelmoWelcomeCloseButton());
    }
    m_gruss->setVisible(wartet);
    m_zeile2->setVisible(!m_zeile2->text().isEmpty());
    m_erklaerung->setVisible(wartet && m_showExplanation);

    m_countdown->setVisible(wartet);
    const bool knapp = m_remaining < 60;
    m_zeit->setText(zeitText(m_remaining));
    const FarbRolle textFarbe = knapp ? FarbRolle(&AppColors::warning) : FarbRolle(QColor(Qt::white));
    Typo::anwenden(m_zeit, {20, QFont::Bold, textFarbe, false, 1.5, false, true});
    m_uhrIcon->setFarbe(knapp ? FarbRolle(&AppColors::warning) : FarbRolle(StilBlatt::weiss(0.7)));
    static_cast<CountdownBalken*>(m_balken)->setzen(double(m_remaining) / kDauer,
                                                    knapp ? FarbRolle(&AppColors::warningBorder)
                                                          : FarbRolle(QColor(Qt::white)));

    m_aktionen->setVisible(!wartet);
    m_luecke->setVisible(m_status == Status::approved);
    m_anruf->setVisible(m_status == Status::denied || m_status == Status::expired);
    m_erneut->setVisible(m_status == Status::expired);
    m_zu->setVisible(m_status == Status::denied || m_status == Status::expired);
    // A hidden retry button takes its spacing along: the close button then sits 10 below the card.
    const bool abgelehnt = m_status == Status::denied;
    m_nachAnruf->changeSize(0, abgelehnt ? 10 : 8, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_vorZu->changeSize(0, abgelehnt ? 0 : 4, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_aktionen->layout()->invalidate();
}

void ApprovalWaitingDialog::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    // The mascot slides in from the start side by half its width; the bubble follows.
    Animationen::vonDerSeite(m_maskottchen, 0.5, 400, 500);
    Animationen::einblenden(m_blase, 400, 200);
}

void ApprovalWaitingDialog::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

} // namespace norvana
