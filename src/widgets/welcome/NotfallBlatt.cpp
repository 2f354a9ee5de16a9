#include "widgets/welcome/NotfallBlatt.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/Icon.h"
#include "toolkit/Navigator.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Typo.h"
#include "widgets/Tastflaeche.h"
#include "widgets/welcome/KelmoWelcome.h"
#include "toolkit/TextLabel.h"
#include "toolkit/Unterlage.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

#include <norvana/BuildSettings.h>

namespace norvana {

namespace {

// A rounded translucent box that only holds its content.
Tastflaeche* kasten(QWidget* eltern, double fuellung, double rand, double radius)
{
    auto* k = new Tastflaeche(Qt::Horizontal, eltern);
    k->setFarben(StilBlatt::weiss(fuellung), rand > 0 ? FarbRolle(StilBlatt::weiss(rand)) : FarbRolle(), rand > 0 ? 1 : 0);
    k->setRadius(radius);
    k->setNurFlaeche(true);
    return k;
}

QWidget* stundenZeile(QWidget* eltern, const QString& icon, QLabel*& text, const QString& zeit)
{
    auto* w = new QWidget(eltern);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(4, 0, 0, 0);
    l->setSpacing(10);
    l->addWidget(new Icon(icon, 20, StilBlatt::weiss(0.85), w));
    text = Typo::textZeile(w, {14, QFont::DemiBold, StilBlatt::weiss(0.95)});
    l->addWidget(text, 1);
    auto* chip = kasten(w, 0.18, 0, 10);
    chip->setInnenabstand(10, 5);
    auto* zeitText = Typo::textZeile(chip, {13, QFont::Bold, QColor(Qt::white)});
    zeitText->setWordWrap(false);
    zeitText->setText(zeit);
    chip->inhalt()->addWidget(zeitText);
    l->addWidget(chip);
    return w;
}

Tastflaeche* grosseAktion(QWidget* eltern, const char* key, const QString& icon, bool hell, QLabel*& titel)
{
    auto* a = new Tastflaeche(Qt::Horizontal, eltern);
    a->setObjectName(QLatin1String(key));
    const QColor text = hell ? QColor(0x0D, 0x47, 0xA1) : QColor(Qt::white);
    a->setFarben(hell ? StilBlatt::weiss(0.96) : StilBlatt::weiss(0.14), hell ? FarbRolle() : FarbRolle(StilBlatt::weiss(0.4)), hell ? 0 : 1.5);
    a->setRadius(16);
    a->setInnenabstand(16, 14);
    a->inhalt()->setSpacing(14);
    a->inhalt()->addWidget(new Icon(icon, 28, text, a));
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    titel = Typo::textZeile(a, {16, QFont::Bold, text});
    texte->addWidget(titel);
    auto* nummer = Typo::textZeile(a, {13, QFont::Normal, hell ? QColor(0x0D, 0x47, 0xA1, 200) : StilBlatt::weiss(0.85), false, 0.6});
    nummer->setText(QString::fromUtf8(build::telefonAnzeige));
    nummer->setLayoutDirection(Qt::LeftToRight);
    texte->addWidget(nummer);
    a->inhalt()->addLayout(texte, 1);
    a->inhalt()->addWidget(new Icon(QStringLiteral("chevron_right"), 22, text, a));
    return a;
}

} // namespace

NotfallBlatt::NotfallBlatt(QWidget* parent) : VerlaufsFlaeche(heldenVerlaufKurz(), parent)
{
    setObjectName(QStringLiteral("notfall-blatt"));
    setRadius(22, true);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(20, 10, 20, 20);
    spalte->setSpacing(0);

    auto* griff = new TextLabel(this);
    griff->setFixedSize(38, 4);
    Unterlage::setzen(griff, {.grund = QColor(255, 255, 255, 110), .radius = 2});
    spalte->addWidget(griff, 0, Qt::AlignHCenter);
    spalte->addSpacing(16);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(12);
    auto* kreis = kasten(this, 0.16, 0.35, 32);
    kreis->setFixedSize(64, 64);
    kreis->setInnenabstand(0, 0);
    kreis->inhalt()->addWidget(new Icon(QStringLiteral("phone_in_talk"), 30, QColor(Qt::white), kreis), 0,
                               Qt::AlignCenter);
    kopf->addWidget(kreis, 0, Qt::AlignTop);
    auto* blase = kasten(this, 0.14, 0, 14);
    blase->setInnenabstand(14, 10);
    m_intro = Typo::textZeile(blase, {14, QFont::Medium, QColor(Qt::white)});
    blase->inhalt()->addWidget(m_intro, 1);
    kopf->addWidget(blase, 1, Qt::AlignVCenter);
    spalte->addLayout(kopf);

    spalte->addSpacing(18);
    spalte->addWidget(stundenZeile(this, QStringLiteral("business"), m_buero, QStringLiteral("10:00 – 12:00")));
    spalte->addSpacing(10);
    spalte->addWidget(stundenZeile(this, QStringLiteral("directions_walk"), m_vorOrt, QStringLiteral("14:00 – 17:00")));
    spalte->addSpacing(14);

    auto* notiz = kasten(this, 0.10, 0.25, 12);
    notiz->setInnenabstand(12, 10);
    notiz->inhalt()->setSpacing(10);
    notiz->inhalt()->addWidget(new Icon(QStringLiteral("info_outline"), 20, StilBlatt::weiss(0.9), notiz), 0, Qt::AlignTop);
    m_hinweis = Typo::textZeile(notiz, {13, QFont::Normal, StilBlatt::weiss(0.88)});
    notiz->inhalt()->addWidget(m_hinweis, 1);
    spalte->addWidget(notiz);
    spalte->addSpacing(16);

    auto* anrufen = grosseAktion(this, "notfall-anrufen", QStringLiteral("call"), true, m_anrufen);
    connect(anrufen, &Tastflaeche::clicked, this, [this] {
        Navigator::schliessen(this);
        KelmoWelcome::anrufen();
    });
    spalte->addWidget(anrufen);
    spalte->addSpacing(10);
    auto* sms = grosseAktion(this, "notfall-sms", QStringLiteral("sms"), false, m_sms);
    connect(sms, &Tastflaeche::clicked, this, [this] {
        const AppLocalizations* t = AppLocalizations::of(this);
        const QString text = t ? t->kelmoWelcomeSmsBody() : QString();
        Navigator::schliessen(this);
        KelmoWelcome::smsSenden(text);
    });
    spalte->addWidget(sms);
    spalte->addSpacing(14);

    auto* schliessen = new Tastflaeche(Qt::Horizontal, this);
    schliessen->setObjectName(QStringLiteral("notfall-schliessen"));
    schliessen->setRadius(12);
    schliessen->setInnenabstand(12, 10);
    m_schliessen = Typo::textZeile(schliessen, {14, QFont::DemiBold, StilBlatt::weiss(0.9)});
    m_schliessen->setAlignment(Qt::AlignCenter);
    schliessen->inhalt()->addWidget(m_schliessen, 1);
    connect(schliessen, &Tastflaeche::clicked, this, [this] { Navigator::schliessen(this); });
    spalte->addWidget(schliessen);

    aktualisieren();
}

void NotfallBlatt::aktualisieren()
{
    const AppLocalizations* t = AppLocalizations::of(this);
    if (!t)
        return;
    m_intro->setText(t->kelmoWelcomeEmergencyIntro());
    m_buero->setText(t->kelmoWelcomeScheduleOffice());
    m_vorOrt->setText(t->kelmoWelcomeScheduleField());
    m_hinweis->setText(t->kelmoWelcomeOutsideHoursNote());
    m_anrufen->setText(t->kelmoWelcomeCallNow());
    m_sms->setText(t->kelmoWelcomeSendSms());
    m_schliessen->setText(t->kelmoWelcomeCloseButton());
}

void NotfallBlatt::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    VerlaufsFlaeche::changeEvent(e);
}

} // namespace norvana
