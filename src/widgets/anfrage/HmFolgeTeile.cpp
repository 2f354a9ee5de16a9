#include "widgets/anfrage/HmFolgeTeile.h"

#include "l10n/AppLocalizations.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "services/anfrage/ErgoTexte.h"
#include "services/anfrage/HmTexte.h"
#include "widgets/aufgaben/AufgabenText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace norvana {

namespace {

QVBoxLayout* hmSpalte(QWidget* w, int abstand, const QMargins& rand = {})
{
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(rand);
    l->setSpacing(abstand);
    return l;
}

// A done step is heard as a ticked item.
class HmZeilenZugang : public QAccessibleWidget
{
public:
    explicit HmZeilenZugang(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = static_cast<const HmStandZeile*>(widget())->punkt() == HmPunkt::fertig;
        return s;
    }
};

QAccessibleInterface* hmZeilenZugang(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1String("norvana::HmStandZeile") && objekt && objekt->isWidgetType())
        return new HmZeilenZugang(static_cast<QWidget*>(objekt));
    return nullptr;
}

HmFolge hmOderLeer(const MitgliedAufgabe& a)
{
    return a.hm.value_or(HmFolge::leer());
}

QWidget* hmPraxisZeile(const AppLocalizations& t, const HmFolge& h)
{
    const bool fertig = h.termin || aufgabeCodeIn(h.status, {"frage_rezept", "rezept_da", "erledigt"});
    auto* z = new HmStandZeile(fertig ? HmPunkt::fertig : HmPunkt::laeuft,
                               h.arztName ? t.hmfStandPraxis(*h.arztName) : t.hmfStandPraxisOhne());
    z->setObjectName(QStringLiteral("hm-stand-praxis"));
    return z;
}

QWidget* hmRezeptZeile(const AppLocalizations& t, const HmFolge& h, QWidget* zusatz)
{
    const HmPunkt punkt = h.status == QLatin1String("erledigt")    ? HmPunkt::fertig
                          : h.status == QLatin1String("rezept_da") ? HmPunkt::laeuft
                                                                   : HmPunkt::offen;
    auto* z = new HmStandZeile(punkt, t.hmfStandRezept(), zusatz);
    z->setObjectName(QStringLiteral("hm-stand-rezept"));
    return z;
}

QString hmKartenKnopfText(const AppLocalizations& t, const QString& code)
{
    return code == QLatin1String("f1") ? t.aufgJetztStarten() : t.aufgWeitermachen();
}

QList<QWidget*> hmKartenTeile(const MitgliedAufgabe& a, std::function<void()> onOeffnen)
{
    const AppLocalizations& t = AppLocalizations::get();
    const HmFolge h = hmOderLeer(a);
    const QString id = a.typ + QLatin1Char('-') + QString::number(a.id);
    QList<QWidget*> teile{new HmKartenKopf(h)};
    if (h.fuerName)
        teile << new HmFuerKindBand(*h.fuerName, true);
    if (const auto code = h.frage()) {
        teile << aufgabenText(hmFrageText(t, h, *code), 16, QFont::Normal, &AufgabeFarben::text, nullptr,
                              QStringLiteral("hm-karte-frage-") + id);
        auto* knopf = new AufgabeKnopf(hmKartenKnopfText(t, *code), std::move(onOeffnen));
        knopf->setObjectName(QStringLiteral("hm-karte-start-") + id);
        teile << knopf;
    } else if (HmStand::zeigt(a)) {
        teile << new HmStand(a, false, true);
    } else if (const auto satz = hmEndeSatz(t, a)) {
        teile << new AufgabeLeise(*satz);
    }
    return teile;
}

