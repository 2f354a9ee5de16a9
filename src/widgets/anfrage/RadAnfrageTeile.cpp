#include "widgets/anfrage/RadAnfrageTeile.h"

#include "l10n/AppLocalizations.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "services/anfrage/ErgoTexte.h"
#include "services/anfrage/RadTexte.h"
#include "widgets/aufgaben/AufgabenText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace norvana {

namespace {

QString radTeilId(const MitgliedAufgabe& a)
{
    return a.typ + QLatin1Char('-') + QString::number(a.id);
}

const RadAnfrage& radLeer()
{
    static const RadAnfrage leer;
    return leer;
}

QVBoxLayout* radSpalte(QWidget* w, int abstand, const QMargins& rand = {})
{
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(rand);
    l->setSpacing(abstand);
    return l;
}

void radKasten(QWidget* w, const QColor& flaeche, const QColor& rand, double radius)
{
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(rand.isValid() ? QPen(rand, 1) : QPen(Qt::NoPen));
    p.setBrush(flaeche);
    p.drawRoundedRect(r, radius, radius);
}

AufgabePille* radPraxisPille(const AppLocalizations& t, const QString& status)
{
    if (status == QLatin1String("gesendet"))
        return new AufgabePille(t.radPraxisGesendet(), &AufgabeFarben::grauFlaeche, &AufgabeFarben::blau);
    if (status == QLatin1String("nicht_moeglich"))
        return new AufgabePille(t.radPraxisNichtMoeglich(), &AufgabeFarben::grauFlaeche, &AufgabeFarben::rot);
    if (status == QLatin1String("termin"))
        return new AufgabePille(t.radPraxisTermin(), &AufgabeFarben::gruenFlaeche, &AufgabeFarben::gruen);
    if (status == QLatin1String("abgesagt"))
        return new AufgabePille(t.radPraxisAbgesagt(), &AufgabeFarben::grauFlaeche, &AufgabeFarben::textLeise);
    return new AufgabePille(t.radPraxisWartet(), &AufgabeFarben::grauFlaeche, &AufgabeFarben::blau);
}

// The question of an open task with its way in, else none.
std::optional<QString> radKartenFrage(const MitgliedAufgabe& a)
{
    if (!a.radFrageOffen() || !a.rad)
        return std::nullopt;
    return a.rad->frage();
}

} // namespace

