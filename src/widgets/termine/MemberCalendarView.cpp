#include "widgets/termine/MemberCalendarView.h"

#include "toolkit/Routen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/termine/AlleinAntwortSteuerung.h"
#include "services/telemetry/LaufenLassen.h"
#include "services/termine/KalenderSteuerung.h"
#include "services/termine/TerminService.h"
#include "services/termine/UnterwegsIchSteuerung.h"
#include "toolkit/Chip.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Speicherpflege.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "toolkit/UmbruchLayout.h"
#include "utils/AppColors.h"
#include "utils/Fehler.h"
#include "utils/Kalendertage.h"
#include "utils/StartFarben.h"
#include "services/termine/TerminTeile.h"
#include "widgets/karte/TerminKarte.h"
#include "widgets/termine/AlleinFrageKasten.h"
#include "widgets/termine/KalenderKarten.h"
#include "widgets/termine/TreffpunktWahl.h"
#include "services/termine/TreffpunktSteuerung.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace norvana {

namespace {

// The 1-pixel lines between the columns.
class KalenderTrenner final : public QWidget
{
public:
    explicit KalenderTrenner(QWidget* parent) : QWidget(parent) { setFixedWidth(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), StartFarben::von(this).line);
    }
};

void kalenderSnack(QWidget* kontext, const QString& text, FarbRolle farbe)
{
    SnackBarHost::zeigen(kontext, {.text = text, .dauerMs = 4000, .hintergrund = std::move(farbe)});
}

} // namespace

QCoro::Task<> terminVerschiebungAnfragen(QWidget* kontext, Termin termin, std::function<void(QString)> beiGrund)
{
    Navigator* navigator = Navigator::von(kontext);
    if (!navigator)
        co_return;
    const AppLocalizations& t = AppLocalizations::get(kontext);
    auto* dialog = new MaterialDialog(t.requestReschedule());
    dialog->setObjectName(QStringLiteral("termin-verschieben-dialog"));
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(16);
    QLabel* was = Typo::textZeile(inhalt, TextStil::bodyMedium().mitFarbe(&AppColors::textPrimary));
    was->setTextFormat(Qt::PlainText);
    was->setWordWrap(true);
    was->setText(t.appointmentLabel(termin.title));
    spalte->addWidget(was);
    auto* feld = new TextFeld(t.rescheduleReason(), inhalt, true);
    feld->setObjectName(QStringLiteral("termin-verschieben-grund"));
    feld->setHinweis(t.rescheduleReasonHint());
    feld->setBoxHoehe(84);
    spalte->addWidget(feld);
    dialog->setInhalt(inhalt);
    dialog->addAktion(t.cancel(), Knopf::Art::text, false)
        ->setObjectName(QStringLiteral("termin-verschieben-abbrechen"));
    Knopf* senden = dialog->addAktion(t.request(), Knopf::Art::text, QVariant(), false);
    senden->setObjectName(QStringLiteral("termin-verschieben-senden"));
    auto grund = std::make_shared<std::optional<QString>>();
    QObject::connect(senden, &QPushButton::clicked, dialog, [dialog, feld, grund] {
        const QString text = feld->text().trimmed();
        if (text.isEmpty()) {
            kalenderSnack(dialog, AppLocalizations::get(dialog).pleaseProvideReason(), &AppColors::warningSolid);
            return;
        }
        *grund = text;
        Navigator::schliessen(dialog, true);
    });
    auto frage = navigator->push<bool>(dialog, Route::dialog());
    co_await frage;
    if (*grund && beiGrund)
        beiGrund(**grund);
}

// ---- MemberCalendarView ------------------------------------------------------

