#include "widgets/dashboard/StartAktionen.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Icon.h"
#include "toolkit/Typo.h"
#include "utils/StartFarben.h"
#include "widgets/Abzeichen.h"
#include "widgets/Tastflaeche.h"
#include "widgets/aufgaben/AufgabenSinnbild.h"
#include "widgets/dashboard/StartPlakette.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace norvana {

namespace {

struct Kachel
{
    const char* schluessel;
    QString icon;
    QString text;
    FarbRolle hinten;
    FarbRolle rand;
    FarbRolle vorne;
    int anzahl = 0;
    bool punkt = false;
    bool ohneText = false;
    double iconGroesse = 24;
    std::function<void()> aktion;
    // The task icon with its own counter badge.
    bool aufgabenSinnbild = false;
};

QString barriereText(const QString& text, int anzahl)
{
    return anzahl >= 1 ? text + QStringLiteral(", ") + QString::number(anzahl) : text;
}

Tastflaeche* kachel(const Kachel& k, QWidget* eltern)
{
    auto* t = new Tastflaeche(Qt::Vertical, eltern);
    t->setObjectName(QString::fromLatin1(k.schluessel));
    t->setFarben(k.hinten, k.rand, 1);
    t->setRadius(18);
    t->setFixedHeight(60);
    t->setInnenabstand(4, 0);
    t->inhalt()->setSpacing(4);
    t->inhalt()->setAlignment(Qt::AlignCenter);
    t->setAccessibleName(barriereText(k.text, k.anzahl));

    if (k.aufgabenSinnbild) {
        auto* sinnbild = new AufgabenSinnbild(k.anzahl, k.iconGroesse, t);
        t->inhalt()->addWidget(sinnbild, 0, Qt::AlignHCenter);
        QObject::connect(t, &QAbstractButton::clicked, t, [f = k.aktion] {
            if (f)
                f();
        });
        return t;
    }
    auto* halter = new QWidget(t);
    halter->setFixedSize(int(k.iconGroesse) + 16, int(k.iconGroesse));
    auto* icon = new Icon(k.icon, k.iconGroesse, k.vorne, halter);
    icon->move(8, 0);
    if (k.anzahl > 0) {
        auto* plakette = new StartPlakette(k.anzahl, halter);
        plakette->setObjectName(QString::fromLatin1(k.schluessel) + QStringLiteral("-plakette"));
        plakette->adjustSize();
        // Over the icon's upper right: 17 from its left edge, 6 above its top.
        halter->setFixedSize(int(k.iconGroesse) + 16 + plakette->width(), int(k.iconGroesse) + 6);
        icon->move(8, 6);
        plakette->move(8 + 17, 0);
    }
    if (k.punkt) {
        auto* punkt = new Abzeichen(QString(), TextStil{1}, halter);
        punkt->setObjectName(QStringLiteral("start-info-update-punkt"));
        punkt->setFarben(FarbRolle(&StartFarben::okText), 1.0, FarbRolle(&StartFarben::card));
        punkt->setRadius(4.5);
        punkt->setFixedSize(9, 9);
        punkt->move(8 + int(k.iconGroesse) + 3 - 9, 0);
    }
    t->inhalt()->addWidget(halter, 0, Qt::AlignHCenter);
    if (!k.ohneText) {
        auto* label = Typo::textZeile(t, TextStil{12, QFont::DemiBold, k.vorne});
        label->setText(k.text);
        label->setAlignment(Qt::AlignCenter);
        t->inhalt()->addWidget(label);
    }
    QObject::connect(t, &QAbstractButton::clicked, t, [f = k.aktion] {
        if (f)
            f();
    });
    return t;
}

} // namespace

StartAktionen::StartAktionen(int aufgabenZaehler, std::function<void()> aufgaben, int offeneSignaturen,
                             bool updateVerfuegbar, std::function<void()> signaturen, std::function<void()> extras,
                             std::function<void()> info, QWidget* parent)
    : QWidget(parent)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    auto* aussen = new QHBoxLayout(this);
    aussen->setContentsMargins(16, 10, 16, 12);
    auto* reihe = new QWidget(this);
    reihe->setMaximumWidth(680);
    aussen->addWidget(reihe);
    auto* zeile = new QHBoxLayout(reihe);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(8);

    const bool aufgabenDa = aufgabenZaehler > 0;
    // Roles, not values: the tile follows a theme change while it shows.
    const FarbRolle pinkHinten(&StartFarben::taskTile);
    const FarbRolle pinkRand(&StartFarben::taskTileBorder);
    const bool signaturDa = offeneSignaturen > 0;
    const Kachel kacheln[] = {
        {"start-aktion-aufgaben", QStringLiteral("assignment"), t.aufgSinnbild(),
         aufgabenDa ? pinkHinten : FarbRolle(&StartFarben::tile),
         aufgabenDa ? pinkRand : FarbRolle(&StartFarben::tileBorder), FarbRolle(&StartFarben::text), aufgabenZaehler,
         false, true, 28, std::move(aufgaben), true},
        {"start-aktion-unterschriften", QStringLiteral("draw"), t.signaturTitel(),
         signaturDa ? FarbRolle(&StartFarben::warnFill) : FarbRolle(&StartFarben::tile),
         signaturDa ? FarbRolle(&StartFarben::warnBorder) : FarbRolle(&StartFarben::tileBorder),
         signaturDa ? FarbRolle(&StartFarben::warnText) : FarbRolle(&StartFarben::neutralText), offeneSignaturen,
         false, false, 24, std::move(signaturen)},
        {"start-aktion-sonderfunktionen", QStringLiteral("auto_awesome"), t.extrasTitel(),
         FarbRolle(&StartFarben::accentFill), FarbRolle(&StartFarben::accentBorder), FarbRolle(&StartFarben::accent),
         0, false, false, 24, std::move(extras)},
        {"start-aktion-info", QStringLiteral("info_outline"), t.startInfo(), FarbRolle(&StartFarben::neutralFill),
         FarbRolle(&StartFarben::neutralBorder), FarbRolle(&StartFarben::neutralText), 0, updateVerfuegbar, false, 24,
         std::move(info)},
    };
    for (const Kachel& k : kacheln)
        zeile->addWidget(kachel(k, reihe), 1);
}

void StartAktionen::paintEvent(QPaintEvent*)
{
    const StartFarben& f = StartFarben::von(this);
    QPainter p(this);
    p.fillRect(rect(), f.card);
    p.fillRect(QRect(0, 0, width(), 1), f.line);
}

} // namespace norvana
