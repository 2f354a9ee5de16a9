#include "screens/aufgaben/au/AufgabeAuScreen.h"

#include "l10n/AppLocalizations.h"
#include "screens/aufgaben/au/AufgabeAuTeile.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiService.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Spalte.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "utils/Zeitgeber.h"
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

QCoro::Task<std::optional<bool>> AufgabeAuScreen::oeffnen(QWidget* kontext, ApiService* api, MitgliedAufgabe aufgabe)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        co_return std::nullopt;
    const bool vollbild = aufgabe.amStart();
    auto* seite = new AufgabeAuSteuerung(api, std::move(aufgabe));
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

// ---- state ---------------------------------------------------------------------------

AufgabeAuSteuerung::AufgabeAuSteuerung(ApiService* api, MitgliedAufgabe aufgabe, QWidget* parent)
    : QWidget(parent), m_api(api), m_a(std::move(aufgabe))
{
    setObjectName(QStringLiteral("aufgabe-au"));
    m_auVon = m_a.auVon;
    m_auBis = m_a.auBis;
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
    connect(m_suche, &QLineEdit::textEdited, this, [this](const QString& text) { suchen(text); });
    m_suchTakt = new Zeitgeber(this);
    m_suchTakt->setEinmalig(true);
    connect(m_suchTakt, &Zeitgeber::timeout, this, [this] { sucheSenden(m_suche->text().trimmed()); });
    connect(&Thema::instanz(), &Thema::geaendert, this, [this] { aktualisieren(); });
    aufbauen();
    aktualisieren();
}

AufgabeAuSteuerung::~AufgabeAuSteuerung()
{
    // A pending search must not fire into a half-destroyed screen.
    if (m_suchTakt)
        m_suchTakt->stop();
}

const AppLocalizations& AufgabeAuSteuerung::l10n() const
{
    return AppLocalizations::get(this);
}

void AufgabeAuSteuerung::aufbauen()
{
    setAutoFillBackground(true);
    QVBoxLayout* spalte = mittigeSpalte(this, m_spalte, 560, 20);

    m_kopfZeile = new QHBoxLayout;
    m_kopfZeile->setContentsMargins(0, 0, 0, 0);
    auto* schliessen = new IconKnopf(QStringLiteral("close"), l10n().close(), m_spalte);
    schliessen->setObjectName(QStringLiteral("aufgabe-schliessen"));
    connect(schliessen, &QToolButton::clicked, this, [this] { zurueck(); });
    m_schliessen = schliessen;
    m_kopfZeile->addWidget(m_schliessen, 0, Qt::AlignTop);
    spalte->addLayout(m_kopfZeile);

    m_liste = new QScrollArea(m_spalte);
    m_liste->setWidgetResizable(true);
    m_liste->setFrameShape(QFrame::NoFrame);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listenInhalt = new QWidget;
    m_listenInhalt->setAutoFillBackground(false);
    m_listenLayout = new QVBoxLayout(m_listenInhalt);
    m_listenLayout->setContentsMargins(0, 4, 0, 12);
    m_listenLayout->setSpacing(16);
    m_liste->setWidget(m_listenInhalt);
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

void AufgabeAuSteuerung::ansichtLeeren()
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

void AufgabeAuSteuerung::aktualisieren()
{
    const AufgabeFarben& f = AufgabeFarben::von(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, f.hintergrund);
    setPalette(pal);

    m_schliessen->setToolTip(l10n().close());
    QWidget* fokus = QApplication::focusWidget();
    const QString schluessel = ansichtSchluessel();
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

    m_fehlerLabel->setVisible(m_fehler.has_value());
    m_fehlerLabel->setText(m_fehler.value_or(QString()));
    QPalette fp = m_fehlerLabel->palette();
    fp.setColor(QPalette::WindowText, f.rot);
    m_fehlerLabel->setPalette(fp);
    for (QWidget* w : std::as_const(a.knoepfe))
        if (w)
            m_untenLayout->addWidget(merken(w));
    m_unten->setVisible(m_fehler.has_value() || !a.knoepfe.isEmpty());

    for (QWidget* w : std::as_const(m_ansichtTeile))
        w->show();
    if (schluessel != m_letzterSchluessel)
        m_liste->verticalScrollBar()->setValue(0);
    m_letzterSchluessel = schluessel;
    for (QLineEdit* e : {m_suche, m_firmaName, m_firmaOrt, m_sendungsnummer})
        if (e == fokus && e->parentWidget() != this && e->isVisible())
            e->setFocus();
}

void AufgabeAuSteuerung::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back) {
        zurueck();
        return;
    }
    QWidget::keyPressEvent(e);
}

void AufgabeAuSteuerung::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange && m_kopfZeile)
        aktualisieren();
}

