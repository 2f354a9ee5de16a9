#include "screens/aufgaben/au/AufgabeAuScreen.h"

#include "l10n/AppLocalizations.h"
#include "screens/aufgaben/au/AufgabeAuTeile.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Spalte.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "widgets/aufgaben/AufgabeTeile.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// The frame of the sick-note screen: opening and closing, the view key and
// dispatch, the page layout, the progress line and the requests.

namespace norvana {

QCoro::Task<std::optional<bool>> AufgabeAuScreen::oeffnen(QWidget* kontext, AufgabeAuSteuerung* steuerung)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav) {
        delete steuerung;
        co_return std::nullopt;
    }
    const bool vollbild = steuerung->aufgabe().amStart();
    auto* seite = new AufgabeAuScreen(steuerung);
    Route art = vollbild ? Route::vollbildDialog(QStringLiteral("aufgabe-au")) : Route::seite(QStringLiteral("aufgabe-au"));
    auto t = nav->push<bool>(seite, art);
    const std::optional<bool> ergebnis = co_await t;
    co_return ergebnis;
}

// ---- widget pieces ------------------------------------------------------------------

QLabel* auText(const QString& text, double groesse, QFont::Weight gewicht, QColor AufgabeFarben::*farbe,
               QWidget* parent)
{
    QLabel* l = Typo::festeZeile(parent, {qRound(groesse), gewicht}, {.text = text, .durchlassen = false});
    // The task colour goes to the Text role as well.
    QPalette p = l->palette();
    const QColor c = AufgabeFarben::von(l).*farbe;
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    l->setPalette(p);
    return l;
}

QWidget* auSpalte(const QList<QWidget*>& teile, int abstand)
{
    auto* w = new QWidget;
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(abstand);
    for (QWidget* t : teile)
        if (t)
            lay->addWidget(t);
    return w;
}

QWidget* auReihe(const QList<QWidget*>& teile, int abstand)
{
    auto* w = new QWidget;
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(abstand);
    for (QWidget* t : teile)
        if (t)
            lay->addWidget(t, 1);
    return w;
}

// ---- screen --------------------------------------------------------------------------

AufgabeAuScreen::AufgabeAuScreen(AufgabeAuSteuerung* steuerung, QWidget* parent) : QWidget(parent), m_st(steuerung)
{
    m_st->setParent(this);
    setObjectName(QStringLiteral("aufgabe-au"));
    m_suche = new QLineEdit(this);
    m_firmaName = new QLineEdit(this);
    m_firmaOrt = new QLineEdit(this);
    m_sendungsnummer = new QLineEdit(this);
    for (QLineEdit* e : {m_suche, m_firmaName, m_firmaOrt, m_sendungsnummer})
        e->hide();
    m_suche->setObjectName(QStringLiteral("aufgabe-firma-suche"));
    m_firmaName->setObjectName(QStringLiteral("aufgabe-firma-name"));
    m_firmaOrt->setObjectName(QStringLiteral("aufgabe-firma-ort"));
    m_sendungsnummer->setObjectName(QStringLiteral("aufgabe-sendungsnummer"));
    connect(m_suche, &QLineEdit::textEdited, m_st, &AufgabeAuSteuerung::suchen);
    connect(m_st, &AufgabeAuSteuerung::neuZeichnen, this, &AufgabeAuScreen::aktualisieren);
    connect(m_st, &AufgabeAuSteuerung::schliessen, this, &AufgabeAuScreen::schliessen);
    connect(&Thema::instanz(), &Thema::geaendert, this, [this] { aktualisieren(); });
    aufbauen();
    aktualisieren();
}

AufgabeAuScreen::~AufgabeAuScreen()
{
    // The controller goes first: nothing it still answers may reach half-gone views.
    disconnect(m_st, nullptr, this, nullptr);
}

const MitgliedAufgabe& AufgabeAuScreen::aufgabe() const
{
    return m_st->aufgabe();
}

bool AufgabeAuScreen::laeuft() const
{
    return m_st->laeuft();
}

QString AufgabeAuScreen::fehlerText() const
{
    const std::optional<AufgabeAuSteuerung::Fehler> f = m_st->fehler();
    if (!f)
        return {};
    switch (*f) {
    case AufgabeAuSteuerung::Fehler::senden:
        return l10n().aufgSendenFehler();
    case AufgabeAuSteuerung::Fehler::vonPasstNicht:
        return l10n().aufgP3VonPasstNicht();
    case AufgabeAuSteuerung::Fehler::bisPasstNicht:
        return l10n().aufgP3BisPasstNicht();
    case AufgabeAuSteuerung::Fehler::datumPasstNicht:
        return l10n().aufgP3DatumPasstNicht();
    case AufgabeAuSteuerung::Fehler::datumFehlt:
        return l10n().aufgP3DatumFehlt();
    case AufgabeAuSteuerung::Fehler::bisVorVon:
        return l10n().aufgP3BisVorVon();
    case AufgabeAuSteuerung::Fehler::bestaetigenFehlt:
        return l10n().aufgP3BestaetigenFehlt();
    case AufgabeAuSteuerung::Fehler::firmaFehlt:
        return l10n().aufgFirmaFehlt();
    }
    return l10n().aufgSendenFehler();
}

