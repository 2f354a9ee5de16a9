#include "widgets/anliegen/AnliegenChronologie.h"

#include "l10n/AppLocalizations.h"
#include "models/tickets/AnliegenDienstzeit.h"
#include "utils/AnzeigeOrt.h"
#include "services/Dienste.h"
#include "services/tickets/AnliegenSchritteService.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Trennlinie.h"
#include "utils/AppColorsX.h"
#include "widgets/Tastflaeche.h"
#include "widgets/anliegen/AnliegenFrageKarte.h"
#include "widgets/anliegen/AnliegenPunkt.h"
#include "widgets/anliegen/AnliegenStil.h"
#include "widgets/anliegen/AnliegenTexte.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLocale>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace norvana {

namespace {

QWidget* linie(const QColor& farbe)
{
    auto* l = new QFrame;
    l->setFixedSize(2, 30);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, farbe);
    l->setPalette(p);
    return l;
}

// Circle column and text column of one row of the chain or the simple way.
QWidget* reihe(const QString& key, AnliegenPunkt* punkt, std::optional<QColor> verbindung, QWidget* texte,
               int untenAbstand)
{
    auto* w = new QWidget;
    w->setObjectName(key);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto* links = new QVBoxLayout;
    links->setSpacing(0);
    links->addWidget(punkt, 0, Qt::AlignHCenter);
    if (verbindung) {
        links->addSpacing(3);
        links->addWidget(linie(*verbindung), 0, Qt::AlignHCenter);
        links->addSpacing(3);
    }
    links->addStretch(1);
    h->addLayout(links);
    h->addSpacing(12);
    auto* rechts = new QVBoxLayout;
    rechts->setContentsMargins(0, 2, 0, untenAbstand);
    rechts->setSpacing(0);
    rechts->addWidget(texte);
    rechts->addStretch(1);
    h->addLayout(rechts, 1);
    return w;
}

} // namespace

AnliegenChronologie::AnliegenChronologie(qint64 ticketId, std::optional<qint64> kategorieId, QString status,
                                         QDateTime erstellt, std::optional<QDateTime> geschlossen,
                                         AnliegenSchritteService* dienst, AnliegenFrageService* frageDienst,
                                         QWidget* parent)
    : QWidget(parent)
    , m_ticketId(ticketId)
    , m_kategorieId(kategorieId)
    , m_status(std::move(status))
    , m_erstellt(std::move(erstellt))
    , m_geschlossen(std::move(geschlossen))
    , m_dienst(dienst ? dienst : &Dienste::hole<AnliegenSchritteService>())
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // Made once: reloads keep its thanks line or too-late notice.
    m_karte = new AnliegenFrageKarte(
        m_ticketId, m_kategorieId,
        [this] {
            m_dienst->vergessen(m_ticketId);
            _laden();
        },
        frageDienst);
    m_karte->setObjectName(QStringLiteral("anliegen-frage-karte-%1").arg(m_ticketId));
    m_karte->hide();
    auto* neu = new QShortcut(QKeySequence::Refresh, this);
    connect(neu, &QShortcut::activated, this, [this] { _laden(); });
    _aufbauen();
    _laden();
}

QCoro::Task<> AnliegenChronologie::_laden()
{
    QPointer<AnliegenChronologie> self(this);
    auto t = m_dienst->kette(m_ticketId, m_kategorieId, true);
    std::optional<AnliegenKette> kette = co_await t;
    if (!self)
        co_return;
    m_kette = std::move(kette);
    m_laedt = false;
    _aufbauen();
}

