#include "screens/WizardFinalScreen.h"

#include "l10n/AppLocalizations.h"
#include "screens/wizard/WizardStufe1aScreen.h"
#include "screens/wizard/WizardStufe1bScreen.h"
#include "screens/wizard/WizardStufe1cScreen.h"
#include "screens/wizard/WizardStufe1dScreen.h"
#include "screens/wizard/WizardStufe1eScreen.h"
#include "screens/wizard/WizardStufe1fScreen.h"
#include "screens/wizard/WizardStufe2Screen.h"
#include "screens/wizard/WizardStufe3Screen.h"
#include "screens/wizard/WizardStufe4Screen.h"
#include "screens/wizard/WizardStufe5Screen.h"
#include "services/Dienste.h"
#include "services/wizard/WizardFinalSteuerung.h"
#include "services/wizard/WizardService.h"
#include "services/wizard/WizardSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/Animationen.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Typo.h"
#include "toolkit/Zurueckwache.h"
#include "utils/AppColorsX.h"
#include "widgets/Tastflaeche.h"
#include "widgets/welcome/NorvanaHeader.h"
#include "widgets/welcome/VerlaufsFlaeche.h"
#include "widgets/wizard/WizardStepShell.h"
#include "widgets/wizard/WizardStufenBlatt.h"
#include "widgets/wizard/WizardTeile.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <algorithm>

