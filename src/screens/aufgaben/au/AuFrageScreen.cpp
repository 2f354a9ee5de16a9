#include "screens/aufgaben/au/AuFrageScreen.h"

#include "l10n/AppLocalizations.h"
#include "screens/aufgaben/au/AufgabeAuScreen.h"
#include "services/aufgaben/au/AuFrageSteuerung.h"
#include "toolkit/AppBar.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Navigator.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AuFrageKarte.h"
#include "widgets/aufgaben/AufgabenText.h"

#include "services/telemetry/LaufenLassen.h"

#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace norvana {

namespace {

const AppLocalizations& frageTexte()
{
    return AppLocalizations::get();
}

} // namespace

AuFrageScreen::AuFrageScreen(AuFrageSteuerung* steuerung, std::optional<bool> vorAntwort, QWidget* parent)
    : QWidget(parent), m_st(steuerung), m_vorAntwort(vorAntwort)
{
    m_st->setParent(this);
    connect(m_st, &AuFrageSteuerung::neuZeichnen, this, &AuFrageScreen::aktualisieren);
    connect(m_st, &AuFrageSteuerung::krankmeldungOeffnen, this,
            [this](const MitgliedAufgabe& aufgabe) { laufenLassen(auOeffnen(aufgabe)); });
    setObjectName(QStringLiteral("au-frage"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, AufgabeFarben::von(this).hintergrund);
    setPalette(p);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_leiste = new AppBar(frageTexte().auFrageTitel(), this);
    // Going back closes with what happened here, not with nothing.
    m_leiste->setZurueck(true);
    connect(m_leiste, &AppBar::zurueck, this, &AuFrageScreen::zurueck);
    l->addWidget(m_leiste);

    auto* rolle = new QScrollArea(this);
    rolle->setObjectName(QStringLiteral("au-frage-liste"));
    rolle->setWidgetResizable(true);
    rolle->setFrameShape(QFrame::NoFrame);
    m_inhaltFlaeche = new QWidget;
    m_spalte = new QVBoxLayout(m_inhaltFlaeche);
    m_spalte->setContentsMargins(20, 16, 20, 28);
    m_spalte->setSpacing(14);
    rolle->setWidget(m_inhaltFlaeche);
    // setWidget turns the fill on: the page's background shows through instead of a panel.
    m_inhaltFlaeche->setAutoFillBackground(false);
    rolle->viewport()->setAutoFillBackground(false);
    l->addWidget(rolle, 1);
    aktualisieren();
}

QCoro::Task<std::optional<bool>> AuFrageScreen::oeffnen(QWidget* kontext, AuFrageSteuerung* steuerung,
                                                        std::optional<bool> vorAntwort)
{
    Navigator* n = Navigator::von(kontext);
    if (!n) {
        delete steuerung;
        co_return std::nullopt;
    }
    auto t = n->push<bool>(new AuFrageScreen(steuerung, vorAntwort), Route::seite());
    const std::optional<bool> ergebnis = co_await t;
    co_return ergebnis;
}

void AuFrageScreen::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    if (m_vorAntwort && m_st->aufgabe().frageOffen()) {
        const bool krank = *m_vorAntwort;
        // After the first frame, so the member sees the question being answered.
        QTimer::singleShot(0, this, [this, krank] { m_st->antworten(krank); });
    }
}

void AuFrageScreen::zurueck()
{
    Navigator::schliessen(this, QVariant(m_st->geaendert()));
}

