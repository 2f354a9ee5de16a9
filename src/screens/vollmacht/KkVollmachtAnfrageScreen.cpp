#include "screens/vollmacht/KkVollmachtAnfrageScreen.h"
#include "toolkit/Fokusring.h"

#include "l10n/AppLocalizations.h"
#include "screens/signatur/SignaturScreen.h"
#include "services/signatur/SignaturAnfragen.h"
#include "services/vollmacht/KkVollmachtAutosave.h"
#include "services/vollmacht/KkVollmachtSteuerung.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Tastatur.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Thema.h"
#include "toolkit/Trennlinie.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/FarbSchema.h"
#include "widgets/PdfAnsicht.h"
#include "widgets/vollmacht/KkVollmachtAblehnenDialog.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace norvana {

namespace {

// The app bar's surface.
class KkvaLeiste : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppColorsX::colors(this).appBarBackground);
    }
};

// The app bar's decline button: a pill outlined in the bar's foreground.
class KkvaPille : public QPushButton
{
public:
    explicit KkvaPille(QWidget* parent) : QPushButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        QFont f = schrift();
        return {QFontMetrics(f).horizontalAdvance(text()) + 32, 36};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor vorn = AppColorsX::colors(this).appBarForeground;
        if (!isEnabled())
            p.setOpacity(0.5);
        QColor rand = vorn;
        rand.setAlphaF(0.8f);
        if (underMouse()) {
            QColor flaeche = vorn;
            flaeche.setAlphaF(0.12f);
            p.setBrush(flaeche);
        }
        p.setPen(QPen(rand, 1.5));
        const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        p.setFont(schrift());
        p.setPen(vorn);
        p.drawText(rect(), Qt::AlignCenter, text());
        p.setOpacity(1);
        Fokusring::malenWennSichtbar(p, QRectF(rect()), height() / 2.0, this);
    }

private:
    QFont schrift() const
    {
        QFont f = font();
        f.setPixelSize(16);
        f.setWeight(QFont::DemiBold);
        return f;
    }
};

QString kkvaSeitenSchluessel(KkStelle s)
{
    return QStringLiteral("kkva-seite-%1-%2").arg(kkSchrittNummer(s.schritt)).arg(s.teil);
}

} // namespace

