#include "widgets/anliegen/AnliegenFrageKarte.h"

#include "l10n/AppLocalizations.h"
#include "models/tickets/AnliegenDienstzeit.h"
#include "utils/AnzeigeOrt.h"
#include "services/Dienste.h"
#include "services/tickets/AnliegenFrageService.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "utils/AppColorsX.h"
#include "widgets/Tastflaeche.h"
#include "widgets/anliegen/AnliegenStil.h"
#include "widgets/anliegen/AnliegenTexte.h"
#include "widgets/anliegen/ZeitAuswahl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

namespace norvana {

namespace {

QString zeitArtDraht(AnliegenZeitArt art)
{
    return norvana::anliegenZeitArtText(art);
}

QHBoxLayout* zeile(QBoxLayout* l)
{
    auto* z = new QHBoxLayout;
    z->setContentsMargins(0, 0, 0, 0);
    z->setSpacing(0);
    l->addLayout(z);
    return z;
}

// Options with a value added that they lack, so the field shows what is sent.
QStringList mitWert(QStringList optionen, const QString& wert)
{
    if (!wert.isEmpty() && !optionen.contains(wert)) {
        optionen << wert;
        std::sort(optionen.begin(), optionen.end());
    }
    return optionen;
}

} // namespace

AnliegenFrageKarte::AnliegenFrageKarte(qint64 ticketId, std::optional<qint64> kategorieId,
                                       std::function<void()> beiAenderung, AnliegenFrageService* dienst,
                                       QWidget* parent)
    : QWidget(parent)
    , m_ticketId(ticketId)
    , m_kategorieId(kategorieId)
    , m_beiAenderung(std::move(beiAenderung))
    , m_dienst(dienst ? dienst : &Dienste::hole<AnliegenFrageService>())
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    _aufbauen();
    _laden();
}

QCoro::Task<> AnliegenFrageKarte::_laden()
{
    QPointer<AnliegenFrageKarte> self(this);
    auto t = m_dienst->stand(m_ticketId, m_kategorieId);
    std::optional<AnliegenFrage> frage = co_await t;
    if (!self)
        co_return;
    m_z.geladeneFrage = std::move(frage);
    m_z.laedt = false;
    _aufbauen();
}

QStringList AnliegenFrageKarte::_stunden() const
{
    if (m_z.begleitung == AnliegenBegleitung::mitUns && m_z.geladeneFrage)
        return anliegenHalbeStunden(m_z.geladeneFrage->fensterVon, m_z.geladeneFrage->fensterBis);
    return anliegenHalbeStunden(QStringLiteral("07:00"), QStringLiteral("20:00"));
}

bool AnliegenFrageKarte::_fertigGewaehlt() const
{
    if (!m_z.begleitung || !m_z.zeitArt)
        return false;
    if (*m_z.begleitung == AnliegenBegleitung::mitUns && !m_z.uebersetzung && !m_z.begleiter)
        return false;
    if (*m_z.zeitArt != AnliegenZeitArt::fenster)
        return true;
    return m_z.zeitVon && m_z.zeitBis && *m_z.zeitVon < *m_z.zeitBis;
}

void AnliegenFrageKarte::begleitungWaehlen(AnliegenBegleitung begleitung)
{
    m_z.begleitung = begleitung;
    m_z.fehlerFeld.reset();
    if (begleitung == AnliegenBegleitung::allein) {
        m_z.uebersetzung = false;
        m_z.begleiter = false;
    }
    if (m_z.zeitArt && m_z.geladeneFrage) {
        const auto arten = m_z.geladeneFrage->arten(begleitung);
        if (std::find(arten.begin(), arten.end(), *m_z.zeitArt) == arten.end())
            m_z.zeitArt.reset();
    }
    m_z.zeitVon.reset();
    m_z.zeitBis.reset();
    _aufbauen();
}

