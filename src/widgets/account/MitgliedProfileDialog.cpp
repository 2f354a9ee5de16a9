#include "widgets/account/MitgliedProfileDialog.h"
#include "l10n/AppLocalizations.h"
#include "models/account/GeraeteAntwort.h"
#include "models/Rueckmeldung.h"
#include "services/Dienste.h"
#include "services/account/ProfilSteuerung.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "toolkit/EigeneReiter.h"
#include "toolkit/FensterFolger.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Responsive.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Speicherpflege.h"
#include "toolkit/Tastatur.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "toolkit/Unterlage.h"
#include "utils/AppColorsX.h"
#include "widgets/Abzeichen.h"
#include "widgets/background/AutostartZeile.h"
#include "widgets/calls/Sonderberechtigung.h"
#include "widgets/account/DialogEcken.h"
#include "widgets/account/DokumenteTab.h"
#include "widgets/account/MitgliederDeviceWidget.h"
#include "widgets/account/MitgliedschaftTab.h"
#include "widgets/account/VerifizierungTab.h"
#include "widgets/druckkarten/NamensschildReiter.h"
#include "widgets/druckkarten/VisitenkarteReiter.h"
#include "services/druckkarten/VisitenkarteSteuerung.h"
#include "widgets/account/VerwarnungenTab.h"

#include <QEvent>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace norvana {

namespace {

constexpr double maxBreite = 1100;
constexpr double maxHoehe = 820;

// The header on the hero gradient.
class ProfilKopf : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QList<QColor> farben = AppColorsX::colors(this).heroGradient;
        QLinearGradient g(QPointF(0, 0), QPointF(width(), height()));
        for (int i = 0; i < farben.size(); ++i)
            g.setColorAt(farben.size() > 1 ? double(i) / (farben.size() - 1) : 0, farben[i]);
        p.fillRect(rect(), g);
    }
};

// A tab bar whose icon-only tabs take exactly the width they are given, so
// that the eight icons spread over a narrow dialog instead of running off it.
class ProfilReiterLeiste : public EigeneReiter
{
public:
    using EigeneReiter::EigeneReiter;

    // 0: the tabs' natural width.
    void setReiterBreite(int breite)
    {
        m_breite = breite;
        updateGeometry();
    }

protected:
    // A labelled tab is as wide as when it is chosen, its label then in bold: the
    // bar keeps its width when another tab is chosen, and no label is cut.
    QSize tabSizeHint(int index) const override
    {
        QSize s = EigeneReiter::tabSizeHint(index);
        if (m_breite > 0) {
            s.setWidth(m_breite);
        } else if (aussehen().gewaehltFett && index != currentIndex()) {
            QFont fett = font();
            fett.setWeight(QFont::Bold);
            const QString text = tabText(index);
            s.rwidth() += QFontMetrics(fett).size(Qt::TextShowMnemonic, text).width()
                          - fontMetrics().size(Qt::TextShowMnemonic, text).width();
        }
        return s;
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

public:
    int reiterBreite(int index) const { return tabSizeHint(index).width(); }

private:
    int m_breite = 0;
};

constexpr int symbolBreite = 24; // the room of a tab's icon
constexpr int leistenRand = 8;   // the bar's margin left and right

struct ReiterArt
{
    const char* icon;
    const char* key;
};

const ReiterArt kReiterArten[MitgliedProfileDialog::kReiter] = {
    {"settings", "profil-reiter-konto"},
    {"devices", "profil-reiter-geraete"},
    {"verified_user", "profil-reiter-verifizierung"},
    {"warning_amber", "profil-reiter-verwarnungen"},
    {"folder", "profil-reiter-dokumente"},
    {"card_membership", "profil-reiter-mitgliedschaft"},
    {"badge", "profil-reiter-namensschild"},
    {"contact_mail", "profil-reiter-visitenkarte"},
};

enum class PillenArt { verifiziert, warnung, neutral };

// The header's pill: verified only for an account that is; an account on hold
// warns; an ended one (or an unknown state) is only named.
PillenArt pillenArt(const QString& status)
{
    static const QStringList verifiziert = {QStringLiteral("active"), QStringLiteral("passiv"),
                                            QStringLiteral("ruhend")};
    static const QStringList warnung = {QStringLiteral("neu"),           QStringLiteral("nicht_verifiziert"),
                                        QStringLiteral("verifizierung"), QStringLiteral("waiting_for_parent_consent"),
                                        QStringLiteral("suspended"),     QStringLiteral("gesperrt"),
                                        QStringLiteral("ausgeschlossen")};
    if (verifiziert.contains(status))
        return PillenArt::verifiziert;
    if (warnung.contains(status))
        return PillenArt::warnung;
    return PillenArt::neutral;
}

} // namespace

