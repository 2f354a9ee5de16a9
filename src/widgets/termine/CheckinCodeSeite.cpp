#include "widgets/termine/CheckinCodeSeite.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Tastatur.h"
#include "services/termine/CheckinCodeSteuerung.h"
#include "services/termine/CheckinSteuerung.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "utils/StartFarben.h"
#include "services/termine/TerminTeile.h"
#include "widgets/termine/CheckinKomplettSeite.h"
#include "widgets/termine/CheckinQr.h"
#include "widgets/termine/CheckinTeile.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace norvana {

namespace {

const QColor csZiffernFarbe(0xFF111827);

void csFarbe(QWidget* w, const QColor& farbe)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, farbe);
    w->setPalette(pal);
}

} // namespace

CheckinCodeSeite::CheckinCodeSeite(CheckinSteuerung* steuerung, QWidget* parent)
    : QWidget(parent), m_steuerung(steuerung), m_zustand(new CheckinCodeSteuerung(steuerung, this))
{
    setObjectName(QStringLiteral("checkin-code-seite"));
    setAutoFillBackground(true);
    auto* seite = new QVBoxLayout(this);
    seite->setContentsMargins(0, 0, 0, 0);
    seite->setSpacing(0);

    auto* kopf = new QWidget(this);
    kopf->setFixedHeight(64);
    auto* kopfLayout = new QHBoxLayout(kopf);
    kopfLayout->setContentsMargins(8, 0, 8, 0);
    m_zu = new IconKnopf(QStringLiteral("close"), QString(), kopf);
    m_zu->setObjectName(QStringLiteral("checkin-code-zu"));
    connect(m_zu, &QAbstractButton::clicked, this, [this] { zu(); });
    Tastatur::alsWegZurueck(m_zu);
    kopfLayout->addWidget(m_zu);
    m_titel = Typo::festeZeile(kopf, {18, QFont::Bold}, {.durchlassen = false});
    m_titel->setObjectName(QStringLiteral("checkin-code-titel"));
    m_titel->setWordWrap(false);
    m_titel->setAlignment(Qt::AlignCenter);
    kopfLayout->addWidget(m_titel, 1);
    // As wide as the close button, so that the title sits in the middle.
    auto* gegengewicht = new QWidget(kopf);
    gegengewicht->setFixedSize(40, 40);
    kopfLayout->addWidget(gegengewicht);
    seite->addWidget(kopf);

    m_rollen = new QScrollArea(this);
    m_rollen->setFrameShape(QFrame::NoFrame);
    m_rollen->setWidgetResizable(true);
    m_rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* flaeche = new QWidget;
    flaeche->setAutoFillBackground(false);
    auto* mittig = new QHBoxLayout(flaeche);
    mittig->setContentsMargins(20, 8, 20, 24);
    auto* spalteW = new QWidget(flaeche);
    spalteW->setMaximumWidth(428);
    mittig->addWidget(spalteW);
    auto* spalte = new QVBoxLayout(spalteW);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(18);

    m_hinweis = Typo::festeZeile(spalteW, {15, QFont::Medium}, {.durchlassen = false});
    m_hinweis->setObjectName(QStringLiteral("checkin-code-hinweis"));
    m_hinweis->setAlignment(Qt::AlignCenter);
    spalte->addWidget(m_hinweis);

    auto* weiss = new CheckinBox(spalteW, 24);
    weiss->setFarben(Qt::white, QColor(0, 0, 0, 18));
    auto* weissLayout = new QVBoxLayout(weiss);
    weissLayout->setContentsMargins(18, 18, 18, 18);
    weissLayout->setSpacing(14);
    m_qrFeld = new QWidget(weiss);
    auto* qrLayout = new QVBoxLayout(m_qrFeld);
    qrLayout->setContentsMargins(0, 0, 0, 0);
    m_qr = new CheckinQr(QString(), 228, m_qrFeld);
    m_ring = new Fortschrittsring(44, m_qrFeld);
    m_ring->setObjectName(QStringLiteral("checkin-code-laedt"));
    m_ring->setFarbe(QColor(0xFF1565C0));
    m_ring->setUnbestimmt();
    qrLayout->addWidget(m_qr, 0, Qt::AlignCenter);
    qrLayout->addWidget(m_ring, 0, Qt::AlignCenter);
    weissLayout->addWidget(m_qrFeld, 0, Qt::AlignHCenter);
    m_ziffern = new EinpassLabel(weiss);
    m_ziffern->setObjectName(QStringLiteral("checkin-ziffern"));
    QFont zf = m_ziffern->font();
    zf.setPixelSize(44);
    zf.setWeight(QFont::ExtraBold);
    m_ziffern->setFont(zf);
    m_ziffern->setSperrung(0.12);
    m_ziffern->setFarbe(csZiffernFarbe);
    m_ziffern->setAlignment(Qt::AlignCenter);
    weissLayout->addWidget(m_ziffern);
    spalte->addWidget(weiss);

    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(8);
    reihe->addWidget(new Icon(QStringLiteral("timer"), 18, &StartFarben::textMuted, spalteW));
    m_gueltig = Typo::festeZeile(spalteW, {14, QFont::Medium}, {.durchlassen = false});
    m_gueltig->setObjectName(QStringLiteral("checkin-gueltig"));
    m_gueltig->setWordWrap(false);
    reihe->addWidget(m_gueltig);
    m_balken = new Fortschrittsbalken(spalteW);
    m_balken->setObjectName(QStringLiteral("checkin-balken"));
    m_balken->setFarben(&StartFarben::accent, &StartFarben::progressTrack);
    reihe->addWidget(m_balken, 1, Qt::AlignVCenter);
    spalte->addLayout(reihe);

    auto* termin = new CheckinBox(spalteW, 18);
    termin->setObjectName(QStringLiteral("checkin-code-termin"));
    auto* terminLayout = new QVBoxLayout(termin);
    terminLayout->setContentsMargins(16, 14, 16, 14);
    terminLayout->setSpacing(4);
    m_terminTitel = Typo::festeZeile(termin, {12, QFont::Medium}, {.durchlassen = false});
    terminLayout->addWidget(m_terminTitel);
    m_terminText = Typo::festeZeile(termin, {15, QFont::Bold}, {.durchlassen = false});
    m_terminText->setObjectName(QStringLiteral("checkin-code-termin-text"));
    terminLayout->addWidget(m_terminText);
    spalte->addWidget(termin);
    spalte->addStretch(1);
    m_rollen->setWidget(flaeche);
    flaeche->setAutoFillBackground(false);
    m_rollen->viewport()->setAutoFillBackground(false);
    seite->addWidget(m_rollen, 1);

    connect(m_zustand, &CheckinCodeSteuerung::neuZeichnen, this, &CheckinCodeSeite::aktualisieren);
    connect(m_zustand, &CheckinCodeSteuerung::komplett, this, &CheckinCodeSeite::komplett);
    connect(m_zustand, &CheckinCodeSteuerung::schliessen, this, [this] { Navigator::schliessen(this); });
    connect(&Thema::instanz(), &Thema::geaendert, this, &CheckinCodeSeite::aktualisieren);
    aktualisieren();
    m_zustand->oeffnen();
}

