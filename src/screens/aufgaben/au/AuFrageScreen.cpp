#include "screens/aufgaben/au/AuFrageScreen.h"

#include "l10n/AppLocalizations.h"
#include "screens/aufgaben/AufgabeOeffnen.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiService.h"
#include "toolkit/AppBar.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Navigator.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AuFrageKarte.h"
#include "widgets/aufgaben/AufgabenText.h"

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

AuFrageScreen::AuFrageScreen(ApiService* api, MitgliedAufgabe aufgabe, std::optional<bool> vorAntwort, QWidget* parent)
    : QWidget(parent), m_api(api), m_a(std::move(aufgabe)), m_vorAntwort(vorAntwort)
{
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
    m_inhaltFlaeche->setAutoFillBackground(false);
    m_spalte = new QVBoxLayout(m_inhaltFlaeche);
    m_spalte->setContentsMargins(20, 16, 20, 28);
    m_spalte->setSpacing(14);
    rolle->setWidget(m_inhaltFlaeche);
    rolle->viewport()->setAutoFillBackground(false);
    l->addWidget(rolle, 1);
    aktualisieren();
}

QCoro::Task<std::optional<bool>> AuFrageScreen::oeffnen(QWidget* kontext, ApiService* api, MitgliedAufgabe aufgabe,
                                                        std::optional<bool> vorAntwort)
{
    Navigator* n = Navigator::von(kontext);
    if (!n)
        co_return std::nullopt;
    auto t = n->push<bool>(new AuFrageScreen(api, std::move(aufgabe), vorAntwort), Route::seite());
    const std::optional<bool> ergebnis = co_await t;
    co_return ergebnis;
}

void AuFrageScreen::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    if (m_vorAntwort && m_a.frageOffen()) {
        const bool krank = *m_vorAntwort;
        // After the first frame, so the member sees the question being answered.
        QTimer::singleShot(0, this, [this, krank] { _antwort(krank); });
    }
}

void AuFrageScreen::zurueck()
{
    Navigator::schliessen(this, QVariant(m_geaendert));
}