MemberCalendarView::MemberCalendarView(QString mitgliedernummer, QWidget* parent, TerminService* service)
    : QWidget(parent), m_nummer(std::move(mitgliedernummer)),
      m_service(service ? service : &Dienste::hole<TerminService>()), m_zustand(new KalenderSteuerung(m_service, this))
{
    setErgoHaken([](QWidget* kontext, Termin termin, bool ja) {
        return routen::ergoTerminImKalender(kontext, std::move(termin), ja);
    });
    setObjectName(QStringLiteral("member-calendar"));
    // Its maps' tile pictures are freed when the page closes.
    speicherpflege::nachEnde(this);
    m_reihe = new QHBoxLayout(this);
    m_reihe->setContentsMargins(0, 0, 0, 0);
    m_reihe->setSpacing(0);

    // The list column: header, then progress, empty state or list.
    m_listenSpalte = new QWidget(this);
    auto* ls = new QVBoxLayout(m_listenSpalte);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->setSpacing(0);
    auto* kopf = new QWidget(m_listenSpalte);
    auto* kopfReihe =
        new UmbruchLayout({.abstand = 8, .zeilenAbstand = 8, .spiegeln = false, .teilBreiteHoechstens = 120}, kopf);
    kopfReihe->setContentsMargins(16, 16, 16, 8);
    m_datum = Typo::textZeile(kopf, {18, QFont::ExtraBold, &StartFarben::text}, "termine-datum");
    m_datum->setTextFormat(Qt::PlainText);
    kopfReihe->addWidget(m_datum);
    m_kommend = new Chip(QString(), Chip::Art::filter, kopf);
    m_kommend->setObjectName(QStringLiteral("termine-filter-upcoming"));
    m_vergangen = new Chip(QString(), Chip::Art::filter, kopf);
    m_vergangen->setObjectName(QStringLiteral("termine-filter-past"));
    m_neu = new IconKnopf(QStringLiteral("refresh"), QString(), kopf);
    m_neu->setObjectName(QStringLiteral("termine-neuladen"));
    kopfReihe->addWidget(m_kommend);
    kopfReihe->addWidget(m_vergangen);
    kopfReihe->addWidget(m_neu);
    QSizePolicy kp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    kp.setHeightForWidth(true);
    kopf->setSizePolicy(kp);
    ls->addWidget(kopf);
    m_listenStapel = new QStackedWidget(m_listenSpalte);
    m_laden = new QWidget;
    auto* ll = new QVBoxLayout(m_laden);
    auto* ring = new Fortschrittsring(40, m_laden);
    ring->setObjectName(QStringLiteral("termine-laedt"));
    ring->setUnbestimmt();
    ll->addWidget(ring, 0, Qt::AlignCenter);
    m_leer = leerBauen();
    m_liste = new KalenderListe;
    m_listenStapel->addWidget(m_laden);
    m_listenStapel->addWidget(m_leer);
    m_listenStapel->addWidget(m_liste);
    ls->addWidget(m_listenStapel, 1);
    m_reihe->addWidget(m_listenSpalte);

    m_trenner1 = new KalenderTrenner(this);
    m_reihe->addWidget(m_trenner1);
    m_pane = new QWidget(this);
    m_pane->setObjectName(QStringLiteral("termine-detail"));
    auto* pl = new QVBoxLayout(m_pane);
    pl->setContentsMargins(0, 0, 0, 0);
    m_hinweis = Typo::textZeile(m_pane, TextStil::bodyMedium().mitFarbe(&StartFarben::textMuted), "termine-hinweis");
    m_hinweis->setAlignment(Qt::AlignCenter);
    m_hinweis->setWordWrap(true);
    pl->addWidget(m_hinweis, 1);
    m_reihe->addWidget(m_pane, 1);
    m_trenner2 = new KalenderTrenner(this);
    m_reihe->addWidget(m_trenner2);
    m_kartenSpalte = new QWidget(this);
    m_kartenSpalte->setObjectName(QStringLiteral("termine-kartenspalte"));
    m_kartenSpalte->setFixedWidth(400);
    auto* kl = new QVBoxLayout(m_kartenSpalte);
    kl->setContentsMargins(0, 0, 0, 0);
    m_reihe->addWidget(m_kartenSpalte);

    connect(m_kommend, &QPushButton::clicked, this, [this] {
        m_zustand->filterWaehlen(QStringLiteral("upcoming"));
        aktualisieren();
    });
    connect(m_vergangen, &QPushButton::clicked, this, [this] {
        m_zustand->filterWaehlen(QStringLiteral("past"));
        aktualisieren();
    });
    connect(m_neu, &QAbstractButton::clicked, this, [this] { m_zustand->losschicken(m_zustand->_loadTermine()); });
    connect(m_liste, &KalenderListe::neuladen, this, [this] { m_zustand->losschicken(m_zustand->_loadTermine()); });
    connect(m_zustand, &KalenderSteuerung::geaendert, this, &MemberCalendarView::aktualisieren);
    connect(m_zustand->terminListe(), &TerminListe::geaendert, this, &MemberCalendarView::aktualisieren);
    connect(m_zustand, &KalenderSteuerung::uhrTick, this, &MemberCalendarView::aktualisieren);
    connect(&Thema::instanz(), &Thema::geaendert, this, [this] {
        m_liste->verwerfen();
        aktualisieren();
    });
    connect(m_zustand, &KalenderSteuerung::beantwortet, this, &MemberCalendarView::_beantwortet);
    connect(m_zustand, &KalenderSteuerung::grundGefragt, this, &MemberCalendarView::_grundFragen);
    // The answer is the calendar's: its outcome is told here, whichever card is showing.
    connect(m_zustand->alleinAntworten(), &AlleinAntwortSteuerung::beantwortet, this,
            [this](const QString&, AlleinErgebnis e) { alleinMelden(this, e); });

    m_spalten = 1;
    anordnen();
    m_zustand->starten();
    aktualisieren();
}