const AppLocalizations& AufgabeAuScreen::l10n() const
{
    return AppLocalizations::get(this);
}

void AufgabeAuScreen::aufbauen()
{
    setAutoFillBackground(true);
    QVBoxLayout* spalte = mittigeSpalte(this, m_spalte, 560, 20);

    m_kopfZeile = new QHBoxLayout;
    m_kopfZeile->setContentsMargins(0, 0, 0, 0);
    auto* schliessen = new IconKnopf(QStringLiteral("close"), l10n().close(), m_spalte);
    schliessen->setObjectName(QStringLiteral("aufgabe-schliessen"));
    connect(schliessen, &QToolButton::clicked, this, [this] { zurueck(); });
    Tastatur::alsWegZurueck(schliessen);
    m_schliessen = schliessen;
    m_kopfZeile->addWidget(m_schliessen, 0, Qt::AlignTop);
    spalte->addLayout(m_kopfZeile);

    m_liste = new QScrollArea(m_spalte);
    m_liste->setWidgetResizable(true);
    m_liste->setFrameShape(QFrame::NoFrame);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listenInhalt = new QWidget;
    m_listenLayout = new QVBoxLayout(m_listenInhalt);
    m_listenLayout->setContentsMargins(0, 4, 0, 12);
    m_listenLayout->setSpacing(16);
    m_liste->setWidget(m_listenInhalt);
    // setWidget turns the fill on: the page's background shows through instead of a panel.
    m_listenInhalt->setAutoFillBackground(false);
    m_liste->viewport()->setAutoFillBackground(false);
    spalte->addWidget(m_liste, 1);

    m_unten = new QWidget(m_spalte);
    m_untenLayout = new QVBoxLayout(m_unten);
    m_untenLayout->setContentsMargins(0, 0, 0, 0);
    m_untenLayout->setSpacing(10);
    m_fehlerLabel = new QLabel(m_unten);
    m_fehlerLabel->setObjectName(QStringLiteral("aufgabe-fehler"));
    m_fehlerLabel->setTextFormat(Qt::PlainText);
    m_fehlerLabel->setWordWrap(true);
    m_fehlerLabel->setAlignment(Qt::AlignCenter);
    m_untenLayout->addWidget(m_fehlerLabel);
    spalte->addWidget(m_unten);
}

void AufgabeAuScreen::ansichtLeeren()
{
    // The text fields outlive every view; take them back before their holders go.
    for (QLineEdit* e : {m_suche, m_firmaName, m_firmaOrt, m_sendungsnummer}) {
        if (e->parentWidget() != this) {
            e->hide();
            e->setParent(this);
        }
    }
    for (const QPointer<QWidget>& w : std::as_const(m_ansichtTeile)) {
        if (!w)
            continue;
        w->hide();
        w->setParent(nullptr);
        // The tap that led here may still be running inside the widget.
        w->deleteLater();
    }
    m_ansichtTeile.clear();
}

void AufgabeAuScreen::aktualisieren()
{
    const AufgabeFarben& f = AufgabeFarben::von(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, f.hintergrund);
    setPalette(pal);

    m_schliessen->setToolTip(l10n().close());
    m_schliessen->setAccessibleName(l10n().close());
    QWidget* fokus = QApplication::focusWidget();
    const QString schluessel = m_st->ansichtSchluessel();
    // The old view goes first: building the new one takes the text fields over.
    ansichtLeeren();
    Ansicht a = ansicht();

    auto merken = [this](QWidget* w) {
        if (w)
            m_ansichtTeile << w;
        return w;
    };

    QWidget* kopf = a.kopf ? a.kopf : new QWidget;
    m_kopfZeile->insertWidget(0, merken(kopf), 1);

    m_liste->setObjectName(QStringLiteral("aufgabe-ansicht-") + schluessel);
    if (a.abzeichen)
        m_listenLayout->addWidget(merken(a.abzeichen), 0, Qt::AlignHCenter);
    m_listenLayout->addWidget(merken(new AufgabeTitel(a.titel)));
    for (QWidget* w : std::as_const(a.inhalt))
        if (w)
            m_listenLayout->addWidget(merken(w));
    auto* rest = new QWidget;
    rest->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_listenLayout->addWidget(merken(rest), 1);

    const QString fehler = fehlerText();
    m_fehlerLabel->setVisible(!fehler.isEmpty());
    m_fehlerLabel->setText(fehler);
    QPalette fp = m_fehlerLabel->palette();
    fp.setColor(QPalette::WindowText, f.rot);
    m_fehlerLabel->setPalette(fp);
    for (QWidget* w : std::as_const(a.knoepfe))
        if (w)
            m_untenLayout->addWidget(merken(w));
    m_unten->setVisible(!fehler.isEmpty() || !a.knoepfe.isEmpty());

    for (QWidget* w : std::as_const(m_ansichtTeile))
        w->show();
    if (schluessel != m_letzterSchluessel)
        m_liste->verticalScrollBar()->setValue(0);
    m_letzterSchluessel = schluessel;
    for (QLineEdit* e : {m_suche, m_firmaName, m_firmaOrt, m_sendungsnummer})
        if (e == fokus && e->parentWidget() != this && e->isVisible())
            e->setFocus();
}