CheckinCodeSeite::~CheckinCodeSeite()
{
    m_zustand->dispose();
}

QCoro::Task<> CheckinCodeSeite::oeffnen(QWidget* kontext, CheckinSteuerung* steuerung)
{
    Navigator* n = Navigator::von(kontext);
    if (!n || !steuerung)
        co_return;
    auto offen = n->push<bool>(new CheckinCodeSeite(steuerung), Route::vollbildDialog());
    co_await offen;
}

QString CheckinCodeSeite::countdownText(qint64 restSekunden)
{
    const qint64 rest = std::max<qint64>(0, restSekunden);
    return QString::number(rest / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(rest % 60, 2, 10, QLatin1Char('0'));
}

double CheckinCodeSeite::fortschritt(qint64 restSekunden, int gueltigSekunden)
{
    const double gueltig = std::max(1, gueltigSekunden);
    return std::clamp(double(restSekunden) / gueltig, 0.0, 1.0);
}

int CheckinCodeSeite::qrSeite(int breite, int hoehe)
{
    const int ausBreite = std::clamp(breite, 0, 460) - 72;
    const int ausHoehe = int(hoehe * 0.45);
    return std::clamp(std::min({ausBreite, ausHoehe, 320}), 140, 320);
}

void CheckinCodeSeite::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const StartFarben& f = StartFarben::von(this);
    m_zu->setAccessibleName(t.close());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, f.page);
    setPalette(pal);
    csFarbe(m_titel, f.text);
    csFarbe(m_hinweis, f.textMuted);
    csFarbe(m_gueltig, f.textMuted);
    csFarbe(m_terminTitel, f.textMuted);
    csFarbe(m_terminText, f.text);
    findChild<CheckinBox*>(QStringLiteral("checkin-code-termin"))->setFarben(f.card, f.cardBorder);

    const bool checkout = m_zustand->art() == QLatin1String("checkout");
    m_titel->setText(checkout ? t.checkoutTitel() : t.checkinKnopf());
    m_zu->setToolTip(t.close());
    m_hinweis->setText(t.checkinCodeHinweis());

    const QDateTime jetzt = terminJetzt();
    const std::optional<CheckinCode> code =
        m_steuerung ? m_steuerung->gueltigerCode(jetzt, m_zustand->art()) : std::nullopt;
    const qint64 rest = code ? code->restSekunden(jetzt) : 0;
    const int seite = qrSeite(m_rollen->viewport()->width(), m_rollen->viewport()->height());
    m_qrFeld->setFixedSize(seite, seite);
    m_qr->setSeite(seite);
    m_qr->setVisible(bool(code));
    m_ring->setVisible(!code);
    if (code)
        m_qr->setPayload(code->qr);
    m_ziffern->setText(code ? code->ziffernGruppiert() : QStringLiteral("––– –––"));
    m_gueltig->setText(code ? t.checkinGueltigNoch(countdownText(rest)) : t.checkinCodeLaedt());
    m_balken->setWert(code ? fortschritt(rest, code->gueltigSekunden) : 0);

    m_terminTitel->setText(t.termineAbschnittTermin());
    if (m_steuerung) {
        const Termin& termin = m_steuerung->termin();
        m_terminText->setText(termin.title + QStringLiteral(" · ") + uhrzeit(termin.terminDate));
    }
}

void CheckinCodeSeite::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    aktualisieren();
}

void CheckinCodeSeite::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
}

void CheckinCodeSeite::zu()
{
    m_zustand->schliessenGewaehlt();
    Navigator::schliessen(this);
}

void CheckinCodeSeite::komplett(const QString& ereignis)
{
    if (!m_steuerung || !m_steuerung->stand())
        return;
    auto t = CheckinKomplettSeite::zeigen(this, ereignis, m_steuerung->termin(), *m_steuerung->stand(), this);
    Q_UNUSED(t);
}

} // namespace norvana