RadStand::RadStand(const MitgliedAufgabe& aufgabe, const QDateTime& jetzt, std::optional<int> maxZeilen,
                   QWidget* parent)
    : AufgabeBlock(parent)
{
    const AppLocalizations& t = AppLocalizations::get();
    const RadAnfrage& p = aufgabe.rad ? *aufgabe.rad : radLeer();
    const std::optional<RadTermin>& termin = p.termin;
    const bool kompakt = maxZeilen == 0;
    const bool sucht = aufgabe.radLaeuft() && !termin && !aufgabe.radFrageOffen();
    auto* l = radSpalte(this, 0);
    QWidget* vorher = nullptr;
    auto dazu = [&](QWidget* w, Qt::Alignment ausrichtung = {}) {
        if (vorher)
            l->addSpacing(qobject_cast<RadPraxisZeile*>(vorher) && qobject_cast<RadPraxisZeile*>(w) ? 8 : 12);
        l->addWidget(w, 0, ausrichtung);
        vorher = w;
    };

    AufgabePille* pille = nullptr;
    if (termin) {
        if (termin->datum.date() < jetzt.toLocalTime().date()) {
            pille = new AufgabePille(t.radGata(), &AufgabeFarben::gruenFlaeche, &AufgabeFarben::gruen);
            pille->setObjectName(QStringLiteral("rad-stand-gata"));
        } else {
            pille = new AufgabePille(t.radTerminTitel(), &AufgabeFarben::gruenFlaeche, &AufgabeFarben::gruen);
            pille->setObjectName(QStringLiteral("rad-stand-termin"));
        }
    } else if (aufgabe.status == QLatin1String("erledigt")) {
        pille = new AufgabePille(t.radGata(), &AufgabeFarben::gruenFlaeche, &AufgabeFarben::gruen);
        pille->setObjectName(QStringLiteral("rad-stand-gata"));
    } else if (aufgabe.status == QLatin1String("abgebrochen")) {
        pille = new AufgabePille(t.radGestoppt(), &AufgabeFarben::grauFlaeche, &AufgabeFarben::textLeise);
        pille->setObjectName(QStringLiteral("rad-stand-gestoppt"));
    } else if (sucht) {
        pille = new AufgabePille(t.radStandSuche(), &AufgabeFarben::orangeFlaeche, &AufgabeFarben::orange);
        pille->setObjectName(QStringLiteral("rad-stand-suche"));
    }
    if (pille)
        dazu(pille, Qt::AlignLeading);

    if (termin && kompakt) {
        auto* kurz = aufgabenText(radTerminZeitText(t, termin->datum.date(), termin->uhrzeit) + QStringLiteral(" · ")
                                      + termin->praxisName,
                                  15.5, QFont::Bold, &AufgabeFarben::text);
        kurz->setObjectName(QStringLiteral("rad-termin-kurz"));
        dazu(kurz);
    } else if (termin) {
        dazu(new RadTerminKasten(*termin));
        auto* mitbringen = new RadHinweisBand(t.radMitbringen(), QStringLiteral("badge"));
        mitbringen->setObjectName(QStringLiteral("rad-mitbringen"));
        dazu(mitbringen);
        if (termin->begleitung.has_value() ? *termin->begleitung : p.begleitung == true)
            dazu(new RadBegleitungZeile(p.begleitungFuerTermin()));
    } else if (sucht && !kompakt && p.ausgestelltAm) {
        auto* vom =
            new RadHinweisBand(t.radUeberweisungVom(ergoDatum(p.ausgestelltAm->date(), t)), QStringLiteral("flag"));
        vom->setObjectName(QStringLiteral("rad-ueberweisung-vom"));
        dazu(vom);
    }

    if (sucht && p.zaehler)
        if (auto satz = radZaehlerSatz(t, *p.zaehler, jetzt, radUntersuchungArt(t, p.art))) {
            auto* z = aufgabenText(*satz, 15.5, QFont::Normal, &AufgabeFarben::text);
            z->setObjectName(QStringLiteral("rad-zaehler"));
            dazu(z);
        }

    if (kompakt)
        return;
    const QList<RadPraxis> geordnet = radOrdnen(p.praxenMitTermin(), maxZeilen.has_value());
    const qsizetype gezeigt = maxZeilen ? std::min<qsizetype>(*maxZeilen, geordnet.size()) : geordnet.size();
    for (qsizetype i = 0; i < gezeigt; ++i)
        dazu(new RadPraxisZeile(geordnet[i]));
    if (gezeigt < geordnet.size()) {
        auto* rest = new AufgabePille(QStringLiteral("+ ") + QString::number(geordnet.size() - gezeigt),
                                      &AufgabeFarben::grauFlaeche, &AufgabeFarben::textLeise);
        rest->setObjectName(QStringLiteral("rad-praxen-rest"));
        dazu(rest, Qt::AlignLeading);
    }
}

RadPraxisZeile::RadPraxisZeile(const RadPraxis& praxis, QWidget* parent)
    : AufgabeBlock(parent), m_termin(praxis.gibtTermin())
{
    const AppLocalizations& t = AppLocalizations::get();
    const QString id = QString::number(praxis.id);
    setObjectName(QStringLiteral("rad-praxis-") + id);
    auto* l = radSpalte(this, 6, {14, 12, 14, 12});
    l->addWidget(aufgabenText(praxis.name, 15.5, QFont::Bold,
                              praxis.nichtMoeglich() ? &AufgabeFarben::textLeise : &AufgabeFarben::text));
    QStringList unter;
    if (praxis.ort)
        unter << *praxis.ort;
    if (praxis.angefragtAm)
        unter << t.radAngefragtAm(ergoDatum(praxis.angefragtAm->date(), t));
    if (!unter.isEmpty())
        l->addWidget(aufgabenText(unter.join(QStringLiteral(" · ")), 13.5, QFont::Normal, &AufgabeFarben::textLeise));
    if (praxis.angerufenAm) {
        auto* text =
            aufgabenText(t.radAngerufenAm(ergoDatum(praxis.angerufenAm->date(), t), ergoUhrzeit(*praxis.angerufenAm)),
                         13.5, QFont::Normal, &AufgabeFarben::textLeise);
        auto* zeile = new AufgabeZeile(QStringLiteral("phone"), text, &AufgabeFarben::blau, Qt::transparent);
        zeile->setObjectName(QStringLiteral("rad-angerufen-") + id);
        l->addWidget(zeile);
    }
    l->addWidget(radPraxisPille(t, praxis.status), 0, Qt::AlignLeading);
}

