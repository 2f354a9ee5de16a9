#include "widgets/welcome/KelmoWelcome.h"
#include "toolkit/Routen.h"
#include "l10n/AppLocalizations.h"
#include "l10n/Satzteile.h"
#include "services/platform/AdressOeffner.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animationen.h"
#include "toolkit/Icon.h"
#include "toolkit/Navigator.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/StartFarben.h"
#include "utils/Uhr.h"
#include "widgets/Tastflaeche.h"
#include "widgets/welcome/KelmoAvatar.h"
#include "widgets/welcome/NotfallBlatt.h"
#include "toolkit/TextLabel.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <norvana/BuildSettings.h>

namespace norvana {

namespace {

Schatten akzentSchatten()
{
    QColor c = StartFarben::von().accent;
    c.setAlphaF(0.45f);
    return {c, QPointF(0, 4), 14, 0};
}

} // namespace

KelmoWelcome::KelmoWelcome(double scale, bool centred, QWidget* banner, QWidget* parent)
    : QWidget(parent), m_scale(scale), m_centred(centred), m_banner(banner)
{
    setObjectName(QStringLiteral("kelmo-willkommen"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    const Qt::Alignment ausrichtung = (centred ? Qt::AlignHCenter : Qt::AlignLeading) | Qt::AlignVCenter;

    m_gruss = Typo::festeZeile(this, {});
    m_gruss->setObjectName(QStringLiteral("kelmo-gruss"));
    m_gruss->setAlignment(ausrichtung);
    Typo::anwenden(m_gruss, {s(21), QFont::Bold, &StartFarben::titleStrong});
    spalte->addWidget(m_gruss);
    spalte->addSpacing(int(s(6)));

    // Two styles in one line: the question and the persona's signature.
    m_frage = new TextLabel(this);
    m_frage->setObjectName(QStringLiteral("kelmo-frage"));
    m_frage->setTextFormat(Qt::RichText);
    m_frage->setWordWrap(true);
    m_frage->setAlignment(ausrichtung);
    m_frage->setTextInteractionFlags(Qt::NoTextInteraction);
    spalte->addWidget(m_frage);

    if (banner) {
        spalte->addSpacing(int(s(18)));
        banner->setParent(this);
        spalte->addWidget(banner);
    }
    spalte->addSpacing(int(s(22)));

    // Become a member: the main action.
    m_hauptKnopf = new Tastflaeche(Qt::Horizontal, this);
    m_hauptKnopf->setObjectName(QStringLiteral("willkommen-mitglied-werden"));
    m_hauptKnopf->setFarben(&StartFarben::accent);
    m_hauptKnopf->setRadius(s(18));
    m_hauptKnopf->setInnenabstand(int(s(18)), int(s(16)));
    m_hauptKnopf->inhalt()->setSpacing(int(s(12)));
    m_hauptKnopf->inhalt()->addWidget(new Icon(QStringLiteral("person_add"), s(26), &StartFarben::onAccent));
    m_hauptText = Typo::festeZeile(m_hauptKnopf, {});
    Typo::anwenden(m_hauptText, {s(16), QFont::DemiBold, &StartFarben::onAccent});
    m_hauptKnopf->inhalt()->addWidget(m_hauptText, 1);
    m_hauptKnopf->inhalt()->addWidget(new Icon(QStringLiteral("arrow_forward"), s(22), &StartFarben::onAccent));
    connect(m_hauptKnopf, &Tastflaeche::clicked, this, [this] { Navigator::von(this)->push(routen::registrierung()); });
    spalte->addWidget(m_hauptKnopf);
    spalte->addSpacing(int(s(11)));

    // Sign in.
    m_umrissKnopf = new Tastflaeche(Qt::Horizontal, this);
    m_umrissKnopf->setObjectName(QStringLiteral("willkommen-anmelden"));
    m_umrissKnopf->setFarben(&StartFarben::card, &StartFarben::accentBorder, 1.5);
    m_umrissKnopf->setRadius(s(18));
    m_umrissKnopf->setInnenabstand(int(s(18)), int(s(15)));
    m_umrissKnopf->inhalt()->setSpacing(int(s(12)));
    m_umrissKnopf->inhalt()->addWidget(new Icon(QStringLiteral("login"), s(26), &StartFarben::accent));
    m_umrissText = Typo::festeZeile(m_umrissKnopf, {});
    Typo::anwenden(m_umrissText, {s(15.5), QFont::DemiBold, &StartFarben::text});
    m_umrissKnopf->inhalt()->addWidget(m_umrissText, 1);
    m_umrissKnopf->inhalt()->addWidget(new Icon(QStringLiteral("chevron_right"), s(22), &StartFarben::textMuted));
    connect(m_umrissKnopf, &Tastflaeche::clicked, this, [this] { Navigator::von(this)->push(routen::anmeldung()); });
    spalte->addWidget(m_umrissKnopf);
    spalte->addSpacing(int(s(11)));

    // Two tiles: a problem with the app, and an emergency.
    m_kacheln = new QWidget(this);
    m_kacheln->setObjectName(QStringLiteral("willkommen-kacheln"));
    auto* reihe = new QHBoxLayout(m_kacheln);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(int(s(11)));
    auto kachel = [this, reihe](const char* key, const QString& icon, FarbRolle fuellung, FarbRolle rand,
                                FarbRolle text, QFont::Weight gewicht) {
        auto* k = new Tastflaeche(Qt::Vertical, m_kacheln);
        k->setObjectName(QLatin1String(key));
        k->setFarben(fuellung, rand, 1.5);
        k->setRadius(s(18));
        k->setInnenabstand(int(s(14)), int(s(14)));
        k->inhalt()->setSpacing(int(s(8)));
        k->inhalt()->addWidget(new Icon(icon, s(24), text), 0, Qt::AlignLeading);
        auto* l = Typo::festeZeile(k, {});
        Typo::anwenden(l, {s(14), gewicht, text});
        l->setAlignment(Qt::AlignLeading | Qt::AlignTop);
        k->inhalt()->addWidget(l, 1);
        reihe->addWidget(k, 1);
        return std::pair{k, l};
    };
    auto [problem, problemText] = kachel("willkommen-problem", QStringLiteral("report_problem"),
                                         &StartFarben::neutralFill, &StartFarben::neutralFill,
                                         &StartFarben::neutralText, QFont::DemiBold);
    m_problemText = problemText;
    connect(problem, &Tastflaeche::clicked, this, [this] {
        Navigator::von(this)->push(routen::problemHilfe(QString::fromUtf8(build::telefon)));
    });
    auto [notfall, notfallText] = kachel("willkommen-notfall", QStringLiteral("phone_in_talk"),
                                         &AppColors::errorBackground, &AppColors::errorBorder, &AppColors::error,
                                         QFont::Bold);
    m_notfallText = notfallText;
    connect(notfall, &Tastflaeche::clicked, this, &KelmoWelcome::notfallZeigen);
    spalte->addWidget(m_kacheln);

    connect(&Thema::instanz(), &Thema::geaendert, this, &KelmoWelcome::aktualisieren);
    aktualisieren();
}

KelmoAvatar* KelmoWelcome::avatar(const QWidget*, int size, std::optional<QColor> rand)
{
    return new KelmoAvatar(size, rand);
}

QString KelmoWelcome::timeGreeting(const AppLocalizations& t, int stunde)
{
    if (stunde >= 5 && stunde <= 11)
        return t.kelmoWelcomeMorning();
    if (stunde >= 12 && stunde <= 17)
        return t.kelmoWelcomeDay();
    if (stunde >= 18 && stunde <= 21)
        return t.kelmoWelcomeEvening();
    return t.kelmoWelcomeNight();
}

QUrl KelmoWelcome::telefonLink()
{
    return QUrl(QStringLiteral("tel:") + QString::fromUtf8(build::telefon));
}

QUrl KelmoWelcome::smsLink(const QString& text)
{
    // Form encoding: RFC 2396 unreserved characters stay, a space becomes "+".
    QByteArray body = QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()"));
    body.replace("%20", "+");
    const QByteArray link = "sms:" + QByteArray(build::telefon) + "?body=" + body;
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

void KelmoWelcome::anrufen()
{
    Plattform::hole<AdressOeffner>().oeffnen(telefonLink(), AdressOeffner::Art::telefon);
}

void KelmoWelcome::smsSenden(const QString& text)
{
    Plattform::hole<AdressOeffner>().oeffnen(smsLink(text), AdressOeffner::Art::sms);
}

QList<QWidget*> KelmoWelcome::eintritt() const
{
    return {m_gruss, m_frage, m_hauptKnopf, m_umrissKnopf, m_kacheln};
}

void KelmoWelcome::aktualisieren()
{
    const AppLocalizations* t = AppLocalizations::of(this);
    if (!t)
        return;
    m_gruss->setText(timeGreeting(*t, Uhr::jetzt().time().hour()) + l10n::komma(t->localeName())
                     + t->kelmoWelcomeVisitor() + QStringLiteral("!"));
    update();
    const StartFarben& f = StartFarben::von(this);
    const double faktor = Thema::instanz().textFaktor();
    m_frage->setText(QStringLiteral("<span style=\"font-size:%1px; color:%2;\">%3 </span>"
                                    "<span style=\"font-size:%4px; font-style:italic; color:%5;\">— %6</span>")
                         .arg(s(16) * faktor, 0, 'f', 1)
                         .arg(f.text.name(), t->kelmoWelcomeAsk().toHtmlEscaped())
                         .arg(s(13) * faktor, 0, 'f', 1)
                         .arg(f.textMuted.name(), t->kelmoWelcomeMascotName().toHtmlEscaped()));
    m_hauptText->setText(t->kelmoWelcomeBecomeMember());
    m_umrissText->setText(t->kelmoWelcomeLogin());
    m_problemText->setText(t->kelmoWelcomeProblem());
    m_notfallText->setText(t->kelmoWelcomeEmergency());
}

void KelmoWelcome::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

void KelmoWelcome::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    // Greeting, question, both buttons and the tiles, 40 ms apart.
    Animationen::gestaffelt(eintritt(), 0, 40, 250, 0.15);
}

void KelmoWelcome::paintEvent(QPaintEvent*)
{
    // The main button's shadow is drawn here, so that the button keeps the
    // full width of the column like the others.
    if (!m_hauptKnopf->isVisible())
        return;
    QPainter p(this);
    Schatten::malen(p, m_hauptKnopf->geometry(), s(18), {akzentSchatten()});
}

void KelmoWelcome::notfallZeigen()
{
    Route r = Route::bottomSheet(true, false, QStringLiteral("notfall"));
    r.volleHoehe = true;
    Navigator::von(this)->push(new NotfallBlatt, r);
}

} // namespace norvana