namespace norvana {

namespace {

const QColor antragHellgruen(0xCC, 0xFF, 0x90);
const QColor antragBalkenGruen(0xB2, 0xFF, 0x59);

// A step screen pushed by a correction: the back key closes it.
QWidget* antragSchritt(QWidget* schirm)
{
    new Zurueckwache(schirm, [] { return false; });
    return schirm;
}

} // namespace

WizardFinalScreen::WizardFinalScreen(WizardFinalizeResult result, QWidget* parent)
    : WizardFinalScreen(std::move(result), {}, parent)
{
}

WizardFinalScreen::WizardFinalScreen(WizardFinalizeResult result, std::function<void()> onExit, QWidget* parent)
    : QWidget(parent), m_result(std::move(result)), m_onExit(std::move(onExit))
{
    setObjectName(QStringLiteral("WizardFinalScreen"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_state = new WizardFinalSteuerung(Dienste::hole<WizardService>(), m_result, this);
    m_entwurf = new WizardSteuerung(Dienste::hole<WizardService>(), this);
    connect(m_state, &WizardFinalSteuerung::geaendert, this, &WizardFinalScreen::aktualisieren);
    connect(m_state, &WizardFinalSteuerung::verlassen, this, [this] {
        if (std::function<void()> gehen = m_onExit)
            gehen();
        else
            Navigator::schliessen(this, true);
    });
    connect(m_state, &WizardFinalSteuerung::zurueckgezogen, this, [this] {
        Navigator* nav = Navigator::von(this);
        if (nav && nav->canPop())
            Navigator::schliessen(this);
    });
    connect(m_state, &WizardFinalSteuerung::speichernFehlgeschlagen, this, [this] {
        SnackBarHost::zeigen(this, {.text = AppLocalizations::get(this).wizardErrSaveFailed(),
                                    .dauerMs = 4000,
                                    .hintergrund = &AppColors::errorSolid,
                                    .textFarbe = &AppColors::onSolid});
    });
    new Zurueckwache(this, [s = m_state] { return s->zurueckGesperrt(); });
    aufbauen();
    m_state->_start();
}

WizardFinalScreen::~WizardFinalScreen() = default;

WizardStufenBlatt* WizardFinalScreen::blatt() const
{
    return m_blatt;
}

void WizardFinalScreen::aufbauen()
{
    const bool ersteMal = !m_flaeche;
    // The pulse goes with the old icon.
    m_pulsLaeuft = false;
    if (m_flaeche) {
        layout()->removeWidget(m_flaeche);
        m_flaeche->hide();
        // Out of the tree at once: lookups by key find only the new content.
        m_flaeche->setParent(nullptr);
        m_flaeche->deleteLater();
    }
    const AppLocalizations& l = AppLocalizations::get(this);
    const bool minor = m_result.isMinor;
    VerlaufsFlaeche::Farben farben = minor ? VerlaufsFlaeche::heldenVerlauf() : VerlaufsFlaeche::Farben([] {
        return QList<QColor>{QColor(0x1B5E20), QColor(0x2E7D32), QColor(0x388E3C)};
    });
    auto* flaeche = new VerlaufsFlaeche(farben, this);
    m_flaeche = flaeche;
    auto* spalte = new QVBoxLayout(flaeche);
    spalte->setContentsMargins(0, 0, 0, 0);
    auto* rollen = new QScrollArea(flaeche);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollen->viewport()->setAutoFillBackground(false);
    auto* innen = new QWidget;
    auto* inhalt = new QVBoxLayout(innen);
    inhalt->setContentsMargins(20, 20, 20, 24);
    inhalt->setSpacing(16);
    auto* mittig = new QHBoxLayout;
    mittig->addStretch(1);
    auto* band = new QVBoxLayout;
    band->setSpacing(16);
    mittig->addLayout(band, 100);
    mittig->addStretch(1);
    auto* begrenzt = new QWidget(innen);
    begrenzt->setMaximumWidth(560);
    auto* b = new QVBoxLayout(begrenzt);
    b->setContentsMargins(0, 0, 0, 0);
    b->setSpacing(16);
    band->addWidget(begrenzt);
    inhalt->addLayout(mittig);

    b->addWidget(new NorvanaHeader(true, begrenzt), 0, Qt::AlignHCenter);
    auto* maskottchen = minor ? new WizardAbzeichen(QStringLiteral("hourglass_top"), 96, &AppColors::warningBackground,
                                                    StilBlatt::weiss(0.5), &AppColors::warning, begrenzt)
                              : new WizardAbzeichen(QStringLiteral("celebration"), 96, antragHellgruen,
                                                    StilBlatt::weiss(0.5), QColor(0x1B5E20), begrenzt);
    maskottchen->setObjectName(QStringLiteral("antrag-maskottchen"));
    b->addWidget(maskottchen, 0, Qt::AlignHCenter);

    QLabel* titel = Typo::textZeile(begrenzt, {24, QFont::Bold, QColor(Qt::white)},
                                    {.text = minor ? l.wizardFinalMinorTitle() : l.wizardFinalAdultTitle(),
                                     .name = QStringLiteral("antrag-titel")});
    titel->setAlignment(Qt::AlignCenter);
    b->addWidget(titel);

    // The member number.
    auto* nummerKarte = new Tastflaeche(Qt::Horizontal, begrenzt);
    nummerKarte->setObjectName(QStringLiteral("antrag-nummer-karte"));
    nummerKarte->setNurFlaeche(true);
    nummerKarte->setFarben(StilBlatt::weiss(0.14), StilBlatt::weiss(0.3), 1);
    nummerKarte->setRadius(16);
    nummerKarte->setInnenabstand(16, 14);
    nummerKarte->inhalt()->setSpacing(14);
    nummerKarte->inhalt()->addWidget(new Icon(QStringLiteral("badge"), 28, QColor(Qt::white), nummerKarte));
    auto* nummerTexte = new QVBoxLayout;
    nummerTexte->setSpacing(2);
    nummerTexte->addWidget(
        Typo::textZeile(nummerKarte, {13, QFont::Normal, StilBlatt::weiss(0.8)},
                        {.text = l.wizardFinalMitgliedernummerLabel(), .name = QStringLiteral("antrag-nummer-label")}));
    TextStil nummerStil{26, QFont::Bold, QColor(Qt::white)};
    nummerStil.festbreite = true;
    nummerStil.zeichenabstand = 1;
    nummerTexte->addWidget(
        Typo::textZeile(nummerKarte, nummerStil,
                        {.text = m_result.mitgliedernummer, .name = QStringLiteral("antrag-mitgliedsnummer")}));
    nummerKarte->inhalt()->addLayout(nummerTexte, 1);
    b->addWidget(nummerKarte);

    // The status card (adults only): one tap target for the stage sheet.
    m_statusKarte = nullptr;
    if (!minor) {
        auto* karte = new Tastflaeche(Qt::Vertical, begrenzt);
        m_statusKarte = karte;
        karte->setObjectName(QStringLiteral("antrag-statuskarte"));
        karte->setFarben(StilBlatt::weiss(0.14), StilBlatt::weiss(0.3), 1);
        karte->setRadius(16);
        karte->setInnenabstand(16, 14);
        karte->inhalt()->setSpacing(10);
        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(12);
        m_kartenIcon = new Icon(QStringLiteral("hourglass_top"), 28, &AppColors::warningBackground, karte);
        m_kartenIcon->setObjectName(QStringLiteral("antrag-status-icon"));
        reihe->addWidget(m_kartenIcon, 0, Qt::AlignTop);
        auto* texte = new QVBoxLayout;
        texte->setSpacing(3);
        texte->addWidget(
            Typo::textZeile(karte, {11, QFont::Bold, StilBlatt::weiss(0.75), false, 1.2},
                            {.text = l.wizardFinalStatusTitle(), .name = QStringLiteral("antrag-status-titel")}));
        m_kartenZeile = Typo::textZeile(karte, {15, QFont::Bold, QColor(Qt::white)},
                                        {.name = QStringLiteral("antrag-status-zeile")});
        texte->addWidget(m_kartenZeile);
        // The account's status "verifizierung" as a small pill.
        auto* pill = new Tastflaeche(Qt::Horizontal, karte);
        pill->setObjectName(QStringLiteral("antrag-kontostatus-verifizierung"));
        pill->setNurFlaeche(true);
        pill->setFarben(StilBlatt::weiss(0.18), StilBlatt::weiss(0.35), 1);
        pill->setRadius(10);
        pill->setInnenabstand(8, 2);
        pill->inhalt()->setSpacing(6);
        auto* punkt = new Icon(QStringLiteral("circle"), 8, antragHellgruen, pill);
        pill->inhalt()->addWidget(punkt);
        QLabel* pillText =
            Typo::textZeile(pill, {11, QFont::DemiBold, QColor(Qt::white)},
                            {.text = l.statusVerifizierung(), .name = QStringLiteral("antrag-kontostatus-text")});
        pillText->setWordWrap(false);
        pill->inhalt()->addWidget(pillText);
        pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        m_verifizierung = pill;
        texte->addWidget(pill, 0, Qt::AlignLeft);
        reihe->addLayout(texte, 1);
        m_pille = new Tastflaeche(Qt::Horizontal, karte);
        m_pille->setObjectName(QStringLiteral("antrag-status-pille"));
        m_pille->setNurFlaeche(true);
        m_pille->setRadius(12);
        m_pille->setInnenabstand(10, 4);
        m_pille->inhalt()->setSpacing(4);
        m_pillenIcon = new Icon(QStringLiteral("check"), 14, QColor(0x1B5E20), m_pille);
        m_pillenIcon->setObjectName(QStringLiteral("antrag-status-pille-haken"));
        m_pille->inhalt()->addWidget(m_pillenIcon);
        m_pillenText = Typo::textZeile(m_pille, {13, QFont::Bold, QColor(0x1B5E20)},
                                       {.name = QStringLiteral("antrag-status-pille-text")});
        m_pillenText->setWordWrap(false);
        m_pille->inhalt()->addWidget(m_pillenText);
        reihe->addWidget(m_pille, 0, Qt::AlignVCenter);
        reihe->addWidget(new Icon(QStringLiteral("chevron_right"), 24, QColor(Qt::white), karte), 0, Qt::AlignVCenter);
        karte->inhalt()->addLayout(reihe);
        m_balken = new Fortschrittsbalken(karte);
        m_balken->setObjectName(QStringLiteral("antrag-status-balken"));
        karte->inhalt()->addWidget(m_balken);
        m_schritte = Typo::textZeile(karte, {12, QFont::Normal, StilBlatt::weiss(0.85)},
                                     {.name = QStringLiteral("antrag-status-schritte")});
        karte->inhalt()->addWidget(m_schritte);
        connect(karte, &QAbstractButton::clicked, this, [this] {
            auto t = _showStufenSheet();
            Q_UNUSED(t);
        });
        b->addWidget(karte);
    }

    auto* chat = new WizardChatKarte(QStringLiteral("antrag-chat"), begrenzt);
    b->addWidget(chat);

    QList<QWidget*> blasen;
    if (minor) {
        auto* box = new Tastflaeche(Qt::Vertical, begrenzt);
        box->setObjectName(QStringLiteral("antrag-minderjaehrig"));
        box->setNurFlaeche(true);
        box->setFarben(StilBlatt::weiss(0.14), StilBlatt::weiss(0.3), 1);
        box->setRadius(16);
        box->setInnenabstand(16, 14);
        box->inhalt()->addWidget(
            Typo::textZeile(box, {15, QFont::Normal, QColor(Qt::white)},
                            {.text = l.wizardFinalMinorBody(), .name = QStringLiteral("antrag-minderjaehrig-text")}));
        b->addWidget(box);
        blasen << box;
    } else {
        const QStringList texte{l.wizardFinalAdultThank(), l.wizardFinalAdultUsual(), l.wizardFinalAdultExceptional()};
        for (int i = 0; i < texte.size(); ++i) {
            QWidget* blase = WizardStepShell::personaBlase(texte[i], begrenzt);
            blase->setObjectName(QStringLiteral("antrag-blase-%1").arg(i + 1));
            b->addWidget(blase);
            blasen << blase;
        }
    }

    // Back to the start menu: an outlined button.
    m_hauptmenue = new Tastflaeche(Qt::Horizontal, begrenzt);
    m_hauptmenue->setObjectName(QStringLiteral("antrag-hauptmenue"));
    m_hauptmenue->setFarben(QColor(Qt::transparent), StilBlatt::weiss(0.8), 1.5);
    m_hauptmenue->setRadius(14);
    m_hauptmenue->setFixedHeight(52);
    m_hauptmenue->inhalt()->addStretch(1);
    m_hauptmenueIcon = new Icon(QStringLiteral("home"), 22, QColor(Qt::white), m_hauptmenue);
    m_hauptmenue->inhalt()->addWidget(m_hauptmenueIcon);
    m_hauptmenueText =
        Typo::textZeile(m_hauptmenue, {16, QFont::Bold, QColor(Qt::white)},
                        {.text = l.wizardFinalBackToMenu(), .name = QStringLiteral("antrag-hauptmenue-text")});
    m_hauptmenueText->setWordWrap(false);
    m_hauptmenue->inhalt()->addWidget(m_hauptmenueText);
    m_hauptmenue->inhalt()->addStretch(1);
    connect(m_hauptmenue, &QAbstractButton::clicked, this, [this] {
        auto t = _leaveToMenu();
        Q_UNUSED(t);
    });
    b->addSpacing(8);
    b->addWidget(m_hauptmenue);

    // The withdrawal: an underlined text button.
    m_zurueckziehen = new Tastflaeche(Qt::Horizontal, begrenzt);
    m_zurueckziehen->setObjectName(QStringLiteral("antrag-zurueckziehen"));
    m_zurueckziehen->setFarben(QColor(Qt::transparent));
    m_zurueckziehen->setRadius(10);
    m_zurueckziehen->setInnenabstand(12, 8);
    TextStil linkStil{14, QFont::Medium, StilBlatt::weiss(0.85)};
    linkStil.unterstrichen = true;
    m_zurueckziehenText =
        Typo::textZeile(m_zurueckziehen, linkStil,
                        {.text = l.wizardFinalWithdrawLink(), .name = QStringLiteral("antrag-zurueckziehen-text")});
    m_zurueckziehenText->setWordWrap(false);
    m_zurueckziehen->inhalt()->addWidget(m_zurueckziehenText);
    m_zurueckziehen->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(m_zurueckziehen, &QAbstractButton::clicked, this, [this] {
        auto t = _confirmWithdraw();
        Q_UNUSED(t);
    });
    b->addWidget(m_zurueckziehen, 0, Qt::AlignHCenter);
    inhalt->addStretch(1);

    rollen->setWidget(innen);
    innen->setAutoFillBackground(false);
    spalte->addWidget(rollen);
    layout()->addWidget(flaeche);
    flaeche->show();

    if (ersteMal) {
        maskottchen->eintreten(0.5, 600, 400);
        Animationen::einblenden(titel, 500, 300);
        Animationen::einblenden(nummerKarte, 500, 500);
        if (m_statusKarte)
            Animationen::einblenden(m_statusKarte, 500, 700);
        Animationen::einblenden(chat, 500, 900);
        if (minor) {
            Animationen::einblenden(blasen.first(), 500, 700);
        } else {
            const int verzug[3] = {1300, 1900, 2500};
            for (int i = 0; i < blasen.size(); ++i)
                Animationen::hochgleiten(blasen[i], 0.08, 500, verzug[i]);
        }
        Animationen::einblenden(m_zurueckziehen, 600, 3000);
    }
    aktualisieren();
}

void WizardFinalScreen::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange && m_flaeche) {
        aufbauen();
        if (m_blatt)
            m_blatt->aufbauen();
    }
}

void WizardFinalScreen::aktualisieren()
{
    const WizardFinalSteuerung::Zustand& z = m_state->zustand();
    const AppLocalizations& l = AppLocalizations::get(this);
    const bool an = !z.withdrawing;
    m_hauptmenue->setEnabled(an);
    m_zurueckziehen->setEnabled(an);
    m_hauptmenueText->setEnabled(an);
    Typo::anwenden(m_hauptmenueText, {16, QFont::Bold, an ? QColor(Qt::white) : StilBlatt::weiss(0.45)});
    m_hauptmenueIcon->setFarbe(an ? QColor(Qt::white) : StilBlatt::weiss(0.45));
    TextStil linkStil{14, QFont::Medium, an ? StilBlatt::weiss(0.85) : StilBlatt::weiss(0.4)};
    linkStil.unterstrichen = true;
    Typo::anwenden(m_zurueckziehenText, linkStil);
    if (!m_statusKarte)
        return;

    const int n = m_state->_geprueftCount();
    switch (m_state->kartenFall()) {
    case WizardFinalSteuerung::KartenFall::abgelehnt:
        m_kartenIcon->setName(QStringLiteral("error_outline"));
        m_kartenIcon->setFarbe(&AppColors::errorBackground);
        m_kartenZeile->setText(l.wizardFinalStatusRejectionCount(int(m_state->_rejectedStufen().size())));
        m_balken->setFarben(&AppColors::errorBorder, StilBlatt::weiss(0.18));
        break;
    case WizardFinalSteuerung::KartenFall::aktiviert:
        m_kartenIcon->setName(QStringLiteral("check_circle"));
        m_kartenIcon->setFarbe(antragHellgruen);
        m_kartenZeile->setText(l.wizardFinalTimelineActivated());
        m_balken->setFarben(antragBalkenGruen, StilBlatt::weiss(0.18));
        break;
    case WizardFinalSteuerung::KartenFall::pruefung:
        m_kartenIcon->setName(QStringLiteral("hourglass_top"));
        m_kartenIcon->setFarbe(&AppColors::warningBackground);
        m_kartenZeile->setText(l.wizardFinalTimelineProcessing());
        m_balken->setFarben(&AppColors::warningBorder, StilBlatt::weiss(0.18));
        break;
    }
    pulsieren();
    m_verifizierung->setVisible(m_state->zeigtVerifizierung());
    const bool voll = n >= WizardFinalSteuerung::stufenAnzahl;
    m_pillenIcon->setVisible(voll);
    if (voll)
        m_pille->setFarben(antragHellgruen);
    else
        m_pille->setFarben(&AppColors::warningBackground);
    m_pillenText->setText(QString::number(n) + QStringLiteral("/8"));
    Typo::anwenden(m_pillenText,
                   {13, QFont::Bold, voll ? FarbRolle(QColor(0x1B5E20)) : FarbRolle(&AppColors::warning)});
    m_balken->setWert(std::clamp(double(n) / WizardFinalSteuerung::stufenAnzahl, 0.0, 1.0));
    m_schritte->setText(l.wizardFinalStatusStepsValidated(n));
}

// The hourglass of the processing case fades in and out, 1200 ms each way.
void WizardFinalScreen::pulsieren()
{
    if (!Animation::aktiv() || m_pulsLaeuft || !m_kartenIcon)
        return;
    if (m_state->kartenFall() != WizardFinalSteuerung::KartenFall::pruefung)
        return;
    m_pulsLaeuft = true;
    QPointer<Icon> icon(m_kartenIcon);
    QPointer<WizardFinalScreen> self(this);
    const auto schritt = [icon, self](double t) {
        if (!icon || !self || self->m_state->kartenFall() != WizardFinalSteuerung::KartenFall::pruefung)
            return;
        QColor f = AppColorsX::colors(icon).warningBackground;
        f.setAlphaF(float(0.35 + 0.65 * t));
        icon->setFarbe(f);
    };
    Animation::starten(m_kartenIcon, 1200, QEasingCurve::InOutSine, schritt, [icon, self, schritt] {
        if (!icon || !self)
            return;
        Animation::starten(
            icon, 1200, QEasingCurve::InOutSine, [schritt](double t) { schritt(1 - t); },
            [self] {
                if (!self)
                    return;
                self->m_pulsLaeuft = false;
                self->pulsieren();
            });
    });
}

void WizardFinalScreen::verlassen()
{
    auto t = _leaveToMenu();
    Q_UNUSED(t);
}

QCoro::Task<> WizardFinalScreen::_leaveToMenu()
{
    auto gehen = m_state->_leaveToMenu();
    co_await gehen;
}

QCoro::Task<> WizardFinalScreen::_confirmWithdraw()
{
    QPointer<WizardFinalScreen> self(this);
    const AppLocalizations& l = AppLocalizations::get(this);
    auto* dialog = new MaterialDialog(l.wizardFinalWithdrawDialogTitle(), l.wizardFinalWithdrawDialogBody());
    dialog->setObjectName(QStringLiteral("antrag-zurueckziehen-dialog"));
    dialog->addAktion(l.wizardFinalWithdrawKeep(), Knopf::Art::text, false)
        ->setObjectName(QStringLiteral("antrag-zurueckziehen-nein"));
    Knopf* ja = dialog->addAktion(l.wizardFinalWithdrawConfirm(), Knopf::Art::text, true);
    ja->setObjectName(QStringLiteral("antrag-zurueckziehen-ja"));
    ja->setTon(Knopf::Ton::fehler);
    Navigator* nav = Navigator::von(this);
    if (!nav) {
        delete dialog;
        co_return;
    }
    auto frage = nav->push<bool>(dialog, Route::dialog());
    const std::optional<bool> antwort = co_await frage;
    if (!self || !antwort.value_or(false))
        co_return;
    auto zurueckziehen = m_state->_withdraw();
    co_await zurueckziehen;
}

QCoro::Task<> WizardFinalScreen::_showStufenSheet()
{
    Navigator* nav = Navigator::von(this);
    if (!nav || m_blatt)
        co_return;
    auto* blatt = new WizardStufenBlatt(*m_state, [this](int stufe) {
        auto t = _correctStufe(stufe);
        Q_UNUSED(t);
    });
    m_blatt = blatt;
    Route art = Route::bottomSheet(true, true, QStringLiteral("antrag-stufen-blatt"));
    art.hoeheAnteil = 0.85;
    auto offen = nav->push<bool>(blatt, art);
    co_await offen;
}

QCoro::Task<> WizardFinalScreen::_correctStufe(int stufe)
{
    if (m_state->zustand().correcting)
        co_return;
    QPointer<WizardFinalScreen> self(this);
    m_state->setCorrecting(true);
    try {
        // Closes the sheet whose button started this.
        if (m_blatt)
            Navigator::schliessen(m_blatt);
        auto holen = Dienste::hole<WizardService>().getState();
        const std::optional<WizardEntwurf> entwurf = co_await holen;
        if (!self)
            co_return;
        const WizardEntwurfDaten data = entwurf ? WizardEntwurfDaten(entwurf->data) : WizardEntwurfDaten();
        if (stufe == 1) {
            auto kette = _pushStufe1Chain(0, data);
            co_await kette;
        } else if (stufe >= 2 && stufe <= 5) {
            auto zu = std::make_shared<QPointer<QWidget>>();
            const auto schliessen = [zu] {
                if (*zu)
                    Navigator::schliessen(*zu);
            };
            QWidget* schirm = nullptr;
            switch (stufe) {
            case 2:
                schirm = new WizardStufe2Screen(data, schliessen, schliessen);
                break;
            case 3:
                schirm = new WizardStufe3Screen(data, schliessen, schliessen);
                break;
            case 4:
                schirm = new WizardStufe4Screen(data, schliessen, schliessen);
                break;
            default: {
                schirm = new WizardStufe5Screen(data, data.finanzielleSituation, schliessen, schliessen);
                break;
            }
            }
            *zu = korrektur(schirm);
            Navigator* nav = Navigator::von(this);
            if (nav) {
                auto warten = nav->push<bool>(antragSchritt(schirm));
                co_await warten;
            } else {
                delete schirm;
            }
        }
        if (self) {
            auto pruefen = m_state->_checkStatus();
            co_await pruefen;
        }
        if (self) {
            auto laden = m_state->_loadUserData();
            co_await laden;
        }
    } catch (...) {
        if (self)
            m_state->setCorrecting(false);
        throw;
    }
    if (self)
        m_state->setCorrecting(false);
}

QCoro::Task<> WizardFinalScreen::_pushStufe1Chain(int index, WizardEntwurfDaten data)
{
    QPointer<WizardFinalScreen> self(this);
    Navigator* nav = Navigator::von(this);
    if (!nav)
        co_return;
    const auto weiter = [self, index, data] {
        if (!self)
            return;
        auto t = self->advance(index, data);
        Q_UNUSED(t);
    };
    QWidget* schirm = nullptr;
    switch (index) {
    case 0:
        schirm = new WizardStufe1aScreen(data, weiter, {});
        break;
    case 1:
        // The age status and a duplicate do not stop the chain here.
        schirm = new WizardStufe1bScreen(
            data, [weiter](WizardAgeStatus, std::optional<WizardDuplicateAction>) { weiter(); }, {});
        break;
    case 2:
        schirm = new WizardStufe1cScreen(data, weiter, {});
        break;
    case 3:
        schirm = new WizardStufe1dScreen(data, weiter, {});
        break;
    case 4:
        schirm = new WizardStufe1eScreen(data, weiter, {});
        break;
    case 5:
        schirm = new WizardStufe1fScreen(data, weiter, {});
        break;
    default:
        co_return;
    }
    auto warten = nav->push<bool>(antragSchritt(korrektur(schirm)));
    co_await warten;
}

QWidget* WizardFinalScreen::korrektur(QWidget* schirm) const
{
    if (auto* form = qobject_cast<WizardFormSeite*>(schirm))
        form->setSteuerung(m_entwurf);
    return schirm;
}

QCoro::Task<> WizardFinalScreen::advance(int index, WizardEntwurfDaten data)
{
    QPointer<WizardFinalScreen> self(this);
    Navigator* nav = Navigator::von(this);
    if (!nav)
        co_return;
    nav->pop();
    if (index >= 5)
        co_return;
    auto holen = Dienste::hole<WizardService>().getState();
    const std::optional<WizardEntwurf> entwurf = co_await holen;
    if (!self)
        co_return;
    auto weiter = _pushStufe1Chain(index + 1, entwurf ? WizardEntwurfDaten(entwurf->data) : data);
    co_await weiter;
}

} // namespace norvana