void AufgabeAuSteuerung::zurueck()
{
    if (m_firmaModus || m_wegWahl) {
        m_firmaModus = false;
        m_wegWahl = false;
        aktualisieren();
        return;
    }
    schliessen(m_geaendert);
}

void AufgabeAuSteuerung::schliessen(bool ergebnis)
{
    if (!Navigator::schliessen(this, QVariant(ergebnis)))
        close();
}

// ---- view key and dispatch -------------------------------------------------------------

QString AufgabeAuSteuerung::ansichtSchluessel() const
{
    if (m_a.status == QLatin1String("abgelehnt") || m_a.status == QLatin1String("abgebrochen"))
        return QStringLiteral("danke");
    if (m_a.status == QLatin1String("erledigt"))
        return QStringLiteral("fertig");
    if (m_a.amStart())
        return QStringLiteral("start");
    if (m_firmaModus)
        return QStringLiteral("firma");
    if (m_wegWahl)
        return QStringLiteral("p5_weg");
    return m_a.schritt;
}

bool AufgabeAuSteuerung::postZuSpaet() const
{
    return m_a.weg == QStringLiteral("post") && m_a.fristVorbei(heute());
}

AufgabeAuSteuerung::Ansicht AufgabeAuSteuerung::ansicht()
{
    const QString k = ansichtSchluessel();
    if (k.startsWith(QLatin1String("po")) && postZuSpaet())
        return postVorbei();
    using Bauer = Ansicht (AufgabeAuSteuerung::*)();
    static const QList<std::pair<QString, Bauer>> tabelle = {
        {QStringLiteral("danke"), &AufgabeAuSteuerung::danke},
        {QStringLiteral("fertig"), &AufgabeAuSteuerung::fertig},
        {QStringLiteral("start"), &AufgabeAuSteuerung::start},
        {QStringLiteral("firma"), &AufgabeAuSteuerung::firmaAnsicht},
        {QStringLiteral("p1_arzt"), &AufgabeAuSteuerung::p1},
        {QStringLiteral("p2_au"), &AufgabeAuSteuerung::p2},
        {QStringLiteral("p3_daten"), &AufgabeAuSteuerung::p3},
        {QStringLiteral("p4_stelle"), &AufgabeAuSteuerung::p4},
        {QStringLiteral("p5_weg"), &AufgabeAuSteuerung::p5},
        {QStringLiteral("pe6_angekommen"), &AufgabeAuSteuerung::pe6},
        {QStringLiteral("pe7_eingeworfen"), &AufgabeAuSteuerung::pe7},
        {QStringLiteral("po6_umschlag"), &AufgabeAuSteuerung::po6},
        {QStringLiteral("po6a_filiale"), &AufgabeAuSteuerung::filialeAnsicht},
        {QStringLiteral("po11_filiale"), &AufgabeAuSteuerung::filialeAnsicht},
        {QStringLiteral("po6a_umschlag"), &AufgabeAuSteuerung::po6aUmschlag},
        {QStringLiteral("po6b_bereit"), &AufgabeAuSteuerung::po6b},
        {QStringLiteral("po7_vorne"), &AufgabeAuSteuerung::po7},
        {QStringLiteral("po8_hinten"), &AufgabeAuSteuerung::po8},
        {QStringLiteral("po9_eingelegt"), &AufgabeAuSteuerung::po9},
        {QStringLiteral("po10_zugeklebt"), &AufgabeAuSteuerung::po10},
        {QStringLiteral("po12_versandart"), &AufgabeAuSteuerung::po12},
        {QStringLiteral("po13_abgegeben"), &AufgabeAuSteuerung::po13},
    };
    for (const auto& [schluessel, bauer] : tabelle)
        if (schluessel == k)
            return (this->*bauer)();
    return andererSchritt();
}

// ---- progress line --------------------------------------------------------------------

QWidget* AufgabeAuSteuerung::fortschritt(bool mitFrist, const std::optional<QString>& code)
{
    const QString s = code ? *code : (m_wegWahl ? QStringLiteral("p5_weg") : m_a.schritt);
    const int zahl = AufgabeSchritt::zahl(s).value_or(0);
    const int gesamt = m_a.schritteGesamt();
    QString label = l10n().aufgSchrittVon(QString::number(zahl), QString::number(gesamt));
    const std::optional<QDate> frist = m_a.fristWeg();
    if (mitFrist && frist && (s.startsWith(QLatin1String("pe")) || s.startsWith(QLatin1String("po"))))
        label += QStringLiteral(" · ") + (m_a.fristVorbei(heute()) ? l10n().aufgFristVorbei() : fristText(*frist));
    auto* w = new AufgabeFortschritt(zahl, gesamt, label);
    w->setObjectName(QStringLiteral("aufgabe-fortschritt"));
    return w;
}