KkVollmachtAnfrageScreen::KkVollmachtAnfrageScreen(KkVollmachtDienst dienst, KkVollmachtAnfrage anfrage, UhrFn uhr,
                                                   QWidget* parent)
    : QWidget(parent), m_dienst(dienst), m_s(dienst.steuerung(std::move(anfrage), std::move(uhr), this))
{
    setObjectName(QStringLiteral("kkva-screen"));
    // Hears its keys from its controls and from the route; no stop of its own.
    setFocusPolicy(Qt::ClickFocus);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    // App bar: close (leave for later), title, decline; the progress below.
    m_leiste = new KkvaLeiste(this);
    m_leiste->setFixedHeight(60);
    auto* leiste = new QHBoxLayout(m_leiste);
    leiste->setContentsMargins(8, 0, 12, 0);
    leiste->setSpacing(8);
    m_schliessen = new IconKnopf(QStringLiteral("close"), QString(), m_leiste);
    m_schliessen->setObjectName(QStringLiteral("kkva-schliessen"));
    m_schliessen->setAufLeiste(true);
    connect(m_schliessen, &QAbstractButton::clicked, this, [this] { _spaeter(); });
    Tastatur::alsWegZurueck(m_schliessen);
    leiste->addWidget(m_schliessen);
    m_titel = Typo::textZeile(m_leiste, TextStil{17, QFont::Medium, &AppColors::appBarForeground});
    m_titel->setObjectName(QStringLiteral("kkva-titel"));
    m_titel->setWordWrap(false);
    m_titel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    leiste->addWidget(m_titel, 1);
    m_ablehnen = new KkvaPille(m_leiste);
    m_ablehnen->setObjectName(QStringLiteral("kkva-ablehnen"));
    connect(m_ablehnen, &QAbstractButton::clicked, this, [this] {
        auto t = _ablehnen();
        Q_UNUSED(t)
    });
    leiste->addWidget(m_ablehnen);
    spalte->addWidget(m_leiste);
    m_fortschritt = new Fortschrittsbalken(this);
    m_fortschritt->setObjectName(QStringLiteral("kkva-fortschritt"));
    m_fortschritt->setFixedHeight(4);
    spalte->addWidget(m_fortschritt);

    // Body: the page of the current step and part.
    m_rolle = new QScrollArea(this);
    m_rolle->setObjectName(QStringLiteral("kkva-rolle"));
    m_rolle->setWidgetResizable(true);
    m_rolle->setFrameShape(QFrame::NoFrame);
    m_rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolle->viewport()->setAutoFillBackground(false);
    spalte->addWidget(m_rolle, 1);
    // The reading step fills the height itself: its viewer scrolls.
    m_lesenPlatz = new QWidget(this);
    m_lesenPlatz->setObjectName(QStringLiteral("kkva-lesen-platz"));
    auto* lesenPlatz = new QVBoxLayout(m_lesenPlatz);
    lesenPlatz->setContentsMargins(0, 0, 0, 0);
    m_lesenPlatz->hide();
    spalte->addWidget(m_lesenPlatz, 1);

    // Footer.
    spalte->addWidget(new Trennlinie(Qt::Horizontal, this));
    auto* fuss = new QWidget(this);
    auto* fl = new QVBoxLayout(fuss);
    fl->setContentsMargins(20, 12, 20, 12);
    fl->setSpacing(8);
    m_lesenBisEnde = Typo::textZeile(fuss, TextStil{14, QFont::Normal, &AppColors::warning}, "kkva-lesen-bis-ende");
    m_lesenBisEnde->setWordWrap(true);
    fl->addWidget(m_lesenBisEnde);
    m_nichtGespeichert = Typo::textZeile(fuss, TextStil{14, QFont::Normal, &AppColors::error}, "kkva-nicht-gespeichert");
    m_nichtGespeichert->setWordWrap(true);
    fl->addWidget(m_nichtGespeichert);
    m_haupt = new Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::primaer, fuss);
    m_haupt->setFixedHeight(56);
    m_haupt->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* hauptInhalt = new QHBoxLayout(m_haupt);
    hauptInhalt->setContentsMargins(0, 0, 0, 0);
    auto* ring = new Fortschrittsring(22, m_haupt);
    ring->setStrich(2.5);
    ring->setFarbe(FarbRolle(&FarbSchema::onPrimary));
    m_hauptRing = ring;
    hauptInhalt->addWidget(ring, 0, Qt::AlignCenter);
    connect(m_haupt, &QAbstractButton::clicked, this, [this] {
        auto t = m_s->weiter();
        Q_UNUSED(t)
    });
    fl->addWidget(m_haupt);
    m_zurueck = new Knopf(QString(), Knopf::Art::text, Knopf::Ton::primaer, fuss);
    m_zurueck->setObjectName(QStringLiteral("kkva-zurueck"));
    m_zurueck->setFixedHeight(48);
    m_zurueck->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_zurueck, &QAbstractButton::clicked, this, [this] {
        if (!m_s->zurueck())
            _spaeter();
    });
    fl->addWidget(m_zurueck);
    spalte->addWidget(fuss);

    m_s->setzeAktion(KkSchritt::unterschreiben, [this] { return _unterschreiben(); });
    connect(m_s, &KkVollmachtSteuerung::meldung, this, [this](KkVollmachtSteuerung::Meldung m) {
        const AppLocalizations& t = AppLocalizations::get(this);
        _fehler(m == KkVollmachtSteuerung::Meldung::erstelltFehler ? t.kkVaErstelltFehler() : t.kkVaFehler());
    });
    connect(m_s, &KkVollmachtSteuerung::geaendert, this, [this] { aktualisieren(); });
    connect(&Thema::instanz(), &Thema::geaendert, this, [this] { update(); });
    aktualisieren();
}

KkVollmachtAnfrageScreen::~KkVollmachtAnfrageScreen()
{
    // The viewers still report pages while they are taken down with the page,
    // after the controller they would call.
    for (PdfAnsicht* viewer : findChildren<PdfAnsicht*>())
        disconnect(viewer, nullptr, this, nullptr);
    disconnect(m_s, nullptr, this, nullptr);
}