QWidget* hmStartInhalt(const MitgliedAufgabe& a, std::function<void()> onOeffnen)
{
    const AppLocalizations& t = AppLocalizations::get();
    const HmFolge h = hmOderLeer(a);
    const auto code = h.frage();
    auto* w = new QWidget;
    auto* l = hmSpalte(w, 12, {18, 18, 18, 18});
    auto* zeile = new QWidget;
    auto* zl = new QHBoxLayout(zeile);
    zl->setContentsMargins(0, 0, 0, 0);
    zl->setSpacing(8);
    zl->addWidget(new HmKartenKopf(h), 1);
    if (code) {
        auto* pille = new AufgabePille(t.aufgHeuteZuTun(), &AufgabeFarben::rosaFlaeche, &AufgabeFarben::rosa);
        pille->setObjectName(QStringLiteral("aufgabe-start-heute"));
        zl->addWidget(pille, 0, Qt::AlignVCenter);
    }
    l->addWidget(zeile);
    if (h.fuerName)
        l->addWidget(new HmFuerKindBand(*h.fuerName, true));
    if (code) {
        l->addWidget(aufgabenText(hmFrageText(t, h, *code), 16, QFont::Normal, &AufgabeFarben::text, nullptr,
                                  QStringLiteral("hm-start-frage")));
        l->addWidget(new AufgabeKnopf(hmKartenKnopfText(t, *code), std::move(onOeffnen)));
    } else if (HmStand::zeigt(a)) {
        l->addWidget(new HmStand(a, true, true));
    } else if (const auto satz = hmEndeSatz(t, a)) {
        l->addWidget(new AufgabeLeise(*satz));
    }
    return w;
}

} // namespace

HmStandZeile::HmStandZeile(HmPunkt punkt, const QString& text, QWidget* zusatz, QWidget* parent)
    : AufgabeBlock(parent), m_punkt(punkt)
{
    const QString icon = punkt == HmPunkt::fertig   ? QStringLiteral("check")
                         : punkt == HmPunkt::laeuft ? QStringLiteral("more_horiz")
                                                    : QStringLiteral("radio_button_unchecked");
    AufgabeTon vorne = punkt == HmPunkt::fertig   ? AufgabeTon(&AufgabeFarben::gruen)
                       : punkt == HmPunkt::laeuft ? AufgabeTon(&AufgabeFarben::orange)
                                                  : AufgabeTon(&AufgabeFarben::textLeise);
    AufgabeTon hinten = punkt == HmPunkt::fertig   ? AufgabeTon(&AufgabeFarben::gruenFlaeche)
                        : punkt == HmPunkt::laeuft ? AufgabeTon(&AufgabeFarben::orangeFlaeche)
                                                   : AufgabeTon(&AufgabeFarben::grauFlaeche);
    m_symbol = new AufgabeSymbol(icon, vorne, hinten, 30);
    m_symbol->setIconGroesse(18);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(m_symbol, 0, Qt::AlignTop);
    auto* rechts = new QWidget;
    auto* rl = hmSpalte(rechts, 6);
    const bool offen = punkt == HmPunkt::offen;
    rl->addWidget(aufgabenText(text, 15.5, offen ? QFont::Medium : QFont::Bold,
                               offen ? &AufgabeFarben::textLeise : &AufgabeFarben::text));
    if (zusatz)
        rl->addWidget(zusatz);
    l->addWidget(rechts, 1);
    static const bool eingerichtet = [] {
        QAccessible::installFactory(hmZeilenZugang);
        return true;
    }();
    Q_UNUSED(eingerichtet);
    setAccessibleName(text);
}

bool HmStand::zeigt(const MitgliedAufgabe& aufgabe)
{
    return hmStandZeigt(aufgabe);
}

