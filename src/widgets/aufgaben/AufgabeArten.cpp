#include "widgets/aufgaben/AufgabeArten.h"

#include "l10n/AppLocalizations.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabenText.h"

#include <QHash>

namespace norvana {

namespace {

QHash<QString, AufgabeArten::Art>& tabelle()
{
    static QHash<QString, AufgabeArten::Art> t;
    return t;
}

QString kopf(const MitgliedAufgabe& a)
{
    const AppLocalizations& t = AppLocalizations::get();
    if (a.istErgo())
        return t.ergoKopf();
    if (a.istRad())
        return t.radKopf();
    if (a.istBefreiung())
        return t.befrKarteTitel(a.befreiung && a.befreiung->jahr ? QString::number(*a.befreiung->jahr) : QString())
            .trimmed();
    return t.aufgSinnbild();
}

// A kind without a screen of its own: nothing changes.
QCoro::Task<std::optional<bool>> ohneSeite(QWidget*, AufgabenDienst, MitgliedAufgabe)
{
    co_return false;
}

// A kind without a card of its own: its name and a way in.
QWidget* einfacheKarte(const MitgliedAufgabe& a, std::function<void()> tippen)
{
    const AppLocalizations& t = AppLocalizations::get();
    auto* knopf = new AufgabeKnopf(t.aufgWeitermachen(), tippen);
    auto* karte = new AufgabeKarte({aufgabenText(kopf(a), 17, QFont::Bold, &AufgabeFarben::text), knopf}, tippen);
    karte->setObjectName(QStringLiteral("aufgabe-karte-") + a.typ + QLatin1Char('-') + QString::number(a.id));
    return karte;
}

} // namespace

namespace {

template <typename Teil>
void teilSetzen(Teil& ziel, Teil&& neu, bool ueberschreiben)
{
    if (neu && (ueberschreiben || !ziel))
        ziel = std::move(neu);
}

void eintragen(const QString& typ, AufgabeArten::Art art, bool ueberschreiben)
{
    AufgabeArten::Art& a = tabelle()[typ];
    teilSetzen(a.oeffnen, std::move(art.oeffnen), ueberschreiben);
    teilSetzen(a.karte, std::move(art.karte), ueberschreiben);
    teilSetzen(a.startKarte, std::move(art.startKarte), ueberschreiben);
    teilSetzen(a.laden, std::move(art.laden), ueberschreiben);
    teilSetzen(a.aktuelle, std::move(art.aktuelle), ueberschreiben);
}

} // namespace

void AufgabeArten::setzen(const QString& typ, Art art)
{
    eintragen(typ, std::move(art), true);
}

void AufgabeArten::vorgeben(const QString& typ, Art art)
{
    eintragen(typ, std::move(art), false);
}

bool AufgabeArten::bekannt(const QString& typ)
{
    return tabelle().contains(typ);
}

AufgabeArten::Laden AufgabeArten::laden(const QString& typ)
{
    const auto it = tabelle().constFind(typ);
    return it != tabelle().constEnd() ? it->laden : Laden();
}

AufgabeArten::Aktuelle AufgabeArten::aktuelle(const QString& typ)
{
    const auto it = tabelle().constFind(typ);
    return it != tabelle().constEnd() ? it->aktuelle : Aktuelle();
}

void AufgabeArten::zuruecksetzen()
{
    tabelle().clear();
}

AufgabeArten::Oeffner AufgabeArten::oeffner(const QString& typ)
{
    const auto it = tabelle().constFind(typ);
    if (it != tabelle().constEnd() && it->oeffnen)
        return it->oeffnen;
    return ohneSeite;
}

bool AufgabeArten::hatOeffner(const QString& typ)
{
    const auto it = tabelle().constFind(typ);
    return it != tabelle().constEnd() && it->oeffnen;
}

AufgabeArten::Karte AufgabeArten::karte(const QString& typ)
{
    const auto it = tabelle().constFind(typ);
    if (it != tabelle().constEnd() && it->karte)
        return it->karte;
    return einfacheKarte;
}

AufgabeArten::Karte AufgabeArten::startKarte(const QString& typ)
{
    const auto it = tabelle().constFind(typ);
    if (it != tabelle().constEnd() && it->startKarte)
        return it->startKarte;
    if (typ == QLatin1String("radiologie_termin"))
        return einfacheKarte;
    return {};
}

} // namespace norvana