MitgliedProfileDialog::MitgliedProfileDialog(Felder felder, QWidget* parent)
    : QWidget(parent), m_felder(std::move(felder))
{
    new FensterFolger(this);
    setObjectName(QStringLiteral("mitglied-profil"));
    // Its tabs and the devices' list are freed when it closes.
    speicherpflege::nachEnde(this);
    dialogEckenRunden(this);
    _steuerung();
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    // Header: avatar, name, number, status, close.
    m_kopf = new ProfilKopf;
    m_kopf->setObjectName(QStringLiteral("profil-kopf"));
    auto* kopf = new QHBoxLayout(m_kopf);
    kopf->setContentsMargins(20, 16, 12, 16);
    kopf->setSpacing(14);
    m_avatar = new QLabel;
    m_avatar->setObjectName(QStringLiteral("profil-avatar"));
    m_avatar->setFixedSize(52, 52);
    m_avatar->setAlignment(Qt::AlignCenter);
    Typo::anwenden(m_avatar, {22, QFont::Bold, QColor(Qt::white)});
    Unterlage::setzen(m_avatar, {.grund = QColor(255, 255, 255, 56), .radius = 26});
    kopf->addWidget(m_avatar);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    m_name = Typo::textZeile(this, {18, QFont::Bold, QColor(Qt::white)}, "profil-name");
    m_name->setMaximumHeight(m_name->fontMetrics().lineSpacing() * 2 + 4);
    m_nummer = Typo::textZeile(this, {13, QFont::Normal, StilBlatt::weiss(0.8)}, "profil-nummer");
    m_nummer->setWordWrap(false);
    texte->addWidget(m_name);
    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(8);
    zeile->addWidget(m_nummer);
    m_status = new Abzeichen({}, {11, QFont::Bold, QColor(Qt::white)});
    m_status->setObjectName(QStringLiteral("profil-status"));
    m_status->setRadius(10);
    m_status->setInnenabstand(10, 3);
    zeile->addWidget(m_status);
    zeile->addStretch(1);
    texte->addLayout(zeile);
    kopf->addLayout(texte, 1);
    m_schliessen = new IconKnopf(QStringLiteral("close"));
    m_schliessen->setObjectName(QStringLiteral("profil-schliessen"));
    m_schliessen->setAufLeiste(true);
    Tastatur::alsWegZurueck(m_schliessen);
    kopf->addWidget(m_schliessen, 0, Qt::AlignTop);
    spalte->addWidget(m_kopf);

    m_reiter = new ProfilReiterLeiste;
    m_reiter->setObjectName(QStringLiteral("profil-reiter"));
    m_reiter->setExpanding(false);
    m_reiter->setUsesScrollButtons(true);
    m_reiter->setDrawBase(false);
    m_reiter->setIconSize(QSize(20, 20));
    for (const ReiterArt& r : kReiterArten)
        m_reiter->setTabIcon(m_reiter->addTab(QString()),
                             MaterialIcons::icon(QString::fromLatin1(r.icon), &AppColors::textSecondary));
    auto* leiste = new QHBoxLayout;
    leiste->setContentsMargins(leistenRand, 4, leistenRand, 4);
    leiste->addStretch(1);
    leiste->addWidget(m_reiter);
    leiste->addStretch(1);
    spalte->addLayout(leiste);

    m_seiten = new QStackedWidget;
    m_konto = new QScrollArea;
    m_konto->setObjectName(QStringLiteral("profil-konto"));
    m_konto->setWidgetResizable(true);
    m_konto->setFrameShape(QFrame::NoFrame);
    m_konto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_seiten->addWidget(m_konto);
    QPointer<MitgliedProfileDialog> self(this);
    connect(_steuerung(), &ProfilSteuerung::geraeteGeaendert, this, [this] { aktualisieren(); });
    m_geraete = new MitgliederDeviceWidget(mySessions(), myDevices(), isLoadingSessions(), [self](qint64 id) {
        if (self)
            self->_confirmRevokeMySession(id);
    });
    m_seiten->addWidget(m_geraete);
    for (int i = 2; i < kReiter; ++i) {
        auto* halter = new QWidget;
        auto* l = new QVBoxLayout(halter);
        l->setContentsMargins(0, 0, 0, 0);
        m_seiten->addWidget(halter);
    }
    spalte->addWidget(m_seiten, 1);

    m_anruffenster = new AnruffensterErlaubnis(this);
    m_klingel = new KlingelErlaubnis(this);
    m_autostart = new AutostartZeile(this);
    for (QWidget* w : {m_anruffenster, m_klingel, m_autostart})
        w->hide();

    connect(m_schliessen, &IconKnopf::clicked, this, [this] { Navigator::schliessen(this); });
    connect(m_reiter, &QTabBar::currentChanged, this, [this](int i) { reiterZeigen(i); });
    // The tabs' colours are the theme's at the time they are set.
    connect(&Thema::instanz(), &Thema::geaendert, this, &MitgliedProfileDialog::reiterStil);
    m_kontoName = m_felder.name;
    m_email = m_felder.email;
    retranslate();
    const int start = _startReiter(m_felder);
    m_reiter->setCurrentIndex(start);
    reiterZeigen(start);
    aktualisieren();
    _loadMySessions();
    _loadAccountInfo();
    _loadAutoUpdatePreference();
    _ladeBenachrichtigung();
}

