#include "widgets/welcome/Fusszeile.h"
#include "toolkit/Routen.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/Responsive.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Typo.h"
#include "toolkit/UmbruchLayout.h"
#include "utils/StartFarben.h"
#include "utils/Uhr.h"
#include "widgets/Tastflaeche.h"
#include "toolkit/TextLabel.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <algorithm>

#include <norvana/BuildSettings.h>

namespace norvana {

namespace {

const char* const kSchluessel[3] = {"fusszeile-impressum", "fusszeile-datenschutz", "fusszeile-satzung"};
const char* const* adressen()
{
    static const char* const a[3] = {build::adresseImpressum, build::adresseDatenschutz, build::adresseSatzung};
    return a;
}

} // namespace

Fusszeile::Fusszeile(Art art, double schrift, double abstand, QWidget* parent) : QWidget(parent), m_art(art)
{
    setObjectName(QStringLiteral("fusszeile"));
    const bool anmeldung = art == Art::anmeldung;
    auto sp = [&](double x) { return int(anmeldung ? Responsive::space(this, x) : x * abstand); };
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(sp(20), sp(16), sp(20), sp(16));
    spalte->setSpacing(0);

    const FarbRolle linkFarbe = anmeldung ? FarbRolle(StilBlatt::weiss(0.7)) : FarbRolle(&StartFarben::textMuted);
    const FarbRolle trennFarbe = anmeldung ? FarbRolle(StilBlatt::weiss(0.4)) : FarbRolle(&StartFarben::textFaint);
    auto* reihe =
        new UmbruchLayout({.abstand = sp(anmeldung ? 8 : 6), .zeilenAbstand = sp(4), .ausrichtung = Qt::AlignCenter});
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            auto* trenner = new TextLabel(anmeldung ? QStringLiteral("|") : QStringLiteral("·"), this);
            Typo::anwenden(trenner, {anmeldung ? 12.0 : 14.0, QFont::Normal, trennFarbe});
            reihe->addWidget(trenner);
        }
        auto* link = new Tastflaeche(Qt::Horizontal, this);
        link->setObjectName(QLatin1String(kSchluessel[i]));
        link->setRadius(6);
        link->setInnenabstand(4, 2);
        auto* text = new TextLabel(link);
        text->setTextFormat(Qt::PlainText);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        Typo::anwenden(text, {anmeldung ? 12.0 : 12.5 * schrift, QFont::Normal, linkFarbe, false, 0, true});
        link->inhalt()->addWidget(text);
        m_linkTexte << text;
        const QString adresse = QString::fromUtf8(adressen()[i]);
        connect(link, &Tastflaeche::clicked, this,
                [text, adresse] { routen::webSeiteOeffnen(text->text(), adresse); });
        reihe->addWidget(link);
    }
    spalte->addLayout(reihe);

    m_versionLabel = new TextLabel(this);
    m_versionLabel->setObjectName(QStringLiteral("fusszeile-version"));
    m_versionLabel->setTextFormat(Qt::PlainText);
    m_versionLabel->setAlignment(Qt::AlignCenter);
    m_versionLabel->setWordWrap(true);
    m_versionLabel->setLayoutDirection(Qt::LeftToRight);
    if (anmeldung) {
        spalte->addSpacing(sp(12));
        Typo::anwenden(m_versionLabel, {11, QFont::Normal, StilBlatt::weiss(0.5)});
        spalte->addWidget(m_versionLabel);
        spalte->addSpacing(sp(4));
        m_rechte = new TextLabel(rechteVermerk(), this);
        m_rechte->setObjectName(QStringLiteral("fusszeile-rechte"));
        m_rechte->setTextFormat(Qt::PlainText);
        m_rechte->setAlignment(Qt::AlignCenter);
        m_rechte->setWordWrap(true);
        Typo::anwenden(m_rechte, {11, QFont::Normal, StilBlatt::weiss(0.5)});
        spalte->addWidget(m_rechte);
    } else {
        spalte->addSpacing(sp(8));
        Typo::anwenden(m_versionLabel, {11.5 * schrift, QFont::Normal, &StartFarben::textFaint});
        spalte->addWidget(m_versionLabel);
    }
    aktualisieren();
}

QString Fusszeile::rechteVermerk()
{
    return QString::fromUtf8(build::rechteVermerk)
        .replace(QStringLiteral("{jahr}"), QString::number(Uhr::jetzt().date().year()));
}

void Fusszeile::setVersion(const QString& version)
{
    m_version = version;
    aktualisieren();
}

QString Fusszeile::versionsText() const
{
    return m_versionLabel->text();
}

void Fusszeile::aktualisieren()
{
    if (const AppLocalizations* t = AppLocalizations::of(this)) {
        m_linkTexte[0]->setText(t->imprint());
        m_linkTexte[1]->setText(t->privacy());
        m_linkTexte[2]->setText(t->statutes());
    }
    if (m_art == Art::anmeldung)
        m_versionLabel->setText(QStringLiteral("v") + m_version);
    else
        m_versionLabel->setText(QStringLiteral("v") + m_version + QStringLiteral(" · ") + rechteVermerk());
}

void Fusszeile::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

} // namespace norvana