void AufgabeAuScreen::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back) {
        zurueck();
        return;
    }
    QWidget::keyPressEvent(e);
}

void AufgabeAuScreen::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange && m_kopfZeile)
        aktualisieren();
}

void AufgabeAuScreen::zurueck()
{
    if (m_st->zurueck())
        return;
    schliessen(m_st->geaendert());
}

void AufgabeAuScreen::schliessen(bool ergebnis)
{
    if (!Navigator::schliessen(this, QVariant(ergebnis)))
        close();
}

// ---- view key and dispatch -------------------------------------------------------------

AufgabeAuScreen::Ansicht AufgabeAuScreen::ansicht()
{
    const QString k = m_st->ansichtSchluessel();
    if (k.startsWith(QLatin1String("po")) && m_st->postZuSpaet())
        return postVorbei();
    using Bauer = Ansicht (AufgabeAuScreen::*)();
    static const QList<std::pair<QString, Bauer>> tabelle = {
        {QStringLiteral("danke"), &AufgabeAuScreen::danke},
        {QStringLiteral("fertig"), &AufgabeAuScreen::fertig},
        {QStringLiteral("start"), &AufgabeAuScreen::start},
        {QStringLiteral("firma"), &AufgabeAuScreen::firmaAnsicht},
        {QStringLiteral("p1_arzt"), &AufgabeAuScreen::p1},
        {QStringLiteral("p2_au"), &AufgabeAuScreen::p2},
        {QStringLiteral("p3_daten"), &AufgabeAuScreen::p3},
        {QStringLiteral("p4_stelle"), &AufgabeAuScreen::p4},
        {QStringLiteral("p5_weg"), &AufgabeAuScreen::p5},
        {QStringLiteral("pe6_angekommen"), &AufgabeAuScreen::pe6},
        {QStringLiteral("pe7_eingeworfen"), &AufgabeAuScreen::pe7},
        {QStringLiteral("po6_umschlag"), &AufgabeAuScreen::po6},
        {QStringLiteral("po6a_filiale"), &AufgabeAuScreen::filialeAnsicht},
        {QStringLiteral("po11_filiale"), &AufgabeAuScreen::filialeAnsicht},
        {QStringLiteral("po6a_umschlag"), &AufgabeAuScreen::po6aUmschlag},
        {QStringLiteral("po6b_bereit"), &AufgabeAuScreen::po6b},
        {QStringLiteral("po7_vorne"), &AufgabeAuScreen::po7},
        {QStringLiteral("po8_hinten"), &AufgabeAuScreen::po8},
        {QStringLiteral("po9_eingelegt"), &AufgabeAuScreen::po9},
        {QStringLiteral("po10_zugeklebt"), &AufgabeAuScreen::po10},
        {QStringLiteral("po12_versandart"), &AufgabeAuScreen::po12},
        {QStringLiteral("po13_abgegeben"), &AufgabeAuScreen::po13},
    };
    for (const auto& [schluessel, bauer] : tabelle)
        if (schluessel == k)
            return (this->*bauer)();
    return andererSchritt();
}

// ---- progress line --------------------------------------------------------------------

QWidget* AufgabeAuScreen::fortschritt(bool mitFrist, const std::optional<QString>& code)
{
    const QString s = code ? *code : m_st->fortschrittSchritt();
    const int zahl = AufgabeSchritt::zahl(s).value_or(0);
    const int gesamt = aufgabe().schritteGesamt();
    QString label = l10n().aufgSchrittVon(QString::number(zahl), QString::number(gesamt));
    const std::optional<QDate> frist = aufgabe().fristWeg();
    if (mitFrist && frist && (s.startsWith(QLatin1String("pe")) || s.startsWith(QLatin1String("po"))))
        label +=
            QStringLiteral(" · ") + (aufgabe().fristVorbei(heute()) ? l10n().aufgFristVorbei() : fristText(*frist));
    auto* w = new AufgabeFortschritt(zahl, gesamt, label);
    w->setObjectName(QStringLiteral("aufgabe-fortschritt"));
    return w;
}

QString AufgabeAuScreen::fristText(const QDate& frist) const
{
    return istHeute(frist) ? l10n().aufgFristHeute() : l10n().aufgFristBis(tagKurz(frist));
}

} // namespace norvana