HmStand::HmStand(const MitgliedAufgabe& aufgabe, bool kurz, bool mitErgebnis, QWidget* parent) : AufgabeBlock(parent)
{
    const AppLocalizations& t = AppLocalizations::get();
    const HmFolge h = hmOderLeer(aufgabe);
    setObjectName(kurz ? QStringLiteral("hm-stand-kurzform") : QStringLiteral("hm-stand"));
    auto* l = hmSpalte(this, 12);
    if (kurz) {
        if (h.status == QLatin1String("erledigt"))
            if (const auto satz = hmErgebnisSatz(t, aufgabe)) {
                l->addWidget(aufgabenText(*satz, 15.5, QFont::Bold, &AufgabeFarben::gruen, nullptr,
                                          QStringLiteral("hm-stand-kurz")));
                return;
            }
        if (h.termin && h.status != QLatin1String("rezept_da")) {
            auto* pille = new AufgabePille(t.hmfTerminTitel(), &AufgabeFarben::gruenFlaeche, &AufgabeFarben::gruen);
            pille->setObjectName(QStringLiteral("hm-stand-termin-pille"));
            l->addWidget(pille, 0, Qt::AlignLeading);
            QString zeit = hmTerminZeitText(t, *h.termin);
            if (h.arztName)
                zeit += QStringLiteral(" · ") + *h.arztName;
            l->addWidget(
                aufgabenText(zeit, 15.5, QFont::Bold, &AufgabeFarben::text, nullptr, QStringLiteral("hm-stand-kurz")));
            return;
        }
        if (h.status == QLatin1String("rezept_da")) {
            l->addWidget(hmRezeptZeile(t, h, nullptr));
            return;
        }
        l->addWidget(hmPraxisZeile(t, h));
        return;
    }

    if (h.antwortTermin == true && h.beantwortetAm) {
        auto* z = new HmStandZeile(
            HmPunkt::fertig, t.hmfStandAntworten(ergoDatum(h.beantwortetAm->date(), t), ergoUhrzeit(*h.beantwortetAm)));
        z->setObjectName(QStringLiteral("hm-stand-antworten"));
        l->addWidget(z);
    }
    l->addWidget(hmPraxisZeile(t, h));
    auto* termin = new HmStandZeile(h.termin ? HmPunkt::fertig : HmPunkt::offen, t.hmfStandTermin(),
                                    h.termin ? new HmTerminKasten(h, *h.termin) : nullptr);
    termin->setObjectName(QStringLiteral("hm-stand-termin"));
    l->addWidget(termin);
    QWidget* ergebnis = nullptr;
    if (mitErgebnis)
        if (const auto satz = hmErgebnisSatz(t, aufgabe))
            ergebnis = aufgabenText(*satz, 15, QFont::Bold, &AufgabeFarben::gruen, nullptr,
                                    QStringLiteral("hm-stand-ergebnis"));
    l->addWidget(hmRezeptZeile(t, h, ergebnis));
}

HmTerminKasten::HmTerminKasten(const HmFolge& folge, const HmTermin& termin, QWidget* parent) : AufgabeBlock(parent)
{
    const AppLocalizations& t = AppLocalizations::get();
    setObjectName(QStringLiteral("hm-termin"));
    auto* l = hmSpalte(this, 6, {14, 12, 14, 12});
    l->addWidget(aufgabenText(hmTerminZeitText(t, termin), 18, QFont::ExtraBold, &AufgabeFarben::text, nullptr,
                              QStringLiteral("hm-termin-zeit")));
    if (folge.arztName)
        l->addWidget(aufgabenText(*folge.arztName, 15, QFont::Bold, &AufgabeFarben::text));
    if (folge.arztAdresse)
        l->addWidget(aufgabenText(*folge.arztAdresse, 14, QFont::Normal, &AufgabeFarben::textLeise, nullptr,
                                  QStringLiteral("hm-termin-adresse")));
    l->addWidget(aufgabenText(t.hmfTerminGrund(hmBereichText(t, folge)), 14, QFont::Normal, &AufgabeFarben::text,
                              nullptr, QStringLiteral("hm-termin-grund")));
    if (termin.begleitung) {
        auto* reihe = new QWidget;
        reihe->setObjectName(QStringLiteral("hm-begleitung"));
        auto* rl = new QHBoxLayout(reihe);
        rl->setContentsMargins(0, 4, 0, 0);
        rl->setSpacing(10);
        auto* icon = new AufgabeSymbol(QStringLiteral("group"), &AufgabeFarben::rosa, QColor(Qt::transparent), 24);
        icon->setIconGroesse(22);
        rl->addWidget(icon, 0, Qt::AlignTop);
        auto* texte = new QWidget;
        auto* tl = hmSpalte(texte, 2);
        tl->addWidget(aufgabenText(t.hmfTerminBegleitung(), 14.5, QFont::Bold, &AufgabeFarben::text));
        if (!termin.begleitungArt.isEmpty()) {
            QStringList arten;
            for (const QString& art : termin.begleitungArt)
                arten << (art == QLatin1String("dolmetschen") ? t.hmfDolmetschen() : t.hmfWeg());
            tl->addWidget(aufgabenText(arten.join(QStringLiteral(" · ")), 14, QFont::Normal, &AufgabeFarben::textLeise,
                                       nullptr, QStringLiteral("hm-begleitung-arten")));
        }
        rl->addWidget(texte, 1);
        l->addWidget(reihe);
    }
}