MemberCalendarView::~MemberCalendarView()
{
    m_zustand->dispose();
}

QWidget* MemberCalendarView::leerBauen()
{
    auto* rollen = new QScrollArea;
    rollen->setObjectName(QStringLiteral("termine-leer"));
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->viewport()->setAutoFillBackground(false);
    auto* inhalt = new QWidget;
    inhalt->setAutoFillBackground(false);
    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(24, 24, 24, 24);
    l->addStretch(1);
    l->addWidget(new Icon(QStringLiteral("event_available"), 80, &StartFarben::textFaint, inhalt), 0, Qt::AlignHCenter);
    l->addSpacing(16);
    m_leerText = Typo::textZeile(inhalt, {18, QFont::Normal, &StartFarben::textMuted}, "termine-leer-titel");
    m_leerText->setAlignment(Qt::AlignCenter);
    m_leerText->setWordWrap(true);
    l->addWidget(m_leerText);
    l->addSpacing(8);
    m_leerUnter = Typo::textZeile(inhalt, {14, QFont::Normal, &StartFarben::textFaint}, "termine-leer-text");
    m_leerUnter->setAlignment(Qt::AlignCenter);
    m_leerUnter->setWordWrap(true);
    l->addWidget(m_leerUnter);
    l->addStretch(1);
    rollen->setWidget(inhalt);
    return rollen;
}

int MemberCalendarView::listenBreite() const
{
    return m_spalten == 1 ? width() : m_listenSpalte->width();
}

void MemberCalendarView::anordnen()
{
    const bool breit = m_spalten >= 2;
    if (breit)
        m_listenSpalte->setFixedWidth(m_spalten == 3 ? 400 : 360);
    else {
        m_listenSpalte->setMinimumWidth(0);
        m_listenSpalte->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    m_reihe->setStretchFactor(m_listenSpalte, breit ? 0 : 1);
    m_trenner1->setVisible(breit);
    m_pane->setVisible(breit);
    m_trenner2->setVisible(m_spalten == 3);
    m_kartenSpalte->setVisible(m_spalten == 3);
}

void MemberCalendarView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int spalten = width() >= dreiSpaltenAb ? 3 : width() >= zweiSpaltenAb ? 2 : 1;
    if (spalten == m_spalten)
        return;
    m_spalten = spalten;
    anordnen();
    aktualisieren();
}