void AnliegenFrageKarte::uebersetzungUmschalten()
{
    m_z.uebersetzung = !m_z.uebersetzung;
    m_z.fehlerFeld.reset();
    _aufbauen();
}

void AnliegenFrageKarte::begleiterUmschalten()
{
    m_z.begleiter = !m_z.begleiter;
    m_z.fehlerFeld.reset();
    _aufbauen();
}

void AnliegenFrageKarte::zeitArtWaehlen(AnliegenZeitArt art)
{
    m_z.zeitArt = art;
    m_z.fehlerFeld.reset();
    if (art == AnliegenZeitArt::fenster) {
        const QStringList s = _stunden();
        if (!m_z.zeitVon)
            m_z.zeitVon = s.first();
        if (!m_z.zeitBis)
            m_z.zeitBis = s.last();
    }
    _aufbauen();
}

void AnliegenFrageKarte::vonWaehlen(const QString& zeit)
{
    m_z.zeitVon = zeit;
    m_z.fehlerFeld.reset();
    if (m_z.zeitBis.value_or(QString()) <= zeit) {
        const QStringList s = _stunden();
        const auto spaeter = std::find_if(s.begin(), s.end(), [&](const QString& x) { return x > zeit; });
        m_z.zeitBis = spaeter != s.end() ? *spaeter : s.last();
    }
    _aufbauen();
}

void AnliegenFrageKarte::bisWaehlen(const QString& zeit)
{
    m_z.zeitBis = zeit;
    m_z.fehlerFeld.reset();
    _aufbauen();
}

void AnliegenFrageKarte::aendernBeginnen()
{
    m_z.aendern = true;
    m_z.bedankt = false;
    if (m_z.geladeneFrage && m_z.geladeneFrage->wunsch) {
        const AnliegenWunsch& w = *m_z.geladeneFrage->wunsch;
        m_z.begleitung = w.begleitung;
        m_z.uebersetzung = w.uebersetzung;
        m_z.begleiter = w.begleiter;
        m_z.zeitArt = w.zeitArt;
        m_z.zeitVon = w.zeitVon.isEmpty() ? std::nullopt : std::optional<QString>(w.zeitVon);
        m_z.zeitBis = w.zeitBis.isEmpty() ? std::nullopt : std::optional<QString>(w.zeitBis);
    }
    _aufbauen();
}

void AnliegenFrageKarte::aendernAbbrechen()
{
    m_z.aendern = false;
    _aufbauen();
}

QCoro::Task<> AnliegenFrageKarte::_senden()
{
    if (!m_z.geladeneFrage || !m_z.begleitung || !m_z.zeitArt || !_fertigGewaehlt() || m_z.sendet)
        co_return;
    m_z.sendet = true;
    m_z.fehler = false;
    m_z.fehlerFeld.reset();
    _aufbauen();
    const bool mitUns = *m_z.begleitung == AnliegenBegleitung::mitUns;
    AnliegenWunsch w;
    w.begleitung = *m_z.begleitung;
    w.uebersetzung = mitUns && m_z.uebersetzung;
    w.begleiter = mitUns && m_z.begleiter;
    w.zeitArt = *m_z.zeitArt;
    w.zeitVon = m_z.zeitVon.value_or(QString());
    w.zeitBis = m_z.zeitBis.value_or(QString());
    QPointer<AnliegenFrageKarte> self(this);
    auto t = m_dienst->antworten(m_ticketId, w);
    AnliegenAntwort antwort = co_await t;
    if (!self)
        co_return;
    m_z.sendet = false;
    switch (antwort.stand) {
    case AnliegenAntwortStand::ok:
        if (antwort.frage)
            m_z.geladeneFrage = std::move(antwort.frage);
        m_z.bedankt = true;
        m_z.aendern = false;
        break;
    case AnliegenAntwortStand::zuSpaet:
        m_z.zuSpaet = true;
        m_z.aendern = false;
        break;
    case AnliegenAntwortStand::ungueltig:
        m_z.fehlerFeld = antwort.feld;
        m_z.fehler = true;
        break;
    case AnliegenAntwortStand::fehler:
        m_z.fehler = true;
        break;
    }
    _aufbauen();
    if (antwort.stand == AnliegenAntwortStand::ok && m_beiAenderung)
        m_beiAenderung();
}