void AuFrageScreen::aktualisieren()
{
    while (QLayoutItem* item = m_spalte->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const AppLocalizations& t = frageTexte();
    if (m_st->schonBeantwortet()) {
        auto* zeile = new AufgabeZeile(QStringLiteral("link"),
                                       aufgabenText(t.auFrageSchonBeantwortet(), 14, QFont::Normal, &AufgabeFarben::text));
        auto* schon = new AufgabeKarte({zeile});
        schon->setObjectName(QStringLiteral("au-frage-schon"));
        m_spalte->addWidget(schon);
        m_spalte->addSpacing(2);
    }
    for (QWidget* w : _inhalt())
        m_spalte->addWidget(w);
    if (m_st->fehler())
        m_spalte->addWidget(new AufgabeVerbotFehler(t.aufgSendenFehler()));
    m_spalte->addStretch(1);
}

QList<QWidget*> AuFrageScreen::_inhalt()
{
    if (m_st->aufgabe().erledigt())
        return erledigtAnsicht();
    if (m_st->aufgabe().frageArt())
        return artAnsicht();
    return frageAnsicht();
}

QList<QWidget*> AuFrageScreen::erledigtAnsicht()
{
    const AppLocalizations& t = frageTexte();
    const MitgliedAufgabe& a = m_st->aufgabe();
    const bool angelegt = a.antwortKrank == true || a.auAufgabeId.has_value();
    QList<QWidget*> teile{new AufgabeAbzeichen(QStringLiteral("check"), QColor(0xFF15803D), QColor(0xFFDFF5E7)),
                          new AufgabeTitel(angelegt ? t.auFrageAngelegt() : t.auFrageDanke())};
    const QString satz = auFrageTerminSatz(t, a.termin);
    if (!satz.isEmpty())
        teile << new AufgabeLeise(satz);
    teile << new AufgabeOkBand(angelegt ? auFrageStandWort(t, a) : t.auFrageDankeText());
    if (angelegt && a.auAufgabeId) {
        auto* abstand = new QWidget;
        abstand->setFixedHeight(8);
        teile << abstand;
        auto* weiter = new AufgabeKnopf(
            t.auFrageWeiterKrankmeldung(), [this] { m_st->zurKrankmeldung(); }, true, m_st->sendet());
        weiter->setObjectName(QStringLiteral("au-frage-weiter-krankmeldung"));
        teile << weiter;
    }
    return teile;
}

QList<QWidget*> AuFrageScreen::artAnsicht()
{
    const AppLocalizations& t = frageTexte();
    QList<QWidget*> teile{new AufgabeLeise(auFrageTerminSatz(t, m_st->aufgabe().termin)),
                          new AufgabeTitel(t.auFrageArtFrage())};
    auto aktion = [this](AuFrageSteuerung::Art art) -> std::function<void()> {
        if (m_st->sendet())
            return {};
        return [this, art] { m_st->artWaehlen(art); };
    };
    teile << _wahl(QStringLiteral("au-frage-art-neu"), QStringLiteral("add"), t.auFrageArtNeu(),
                   aktion(AuFrageSteuerung::Art::neu))
          << _wahl(QStringLiteral("au-frage-art-weiter"), QStringLiteral("update"), t.auFrageArtWeiter(),
                   aktion(AuFrageSteuerung::Art::weiter));
    if (m_st->sendet())
        teile << spinner();
    return teile;
}

QList<QWidget*> AuFrageScreen::frageAnsicht()
{
    const AppLocalizations& t = frageTexte();
    QLabel* satz = aufgabenText(auFrageTerminSatz(t, m_st->aufgabe().termin), 16, QFont::Normal, &AufgabeFarben::text);
    satz->setObjectName(QStringLiteral("au-frage-satz"));
    auto* karte = new AufgabeKarte({satz, new AufgabeTitel(t.auFrageKrank())});
    karte->setObjectName(QStringLiteral("au-frage-karte"));
    std::function<void()> ja, nein;
    if (!m_st->sendet()) {
        ja = [this] { m_st->antworten(true); };
        nein = [this] { m_st->antworten(false); };
    }
    auto* jaKnopf = new AufgabeKnopf(t.hmfJa(), ja);
    jaKnopf->setObjectName(QStringLiteral("au-frage-ja"));
    auto* neinKnopf = new AufgabeKnopf(t.hmfNein(), nein, false);
    neinKnopf->setObjectName(QStringLiteral("au-frage-nein"));
    QList<QWidget*> teile{new AufgabeAbzeichen(QStringLiteral("medical_services"), QColor(0xFFC2185B), QColor(0xFFFCE7F0)),
                          karte, jaKnopf, neinKnopf};
    if (m_st->sendet())
        teile << spinner();
    return teile;
}

QWidget* AuFrageScreen::_wahl(const QString& kennung, const QString& symbol, const QString& text,
                              std::function<void()> onWahl)
{
    auto* zeile = new AufgabeZeile(symbol, aufgabenText(text, 16, QFont::Bold, &AufgabeFarben::text));
    auto* karte = new AufgabeKarte({zeile}, std::move(onWahl));
    karte->setObjectName(kennung);
    return karte;
}

QWidget* AuFrageScreen::spinner()
{
    auto* huelle = new QWidget;
    auto* l = new QHBoxLayout(huelle);
    l->setContentsMargins(0, 4, 0, 0);
    auto* ring = new Fortschrittsring(28);
    ring->setObjectName(QStringLiteral("au-frage-laeuft"));
    l->addStretch(1);
    l->addWidget(ring);
    l->addStretch(1);
    return huelle;
}

QCoro::Task<> AuFrageScreen::auOeffnen(MitgliedAufgabe aufgabe)
{
    QPointer<AuFrageScreen> self(this);
    auto t = AufgabeAuScreen::oeffnen(this, m_st->krankmeldung(std::move(aufgabe)));
    co_await t;
    if (!self)
        co_return;
    Navigator::schliessen(this, QVariant(true));
}

} // namespace norvana