MitgliedProfileDialog* MitgliedProfileDialog::zeigen(QWidget* kontext, Felder felder)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        return nullptr;
    auto* dialog = new MitgliedProfileDialog(std::move(felder));
    if (_vollbild(nav->size())) {
        nav->push(dialog, Route::vollbildDialog());
    } else {
        Route route = Route::dialog();
        route.maxBreite = int(maxBreite);
        nav->push(dialog, route);
    }
    return dialog;
}

int MitgliedProfileDialog::_startReiter(const Felder& felder)
{
    if (felder.codeAusLink)
        return 2;
    return std::clamp(felder.startReiter, 0, kReiter - 1);
}

bool MitgliedProfileDialog::_vollbild(const QSize& fenster)
{
    return fenster.width() < 600;
}

QSize MitgliedProfileDialog::_groesse(const QSize& fenster)
{
    if (_vollbild(fenster))
        return fenster;
    return QSize(std::max(0, std::min(int(maxBreite), fenster.width() - 80)),
                 std::max(0, std::min(int(maxHoehe), fenster.height() - 48)));
}

bool MitgliedProfileDialog::_reiterMitNamen(int dialogBreite)
{
    return dialogBreite >= 700;
}

QWidget* MitgliedProfileDialog::reiterAnsicht(int index) const
{
    if (index == 0)
        return m_konto;
    if (index == 1)
        return m_geraete;
    return index == m_gezeigt ? m_reiterAnsicht : nullptr;
}

MitgliedProfileDialog::~MitgliedProfileDialog()
{
    if (m_steuerung)
        m_steuerung->nachlaufen(Dienste::vorhanden<MitgliedSitzung>());
}

ProfilSteuerung* MitgliedProfileDialog::_steuerung()
{
    if (!m_steuerung)
        m_steuerung = ProfilSteuerung::ausDiensten(m_felder.mitgliedernummer, this);
    return m_steuerung;
}

// The tabs beyond the first two are made anew each time they are shown.
void MitgliedProfileDialog::reiterZeigen(int index)
{
    if (index < 0 || index >= kReiter)
        return;
    if (m_reiterAnsicht && index != m_gezeigt) {
        m_reiterAnsicht->deleteLater();
        m_reiterAnsicht = nullptr;
    }
    m_gezeigt = index;
    m_seiten->setCurrentIndex(index);
    if (index < 2 || m_reiterAnsicht)
        return;
    QWidget* ansicht = nullptr;
    switch (index) {
    case 2:
        ansicht = new VerifizierungTab(m_felder.mitgliedernummer, m_felder.codeAusLink);
        break;
    case 3:
        ansicht = new VerwarnungenTab(_steuerung());
        break;
    case 4:
        ansicht = new DokumenteTab(_steuerung());
        break;
    case 5:
        ansicht = new MitgliedschaftTab(
            m_felder.mitgliedernummer, [] { return QDateTime::currentDateTime(); }, nullptr, _steuerung());
        break;
    case 6:
        ansicht = new NamensschildReiter(m_felder.mitgliedernummer);
        break;
    default:
        ansicht = new VisitenkarteReiter(
            new VisitenkarteSteuerung(m_felder.mitgliedernummer, *_steuerung()->dienst(), QStringLiteral("de")));
        break;
    }
    m_seiten->widget(index)->layout()->addWidget(ansicht);
    m_reiterAnsicht = ansicht;
}