void AnliegenFrageKarte::_aufbauen()
{
    if (m_inhalt) {
        m_inhalt->hide();
        m_inhalt->deleteLater();
    }
    auto* inhalt = new QWidget;
    m_inhalt = inhalt;
    _inhaltBauen(inhalt);
    // Built before it is placed, so that sizes are right at once and not
    // only after the event loop has shown the new children.
    layout()->addWidget(inhalt);
    inhalt->show();
}

void AnliegenFrageKarte::_inhaltBauen(QWidget* inhalt)
{
    if (m_z.laedt || !m_z.geladeneFrage || !m_z.geladeneFrage->hatFrage) {
        inhalt->setObjectName(m_z.laedt ? QStringLiteral("anliegen-frage-laedt")
                                        : QStringLiteral("anliegen-frage-leer"));
        inhalt->setFixedSize(0, 0);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFixedHeight(0);
        return;
    }
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    const AnliegenFrage& frage = *m_z.geladeneFrage;
    const bool fragen = (frage.offen || m_z.aendern) && !m_z.zuSpaet;
    const bool dunkel = AppColorsX::isDark(this);
    const QColor akzent = fragen ? QColor::fromRgba(kOrange) : AppColorsX::colors(this).success;

    auto* aussen = new QVBoxLayout(inhalt);
    aussen->setContentsMargins(0, 0, 0, 16);
    auto* karte = new Tastflaeche(Qt::Vertical);
    karte->setObjectName(QStringLiteral("anliegen-frage"));
    karte->setNurFlaeche(true);
    karte->setRadius(14);
    karte->setInnenabstand(14, 14);
    karte->setFarben(anliegenAlpha(akzent, dunkel ? 40 : 22), anliegenAlpha(akzent, dunkel ? 120 : 90), 1);
    aussen->addWidget(karte);
    QBoxLayout* l = karte->inhalt();
    l->setSpacing(0);
    _kopf(l, fragen);
    if (fragen)
        _formular(l);
    else
        _antwortAnsicht(l);
}

void AnliegenFrageKarte::_kopf(QBoxLayout* l, bool fragen)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const AppColors& c = AppColorsX::colors(this);
    const QColor akzent = fragen ? QColor::fromRgba(kOrange) : c.success;
    QHBoxLayout* z = zeile(l);
    z->addWidget(new Icon(fragen ? QStringLiteral("help") : QStringLiteral("check_circle"), 22, akzent));
    z->addSpacing(10);
    const bool ohneAntwort = !m_z.geladeneFrage->wunsch;
    z->addWidget(anliegenLabel(fragen || ohneAntwort ? t.anliegenFrageTitel() : t.anliegenFrageAntwort(), 15.5, 700,
                               c.textPrimary),
                 1);
    if (!fragen && m_z.bedankt) {
        l->addSpacing(8);
        QLabel* danke = anliegenLabel(t.anliegenFrageDanke(), 13.5, 400, c.textSecondary);
        danke->setObjectName(QStringLiteral("anliegen-frage-danke"));
        l->addWidget(danke);
    }
}

