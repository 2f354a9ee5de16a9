#include "widgets/befreiung/BefreiungStand.h"

#include "l10n/AppLocalizations.h"
#include "models/befreiung/BefreiungSchritt.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabenText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace norvana {

BefreiungStand::BefreiungStand(const MitgliedAufgabe& a, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("befreiung-stand"));
    const AppLocalizations& t = AppLocalizations::get(parent);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    const std::optional<int> n = BefreiungSchritt::nummer(a.schritt);
    if (n && a.offen() && a.status != QLatin1String("wartet_vorstand")) {
        const QString kasse = a.befreiung ? a.befreiung->kasseKurz() : QString();
        m_text = t.befrKopfSchritt(kasse, QString::number(*n), QStringLiteral("6"));
        m_fortschritt = true;
        l->addWidget(new AufgabeFortschritt(*n, 6, m_text, this));
        return;
    }
    m_text = befreiungStandText(t, a, t.localeName());
    l->addWidget(new AufgabeLeise(m_text, false, this));
}

BefreiungAufgabeKarte::BefreiungAufgabeKarte(const MitgliedAufgabe& a, std::function<void()> onOeffnen,
                                             QWidget* parent)
    : QWidget(parent)
{
    const AppLocalizations& t = AppLocalizations::get(parent);
    const bool offen = a.offen();
    QList<QWidget*> teile;
    if (!offen) {
        const bool erledigt = a.status == QLatin1String("erledigt");
        auto* pille = erledigt
                          ? new AufgabePille(t.aufgStatusErledigt(), &AufgabeFarben::gruenFlaeche, &AufgabeFarben::gruen)
                          : new AufgabePille(t.aufgStatusAbgebrochen(), &AufgabeFarben::orangeFlaeche,
                                             &AufgabeFarben::orange);
        pille->setObjectName(QStringLiteral("befreiung-karte-pille"));
        auto* reihe = new QWidget;
        auto* rl = new QHBoxLayout(reihe);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->addWidget(pille);
        rl->addStretch(1);
        teile << reihe;
    }
    const QString jahr = a.befreiung && a.befreiung->jahr ? QString::number(*a.befreiung->jahr) : QString();
    auto* kopf = new QWidget;
    auto* kl = new QHBoxLayout(kopf);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->setSpacing(12);
    kl->addWidget(new AufgabeSymbol(QStringLiteral("receipt"), &AufgabeFarben::rosa, &AufgabeFarben::rosaFlaeche,
                                    40),
                  0, Qt::AlignTop);
    auto* spalte = new QWidget;
    auto* sl = new QVBoxLayout(spalte);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(2);
    QLabel* titel = aufgabenText(t.befrKarteTitel(jahr).trimmed(), offen ? 18 : 17, QFont::Bold, &AufgabeFarben::text);
    titel->setObjectName(QStringLiteral("befreiung-karte-titel"));
    sl->addWidget(titel);
    const QString kasse = a.befreiung ? a.befreiung->kasseName() : QString();
    if (!kasse.isEmpty()) {
        auto* k = new AufgabeLeise(kasse);
        k->setObjectName(QStringLiteral("befreiung-karte-kasse"));
        sl->addWidget(k);
    }
    kl->addWidget(spalte, 1);
    teile << kopf << new BefreiungStand(a);
    if (offen && !a.befreiungWartet()) {
        auto* knopf = new AufgabeKnopf(a.schritt == QLatin1String("frage") ? t.aufgJetztStarten() : t.aufgWeitermachen(),
                                       onOeffnen);
        knopf->setObjectName(QStringLiteral("befreiung-karte-knopf"));
        teile << knopf;
    }
    auto* karte = new AufgabeKarte(teile, onOeffnen);
    karte->setObjectName(QStringLiteral("aufgabe-karte-") + QString::number(a.id));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(karte);
}

} // namespace norvana