QCoro::Task<bool> MitgliedProfileDialog::_loadMySessions()
{
    return _steuerung()->geraeteLaden();
}

const std::vector<Sitzung>& MitgliedProfileDialog::mySessions() const
{
    return m_steuerung->geraete().daten.sitzungen;
}

const std::vector<Geraet>& MitgliedProfileDialog::myDevices() const
{
    return m_steuerung->geraete().daten.geraete;
}

qint64 MitgliedProfileDialog::totalSessions() const
{
    return m_steuerung->geraete().daten.sitzungenGesamt;
}

bool MitgliedProfileDialog::isLoadingSessions() const
{
    return m_steuerung->geraete().laedt;
}

QCoro::Task<> MitgliedProfileDialog::_confirmRevokeMySession(qint64 sessionId)
{
    QPointer<MitgliedProfileDialog> self(this);
    Navigator* nav = Navigator::von(this);
    const AppLocalizations* l = AppLocalizations::of(this);
    if (!nav || !l)
        co_return;

    auto* frage = new MaterialDialog(l->confirmLogoutDevice(), l->confirmLogoutMessage());
    frage->setObjectName(QStringLiteral("sitzung-abmelden-frage"));
    frage->setIconName(QStringLiteral("warning"), &AppColors::warning);
    frage->addAktion(l->cancel(), Knopf::Art::text, false)->setObjectName(QStringLiteral("sitzung-abmelden-nein"));
    Knopf* ja = frage->addAktion(l->logout(), Knopf::Art::text, true);
    ja->setObjectName(QStringLiteral("sitzung-abmelden-ja"));
    ja->setTon(Knopf::Ton::fehler);
    auto antwort = nav->push<bool>(frage, Route::dialog());
    const std::optional<bool> bestaetigt = co_await antwort;
    if (!self || !bestaetigt.value_or(false))
        co_return;

    auto beenden = _steuerung()->sitzungBeenden(sessionId);
    const SitzungsEnde ende = co_await beenden;
    const bool beantwortet = !ende.fehler;
    const std::optional<Rueckmeldung>& rueckmeldung = ende.rueckmeldung;
    if (!self)
        co_return;
    l = AppLocalizations::of(this);
    if (!l)
        co_return;

    SnackBar bar;
    bar.dauerMs = 4000;
    bar.textFarbe = &AppColors::onSolid;
    bar.schluessel = QStringLiteral("sitzung-abmelden-meldung");
    const bool neuLaden = rueckmeldung && rueckmeldung->erfolg;
    if (!beantwortet) {
        bar.text = l->connectionError(ende.meldung);
        bar.hintergrund = &AppColors::errorSolid;
    } else if (neuLaden) {
        bar.text = l->deviceLoggedOut();
        bar.hintergrund = &AppColors::successSolid;
    } else {
        bar.text = l->error(ende.meldung.isEmpty() ? l->unknownValue() : ende.meldung);
        bar.hintergrund = &AppColors::errorSolid;
    }
    SnackBarHost::zeigen(this, std::move(bar));
    if (!neuLaden)
        co_return;
    auto laden = _loadMySessions();
    const bool gelistet = co_await laden;
    if (!self || gelistet)
        co_return;
    // Refused right after a sign-out: it may have been this device's own
    // session. The refresh tells; refused, it clears the tokens and the
    // session goes back to the sign-in.
    auto pruefen = _steuerung()->sitzungPruefen();
    co_await pruefen;
}

void MitgliedProfileDialog::aktualisieren()
{
    m_geraete->setzen(mySessions(), myDevices(), isLoadingSessions());
    if (const AppLocalizations* l = AppLocalizations::of(this)) {
        const QString geraete =
            l->myDevices() + QStringLiteral(" (") + QString::number(totalSessions()) + QStringLiteral("/3)");
        if (m_reiter->tabToolTip(1) != geraete)
            reiterStil(); // a longer count may no longer fit
    }
    kontoAufbauen();
}