void AnliegenFrageKarte::_antwortAnsicht(QBoxLayout* l)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const AppColors& c = AppColorsX::colors(this);
    const AnliegenFrage& frage = *m_z.geladeneFrage;
    if (!frage.wunsch) {
        l->addSpacing(8);
        QLabel* satz =
            anliegenLabel(m_z.zuSpaet ? t.anliegenFrageZuSpaet() : t.anliegenFrageTitel(), 13.5, 400, c.textSecondary);
        satz->setObjectName(m_z.zuSpaet ? QStringLiteral("anliegen-frage-zuspaet")
                                        : QStringLiteral("anliegen-frage-ohne-antwort"));
        l->addWidget(satz);
        return;
    }
    l->addSpacing(10);
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("anliegen-frage-antwort"));
    auto* b = new QVBoxLayout(block);
    b->setContentsMargins(0, 0, 0, 0);
    b->setSpacing(0);
    b->addWidget(anliegenLabel(anliegenWunschSatz(t, *frage.wunsch), 14.5, 600, c.textPrimary));
    b->addSpacing(4);
    QHBoxLayout* z = zeile(b);
    z->addWidget(new Icon(QStringLiteral("schedule"), 15, c.textHint));
    z->addSpacing(6);
    QLabel* zeit = anliegenLabel(anliegenWunschZeit(t, *frage.wunsch), 13.5, 400, c.textSecondary);
    zeit->setObjectName(QStringLiteral("anliegen-frage-antwort-zeit"));
    z->addWidget(zeit, 1);
    l->addWidget(block);
    if (m_z.zuSpaet) {
        l->addSpacing(10);
        QLabel* spaet = anliegenLabel(t.anliegenFrageZuSpaet(), 13, 400, c.textSecondary);
        spaet->setObjectName(QStringLiteral("anliegen-frage-zuspaet"));
        l->addWidget(spaet);
    } else if (frage.darfAntworten) {
        auto* aendern = new Knopf(t.anliegenFrageAendern(), Knopf::Art::text);
        aendern->setObjectName(QStringLiteral("anliegen-frage-aendern"));
        aendern->setIconName(QStringLiteral("edit"));
        connect(aendern, &QAbstractButton::clicked, this, [this] { aendernBeginnen(); });
        QHBoxLayout* k = zeile(l);
        k->addWidget(aendern);
        k->addStretch(1);
    }
}