QString AufgabeAuSteuerung::fristText(const QDate& frist) const
{
    return istHeute(frist) ? l10n().aufgFristHeute() : l10n().aufgFristBis(tagKurz(frist));
}

// ---- requests -------------------------------------------------------------------------

QString AufgabeAuSteuerung::abgelehnt(const ApiErgebnis<AufgabeRueckmeldung>& antwort) const
{
    if (antwort && antwort->fehler == QStringLiteral("datum_unplausibel")) {
        const std::optional<QString>& feld = antwort->feld;
        if (feld == QStringLiteral("au_von"))
            return l10n().aufgP3VonPasstNicht();
        if (feld == QStringLiteral("au_bis"))
            return l10n().aufgP3BisPasstNicht();
        return l10n().aufgP3DatumPasstNicht();
    }
    return l10n().aufgSendenFehler();
}

QCoro::Task<> AufgabeAuSteuerung::schritt(AufgabeEingaben antworten, std::optional<QString> code,
                                          std::optional<int> distanzM)
{
    QPointer<AufgabeAuSteuerung> self(this);
    m_laeuft = true;
    m_fehler.reset();
    aktualisieren();
    auto t = m_api->aufgaben().schrittSenden(m_a.id, code.value_or(m_a.schritt), std::move(antworten), distanzM);
    const ApiErgebnis<AufgabeRueckmeldung> antwort = co_await t;
    if (!self)
        co_return;
    m_laeuft = false;
    if (std::optional<MitgliedAufgabe> neu = antwort ? antwort->neuerStand() : std::nullopt) {
        m_geaendert = true;
        m_a = std::move(*neu);
        m_firmaModus = false;
        m_wegWahl = false;
    } else {
        m_fehler = abgelehnt(antwort);
    }
    aktualisieren();
}

MitgliedAufgabe AufgabeAuSteuerung::mitStatus(const MitgliedAufgabe& alt, const QString& status)
{
    MitgliedAufgabe kopie;
    kopie.id = alt.id;
    kopie.typ = alt.typ;
    kopie.schritt = alt.schritt;
    kopie.quelleAuEnde = alt.quelleAuEnde;
    kopie.stelle = alt.stelle;
    kopie.papierNoetig = alt.papierNoetig;
    kopie.status = status;
    return kopie;
}

QCoro::Task<> AufgabeAuSteuerung::antwort(QString wert)
{
    QPointer<AufgabeAuSteuerung> self(this);
    m_laeuft = true;
    m_fehler.reset();
    aktualisieren();
    auto t = m_api->aufgaben().aufgabeBeantworten(m_a.id, wert);
    const ApiErgebnis<AufgabeRueckmeldung> reply = co_await t;
    if (!self)
        co_return;
    if (!reply || !reply->erfolgLocker) {
        m_laeuft = false;
        m_fehler = l10n().aufgSendenFehler();
        aktualisieren();
        co_return;
    }
    m_geaendert = true;
    if (wert == QLatin1String("spaeter")) {
        schliessen(true);
        co_return;
    }
    std::optional<MitgliedAufgabe> neu = reply->neuerStand();
    if (!neu) {
        auto laden = m_api->aufgaben().aufgabe(m_a.id);
        const ApiErgebnis<MitgliedAufgabe> geladen = co_await laden;
        if (!self)
            co_return;
        neu = geladen.wert();
    }
    m_laeuft = false;
    if (neu)
        m_a = std::move(*neu);
    else if (wert == QLatin1String("nein"))
        m_a = mitStatus(m_a, QStringLiteral("abgelehnt"));
    aktualisieren();
}

QCoro::Task<> AufgabeAuSteuerung::wegWechseln()
{
    QPointer<AufgabeAuSteuerung> self(this);
    m_laeuft = true;
    m_fehler.reset();
    aktualisieren();
    auto t = m_api->aufgaben().wegZurueckPersonal(m_a.id);
    const ApiErgebnis<AufgabeRueckmeldung> reply = co_await t;
    if (!self)
        co_return;
    std::optional<MitgliedAufgabe> neu = reply ? reply->neuerStand() : std::nullopt;
    if (!neu) {
        auto ersatz = m_api->aufgaben().schrittSenden(m_a.id, QStringLiteral("p5_weg"), {"weg", "personal"});
        const ApiErgebnis<AufgabeRueckmeldung> zweite = co_await ersatz;
        if (!self)
            co_return;
        neu = zweite ? zweite->neuerStand() : std::nullopt;
    }
    m_laeuft = false;
    if (neu) {
        m_geaendert = true;
        m_a = std::move(*neu);
        m_wegWahl = false;
    } else {
        m_fehler = l10n().aufgSendenFehler();
    }
    aktualisieren();
}

} // namespace norvana