QCoro::Task<std::optional<bool>> KkVollmachtAnfrageScreen::oeffnen(QWidget* kontext, KkVollmachtDienst dienst,
                                                                   KkVollmachtAnfrage anfrage, UhrFn uhr)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        co_return std::nullopt;
    auto t = nav->push<bool>(new KkVollmachtAnfrageScreen(dienst, std::move(anfrage), std::move(uhr)),
                             Route::seite(QStringLiteral("kkva")));
    const std::optional<bool> ergebnis = co_await t;
    co_return ergebnis;
}

void KkVollmachtAnfrageScreen::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const KkVollmachtSteuerung& s = *m_s;
    const bool busy = s.beschaeftigt();
    m_schliessen->setToolTip(t.kkVaSpaeterWeiter());
    m_schliessen->setEnabled(!busy);
    m_titel->setText(t.kkVaTitel(s.anfrage().kasseText(t)));
    m_ablehnen->setText(t.kkVaAblehnen());
    m_ablehnen->setEnabled(!busy);
    m_ablehnen->updateGeometry();
    m_fortschritt->setWert(s.fortschritt());

    const QString schluessel = kkvaSeitenSchluessel(s.stelle());
    if (schluessel != m_seitenSchluessel || !m_seite) {
        // The old page goes after this frame: its controls may be in the middle of a click.
        m_auffrischen.clear();
        if (QWidget* alt = m_rolle->takeWidget())
            alt->deleteLater();
        if (m_seite)
            m_seite->deleteLater();
        m_pdfSchluessel.clear();
        const bool lesen = s.schritt() == KkSchritt::lesen;
        if (lesen) {
            m_seite = _lesen();
            m_lesenPlatz->layout()->addWidget(m_seite);
        } else {
            m_seite = seiteBauen();
            m_rolle->setWidget(m_seite);
            m_rolle->verticalScrollBar()->setValue(0);
        }
        m_rolle->setVisible(!lesen);
        m_lesenPlatz->setVisible(lesen);
        m_seitenSchluessel = schluessel;
    }
    for (const std::function<void()>& f : std::as_const(m_auffrischen))
        f();
    if (s.schritt() == KkSchritt::lesen)
        lesenAktualisieren();
    const bool bisEnde = s.schritt() == KkSchritt::lesen && !s.weiterErlaubt() && s.seitenzahl();
    if (bisEnde)
        m_lesenBisEnde->setText(t.kkVaLesenBisEnde(s.weitesteSeite(), *s.seitenzahl()));
    m_lesenBisEnde->setVisible(bisEnde);

    switch (s.hinweis()) {
    case KkVollmachtSteuerung::Hinweis::keiner:
        m_nichtGespeichert->clear();
        break;
    case KkVollmachtSteuerung::Hinweis::nichtGespeichert:
        m_nichtGespeichert->setText(t.kkVaNichtGespeichert());
        break;
    case KkVollmachtSteuerung::Hinweis::fehler:
        m_nichtGespeichert->setText(t.kkVaFehler());
        break;
    }
    m_nichtGespeichert->setVisible(s.hinweis() != KkVollmachtSteuerung::Hinweis::keiner);

    QString label;
    QString key = QStringLiteral("kkva-weiter");
    switch (s.hauptknopf()) {
    case KkVollmachtSteuerung::Hauptknopf::weiter:
        label = t.wizardNext();
        break;
    case KkVollmachtSteuerung::Hauptknopf::verstanden:
        label = t.kkVaVerstanden();
        break;
    case KkVollmachtSteuerung::Hauptknopf::erstellen:
        label = t.kkVaFormularErstellen();
        key = QStringLiteral("kkva-erstellen");
        break;
    case KkVollmachtSteuerung::Hauptknopf::gelesen:
        label = t.kkVaGelesen();
        key = QStringLiteral("kkva-gelesen");
        break;
    case KkVollmachtSteuerung::Hauptknopf::unterschreiben:
        label = t.kkVaZurUnterschrift();
        key = QStringLiteral("kkva-unterschreiben");
        break;
    }
    m_haupt->setObjectName(key);
    m_haupt->setText(busy ? QString() : label);
    m_haupt->setAccessibleName(label);
    m_haupt->setEnabled(s.weiterAktiv());
    m_hauptRing->setVisible(busy);
    m_zurueck->setText(t.backButtonTooltip());
    m_zurueck->setEnabled(!busy);
    m_zurueck->setVisible(s.zurueckSichtbar());
}