void AnliegenFrageKarte::_formular(QBoxLayout* l)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const AppColors& c = AppColorsX::colors(this);
    const AnliegenFrage& frage = *m_z.geladeneFrage;
    auto frageZeile = [&](const QString& text) { l->addWidget(anliegenLabel(text, 14.5, 600, c.textPrimary)); };

    l->addSpacing(12);
    frageZeile(t.anliegenFrageBegleitung());
    l->addSpacing(8);
    l->addWidget(_knopf(QStringLiteral("anliegen-frage-allein"), QStringLiteral("directions_walk"),
                        t.anliegenFrageAllein(), m_z.begleitung == AnliegenBegleitung::allein, false,
                        [this] { begleitungWaehlen(AnliegenBegleitung::allein); }));
    l->addSpacing(8);
    l->addWidget(_knopf(QStringLiteral("anliegen-frage-mit-uns"), QStringLiteral("volunteer_activism"),
                        t.anliegenFrageMitUns(), m_z.begleitung == AnliegenBegleitung::mitUns, false,
                        [this] { begleitungWaehlen(AnliegenBegleitung::mitUns); }));
    const bool mitUns = m_z.begleitung == AnliegenBegleitung::mitUns;
    if (mitUns) {
        l->addSpacing(16);
        frageZeile(t.anliegenFrageWas());
        l->addWidget(anliegenLabel(t.anliegenFrageBeides(), 12.5, 400, c.textHint));
        l->addSpacing(8);
        l->addWidget(_knopf(QStringLiteral("anliegen-frage-uebersetzung"), QStringLiteral("record_voice_over"),
                            t.translation(), m_z.uebersetzung, true, [this] { uebersetzungUmschalten(); }));
        l->addSpacing(8);
        l->addWidget(_knopf(QStringLiteral("anliegen-frage-begleiter"), QStringLiteral("handshake"),
                            t.anliegenFrageBegleiter(), m_z.begleiter, true, [this] { begleiterUmschalten(); }));
    }
    if (m_z.begleitung && (!mitUns || m_z.uebersetzung || m_z.begleiter)) {
        l->addSpacing(16);
        frageZeile(t.anliegenFrageZeit());
        l->addSpacing(8);
        _fensterBand(l);
        l->addSpacing(8);
        for (AnliegenZeitArt art : frage.arten(*m_z.begleitung)) {
            l->addWidget(_knopf(QStringLiteral("anliegen-frage-zeit-") + zeitArtDraht(art),
                                art == AnliegenZeitArt::sofort ? QStringLiteral("bolt") : QStringLiteral("schedule"),
                                anliegenZeitArtText(t, art), m_z.zeitArt == art, false,
                                [this, art] { zeitArtWaehlen(art); }));
            l->addSpacing(8);
        }
        if (m_z.zeitArt == AnliegenZeitArt::fenster)
            _uhrzeiten(l);
    }
    l->addSpacing(10);
    if (m_z.fehler) {
        auto* fehler = new QWidget;
        fehler->setObjectName(QStringLiteral("anliegen-frage-fehler"));
        auto* f = new QHBoxLayout(fehler);
        f->setContentsMargins(0, 0, 0, 8);
        f->setSpacing(0);
        f->addWidget(new Icon(QStringLiteral("error_outline"), 17, c.error));
        f->addSpacing(6);
        QString text = t.errorSending();
        if (m_z.fehlerFeld)
            text += QStringLiteral(" · ") + t.retry();
        f->addWidget(anliegenLabel(text, 13, 400, c.error), 1);
        l->addWidget(fehler);
    }
    auto* senden = new Knopf(t.anliegenFrageSenden(), Knopf::Art::gefuellt);
    senden->setObjectName(QStringLiteral("anliegen-frage-senden"));
    senden->setEnabled(_fertigGewaehlt() && !m_z.sendet);
    if (m_z.sendet) {
        auto* ring = new Fortschrittsring(16, senden);
        ring->setObjectName(QStringLiteral("anliegen-frage-sendet"));
        ring->setStrich(2);
        ring->setFarbe(QColor(Qt::white));
        ring->setUnbestimmt();
        ring->move(16, 10);
    } else {
        senden->setIconName(QStringLiteral("send"));
    }
    connect(senden, &QAbstractButton::clicked, this, [this] { _senden(); });
    QHBoxLayout* knoepfe = zeile(l);
    knoepfe->addWidget(senden, 1);
    if (m_z.aendern) {
        knoepfe->addSpacing(8);
        auto* abbrechen = new Knopf(t.cancel(), Knopf::Art::text);
        abbrechen->setObjectName(QStringLiteral("anliegen-frage-abbrechen"));
        abbrechen->setEnabled(!m_z.sendet);
        connect(abbrechen, &QAbstractButton::clicked, this, [this] { aendernAbbrechen(); });
        knoepfe->addWidget(abbrechen);
    }
}

void AnliegenFrageKarte::_fensterBand(QBoxLayout* l)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const AppColors& c = AppColorsX::colors(this);
    const AnliegenFrage& frage = *m_z.geladeneFrage;
    const bool mitUns = m_z.begleitung == AnliegenBegleitung::mitUns;
    const QColor farbe = mitUns ? QColor::fromRgba(kOrange) : c.success;
    auto* band = new Tastflaeche(Qt::Horizontal);
    band->setObjectName(QStringLiteral("anliegen-frage-fenster-band"));
    band->setNurFlaeche(true);
    band->setRadius(10);
    band->setInnenabstand(10, 7);
    band->setFarben(anliegenAlpha(farbe, AppColorsX::isDark(this) ? 50 : 26));
    QString text;
    if (mitUns) {
        const QString fenster = frage.dienstzeit.empty()
                                    ? frage.fensterVon + QStringLiteral("–") + frage.fensterBis
                                    : anliegenDienstzeitText(anzeigeOrt(t.localeName()), frage.dienstzeit);
        text = t.anliegenDienstzeit(fenster);
    } else {
        text = t.anliegenAlleinFrei();
    }
    band->inhalt()->setSpacing(8);
    band->inhalt()->addWidget(new Icon(mitUns ? QStringLiteral("schedule") : QStringLiteral("lock_open"), 16, farbe));
    band->inhalt()->addWidget(anliegenLabel(text, 12.5, 600, c.textPrimary), 1);
    l->addWidget(band);
}