void AnliegenChronologie::_aufbauen()
{
    if (m_karte)
        m_karte->setParent(this); // out of the old list before it goes
    if (m_inhalt) {
        m_inhalt->hide();
        m_inhalt->deleteLater();
        m_inhalt = nullptr;
    }
    if (m_laedt) {
        m_karte->hide();
        auto* warten = new QWidget;
        warten->setObjectName(QStringLiteral("anliegen-chronologie-laedt"));
        auto* w = new QVBoxLayout(warten);
        w->setContentsMargins(32, 32, 32, 32);
        auto* ring = new Fortschrittsring(40);
        ring->setUnbestimmt();
        w->addWidget(ring, 0, Qt::AlignCenter);
        w->addStretch(1);
        m_inhalt = warten;
        layout()->addWidget(warten);
        warten->show();
        return;
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("anliegen-chronologie"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* liste = new QWidget;
    auto* l = new QVBoxLayout(liste);
    l->setContentsMargins(16, 16, 16, 28);
    l->setSpacing(0);
    l->addWidget(m_karte);
    m_karte->show();
    if (m_kette && !m_kette->schritte.empty()) {
        _kopf(l);
        l->addSpacing(16);
        for (size_t i = 0; i < m_kette->schritte.size(); ++i)
            _schrittZeile(l, m_kette->schritte[i], i + 1 == m_kette->schritte.size());
        _dienstzeit(l);
    } else {
        _einfacherWeg(l);
    }
    l->addStretch(1);
    scroll->setWidget(liste);
    m_inhalt = scroll;
    layout()->addWidget(scroll);
    scroll->show();
}

void AnliegenChronologie::_kopf(QBoxLayout* l)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const AppColors& c = AppColorsX::colors(this);
    const bool dunkel = AppColorsX::isDark(this);
    const std::optional<AnliegenSchritt> jetzt = m_kette->jetztSchritt();
    const QColor akzent = QColor::fromRgba(jetzt ? jetzt->farbe : m_kette->schritte.back().farbe);
    auto* kopf = new Tastflaeche(Qt::Horizontal);
    kopf->setObjectName(QStringLiteral("anliegen-chronologie-kopf"));
    kopf->setNurFlaeche(true);
    kopf->setRadius(14);
    kopf->setInnenabstand(14, 14);
    kopf->setFarben(anliegenAlpha(akzent, dunkel ? 46 : 24), anliegenAlpha(akzent, dunkel ? 120 : 90), 1);
    kopf->inhalt()->setSpacing(12);
    auto* icon = new Icon(m_kette->fertig() ? QStringLiteral("task_alt") : QStringLiteral("radio_button_checked"), 24,
                          akzent);
    icon->setObjectName(QStringLiteral("anliegen-chronologie-kopf-icon"));
    kopf->inhalt()->addWidget(icon, 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    QLabel* erste = anliegenLabel(
        jetzt ? t.anliegenSchrittVon(int(jetzt->nr), int(m_kette->schritte.size())) : t.anliegenAmZugFertig(), 15, 700,
        c.textPrimary);
    erste->setObjectName(QStringLiteral("anliegen-chronologie-kopf-titel"));
    spalte->addWidget(erste);
    const QString wer = anliegenAmZugSatz(t, m_kette->werJetzt);
    if (!wer.isEmpty()) {
        QLabel* zweite = anliegenLabel(wer, 13.5, 400, c.textSecondary);
        zweite->setObjectName(QStringLiteral("anliegen-chronologie-kopf-wer"));
        spalte->addWidget(zweite);
    }
    kopf->inhalt()->addLayout(spalte, 1);
    l->addWidget(kopf);
}

void AnliegenChronologie::_schrittZeile(QBoxLayout* l, const AnliegenSchritt& s, bool letzter)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const AppColors& c = AppColorsX::colors(this);
    const bool dunkel = AppColorsX::isDark(this);
    const bool jetzt = s.nr == m_kette->jetzt;
    const QColor farbe = QColor::fromRgba(s.farbe);
    AnliegenPunkt::Aussehen a;
    a.durchmesser = 26;
    if (s.erreicht) {
        a.fuellung = s.zeitBekannt ? farbe : anliegenAlpha(farbe, 170);
        a.haken = s.zeitBekannt;
        a.nummerFarbe = Qt::white;
    } else {
        a.rand = jetzt ? farbe : c.border;
        a.randBreite = jetzt ? 2.5 : 2;
        a.nummerFarbe = jetzt ? farbe : c.textHint;
    }
    if (!a.haken)
        a.nummer = QString::number(s.nr);
    auto* texte = new QWidget;
    auto* v = new QVBoxLayout(texte);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(anliegenLabel(anliegenSchrittTitel(t, s), 15, jetzt ? 700 : 500,
                               s.erreicht || jetzt ? c.textPrimary : c.textHint));
    v->addSpacing(2);
    v->addWidget(anliegenLabel(anliegenSchrittZeit(t, s), 12.5, 400, c.textHint));
    const QString wer = anliegenAmZugSatz(t, s.wer);
    if (jetzt && !wer.isEmpty()) {
        v->addSpacing(6);
        auto* marke = new Tastflaeche(Qt::Horizontal);
        marke->setNurFlaeche(true);
        marke->setRadius(10);
        marke->setInnenabstand(10, 4);
        marke->setFarben(anliegenAlpha(farbe, dunkel ? 60 : 30));
        QLabel* text = anliegenLabel(wer, 12.5, 700, c.textPrimary);
        text->setWordWrap(false);
        marke->inhalt()->addWidget(text);
        auto* h = new QHBoxLayout;
        h->addWidget(marke);
        h->addStretch(1);
        v->addLayout(h);
    }
    std::optional<QColor> verbindung;
    if (!letzter)
        verbindung = s.erreicht ? anliegenAlpha(farbe, 140) : c.borderSubtle;
    auto* punkt = new AnliegenPunkt(a);
    punkt->setObjectName(QStringLiteral("anliegen-kreis"));
    l->addWidget(reihe(QStringLiteral("anliegen-zeile-") + s.schluessel, punkt, verbindung, texte, letzter ? 0 : 12));
}

void AnliegenChronologie::_dienstzeit(QBoxLayout* l)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const QString fenster = anliegenDienstzeitText(anzeigeOrt(t.localeName()), m_kette->dienstzeit);
    if (fenster.isEmpty())
        return;
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("anliegen-chronologie-dienstzeit"));
    auto* b = new QVBoxLayout(block);
    b->setContentsMargins(0, 18, 0, 0);
    b->setSpacing(0);
    auto* trenner = new Trennlinie;
    trenner->setFarbe(&AppColors::borderSubtle);
    b->addWidget(trenner);
    b->addSpacing(10);
    _hinweis(b, QStringLiteral("schedule"), t.anliegenDienstzeit(fenster));
    if (m_kette->naechstesFenster)
        _hinweis(b, QStringLiteral("event"), t.anliegenNaechstesFenster(anliegenZeitpunkt(*m_kette->naechstesFenster)));
    _hinweis(b, QStringLiteral("directions_walk"), t.anliegenAlleinFrei());
    l->addWidget(block);
}