void MitgliedProfileDialog::reiterStil()
{
    const int breite = width() > 0 ? width() : sizeHint().width();
    m_stilBreite = breite;
    const AppLocalizations* l = AppLocalizations::of(this);
    if (!l)
        return;
    const QString namen[kReiter] = {
        l->account(),
        l->myDevices() + QStringLiteral(" (") + QString::number(totalSessions()) + QStringLiteral("/3)"),
        l->tabVerification(),
        l->tabWarnings(),
        l->tabDocuments(),
        l->tabMembership(),
        l->tabNamensschild(),
        l->tabVisitenkarte()};
    auto* leiste = static_cast<ProfilReiterLeiste*>(m_reiter);
    auto stil = [&](int rand) {
        // The height and the hover of the application's tabs; the chosen one on a pill.
        leiste->setAussehen({.seite = rand,
                             .oben = 8,
                             .aussen = 2,
                             .mindestHoehe = 45,
                             .radius = 10,
                             .ueber = StilBlatt::mitAlpha(AppColorsX::scheme(this).onSurface, 0.06),
                             .gewaehlt = StilBlatt::mitAlpha(AppColorsX::colors(this).primary, 0.12),
                             .text = AppColorsX::colors(this).textSecondary,
                             .textGewaehlt = AppColorsX::colors(this).primary,
                             .gewaehltFett = true});
    };
    const int platz = breite - 2 * leistenRand;
    // Wide enough, the tabs show their labels; where they do not all fit the bar scrolls,
    // and the arrows and the scroll buttons bring every tab into view.
    m_mitNamen = _reiterMitNamen(breite);
    if (m_mitNamen) {
        stil(10);
        leiste->setReiterBreite(0);
    }
    for (int i = 0; i < kReiter; ++i) {
        m_reiter->setTabText(i, m_mitNamen ? namen[i] : QString());
        m_reiter->setTabToolTip(i, namen[i]);
        m_reiter->setAccessibleTabName(i, namen[i]);
    }
    if (!m_mitNamen) {
        const int rand = std::clamp(((breite - 16) / kReiter - symbolBreite) / 2, 8, 16);
        stil(rand);
        // Below the least padding the icons share what room there is.
        leiste->setReiterBreite(std::min(symbolBreite + 2 * rand, std::max(platz, 0) / kReiter));
    }
}

void MitgliedProfileDialog::retranslate()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    if (!l)
        return;
    m_schliessen->setToolTip(l->close());
    m_schliessen->setAccessibleName(l->close());
    m_reiter->setAccessibleName(l->startZielProfil());
    for (QToolButton* b : m_reiter->findChildren<QToolButton*>())
        b->setAccessibleName(b->objectName() == u"ScrollLeftButton" ? l->qtNachLinks() : l->qtNachRechts());
    const QString name = m_felder.name;
    m_avatar->setText(name.isEmpty() ? QStringLiteral("M") : name.left(1).toUpper());
    m_name->setText(name);
    m_nummer->setText(m_felder.mitgliedernummer);
    const QString& status = m_felder.status;
    switch (pillenArt(status)) {
    case PillenArt::verifiziert:
        m_status->setText(l->verified());
        m_status->setFarben(&AppColors::successSolid);
        break;
    case PillenArt::warnung:
        m_status->setText(status == QLatin1String("neu") ? l->newBadge() : MitgliedschaftTab::_statusLabel(*l, status));
        m_status->setFarben(&AppColors::warningSolid);
        break;
    case PillenArt::neutral:
        m_status->setText(
            MitgliedschaftTab::_statusLabel(*l, status.isEmpty() ? std::nullopt : std::optional<QString>(status)));
        m_status->setFarben(StilBlatt::weiss(0.22));
        break;
    }
    reiterStil();
    kontoAufbauen();
}

QSize MitgliedProfileDialog::sizeHint() const
{
    return Responsive::dialogSize(this, maxHoehe, maxBreite).toSize();
}

void MitgliedProfileDialog::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (width() != m_stilBreite)
        reiterStil();
}

void MitgliedProfileDialog::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(e);
}

} // namespace norvana