QComboBox* AnliegenFrageKarte::_feld(const QString& key, QStringList optionen, const QString& wert)
{
    auto* feld = new ZeitAuswahl;
    feld->setObjectName(key);
    feld->addItems(optionen);
    const int i = optionen.indexOf(wert);
    feld->setCurrentIndex(i >= 0 ? i : 0);
    feld->setFehler(m_z.fehlerFeld == QStringLiteral("zeit_von"));
    feld->setProperty("randFarbe", feld->randFarbe());
    feld->setEnabled(!m_z.sendet);
    return feld;
}

void AnliegenFrageKarte::_uhrzeiten(QBoxLayout* l)
{
    const AppColors& c = AppColorsX::colors(this);
    const QStringList s = _stunden();
    const QString von = m_z.zeitVon.value_or(s.first());
    const QString bis = m_z.zeitBis.value_or(s.last());
    QStringList vonOptionen = s.mid(0, s.size() - 1);
    QStringList bisOptionen;
    for (const QString& x : s)
        if (x > von)
            bisOptionen << x;
    QComboBox* vonFeld = _feld(QStringLiteral("anliegen-frage-von"), mitWert(vonOptionen, von), von);
    QComboBox* bisFeld = _feld(QStringLiteral("anliegen-frage-bis"), mitWert(bisOptionen, bis), bis);
    connect(vonFeld, &QComboBox::activated, this, [this, vonFeld](int i) { vonWaehlen(vonFeld->itemText(i)); });
    connect(bisFeld, &QComboBox::activated, this, [this, bisFeld](int i) { bisWaehlen(bisFeld->itemText(i)); });
    QHBoxLayout* z = zeile(l);
    z->addWidget(vonFeld, 1);
    z->addSpacing(8);
    z->addWidget(anliegenLabel(QStringLiteral("–"), 16, 400, c.textSecondary));
    z->addSpacing(8);
    z->addWidget(bisFeld, 1);
    l->addSpacing(8);
}

QWidget* AnliegenFrageKarte::_knopf(const QString& key, const QString& icon, const QString& text, bool gewaehlt,
                                    bool haken, std::function<void()> tippen)
{
    const AppColors& c = AppColorsX::colors(this);
    const QColor orange = QColor::fromRgba(kOrange);
    auto* k = new Tastflaeche(Qt::Horizontal);
    k->setObjectName(key);
    k->setProperty("gewaehlt", gewaehlt);
    k->setRadius(12);
    k->setInnenabstand(12, 11);
    if (gewaehlt)
        k->setFarben(anliegenAlpha(orange, AppColorsX::isDark(this) ? 60 : 30), orange, 2);
    else
        k->setFarben(c.surface, c.border, 1);
    k->setEnabled(!m_z.sendet);
    k->inhalt()->setSpacing(10);
    k->inhalt()->addWidget(new Icon(icon, 20, gewaehlt ? orange : c.textSecondary));
    k->inhalt()->addWidget(anliegenLabel(text, 14.5, gewaehlt ? 700 : 500, c.textPrimary), 1);
    const QString marke = haken ? (gewaehlt ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"))
                                : (gewaehlt ? QStringLiteral("radio_button_checked")
                                            : QStringLiteral("radio_button_unchecked"));
    k->inhalt()->addWidget(new Icon(marke, 20, gewaehlt ? orange : c.textHint));
    // Rebuilding deletes the row later, so the change may run inside its click.
    connect(k, &QAbstractButton::clicked, this, std::move(tippen));
    return k;
}

} // namespace norvana