void AnliegenChronologie::_hinweis(QBoxLayout* l, const QString& icon, const QString& text)
{
    const AppColors& c = AppColorsX::colors(this);
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 6);
    h->setSpacing(8);
    h->addWidget(new Icon(icon, 16, c.textHint), 0, Qt::AlignTop);
    h->addWidget(anliegenLabel(text, 13, 400, c.textSecondary), 1);
    l->addLayout(h);
}

void AnliegenChronologie::_einfacherWeg(QBoxLayout* l)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const AppColors& c = AppColorsX::colors(this);
    const bool offen = m_status == QLatin1String("open");
    const bool fertig = m_status == QLatin1String("done");
    struct Zeile
    {
        QString titel;
        QString zweite;
        bool erreicht;
        bool jetzt;
    };
    const Zeile zeilen[] = {
        {t.anliegenBereichNeu(), anliegenZeitpunkt(m_erstellt), true, offen},
        {t.ticketStatusInProgress(), QString(), !offen, !offen && !fertig},
        {t.ticketStatusDone(), m_geschlossen ? anliegenZeitpunkt(*m_geschlossen) : QString(), fertig, fertig},
    };
    for (int i = 0; i < 3; ++i) {
        const Zeile& z = zeilen[i];
        AnliegenPunkt::Aussehen a;
        a.durchmesser = 26;
        if (z.erreicht) {
            a.fuellung = c.info;
            a.haken = true;
        } else {
            a.rand = c.border;
            a.randBreite = 2;
        }
        auto* punkt = new AnliegenPunkt(a);
        punkt->setObjectName(QStringLiteral("anliegen-kreis"));
        auto* texte = new QWidget;
        texte->setProperty("erreicht", z.erreicht);
        texte->setProperty("jetzt", z.jetzt);
        auto* v = new QVBoxLayout(texte);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        v->addWidget(anliegenLabel(z.titel, 15, z.jetzt ? 700 : 500, z.erreicht || z.jetzt ? c.textPrimary : c.textHint));
        if (!z.zweite.isEmpty())
            v->addWidget(anliegenLabel(z.zweite, 12.5, 400, c.textHint));
        std::optional<QColor> verbindung;
        if (i < 2)
            verbindung = z.erreicht ? anliegenAlpha(c.info, 140) : c.borderSubtle;
        QWidget* r = reihe(QStringLiteral("anliegen-einfach-%1").arg(i), punkt, verbindung, texte, 12);
        r->setProperty("erreicht", z.erreicht);
        r->setProperty("jetzt", z.jetzt);
        l->addWidget(r);
    }
}

} // namespace norvana