void KkVollmachtAnfrageScreen::_spaeter()
{
    if (m_geschlossen)
        return;
    m_geschlossen = true;
    QPointer<SnackBarHost> host(SnackBarHost::von(this));
    const AppLocalizations& t = AppLocalizations::get(this);
    const QString gespeichert = t.kkVaAllesGespeichert();
    const QString nicht = t.kkVaLetzteNichtGespeichert();
    const bool gestartet = m_s->spaeter();
    KkVollmachtAutosave* autosave = m_s->autosave();
    Navigator::schliessen(this);
    if (!host)
        return;
    auto melden = [host](const QString& text) {
        if (!host)
            return;
        host->aktuelleEntfernen();
        host->zeigen({.text = text, .dauerMs = 4000, .schluessel = QStringLiteral("kkva-gespeichert-hinweis")});
    };
    if (!gestartet || !autosave) {
        melden(gespeichert);
        return;
    }
    // The save goes on after the page has gone; its answer decides the message.
    connect(
        autosave, &KkVollmachtAutosave::schleifeFertig, host.data(),
        [melden, gespeichert, nicht](bool ok) { melden(ok ? gespeichert : nicht); }, Qt::SingleShotConnection);
}

void KkVollmachtAnfrageScreen::_fehler(const QString& text)
{
    SnackBarHost* host = SnackBarHost::von(this);
    if (!host)
        return;
    host->aktuelleEntfernen();
    host->zeigen({.text = text,
                  .dauerMs = 4000,
                  .hintergrund = FarbRolle(&AppColors::errorSolid),
                  .textFarbe = FarbRolle(&AppColors::onSolid),
                  .schluessel = QStringLiteral("kkva-fehler")});
}

QCoro::Task<bool> KkVollmachtAnfrageScreen::_unterschreiben()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const KkVollmachtAnfrage a = m_s->anfrage();
    if (!a.signaturId) {
        _fehler(t.kkVaErstelltFehler());
        co_return false;
    }
    Navigator* nav = Navigator::von(this);
    if (!nav)
        co_return false;
    QPointer<KkVollmachtAnfrageScreen> self(this);
    const QString fertig = t.kkVaFertig(a.kasseText(t));
    // The member who has just paged through the German form need not do it again.
    const bool gelesen = a.lesefassung() == QLatin1String("original");
    auto t2 = nav->push<bool>(new SignaturScreen(m_dienst.signaturAnfragen(a.signaturId, gelesen)),
                              Route::seite(QStringLiteral("signatur")));
    const std::optional<bool> ergebnis = co_await t2;
    const bool ok = ergebnis == true;
    if (ok && self) {
        if (SnackBarHost* host = SnackBarHost::von(this)) {
            host->aktuelleEntfernen();
            host->zeigen({.text = fertig,
                          .dauerMs = 4000,
                          .hintergrund = FarbRolle(&AppColors::successSolid),
                          .textFarbe = FarbRolle(&AppColors::onSolid),
                          .schluessel = QStringLiteral("kkva-fertig")});
        }
        m_geschlossen = true;
        Navigator::schliessen(this, true);
    }
    co_return ok;
}

QCoro::Task<> KkVollmachtAnfrageScreen::_ablehnen()
{
    if (m_s->beschaeftigt())
        co_return;
    QPointer<KkVollmachtAnfrageScreen> self(this);
    m_s->tippenAbbrechen();
    auto dialog = KkVollmachtAblehnenDialog::zeigen(this, m_dienst, m_s->anfrage());
    const std::optional<KkAblehnenErgebnis> ergebnis = co_await dialog;
    if (!self || !ergebnis)
        co_return;
    m_s->abgelehnt();
    m_geschlossen = true;
    Navigator::schliessen(this, false);
}

void KkVollmachtAnfrageScreen::keyPressEvent(QKeyEvent* e)
{
    // A plain back request never closes the wizard: it leaves for later.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back) {
        _spaeter();
        return;
    }
    QWidget::keyPressEvent(e);
}

void KkVollmachtAnfrageScreen::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) {
        m_seitenSchluessel.clear();
        aktualisieren();
    }
}

} // namespace norvana
