#include "screens/ProblemReportScreen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/tickets/ProblemBerichtSteuerung.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Typo.h"
#include "utils/Fehler.h"
#include "widgets/BeschreibungsFeld.h"
#include "widgets/Tastflaeche.h"
#include "widgets/calls/AnrufKachel.h"
#include "widgets/welcome/HilfeGeruest.h"
#include "widgets/welcome/KelmoHilfeBlase.h"

#include <QBoxLayout>
#include <QDebug>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

namespace norvana {

namespace {

constexpr int kFehlerMs = 5000;
const QColor kHellgruen = QColor::fromRgba(0xFFB9F6CA);

} // namespace

ProblemReportScreen::ProblemReportScreen(QString phone, QWidget* parent)
    : QWidget(parent), m_phone(std::move(phone)), m_steuerung(ProblemBerichtSteuerung::standard().release())
{
    m_steuerung->setParent(this);
    connect(m_steuerung, &ProblemBerichtSteuerung::geaendert, this, [this] { aktualisieren(); });
    setObjectName(QStringLiteral("ProblemReportScreen"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    m_geruest = new HilfeGeruest(QStringLiteral("problembericht"), this);
    aussen->addWidget(m_geruest);
    QWidget* w = m_geruest->spalteWidget();
    QVBoxLayout* spalte = m_geruest->spalte();

    auto* figur = new Icon(QStringLiteral("bug_report"), 38, QColor(Qt::white));
    m_kelmo = new KelmoHilfeBlase(figur, 70, w);
    m_kelmo->setObjectName(QStringLiteral("problembericht-kelmo"));
    spalte->addWidget(m_kelmo);

    // What a useful report contains.
    auto* liste = new Tastflaeche(Qt::Vertical, w);
    liste->setObjectName(QStringLiteral("problembericht-checkliste"));
    liste->setFarben(StilBlatt::weiss(0.1), StilBlatt::weiss(0.25), 1);
    liste->setRadius(14);
    liste->setInnenabstand(16, 14);
    liste->setNurFlaeche(true);
    liste->inhalt()->setSpacing(6);
    m_checkKopf = Typo::textZeile(liste, {14.5, QFont::Bold, QColor(Qt::white)});
    liste->inhalt()->addWidget(m_checkKopf);
    liste->inhalt()->addSpacing(2);
    for (int i = 0; i < 5; ++i) {
        auto* punkt = Typo::textZeile(liste, {13.5, QFont::Normal, StilBlatt::weiss(0.9)});
        m_punkte << punkt;
        liste->inhalt()->addWidget(punkt);
    }
    spalte->addWidget(liste);

    // The description, its length and whether it is long enough.
    auto* feldSpalte = new QVBoxLayout;
    feldSpalte->setSpacing(8);
    m_feldLabel = Typo::textZeile(w, {15, QFont::Bold, QColor(Qt::white)}, "problembericht-label");
    feldSpalte->addWidget(m_feldLabel);
    m_feld = new BeschreibungsFeld(6, 8, w);
    m_feld->editor()->setObjectName(QStringLiteral("problembericht-beschreibung"));
    Typo::anwenden(m_feld->editor(), {15, QFont::Normal, QColor(Qt::white)});
    m_feldLabel->setBuddy(m_feld->editor());
    connect(m_feld, &BeschreibungsFeld::textChanged, this, &ProblemReportScreen::aktualisieren);
    feldSpalte->addWidget(m_feld);
    auto* unter = new QHBoxLayout;
    unter->setSpacing(12);
    m_zuKurz = Typo::textZeile(w, {12.5, QFont::Normal, &AppColors::warningSoft}, "problembericht-zukurz");
    unter->addWidget(m_zuKurz, 1);
    m_zaehler = Typo::textZeile(w, {13, QFont::Bold, StilBlatt::weiss(0.6)}, "problembericht-zaehler");
    m_zaehler->setWordWrap(false);
    m_zaehler->setAlignment(Qt::AlignTrailing | Qt::AlignTop);
    unter->addWidget(m_zaehler, 0, Qt::AlignTop);
    feldSpalte->addLayout(unter);
    spalte->addLayout(feldSpalte);

    // The send button: full width, faded while it cannot send.
    m_knopf = new Tastflaeche(Qt::Horizontal, w);
    m_knopf->setObjectName(QStringLiteral("problembericht-senden"));
    m_knopf->setFarben(&AppColors::successSolid);
    m_knopf->setRadius(14);
    m_knopf->setInnenabstand(16, 0);
    m_knopf->setFixedHeight(54);
    m_knopf->inhalt()->setSpacing(10);
    m_knopf->inhalt()->addStretch(1);
    m_ring = new Fortschrittsring(20, m_knopf);
    m_ring->setStrich(2.5);
    m_ring->setFarbe(QColor(Qt::white));
    m_ring->setUnbestimmt();
    m_ring->hide();
    m_knopf->inhalt()->addWidget(m_ring);
    m_knopfIcon = new Icon(QStringLiteral("send"), 22, &AppColors::onSolid, m_knopf);
    m_knopf->inhalt()->addWidget(m_knopfIcon);
    m_knopfText = Typo::textZeile(m_knopf, {16, QFont::Bold, &AppColors::onSolid});
    m_knopfText->setWordWrap(false);
    m_knopfText->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_knopf->inhalt()->addWidget(m_knopfText);
    m_knopf->inhalt()->addStretch(1);
    m_knopfBlasse = new QGraphicsOpacityEffect(m_knopf);
    m_knopf->setGraphicsEffect(m_knopfBlasse);
    connect(m_knopf, &Tastflaeche::clicked, this, [this] { senden(); });
    spalte->addWidget(m_knopf);

    m_anruf = new AnrufKachel(m_phone, QStringLiteral("⬇️ "), QStringLiteral("problembericht-anrufen"), w);
    spalte->addSpacing(4);
    spalte->addWidget(m_anruf);
    spalte->addStretch(1);
    aktualisieren();
}

ProblemReportScreen::~ProblemReportScreen() = default;

QString ProblemReportScreen::beschreibung() const
{
    return m_feld->text().trimmed();
}

bool ProblemReportScreen::sendet() const
{
    return m_steuerung->sendet();
}

QCoro::Task<> ProblemReportScreen::senden()
{
    if (!kannSenden())
        co_return;
    QPointer<ProblemReportScreen> self(this);
    auto anfrage = m_steuerung->senden(beschreibung());
    const bool gesendet = co_await anfrage;
    if (!self)
        co_return;
    if (gesendet) {
        auto danke = dankeZeigen();
        co_await danke;
        if (!self)
            co_return;
        // Back to the help page; the sending flag stays so nothing is sent twice while it goes.
        if (Navigator::schliessen(this))
            co_return;
        m_steuerung->freigeben();
    } else {
        fehlerZeigen();
        m_feld->editor()->setFocus();
    }
}

QCoro::Task<> ProblemReportScreen::dankeZeigen()
{
    const AppLocalizations* t = AppLocalizations::of(this);
    auto* dialog = new MaterialDialog;
    dialog->setObjectName(QStringLiteral("problembericht-danke"));
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(10);
    kopf->addWidget(new Icon(QStringLiteral("check_circle"), 28, &AppColors::success, inhalt));
    auto* titel = Typo::textZeile(inhalt, {22, QFont::Bold, &AppColors::textPrimary}, "problembericht-danke-titel");
    titel->setText(t ? t->kelmoProblemReportSentTitle() : QString());
    kopf->addWidget(titel, 1);
    spalte->addLayout(kopf);
    auto* text = Typo::textZeile(inhalt, TextStil::bodyMedium().mitFarbe(&AppColors::textSecondary), "problembericht-danke-text");
    text->setText(t ? t->kelmoProblemReportSentBody() : QString());
    spalte->addWidget(text);
    dialog->setInhalt(inhalt);
    Knopf* schliessen = dialog->addAktion(t ? t->kelmoProblemReportSentClose() : QStringLiteral("OK"),
                                          Knopf::Art::text, true);
    schliessen->setObjectName(QStringLiteral("problembericht-danke-schliessen"));
    auto frage = Navigator::von(this)->push<bool>(dialog, Route::dialog());
    co_await frage;
}

void ProblemReportScreen::fehlerZeigen()
{
    const AppLocalizations* t = AppLocalizations::of(this);
    if (!t)
        return;
    SnackBarHost::zeigen(this, {.text = t->kelmoProblemReportSendFailed(),
                                .dauerMs = kFehlerMs,
                                .hintergrund = &AppColors::errorSolid,
                                .textFarbe = &AppColors::onSolid,
                                .schluessel = QStringLiteral("problembericht-fehler")});
}

void ProblemReportScreen::aktualisieren()
{
    const int n = laenge();
    const bool genug = n >= mindestLaenge;
    const bool kann = kannSenden();
    m_feld->editor()->setEnabled(!sendet());
    m_feld->update();
    m_knopf->setEnabled(kann);
    // Faded while it cannot send; a little less while sending, so the spinner reads.
    m_knopfBlasse->setOpacity(kann ? 1.0 : sendet() ? 0.7 : 0.5);
    m_ring->setVisible(sendet());
    m_knopfIcon->setVisible(!sendet());
    m_zuKurz->setVisible(!genug);
    m_zaehler->setText(QStringLiteral("%1 / %2").arg(n).arg(mindestLaenge));
    Typo::anwenden(m_zaehler, {13, QFont::Bold, genug ? FarbRolle(kHellgruen) : FarbRolle(StilBlatt::weiss(0.6))});

    const AppLocalizations* t = AppLocalizations::of(this);
    if (!t)
        return;
    m_geruest->setTitel(t->kelmoProblemReportTitle());
    m_kelmo->setTexte(t->kelmoProblemHelpGreeting(), t->kelmoProblemReportAsk());
    m_checkKopf->setText(QStringLiteral("📋 ") + t->kelmoProblemReportIncludeHeader());
    const QStringList punkte{t->kelmoProblemReportIncludeBullets1(), t->kelmoProblemReportIncludeBullets2(),
                             t->kelmoProblemReportIncludeBullets3(), t->kelmoProblemReportIncludeBullets4(),
                             t->kelmoProblemReportIncludeBullets5()};
    for (int i = 0; i < m_punkte.size(); ++i)
        m_punkte[i]->setText(QStringLiteral("• ") + punkte.value(i));
    m_feldLabel->setText(QStringLiteral("✍️ ") + t->kelmoProblemReportDescriptionLabel());
    m_feld->setHinweis(t->kelmoProblemReportDescriptionHint());
    m_feld->editor()->setAccessibleName(t->kelmoProblemReportDescriptionLabel());
    m_zuKurz->setText(genug ? QString() : t->kelmoProblemReportTooShort(mindestLaenge));
    m_knopfText->setText(sendet() ? t->kelmoProblemReportSubmitting() : t->kelmoProblemReportSubmit());
    m_knopf->setAccessibleName(m_knopfText->text());
    m_anruf->setTexte(t->kelmoProblemHelpAltCallHeader(), t->kelmoProblemHelpAltCallLabel());
}

void ProblemReportScreen::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    m_kelmo->eintreten();
}

void ProblemReportScreen::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

} // namespace norvana
