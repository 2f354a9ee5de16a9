#include "widgets/aufgaben/AufgabeStartKarte.h"

#include "l10n/AppLocalizations.h"
#include "services/anfrage/ErgoTexte.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AuFrageKarte.h"
#include "widgets/aufgaben/AufgabeArten.h"
#include "widgets/aufgaben/AufgabenText.h"
#include "widgets/befreiung/BefreiungStand.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace norvana {

namespace {

const AppLocalizations& texte()
{
    return AppLocalizations::get();
}

} // namespace

AufgabeStartKarte::AufgabeStartKarte(MitgliedAufgabe aufgabe, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_aufgabe(std::move(aufgabe)), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("aufgabe-start"));
    // As tall as its content wherever it is placed.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 12, 0, 0);
    aussen->setSpacing(0);
    if (AufgabeArten::Karte eigene = AufgabeArten::startKarte(m_aufgabe.typ)) {
        aussen->addWidget(eigene(m_aufgabe, m_onTap));
        return;
    }
    const QList<QWidget*> teile = m_aufgabe.istBefreiung() ? befreiung() : m_aufgabe.istErgo() ? ergo() : basis();
    auto* spalte = new QWidget;
    auto* l = new QVBoxLayout(spalte);
    l->setContentsMargins(18, 18, 18, 18);
    l->setSpacing(0);
    for (QWidget* t : teile)
        l->addWidget(t);
    auto* flaeche = new AufgabeFlaeche(spalte, false, m_onTap, {}, 24);
    flaeche->setObjectName(QStringLiteral("aufgabe-start-karte"));
    // A screen reader names the card as it reads: its heading and its title.
    QStringList name;
    for (const QLabel* text : spalte->findChildren<QLabel*>())
        if (!text->text().isEmpty() && name.size() < 2)
            name << text->text();
    flaeche->setAccessibleName(name.join(QStringLiteral(", ")));
    aussen->addWidget(flaeche);
}

QWidget* AufgabeStartKarte::abstand(int hoehe)
{
    auto* w = new QWidget;
    w->setFixedHeight(hoehe);
    return w;
}

QWidget* AufgabeStartKarte::kopfZeile(const QString& kopf, bool heute, bool abschneiden)
{
    auto* zeile = new QWidget;
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    QLabel* text = aufgabenText(kopf, 13.5, QFont::Bold, &AufgabeFarben::rosa);
    text->setObjectName(QStringLiteral("aufgabe-start-kopf"));
    if (abschneiden) {
        // One line, cut with an ellipsis.
        text->setWordWrap(false);
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        text->setText(text->fontMetrics().elidedText(kopf, Qt::ElideRight, 260));
        text->setToolTip(kopf);
    }
    l->addWidget(text, 1);
    if (heute) {
        auto* pille = new AufgabePille(texte().aufgHeuteZuTun(), &AufgabeFarben::rosaFlaeche, &AufgabeFarben::rosa);
        pille->setObjectName(QStringLiteral("aufgabe-start-heute"));
        l->addWidget(pille);
    }
    return zeile;
}

QWidget* AufgabeStartKarte::knopf(const QString& label)
{
    auto* k = new AufgabeKnopf(label, m_onTap);
    k->setObjectName(QStringLiteral("aufgabe-start-knopf"));
    return k;
}

QList<QWidget*> AufgabeStartKarte::basis()
{
    const AppLocalizations& t = texte();
    const MitgliedAufgabe& a = m_aufgabe;
    QList<QWidget*> teile{kopfZeile(t.aufgDerWoche(), true), abstand(8),
                          aufgabenText(a.istFrage() ? t.auFrageTitel() : t.aufgTitelAu(), 19, QFont::Bold,
                                       &AufgabeFarben::text),
                          abstand(10)};
    QWidget* zeile = nullptr;
    if (a.istFrage())
        zeile = new AufgabeLeise(auFrageTerminSatz(t, a.termin) + QLatin1Char(' ') + t.auFrageKrank());
    else if (a.amStart())
        zeile = new AufgabeLeise(a.quelleAuEnde
                                     ? t.aufgAbgelaufenAm(a.quelleAuEnde->toString(QStringLiteral("dd.MM.yyyy")))
                                     : QString());
    else
        zeile = new AufgabeStand(a);
    zeile->setObjectName(QStringLiteral("aufgabe-start-zeile"));
    teile << zeile << abstand(16);
    teile << knopf(a.istFrage() ? t.auFrageAntworten() : a.amStart() ? t.aufgJetztStarten() : t.aufgWeitermachen());
    return teile;
}

QList<QWidget*> AufgabeStartKarte::befreiung()
{
    const AppLocalizations& t = texte();
    const MitgliedAufgabe& a = m_aufgabe;
    const bool zuTun = a.offen() && !a.befreiungWartet();
    const QString jahr = a.befreiung && a.befreiung->jahr ? QString::number(*a.befreiung->jahr) : QString();
    auto* stand = new BefreiungStand(a);
    stand->setObjectName(QStringLiteral("aufgabe-start-zeile"));
    QList<QWidget*> teile{kopfZeile(a.befreiung ? a.befreiung->kasseName() : QString(), zuTun, true), abstand(8),
                          aufgabenText(t.befrKarteTitel(jahr).trimmed(), 19, QFont::Bold, &AufgabeFarben::text),
                          abstand(10), stand};
    if (zuTun)
        teile << abstand(16)
              << knopf(a.schritt == QLatin1String("frage") ? t.aufgJetztStarten() : t.aufgWeitermachen());
    return teile;
}

QList<QWidget*> AufgabeStartKarte::ergo()
{
    const AppLocalizations& t = texte();
    const MitgliedAufgabe& a = m_aufgabe;
    const std::optional<QString> q = a.ergoFrage();
    // Stands in for the ergotherapy card head until the staff requests are built.
    auto* kopfBlock = new AufgabeZeile(QStringLiteral("accessibility_new"),
                                       aufgabenText(t.ergoTitel(), 16, QFont::Bold, &AufgabeFarben::text));
    QList<QWidget*> teile{kopfZeile(t.ergoKopf(), q.has_value()), abstand(10), kopfBlock};
    if (a.ergo && a.ergo->fuerName) {
        // Stands in for the band naming the child until the staff requests are built.
        auto* band = new AufgabePille(*a.ergo->fuerName, &AufgabeFarben::lilaFlaeche, &AufgabeFarben::lila);
        band->setObjectName(QStringLiteral("aufgabe-start-fuer"));
        teile << abstand(10) << band;
    }
    teile << abstand(12);
    if (!q) {
        // Stands in for the request's state block until the staff requests are built.
        auto* stand = new AufgabeLeise(QString());
        stand->setObjectName(QStringLiteral("aufgabe-start-zeile"));
        teile << stand;
        return teile;
    }
    // Stands in for the question sentence until the staff requests are built.
    teile << aufgabenText(QString(), 16, QFont::Normal, &AufgabeFarben::text) << abstand(16)
          << knopf(ergoKartenKnopf(t, *q));
    return teile;
}

} // namespace norvana