void HmTerminKasten::paintEvent(QPaintEvent*)
{
    const AufgabeFarben& f = farben();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(f.gruen, 1));
    p.setBrush(f.gruenFlaeche);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

HmFuerKindBand::HmFuerKindBand(const QString& name, bool klein, QWidget* parent) : AufgabeBlock(parent)
{
    setObjectName(QStringLiteral("hm-fuer-kind"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(klein ? QMargins(10, 6, 12, 6) : QMargins(16, 12, 16, 12));
    l->setSpacing(klein ? 8 : 12);
    const double icon = klein ? 18 : 24;
    auto* symbol = new AufgabeSymbol(QStringLiteral("child_care"), &AufgabeFarben::blau, QColor(Qt::transparent), icon);
    symbol->setIconGroesse(icon);
    l->addWidget(symbol, 0, Qt::AlignVCenter);
    l->addWidget(
        aufgabenText(AppLocalizations::get().hmfFuerKind(name), klein ? 14 : 16.5, QFont::Bold, &AufgabeFarben::text),
        1);
}

void HmFuerKindBand::paintEvent(QPaintEvent*)
{
    QColor blau = farben().blau;
    blau.setAlphaF(0.12);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(blau);
    p.drawRoundedRect(QRectF(rect()), 14, 14);
}

HmKartenKopf::HmKartenKopf(const HmFolge& folge, QWidget* parent) : AufgabeBlock(parent)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(
        new AufgabeSymbol(QStringLiteral("receipt_long"), &AufgabeFarben::rosa, &AufgabeFarben::rosaFlaeche, 40));
    l->addWidget(aufgabenText(hmKopfText(AppLocalizations::get(), folge), 18, QFont::Bold, &AufgabeFarben::text,
                              nullptr, QStringLiteral("hm-karten-kopf")),
                 1);
}

HmAufgabeKarte::HmAufgabeKarte(const MitgliedAufgabe& aufgabe, std::function<void()> onOeffnen, QWidget* parent)
    : AufgabeKarte(hmKartenTeile(aufgabe, onOeffnen), onOeffnen, parent)
{
    setObjectName(QStringLiteral("aufgabe-karte-") + aufgabe.typ + QLatin1Char('-') + QString::number(aufgabe.id));
}

HmStartKarte::HmStartKarte(const MitgliedAufgabe& aufgabe, std::function<void()> onOeffnen, QWidget* parent)
    : AufgabeFlaeche(hmStartInhalt(aufgabe, onOeffnen), false, onOeffnen, {}, 24, parent)
{
    setObjectName(QStringLiteral("aufgabe-start-karte"));
}

} // namespace norvana
