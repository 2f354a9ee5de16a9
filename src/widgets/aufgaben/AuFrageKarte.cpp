#include "widgets/aufgaben/AuFrageKarte.h"

#include "toolkit/Routen.h"
#include "l10n/AppLocalizations.h"
#include "l10n/Satzteile.h"
#include "widgets/aufgaben/AufgabenText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace norvana {

QString auFrageStandWort(const AppLocalizations& texte, const MitgliedAufgabe& aufgabe)
{
    if (aufgabe.antwortKrank != true)
        return texte.auFrageStandNein();
    if (aufgabe.auArt == QLatin1String("weiter"))
        return texte.auFrageStandWeiter();
    return texte.auFrageStandNeu();
}

QString auFrageTerminSatz(const AppLocalizations& texte, const std::optional<AufgabeTermin>& termin)
{
    if (!termin)
        return {};
    return texte.auFrageTermin(termin->arzt.value_or(QString()), termin->einzelheiten(l10n::komma(texte.localeName())),
                               termin->datum ? termin->datum->toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                               termin->uhrzeit.value_or(QString()));
}

// ---- error box --------------------------------------------------------------------

AufgabeVerbotFehler::AufgabeVerbotFehler(const QString& text, QWidget* parent)
    : AufgabeBlock(parent), m_text(aufgabenText(text, 14, QFont::DemiBold, &AufgabeFarben::rot))
{
    setObjectName(QStringLiteral("au-frage-fehler"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(14, 14, 14, 14);
    l->addWidget(m_text);
}

QString AufgabeVerbotFehler::text() const
{
    return m_text->text();
}

void AufgabeVerbotFehler::faerben()
{
    update();
}

void AufgabeVerbotFehler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pfad;
    pfad.addRoundedRect(QRectF(rect()), 18, 18);
    p.fillPath(pfad, farben().rotFlaeche);
}

// ---- card -------------------------------------------------------------------------

namespace {

QList<QWidget*> kartenInhalt(const MitgliedAufgabe& a, const std::function<void(std::optional<bool>)>& auf)
{
    const AppLocalizations& t = AppLocalizations::get();
    QList<QWidget*> teile{aufgabenText(t.auFrageTitel(), 18, QFont::Bold, &AufgabeFarben::text),
                          aufgabenText(auFrageTerminSatz(t, a.termin), 15, QFont::Normal, &AufgabeFarben::text)};
    if (a.frageArt()) {
        auto* weiter = new AufgabeKnopf(t.aufgWeitermachen(), [auf] { auf(std::nullopt); });
        weiter->setObjectName(QStringLiteral("au-frage-karte-weiter-") + QString::number(a.id));
        teile << weiter;
        return teile;
    }
    teile << aufgabenText(t.auFrageKrank(), 16, QFont::Bold, &AufgabeFarben::text);
    auto* reihe = new QWidget;
    auto* l = new QHBoxLayout(reihe);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    auto* ja = new AufgabeKnopf(t.hmfJa(), [auf] { auf(true); });
    ja->setObjectName(QStringLiteral("au-frage-karte-ja-") + QString::number(a.id));
    auto* nein = new AufgabeKnopf(t.hmfNein(), [auf] { auf(false); }, false);
    nein->setObjectName(QStringLiteral("au-frage-karte-nein-") + QString::number(a.id));
    l->addWidget(ja, 1);
    l->addWidget(nein, 1);
    teile << reihe;
    return teile;
}

} // namespace

AuFrageKarte::AuFrageKarte(MitgliedAufgabe aufgabe, AuFrageSteuerung::Fabrik fabrik, Ergebnis onErgebnis,
                           QWidget* parent)
    : AufgabeKarte(
        kartenInhalt(aufgabe, [this](std::optional<bool> vor) { _auf(vor); }), [this] { _auf(std::nullopt); }, parent),
      m_aufgabe(std::move(aufgabe)), m_fabrik(std::move(fabrik)), m_onErgebnis(std::move(onErgebnis))
{
    setObjectName(QStringLiteral("aufgabe-karte-") + QString::number(m_aufgabe.id));
}

QCoro::Task<> AuFrageKarte::_auf(std::optional<bool> vor)
{
    // The list may rebuild its cards while the question is open: the result
    // still has to reach the list, so nothing below reads this card again.
    Ergebnis onErgebnis = m_onErgebnis;
    auto t = routen::auFrageOeffnen(this, m_fabrik(m_aufgabe), vor);
    const std::optional<bool> ergebnis = co_await t;
    if (onErgebnis) {
        auto weiter = onErgebnis(ergebnis);
        co_await weiter;
    }
}

} // namespace norvana