void MemberCalendarView::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) {
        m_liste->verwerfen();
        aktualisieren();
    }
}

void MemberCalendarView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), StartFarben::von(this).page);
}

void MemberCalendarView::setErgoHaken(ErgoHaken haken)
{
    // The controller outlives no page: it is this page's child.
    m_zustand->setErgoHaken(
        [this, haken = std::move(haken)](Termin termin, bool ja) { return haken(this, std::move(termin), ja); });
}

void MemberCalendarView::_grundFragen(const Termin& termin)
{
    QPointer<KalenderSteuerung> z(m_zustand);
    laufenLassen(terminVerschiebungAnfragen(this, termin, [z, termin](QString grund) {
        if (z)
            z->antworten(termin, QStringLiteral("rescheduling"), std::move(grund));
    }));
}

TerminAktionen MemberCalendarView::_aktionen()
{
    QPointer<MemberCalendarView> self(this);
    TerminAktionen a;
    // The answers are the controller's: they complete whatever the cards do meanwhile.
    a.antworten = [z = QPointer<KalenderSteuerung>(m_zustand)](Termin termin, QString response) -> QCoro::Task<> {
        if (z)
            z->kartenAntwort(std::move(termin), std::move(response));
        co_return;
    };
    a.verschieben = [z = QPointer<KalenderSteuerung>(m_zustand)](Termin termin) -> QCoro::Task<> {
        if (z)
            z->verschiebenAnfragen(std::move(termin));
        co_return;
    };
    a.unterwegsIch = m_zustand->unterwegsIch();
    // The controller reloads after a taken answer.
    a.treffpunktWaehlen = [self, z = QPointer<TreffpunktSteuerung>(m_zustand->treffpunkt())](Termin termin) {
        return treffpunktWaehlen(self, std::move(termin), z);
    };
    return a;
}

void MemberCalendarView::_respondToTermin(Termin termin, QString response, std::optional<QString> reason)
{
    // The reply is the controller's; its outcome comes back through beantwortet.
    m_zustand->antworten(std::move(termin), std::move(response), std::move(reason));
}

void MemberCalendarView::_beantwortet(const QString& response, bool erfolg, const QString& meldung)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    if (!erfolg)
        kalenderSnack(this, t.error(meldung), &AppColors::errorSolid);
    else if (response == QLatin1String("confirmed"))
        kalenderSnack(this, t.terminConfirmed(), &AppColors::successSolid);
    else if (response == QLatin1String("declined"))
        kalenderSnack(this, t.terminDeclined(), &AppColors::warningSolid);
    else
        kalenderSnack(this, t.terminRescheduleRequested(), &AppColors::warningSolid);
}

void MemberCalendarView::_oeffnen(const Termin& termin)
{
    if (m_spalten >= 2) {
        m_zustand->waehlen(termin.schluessel());
        return;
    }
    Navigator* n = Navigator::von(this);
    if (!n)
        return;
    n->push(new TerminSeite(termin, m_zustand->terminListe(), m_nummer, _aktionen()), Route::seite());
}