void AuFrageScreen::aktualisieren()
{
    while (QLayoutItem* item = m_spalte->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const AppLocalizations& t = frageTexte();
    if (m_schonBeantwortet) {
        auto* zeile = new AufgabeZeile(QStringLiteral("link"),
                                       aufgabenText(t.auFrageSchonBeantwortet(), 14, QFont::Normal, &AufgabeFarben::text));
        auto* schon = new AufgabeKarte({zeile});
        schon->setObjectName(QStringLiteral("au-frage-schon"));
        m_spalte->addWidget(schon);
        m_spalte->addSpacing(2);
    }
    for (QWidget* w : _inhalt())
        m_spalte->addWidget(w);
    if (m_fehler)
        m_spalte->addWidget(new AufgabeVerbotFehler(t.aufgSendenFehler()));
    m_spalte->addStretch(1);
}

QList<QWidget*> AuFrageScreen::_inhalt()
{
    if (m_a.erledigt())
        return erledigtAnsicht();
    if (m_a.frageArt())
        return artAnsicht();
    return frageAnsicht();
}

QList<QWidget*> AuFrageScreen::erledigtAnsicht()
{
    const AppLocalizations& t = frageTexte();
    const bool angelegt = m_a.antwortKrank == true || m_a.auAufgabeId.has_value();
    QList<QWidget*> teile{new AufgabeAbzeichen(QStringLiteral("check"), QColor(0xFF15803D), QColor(0xFFDFF5E7)),
                          new AufgabeTitel(angelegt ? t.auFrageAngelegt() : t.auFrageDanke())};
    const QString satz = auFrageTerminSatz(t, m_a.termin);
    if (!satz.isEmpty())
        teile << new AufgabeLeise(satz);
    teile << new AufgabeOkBand(angelegt ? auFrageStandWort(t, m_a) : t.auFrageDankeText());
    if (angelegt && m_a.auAufgabeId) {
        auto* abstand = new QWidget;
        abstand->setFixedHeight(8);
        teile << abstand;
        auto* weiter = new AufgabeKnopf(
            t.auFrageWeiterKrankmeldung(), [this] { _zurKrankmeldung(); }, true, m_sendet);
        weiter->setObjectName(QStringLiteral("au-frage-weiter-krankmeldung"));
        teile << weiter;
    }
    return teile;
}

QList<QWidget*> AuFrageScreen::artAnsicht()
{
    const AppLocalizations& t = frageTexte();
    QList<QWidget*> teile{new AufgabeLeise(auFrageTerminSatz(t, m_a.termin)), new AufgabeTitel(t.auFrageArtFrage())};
    auto aktion = [this](const char* art) -> std::function<void()> {
        if (m_sendet)
            return {};
        return [this, art] { _art(QString::fromLatin1(art)); };
    };
    teile << _wahl(QStringLiteral("au-frage-art-neu"), QStringLiteral("add"), t.auFrageArtNeu(), aktion("neu"))
          << _wahl(QStringLiteral("au-frage-art-weiter"), QStringLiteral("update"), t.auFrageArtWeiter(),
                   aktion("weiter"));
    if (m_sendet)
        teile << spinner();
    return teile;
}

QList<QWidget*> AuFrageScreen::frageAnsicht()
{
    const AppLocalizations& t = frageTexte();
    QLabel* satz = aufgabenText(auFrageTerminSatz(t, m_a.termin), 16, QFont::Normal, &AufgabeFarben::text);
    satz->setObjectName(QStringLiteral("au-frage-satz"));
    auto* karte = new AufgabeKarte({satz, new AufgabeTitel(t.auFrageKrank())});
    karte->setObjectName(QStringLiteral("au-frage-karte"));
    std::function<void()> ja, nein;
    if (!m_sendet) {
        ja = [this] { _antwort(true); };
        nein = [this] { _antwort(false); };
    }
    auto* jaKnopf = new AufgabeKnopf(t.hmfJa(), ja);
    jaKnopf->setObjectName(QStringLiteral("au-frage-ja"));
    auto* neinKnopf = new AufgabeKnopf(t.hmfNein(), nein, false);
    neinKnopf->setObjectName(QStringLiteral("au-frage-nein"));
    QList<QWidget*> teile{new AufgabeAbzeichen(QStringLiteral("medical_services"), QColor(0xFFC2185B), QColor(0xFFFCE7F0)),
                          karte, jaKnopf, neinKnopf};
    if (m_sendet)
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

QCoro::Task<> AuFrageScreen::_antwort(bool krank)
{
    QPointer<AuFrageScreen> self(this);
    m_sendet = true;
    m_fehler = false;
    aktualisieren();
    auto t = m_api->aufgaben().frageBeantworten(m_a.id, krank);
    ApiErgebnis<AufgabeRueckmeldung> antwort = co_await t;
    if (!self)
        co_return;
    auto weiter = _verarbeiten(std::move(antwort));
    co_await weiter;
}

QCoro::Task<> AuFrageScreen::_art(QString art)
{
    QPointer<AuFrageScreen> self(this);
    m_sendet = true;
    m_fehler = false;
    aktualisieren();
    auto t = m_api->aufgaben().frageArtWaehlen(m_a.id, art);
    ApiErgebnis<AufgabeRueckmeldung> antwort = co_await t;
    if (!self)
        co_return;
    auto weiter = _verarbeiten(std::move(antwort));
    co_await weiter;
}

QCoro::Task<> AuFrageScreen::_verarbeiten(ApiErgebnis<AufgabeRueckmeldung> antwort)
{
    QPointer<AuFrageScreen> self(this);
    const bool schon = antwort && antwort->schonBeantwortet;
    if (!(antwort && antwort->erfolg) && !schon) {
        m_sendet = false;
        m_fehler = true;
        aktualisieren();
        co_return;
    }
    std::optional<MitgliedAufgabe> stand = antwort->aufgabe;
    if (!stand) {
        auto t = m_api->aufgaben().aufgabe(m_a.id);
        const ApiErgebnis<MitgliedAufgabe> frisch = co_await t;
        if (!self)
            co_return;
        stand = frisch.wert();
    }
    const std::optional<MitgliedAufgabe> neu = antwort->auAufgabe;
    m_sendet = false;
    m_geaendert = true;
    m_schonBeantwortet = schon;
    if (stand)
        m_a = *stand;
    aktualisieren();
    if (neu) {
        auto t = _auOeffnen(*neu);
        co_await t;
    }
}

QCoro::Task<> AuFrageScreen::_auOeffnen(MitgliedAufgabe aufgabe)
{
    QPointer<AuFrageScreen> self(this);
    auto t = krankmeldungOeffnen(this, m_api, std::move(aufgabe));
    co_await t;
    if (!self)
        co_return;
    Navigator::schliessen(this, QVariant(true));
}

QCoro::Task<> AuFrageScreen::_zurKrankmeldung()
{
    if (!m_a.auAufgabeId)
        co_return;
    QPointer<AuFrageScreen> self(this);
    m_sendet = true;
    m_fehler = false;
    aktualisieren();
    auto t = m_api->aufgaben().aufgabe(*m_a.auAufgabeId);
    const ApiErgebnis<MitgliedAufgabe> geladen = co_await t;
    if (!self)
        co_return;
    const std::optional<MitgliedAufgabe>& aufgabe = geladen.wert();
    m_sendet = false;
    if (!aufgabe) {
        m_fehler = true;
        aktualisieren();
        co_return;
    }
    aktualisieren();
    auto weiter = _auOeffnen(*aufgabe);
    co_await weiter;
}

} // namespace norvana
