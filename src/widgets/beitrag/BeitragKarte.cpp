#include "widgets/beitrag/BeitragKarte.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/Trennlinie.h"
#include "toolkit/Typo.h"
#include "services/account/BeitragText.h"
#include "utils/StartFarben.h"
#include "widgets/IconFeld.h"
#include "widgets/Tastflaeche.h"

#include <QBoxLayout>
#include <QLabel>
#include <QResizeEvent>

namespace norvana {

namespace {

// The amount and the word "open" in one line while both fit, else two.
class BeitragSumme final : public QWidget
{
public:
    explicit BeitragSumme(QWidget* parent) : QWidget(parent), m_reihe(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        m_reihe->setContentsMargins(0, 0, 0, 0);
        m_reihe->setSpacing(8);
    }
    QBoxLayout* reihe() const { return m_reihe; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        int breit = 0;
        for (int i = 0; i < m_reihe->count(); ++i)
            if (QWidget* w = m_reihe->itemAt(i)->widget())
                breit += w->sizeHint().width() + (breit ? m_reihe->spacing() : 0);
        const auto richtung = breit <= e->size().width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (m_reihe->direction() != richtung)
            m_reihe->setDirection(richtung);
        QWidget::resizeEvent(e);
    }

private:
    QBoxLayout* m_reihe;
};

} // namespace

BeitragKarte::BeitragKarte(BeitragStand stand, std::function<void()> zahlen, std::function<void()> details,
                           QWidget* parent)
    : QWidget(parent)
{
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    if (!stand.offen()) {
        setFixedSize(0, 0);
        return;
    }
    const AppLocalizations& t = AppLocalizations::get(this);
    auto* k = new Tastflaeche(Qt::Vertical, this);
    k->setObjectName(QStringLiteral("beitrag-karte-offen"));
    k->setNurFlaeche(true);
    k->setFarben(FarbRolle(&StartFarben::warnFill), FarbRolle(&StartFarben::warnBorder), 1);
    k->setRadius(24);
    k->setInnenabstand(18, 18);
    aussen->addWidget(k);
    QBoxLayout* inhalt = k->inhalt();
    inhalt->setSpacing(10);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(10);
    kopf->addWidget(new IconFeld(QStringLiteral("euro"), 36, 20, 18, FarbRolle(&StartFarben::warnIcon), 0.18,
                                 FarbRolle(&StartFarben::warnIcon), k));
    auto* titel = Typo::textZeile(k, TextStil{14, QFont::DemiBold, FarbRolle(&StartFarben::warnText)});
    titel->setText(t.beitragTitel());
    kopf->addWidget(titel, 1);
    auto* anzahl = Typo::textZeile(k, TextStil{12, QFont::DemiBold, FarbRolle(&StartFarben::warnText)});
    anzahl->setObjectName(QStringLiteral("beitrag-monate-offen"));
    anzahl->setText(t.beitragMonateOffen(int(stand.offenMonate.size())));
    kopf->addWidget(anzahl);
    inhalt->addLayout(kopf);

    // Amount and word side by side; on a narrow card the word goes below.
    auto* summe = new BeitragSumme(k);
    QBoxLayout* summeReihe = summe->reihe();
    auto* betrag = Typo::textZeile(summe, TextStil{32, QFont::Bold, FarbRolle(&StartFarben::text)});
    betrag->setObjectName(QStringLiteral("beitrag-offen-betrag"));
    betrag->setText(beitragEuro(t, stand.offenBetrag));
    summeReihe->addWidget(betrag, 0, Qt::AlignLeft | Qt::AlignBottom);
    auto* wort = Typo::textZeile(summe, TextStil{16, QFont::Normal, FarbRolle(&StartFarben::textMuted)});
    wort->setObjectName(QStringLiteral("beitrag-offen-wort"));
    wort->setText(t.beitragOffen());
    summeReihe->addWidget(wort, 0, Qt::AlignLeft | Qt::AlignBottom);
    summeReihe->addStretch(1);
    inhalt->addWidget(summe);

    auto zeile = [&](const QString& text, const QString& name, double groesse) {
        auto* l = Typo::textZeile(k, TextStil{groesse, QFont::Normal, FarbRolle(&StartFarben::textMuted)});
        l->setObjectName(name);
        l->setText(text);
        l->setWordWrap(true);
        inhalt->addWidget(l);
        return l;
    };
    zeile(beitragMonateText(t, stand.offenMonate) + QStringLiteral(" · ")
              + t.beitragJe(beitragEuro(t, stand.beitragProMonat)),
          QStringLiteral("beitrag-offen-monate"), 14);
    if (stand.bezahltBis)
        zeile(t.beitragBezahltBis(beitragMonat(t, *stand.bezahltBis)), QStringLiteral("beitrag-bezahlt-bis"), 14);
    if (stand.zuEntscheidenMonate > 0)
        zeile(t.beitragWirdGeprueft(), QStringLiteral("beitrag-wird-geprueft"), 13);
    if (!stand.erinnerungen.isEmpty()) {
        auto* linie = new Trennlinie(Qt::Horizontal, k);
        linie->setFarbe(FarbRolle(&StartFarben::warnBorder));
        inhalt->addWidget(linie);
        auto* reihe = new QHBoxLayout;
        reihe->addWidget(new Icon(QStringLiteral("notifications"), 16, FarbRolle(&StartFarben::warnText), k));
        auto* l = Typo::textZeile(k, TextStil{13, QFont::Normal, FarbRolle(&StartFarben::textMuted)});
        l->setObjectName(QStringLiteral("beitrag-erinnert"));
        l->setText(beitragErinnertText(t, stand.erinnerungen));
        l->setWordWrap(true);
        reihe->addWidget(l, 1);
        inhalt->addLayout(reihe);
    }

    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(10);
    auto* soZahlen = new Knopf(t.beitragSoZahlen(), Knopf::Art::gefuellt, Knopf::Ton::warnung, k);
    soZahlen->setObjectName(QStringLiteral("beitrag-so-zahlen"));
    auto* mehr = new Knopf(t.beitragDetails(), Knopf::Art::umrandet, Knopf::Ton::warnung, k);
    mehr->setObjectName(QStringLiteral("beitrag-details"));
    for (Knopf* b : {soZahlen, mehr}) {
        b->setMinimumHeight(48);
        knoepfe->addWidget(b, 1);
    }
    connect(soZahlen, &QAbstractButton::clicked, this, [f = std::move(zahlen)] {
        if (f)
            f();
    });
    connect(mehr, &QAbstractButton::clicked, this, [f = std::move(details)] {
        if (f)
            f();
    });
    inhalt->addLayout(knoepfe);
}

} // namespace norvana