void MemberCalendarView::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const QDateTime jetzt = terminJetzt();
    const QString& filter = m_zustand->filter();
    m_datum->setText(grossAnfang(datumLang(t, jetzt)));
    m_kommend->setText(t.filterUpcoming());
    m_vergangen->setText(t.filterPast());
    m_kommend->setChecked(filter == QLatin1String("upcoming"));
    m_vergangen->setChecked(filter == QLatin1String("past"));
    for (Chip* c : {m_kommend, m_vergangen}) {
        QFont f = c->font();
        f.setWeight(c->isChecked() ? QFont::ExtraBold : QFont::DemiBold);
        c->setFont(f);
    }
    m_neu->setToolTip(t.refresh());
    m_neu->setAccessibleName(t.refresh());
    m_leerText->setText(filter == QLatin1String("past") ? t.noPastAppointments() : t.noUpcomingAppointments());
    m_leerUnter->setText(t.appointmentsShownHere());
    m_hinweis->setText(t.termineAuswahlHinweis());

    const QList<Termin>& termine = m_zustand->termine();
    const bool breit = m_spalten >= 2;
    const std::optional<Termin> gezeigt = breit ? m_zustand->_offenerTermin(jetzt) : std::nullopt;
    if (m_zustand->laedt()) {
        m_listenStapel->setCurrentWidget(m_laden);
    } else if (termine.isEmpty()) {
        m_listenStapel->setCurrentWidget(m_leer);
    } else {
        QPointer<MemberCalendarView> self(this);
        KartenKontext k{jetzt, m_nummer, _aktionen(), m_zustand->alleinAntworten(), [self](const Termin& termin) {
                            if (self)
                                self->_oeffnen(termin);
                        }};
        m_liste->setzen(termine, KalenderSteuerung::_grosserTermin(termine, filter, jetzt), k, breit,
                        gezeigt ? std::optional<QString>(gezeigt->schluessel()) : std::nullopt);
        m_listenStapel->setCurrentWidget(m_liste);
    }

    // The detail pane: the shown appointment, with its map below 1100.
    if (!breit || !gezeigt) {
        if (m_ansicht) {
            if (QWidget* k = m_ansicht->karteNehmen())
                k->deleteLater();
            m_ansicht->hide();
            m_ansicht->deleteLater();
            m_ansicht = nullptr;
        }
        m_hinweis->setVisible(true);
    } else {
        const bool mitKarte = m_spalten == 2 && TerminKarte::moeglich(*gezeigt);
        const QString name = QStringLiteral("termin-ansicht-") + gezeigt->schluessel();
        if (m_ansicht && (m_ansicht->objectName() != name || bool(m_paneKarte) != mitKarte)) {
            if (QWidget* k = m_ansicht->karteNehmen())
                k->deleteLater();
            m_ansicht->hide();
            m_ansicht->deleteLater();
            m_ansicht = nullptr;
        }
        if (!m_ansicht) {
            TerminKarte* karte = nullptr;
            if (mitKarte) {
                karte = new TerminKarte(*gezeigt, 220, true, false);
                karte->setObjectName(QStringLiteral("termin-ansicht-karte"));
            }
            m_paneKarte = karte;
            m_ansicht = new TerminAnsicht(*gezeigt, jetzt, m_nummer, _aktionen(), karte, m_pane);
            m_ansicht->setObjectName(name);
            m_pane->layout()->addWidget(m_ansicht);
        } else {
            if (m_paneKarte)
                m_paneKarte->setTermin(*gezeigt);
            m_ansicht->setzen(*gezeigt, jetzt);
        }
        m_hinweis->setVisible(false);
    }

    // The map column from 1100.
    const bool spalteKarte = m_spalten == 3 && gezeigt && TerminKarte::moeglich(*gezeigt);
    const QString kartenName = gezeigt ? QStringLiteral("termin-karte-") + gezeigt->schluessel() : QString();
    if (m_spaltenKarte && (!spalteKarte || m_spaltenKarte->objectName() != kartenName)) {
        m_spaltenKarte->hide();
        m_spaltenKarte->deleteLater();
        m_spaltenKarte = nullptr;
    }
    if (spalteKarte) {
        if (!m_spaltenKarte) {
            m_spaltenKarte = new TerminKarte(*gezeigt, std::nullopt, true, true, {}, m_kartenSpalte);
            m_spaltenKarte->setObjectName(kartenName);
            m_kartenSpalte->layout()->addWidget(m_spaltenKarte);
        } else {
            m_spaltenKarte->setTermin(*gezeigt);
        }
    }
}

} // namespace norvana