void RadPraxisZeile::paintEvent(QPaintEvent*)
{
    const AufgabeFarben& f = farben();
    radKasten(this, m_termin ? f.gruenFlaeche : f.karte, m_termin ? f.gruen : f.linie, 16);
}

RadTerminKasten::RadTerminKasten(const RadTermin& termin, QWidget* parent) : AufgabeBlock(parent)
{
    const AppLocalizations& t = AppLocalizations::get();
    setObjectName(QStringLiteral("rad-termin"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(16, 14, 16, 14);
    l->setSpacing(12);
    auto* icon = new AufgabeSymbol(QStringLiteral("event_available"), &AufgabeFarben::gruen, Qt::transparent, 30);
    l->addWidget(icon, 0, Qt::AlignTop);
    auto* spalte = new QWidget;
    auto* s = radSpalte(spalte, 4);
    auto* zeit = aufgabenText(radTerminZeitText(t, termin.datum.date(), termin.uhrzeit), 19, QFont::ExtraBold,
                              &AufgabeFarben::text);
    zeit->setObjectName(QStringLiteral("rad-termin-zeit"));
    s->addWidget(zeit);
    s->addWidget(aufgabenText(termin.praxisName, 15.5, QFont::Bold, &AufgabeFarben::text));
    if (auto anschrift = termin.anschrift()) {
        auto* a = aufgabenText(*anschrift, 14, QFont::Normal, &AufgabeFarben::textLeise);
        a->setObjectName(QStringLiteral("rad-termin-adresse"));
        s->addWidget(a);
    }
    l->addWidget(spalte, 1);
}

void RadTerminKasten::paintEvent(QPaintEvent*)
{
    const AufgabeFarben& f = farben();
    radKasten(this, f.gruenFlaeche, f.gruen, 18);
}

RadBegleitungZeile::RadBegleitungZeile(const QStringList& arten, QWidget* parent) : AufgabeBlock(parent)
{
    const AppLocalizations& t = AppLocalizations::get();
    setObjectName(QStringLiteral("rad-begleitung"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(14, 12, 14, 12);
    l->setSpacing(12);
    l->addWidget(new AufgabeSymbol(QStringLiteral("groups"), &AufgabeFarben::rosa, Qt::transparent, 28), 0,
                 Qt::AlignTop);
    auto* spalte = new QWidget;
    auto* s = radSpalte(spalte, 4);
    s->addWidget(aufgabenText(t.radTerminBegleitung(), 15.5, QFont::Bold, &AufgabeFarben::text));
    if (!arten.isEmpty()) {
        QStringList texte;
        for (const QString& a : arten)
            texte << (a == QLatin1String("dolmetschen") ? t.radDolmetschen() : t.radWeg());
        auto* z = aufgabenText(texte.join(QStringLiteral(" · ")), 14, QFont::Normal, &AufgabeFarben::text);
        z->setObjectName(QStringLiteral("rad-begleitung-arten"));
        s->addWidget(z);
    }
    l->addWidget(spalte, 1);
}

void RadBegleitungZeile::paintEvent(QPaintEvent*)
{
    radKasten(this, farben().rosaFlaeche, QColor(), 16);
}

RadHinweisBand::RadHinweisBand(const QString& text, const QString& icon, QWidget* parent) : AufgabeBlock(parent)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(14, 12, 14, 12);
    l->setSpacing(10);
    l->addWidget(new AufgabeSymbol(icon, &AufgabeFarben::lila, Qt::transparent, 24), 0, Qt::AlignTop);
    l->addWidget(aufgabenText(text, 15, QFont::DemiBold, &AufgabeFarben::lila), 1);
}

void RadHinweisBand::paintEvent(QPaintEvent*)
{
    radKasten(this, farben().lilaFlaeche, QColor(), 18);
}

RadFuerKindBand::RadFuerKindBand(const QString& name, bool klein, QWidget* parent)
    : AufgabeBlock(parent), m_klein(klein)
{
    setObjectName(QStringLiteral("rad-fuer-kind"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(14, klein ? 8 : 12, 14, klein ? 8 : 12);
    l->setSpacing(10);
    auto* icon =
        new AufgabeSymbol(QStringLiteral("child_care"), &AufgabeFarben::blau, Qt::transparent, klein ? 20 : 26);
    icon->setIconGroesse(klein ? 20 : 26);
    l->addWidget(icon, 0, Qt::AlignVCenter);
    l->addWidget(
        aufgabenText(AppLocalizations::get().radFuerKind(name), klein ? 14.5 : 16.5, QFont::Bold, &AufgabeFarben::blau),
        1);
}

void RadFuerKindBand::paintEvent(QPaintEvent*)
{
    QColor flaeche = farben().blau;
    flaeche.setAlphaF(0.12);
    radKasten(this, flaeche, QColor(), m_klein ? 14 : 18);
}

RadKartenKopf::RadKartenKopf(QWidget* parent) : AufgabeBlock(parent)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(
        new AufgabeSymbol(QStringLiteral("track_changes"), &AufgabeFarben::lila, &AufgabeFarben::lilaFlaeche, 40));
    l->addWidget(aufgabenText(AppLocalizations::get().radTitel(), 18, QFont::Bold, &AufgabeFarben::text), 1);
}

namespace {

QList<QWidget*> radKartenTeile(const MitgliedAufgabe& a, const std::function<void()>& oeffnen, const QDateTime& jetzt)
{
    const AppLocalizations& t = AppLocalizations::get();
    const QString id = radTeilId(a);
    QList<QWidget*> teile{new RadKartenKopf};
    if (a.rad && a.rad->fuerName)
        teile << new RadFuerKindBand(*a.rad->fuerName, true);
    if (const auto code = radKartenFrage(a)) {
        auto* frage = aufgabenText(radFrageText(t, *code), 16, QFont::Normal, &AufgabeFarben::text);
        frage->setObjectName(QStringLiteral("rad-karte-frage-") + id);
        auto* knopf =
            new AufgabeKnopf(*code == QLatin1String("f1") ? t.aufgJetztStarten() : t.aufgWeitermachen(), oeffnen);
        knopf->setObjectName(QStringLiteral("rad-karte-start-") + id);
        teile << frage << knopf;
    } else if (auto ende = radEndeSatz(t, a)) {
        teile << new AufgabeLeise(*ende);
    } else {
        teile << new RadStand(a, jetzt, 4);
    }
    return teile;
}

QWidget* radStartInhalt(const MitgliedAufgabe& a, const std::function<void()>& oeffnen, const QDateTime& jetzt)
{
    const AppLocalizations& t = AppLocalizations::get();
    const auto code = radKartenFrage(a);
    auto* inhalt = new QWidget;
    auto* l = radSpalte(inhalt, 12, {18, 18, 18, 18});
    auto* kopf = new QWidget;
    auto* k = new QHBoxLayout(kopf);
    k->setContentsMargins(0, 0, 0, 0);
    k->setSpacing(8);
    auto* titel = aufgabenText(t.radKopf(), 13.5, QFont::Bold, &AufgabeFarben::rosa);
    titel->setObjectName(QStringLiteral("aufgabe-start-kopf"));
    k->addWidget(titel, 1);
    if (code) {
        auto* heute = new AufgabePille(t.aufgHeuteZuTun(), &AufgabeFarben::rosaFlaeche, &AufgabeFarben::rosa);
        heute->setObjectName(QStringLiteral("aufgabe-start-heute"));
        k->addWidget(heute);
    }
    l->addWidget(kopf);
    l->addWidget(new RadKartenKopf);
    if (a.rad && a.rad->fuerName)
        l->addWidget(new RadFuerKindBand(*a.rad->fuerName, true));
    if (code) {
        l->addWidget(aufgabenText(radFrageText(t, *code), 16, QFont::Normal, &AufgabeFarben::text));
        l->addWidget(
            new AufgabeKnopf(*code == QLatin1String("f1") ? t.aufgJetztStarten() : t.aufgWeitermachen(), oeffnen));
    } else {
        l->addWidget(new RadStand(a, jetzt, 0));
    }
    return inhalt;
}

} // namespace

RadAufgabeKarte::RadAufgabeKarte(const MitgliedAufgabe& aufgabe, std::function<void()> onOeffnen,
                                 const QDateTime& jetzt, QWidget* parent)
    : AufgabeKarte(radKartenTeile(aufgabe, onOeffnen, jetzt), onOeffnen, parent)
{
    setObjectName(QStringLiteral("aufgabe-karte-") + radTeilId(aufgabe));
}

RadStartKarte::RadStartKarte(const MitgliedAufgabe& aufgabe, std::function<void()> onOeffnen, const QDateTime& jetzt,
                             QWidget* parent)
    : AufgabeFlaeche(radStartInhalt(aufgabe, onOeffnen, jetzt), false, onOeffnen, {}, 24, parent)
{
    setObjectName(QStringLiteral("aufgabe-start-karte"));
}

} // namespace norvana
