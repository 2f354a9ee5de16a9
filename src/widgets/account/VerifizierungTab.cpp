#include "widgets/account/VerifizierungTab.h"

#include "l10n/AppLocalizations.h"
#include "services/verifizierung/VerifizierungTabSteuerung.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Karte.h"
#include "toolkit/Knopf.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Typo.h"
#include "utils/AppColors.h"
#include "widgets/kontakt/KontaktBestaetigung.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace norvana {

namespace {

// A colour at a share of its opacity.
QColor verifAnteil(const QColor& c, double a)
{
    QColor f = c;
    f.setAlphaF(float(c.alphaF() * a));
    return f;
}

// Bold small text on a rounded tint.
class VerifAbzeichen : public QLabel
{
public:
    VerifAbzeichen(const QString& text, FarbRolle farbe, std::optional<double> tint, FarbRolle grund, QWidget* parent)
        : QLabel(text, parent), m_farbe(farbe), m_tint(tint), m_grund(grund)
    {
        setTextFormat(Qt::PlainText);
        setContentsMargins(8, 2, 8, 2);
        Typo::anwenden(this, {11, QFont::Bold, farbe});
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_tint ? verifAnteil(m_farbe.farbe(), *m_tint) : m_grund.farbe());
        p.drawRoundedRect(QRectF(rect()), 8, 8);
        p.end();
        QLabel::paintEvent(e);
    }

private:
    FarbRolle m_farbe;
    std::optional<double> m_tint;
    FarbRolle m_grund;
};

// The coloured note on an open stage: 8 % fill, 30 % border.
class VerifBanner : public QWidget
{
public:
    VerifBanner(FarbRolle farbe, const QString& icon, const QString& text, const QString& name, QWidget* parent)
        : QWidget(parent), m_farbe(farbe)
    {
        setObjectName(name);
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(12, 10, 12, 10);
        auto* i = new Icon(icon, 18, verifAnteil(farbe.farbe(), 0.8), this);
        l->addWidget(i, 0, Qt::AlignTop);
        QLabel* t = Typo::textZeile(this, TextStil::bodyMedium().mitFarbe(verifAnteil(farbe.farbe(), 0.9)));
        t->setText(text);
        l->addWidget(t, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(verifAnteil(m_farbe.farbe(), 0.3), 1));
        p.setBrush(verifAnteil(m_farbe.farbe(), 0.08));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }

private:
    FarbRolle m_farbe;
};

QString verifStufenIcon(int n)
{
    static const QStringList icons{
        QStringLiteral("person"),  QStringLiteral("badge"),          QStringLiteral("account_balance_wallet"),
        QStringLiteral("payment"), QStringLiteral("calendar_today"), QStringLiteral("description"),
        QStringLiteral("lock"),    QStringLiteral("gavel")};
    return n >= 1 && n <= 8 ? icons[n - 1] : QStringLiteral("circle");
}

QString verifStufenName(const AppLocalizations& t, int n)
{
    switch (n) {
    case 1:
        return t.stufe1_name();
    case 2:
        return t.stufe2_name();
    case 3:
        return t.stufe3_name();
    case 4:
        return t.stufe4_name();
    case 5:
        return t.stufe5_name();
    case 6:
        return t.stufe6_name();
    case 7:
        return t.stufe7_name();
    case 8:
        return t.stufe8_name();
    default:
        return {};
    }
}

QString verifStatusLabel(const AppLocalizations& t, const QString& s)
{
    if (s == QLatin1String("ausgefuellt"))
        return t.verifyStatus_ausgefuellt();
    if (s == QLatin1String("geprueft"))
        return t.verifyStatus_geprueft();
    if (s == QLatin1String("abgelehnt"))
        return t.verifyStatus_abgelehnt();
    return t.verifyStatus_offen();
}

FarbRolle verifStatusFarbe(const QString& s)
{
    if (s == QLatin1String("ausgefuellt"))
        return &AppColors::info;
    if (s == QLatin1String("geprueft"))
        return &AppColors::success;
    if (s == QLatin1String("abgelehnt"))
        return &AppColors::error;
    return &AppColors::textSecondary;
}

QString verifStatusIcon(const QString& s)
{
    if (s == QLatin1String("ausgefuellt"))
        return QStringLiteral("hourglass_empty");
    if (s == QLatin1String("geprueft"))
        return QStringLiteral("check_circle");
    if (s == QLatin1String("abgelehnt"))
        return QStringLiteral("cancel");
    return QStringLiteral("radio_button_unchecked");
}

} // namespace

VerifizierungTab::VerifizierungTab(QString mitgliedernummer, std::optional<KontaktCodeAusLink> codeAusLink,
                                   QWidget* parent)
    : QWidget(parent), m_mitgliedernummer(std::move(mitgliedernummer)), m_code(std::move(codeAusLink))
{
    setObjectName(QStringLiteral("verifizierung-tab"));
    m_zustand = VerifizierungTabSteuerung::ausDiensten(this);
    m_ansichten = new QStackedLayout(this);

    auto* laden = new QWidget(this);
    auto* ll = new QVBoxLayout(laden);
    auto* ring = new Fortschrittsring(40, laden);
    ring->setUnbestimmt();
    ll->addWidget(ring, 0, Qt::AlignCenter);
    m_ansichten->addWidget(laden);

    auto* fehler = new QWidget(this);
    auto* fl = new QVBoxLayout(fehler);
    fl->addStretch(1);
    fl->addWidget(new Icon(QStringLiteral("error_outline"), 64, &AppColors::error, fehler), 0, Qt::AlignHCenter);
    m_fehlerText = Typo::textZeile(fehler, TextStil::bodyLarge().mitFarbe(&AppColors::textPrimary), "verif-fehler");
    m_fehlerText->setAlignment(Qt::AlignCenter);
    fl->addWidget(m_fehlerText);
    auto* nochmal = new Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::primaer, fehler);
    nochmal->setObjectName(QStringLiteral("verif-retry"));
    connect(nochmal, &Knopf::clicked, this, [this] { (void)m_zustand->_loadVerifizierung(); });
    fl->addWidget(nochmal, 0, Qt::AlignHCenter);
    fl->addStretch(1);
    m_ansichten->addWidget(fehler);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("verif-liste"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_ansichten->addWidget(m_scroll);

    connect(m_zustand, &VerifizierungTabSteuerung::geaendert, this, &VerifizierungTab::aktualisieren);
    aktualisieren();
    (void)m_zustand->_loadVerifizierung();
    (void)m_zustand->_loadStaatsangehoerigkeiten();
}

VerifizierungTab::~VerifizierungTab()
{
    // Kept forms and the contact card may be outside the widget tree while their card is closed.
    _formenVerwerfen();
    delete m_kontakt.data();
}

void VerifizierungTab::_showSnackBar(const QString& text, bool isError)
{
    SnackBar bar;
    bar.text = text;
    bar.dauerMs = 4000;
    bar.hintergrund = isError ? FarbRolle(&AppColors::errorSolid) : FarbRolle(&AppColors::successSolid);
    bar.textFarbe = &AppColors::onSolid;
    bar.schluessel = QStringLiteral("verif-meldung");
    SnackBarHost::zeigen(this, std::move(bar));
}

void VerifizierungTab::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    if (m_zustand->laedt()) {
        m_ansichten->setCurrentIndex(0);
        return;
    }
    if (m_zustand->fehler()) {
        m_fehlerText->setText(*m_zustand->fehler());
        if (auto* k = findChild<Knopf*>(QStringLiteral("verif-retry")))
            k->setText(t.retry());
        m_ansichten->setCurrentIndex(1);
        return;
    }
    karten();
    m_ansichten->setCurrentIndex(2);
}

void VerifizierungTab::karten()
{
    const int ladung = m_zustand->ladungen();
    if (ladung != m_gebautFuer) {
        // A new load: the stage forms start from the stored data, the contact card anew.
        if (m_gebautFuer < 0 && (m_zustand->kontaktFaellig() || m_code))
            m_aufgeklappt.insert(1);
        m_gebautFuer = ladung;
        _formenVerwerfen();
        delete m_kontakt.data();
        QPointer<VerifizierungTabSteuerung> z(m_zustand);
        m_kontakt = new KontaktBestaetigung(new KontaktBestaetigungSteuerung(
            m_zustand->api(),
            [z] {
                if (z)
                    (void)z->_loadVerifizierung();
            },
            !m_code, m_code));
    }
    // The kept forms (the contact card sits in stage 1's) leave the old list before it goes; the
    // field the member is typing in gets its focus back afterwards.
    QPointer<QWidget> fokus = QApplication::focusWidget();
    if (fokus && !isAncestorOf(fokus))
        fokus = nullptr;
    for (GebauteForm& g : m_formen)
        if (g.form)
            g.form->setParent(nullptr);
    if (m_kontakt && !m_formen.value(1).form)
        m_kontakt->setParent(nullptr);
    const int position = m_scroll->verticalScrollBar()->value();
    auto* liste = new QWidget;
    auto* l = new QVBoxLayout(liste);
    l->setContentsMargins(16, 16, 16, 16);
    l->setSpacing(12);
    l->addWidget(_buildProgressBar(liste));
    for (int n = 1; n <= 5; ++n)
        l->addWidget(_buildStufeCard(n));
    if (m_zustand->hatAkzeptanzen())
        l->addWidget(_buildRegistrationAcceptanceSection(liste));
    l->addStretch(1);
    m_scroll->setWidget(liste);
    m_liste = liste;
    // A redraw after a choice keeps the member where they were.
    liste->layout()->activate();
    m_scroll->verticalScrollBar()->setValue(position);
    if (m_kontakt)
        m_kontakt->aktualisieren();
    if (fokus && isAncestorOf(fokus) && fokus->isVisible())
        fokus->setFocus(Qt::OtherFocusReason);
}

QWidget* VerifizierungTab::_buildProgressBar(QWidget* eltern)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const VerifizierungFortschritt f = m_zustand->fortschritt();
    const bool fertig = f.anzahlErledigt >= f.anzahlStufen;
    const FarbRolle farbe = fertig ? FarbRolle(&AppColors::success) : FarbRolle(&AppColors::info);
    auto* k = new Karte(Karte::Art::gefuellt, eltern);
    k->setObjectName(QStringLiteral("verif-fortschritt"));
    k->setFarben(&AppColors::infoBackground);
    auto* zeile = new QHBoxLayout;
    QLabel* titel = Typo::textZeile(k, TextStil::titleSmall().mitFarbe(&AppColors::textPrimary));
    titel->setText(t.verificationProgress());
    zeile->addWidget(titel, 1);
    QLabel* zahl = Typo::textZeile(k, {13, QFont::Bold, farbe}, "verif-fortschritt-text");
    zahl->setText(t.stepsCompleted(f.anzahlErledigt, f.anzahlStufen));
    zeile->addWidget(zahl);
    k->inhalt()->addLayout(zeile);
    auto* balken = new Fortschrittsbalken(k);
    balken->setObjectName(QStringLiteral("verif-fortschritt-balken"));
    balken->setFixedHeight(10);
    balken->setFarben(farbe, &AppColors::border);
    balken->setWert(f.anzahlStufen > 0 ? double(f.anzahlErledigt) / f.anzahlStufen : 0.0);
    k->inhalt()->addWidget(balken);
    return k;
}

QMap<QString, QString> VerifizierungTab::_getAcceptanceNames() const
{
    const AppLocalizations& t = AppLocalizations::get(this);
    return {{QStringLiteral("datenschutz"), t.docDatenschutz()},
            {QStringLiteral("satzung"), t.stufe6_name()},
            {QStringLiteral("widerrufsbelehrung"), t.docWiderruf()}};
}

QWidget* VerifizierungTab::_buildRegistrationAcceptanceSection(QWidget* eltern)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    auto* abschnitt = new QWidget(eltern);
    abschnitt->setObjectName(QStringLiteral("verif-akzeptanzen"));
    auto* l = new QVBoxLayout(abschnitt);
    l->setContentsMargins(0, 8, 0, 0);
    l->setSpacing(8);
    auto* summe = new Karte(Karte::Art::gefuellt, abschnitt);
    summe->setObjectName(QStringLiteral("verif-akzeptanzen-summe"));
    summe->setFarben(&AppColors::successBackground);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new Icon(QStringLiteral("verified_user"), 20, &AppColors::success, summe));
    QLabel* zahl = Typo::textZeile(summe, {14, QFont::Bold, &AppColors::success}, "verif-akzeptanzen-anzahl");
    zahl->setText(t.acceptedAtRegCount(m_zustand->akzeptanzAnzahl()));
    zeile->addWidget(zahl, 1);
    summe->inhalt()->addLayout(zeile);
    l->addWidget(summe);
    int position = 8;
    for (const QString& key : VerifizierungTabSteuerung::akzeptanzDokumente())
        l->addWidget(_buildRegistrationAcceptanceCard(key, position++, abschnitt));
    return abschnitt;
}

QWidget* VerifizierungTab::_buildRegistrationAcceptanceCard(const QString& key, int position, QWidget* eltern)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const QString wert = m_zustand->akzeptanzWert(key);
    const bool akzeptiert = !wert.isEmpty();
    static const QMap<QString, QString> icons{{QStringLiteral("datenschutz"), QStringLiteral("lock")},
                                              {QStringLiteral("satzung"), QStringLiteral("description")},
                                              {QStringLiteral("widerrufsbelehrung"), QStringLiteral("gavel")}};
    auto* k = new Karte(Karte::Art::umrandet, eltern);
    k->setObjectName(QStringLiteral("verif-akzeptanz-") + key);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(akzeptiert ? new Icon(QStringLiteral("check_circle"), 20, &AppColors::success, k)
                                : new Icon(QStringLiteral("radio_button_unchecked"), 20, &AppColors::textSecondary, k));
    zeile->addWidget(new Icon(icons.value(key, QStringLiteral("description")), 18, &AppColors::textSecondary, k));
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    static const QMap<int, QString> ziffern{
        {8, QStringLiteral("⑧")}, {9, QStringLiteral("⑨")}, {10, QStringLiteral("⑩")}};
    QLabel* name = Typo::textZeile(k, {14, QFont::DemiBold, &AppColors::textPrimary});
    name->setObjectName(QStringLiteral("verif-akzeptanz-%1-name").arg(key));
    name->setText(ziffern.value(position) + QLatin1Char(' ') + _getAcceptanceNames().value(key, key));
    spalte->addWidget(name);
    QLabel* wann = Typo::textZeile(k, TextStil::bodySmall().mitFarbe(akzeptiert ? FarbRolle(&AppColors::success)
                                                                                : FarbRolle(&AppColors::textHint)));
    wann->setObjectName(QStringLiteral("verif-akzeptanz-%1-wann").arg(key));
    wann->setText(akzeptiert ? t.acceptedOn(VerifizierungTabSteuerung::_formatTimestamp(wert)) : t.notAccepted());
    spalte->addWidget(wann);
    zeile->addLayout(spalte, 1);
    auto* pille = akzeptiert ? new VerifAbzeichen(t.statusAccepted(), &AppColors::success, 0.15, {}, k)
                             : new VerifAbzeichen(t.verifyStatus_offen(), &AppColors::textSecondary, 0.12, {}, k);
    pille->setObjectName(QStringLiteral("verif-akzeptanz-%1-status").arg(key));
    zeile->addWidget(pille, 0, Qt::AlignVCenter);
    k->inhalt()->addLayout(zeile);
    return k;
}

QWidget* VerifizierungTab::_stufenKopf(int n, QWidget* badge, bool gedaempft, QWidget* eltern)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    auto* kopf = new QWidget(eltern);
    auto* l = new QHBoxLayout(kopf);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new Icon(verifStufenIcon(n), 18,
                          gedaempft ? FarbRolle(&AppColors::textDisabled) : FarbRolle(&AppColors::textSecondary),
                          kopf));
    static const QStringList ziffern{QStringLiteral("①"), QStringLiteral("②"), QStringLiteral("③"), QStringLiteral("④"),
                                     QStringLiteral("⑤"), QStringLiteral("⑥"), QStringLiteral("⑦")};
    QLabel* name = Typo::textZeile(
        kopf, {14, QFont::DemiBold, gedaempft ? FarbRolle(&AppColors::textHint) : FarbRolle(&AppColors::textPrimary)});
    name->setObjectName(QStringLiteral("verif-stufe-%1-name").arg(n));
    name->setText((n >= 1 && n <= 7 ? ziffern[n - 1] : QString()) + QLatin1Char(' ') + verifStufenName(t, n));
    l->addWidget(name, 1);
    badge->setParent(kopf);
    l->addWidget(badge);
    return kopf;
}

QWidget* VerifizierungTab::_buildStufeCard(int n)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const VerifizierungTabSteuerung& z = *m_zustand;
    const bool entfaellt = n == 4 && z._isStufe4Skipped();
    if (entfaellt || !z._isStufeUnlocked(n)) {
        auto* k = new Karte(Karte::Art::gefuellt);
        k->setObjectName(QStringLiteral("verif-stufe-%1").arg(n));
        k->setFarben(&AppColors::surfaceVariant);
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(
            new Icon(entfaellt ? QStringLiteral("block") : QStringLiteral("lock"), 20, &AppColors::textDisabled, k), 0,
            Qt::AlignTop);
        auto* spalte = new QVBoxLayout;
        auto* badge = entfaellt ? new VerifAbzeichen(t.notApplicable(), &AppColors::warning, std::nullopt,
                                                     &AppColors::warningSoft, nullptr)
                                : new VerifAbzeichen(t.locked(), &AppColors::textHint, std::nullopt,
                                                     &AppColors::surface, nullptr);
        badge->setObjectName(QStringLiteral("verif-stufe-%1-badge").arg(n));
        spalte->addWidget(_stufenKopf(n, badge, true, k));
        TextStil klein = TextStil::bodySmall().mitFarbe(&AppColors::textHint);
        klein.kursiv = true;
        QLabel* hinweis = Typo::textZeile(k, klein);
        hinweis->setObjectName(QStringLiteral("verif-stufe-%1-hinweis").arg(n));
        hinweis->setText(entfaellt ? t.socialBenefitsExempt() : t.completePreviousStep(z.vorigeStufe(n)));
        spalte->addWidget(hinweis);
        zeile->addLayout(spalte, 1);
        k->inhalt()->addLayout(zeile);
        return k;
    }
    const QString status = z._getStatusForStufe(n);
    const FarbRolle farbe = verifStatusFarbe(status);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("verif-stufe-%1").arg(n));
    auto* bl = new QVBoxLayout(box);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(8);
    auto* kopfKarte = new Karte(Karte::Art::umrandet, box);
    kopfKarte->setObjectName(QStringLiteral("verif-stufe-%1-kopf").arg(n));
    kopfKarte->setKlickbar(true);
    kopfKarte->setAccessibleName(verifStufenName(t, n) + QStringLiteral(", ") + verifStatusLabel(t, status));
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new Icon(verifStatusIcon(status), 20, farbe, kopfKarte));
    auto* badge = new VerifAbzeichen(verifStatusLabel(t, status), farbe, 0.15, {}, nullptr);
    badge->setObjectName(QStringLiteral("verif-stufe-%1-badge").arg(n));
    zeile->addWidget(_stufenKopf(n, badge, false, kopfKarte), 1);
    const bool auf = m_aufgeklappt.contains(n);
    zeile->addWidget(new Icon(auf ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 22,
                              &AppColors::textSecondary, kopfKarte));
    kopfKarte->inhalt()->addLayout(zeile);
    connect(kopfKarte, &Karte::geklickt, this, [this, n] {
        const bool oeffnet = !m_aufgeklappt.remove(n);
        if (oeffnet)
            m_aufgeklappt.insert(n);
        aktualisieren();
        // An opened stage starts in its first field.
        if (oeffnet)
            for (QWidget* stufe : findChildren<QWidget*>(QStringLiteral("verif-stufe-%1").arg(n)))
                if (stufe->isVisible() && Tastatur::fokusBeginnen(stufe))
                    break;
    });
    bl->addWidget(kopfKarte);
    if (!auf)
        return box;
    const std::optional<QString> notiz = z._getNotizForStufe(n);
    const bool pruefungOffen = n == 1 && z.datenPruefungOffen();
    if (status == QLatin1String("abgelehnt") && notiz && !notiz->trimmed().isEmpty())
        bl->addWidget(new VerifBanner(&AppColors::error, QStringLiteral("warning"), t.rejectedNote(*notiz),
                                      QStringLiteral("verif-stufe-%1-abgelehnt").arg(n), box));
    if (status == QLatin1String("ausgefuellt") && !pruefungOffen)
        bl->addWidget(new VerifBanner(&AppColors::info, QStringLiteral("hourglass_empty"), t.waitingForReview(),
                                      QStringLiteral("verif-stufe-%1-wartet").arg(n), box));
    if (status == QLatin1String("geprueft")) {
        bl->addWidget(new VerifBanner(&AppColors::success, QStringLiteral("check"), t.stepApproved(),
                                      QStringLiteral("verif-stufe-%1-geprueft").arg(n), box));
        if (!pruefungOffen)
            bl->addWidget(new VerifBanner(&AppColors::warning, QStringLiteral("chat"), t.changesViaChat(),
                                          QStringLiteral("verif-stufe-%1-chat").arg(n), box));
    }
    if (QWidget* inhalt = _buildStufeContent(n, VerifizierungTabSteuerung::_canEdit(status))) {
        inhalt->setParent(box);
        bl->addWidget(inhalt);
    }
    return box;
}

QWidget* VerifizierungTab::_buildStufeContent(int n, bool editierbar)
{
    if (n < 1 || n > 5)
        return nullptr;
    GebauteForm& g = m_formen[n];
    if (!g.form || g.editierbar != editierbar) {
        if (n == 1 && m_kontakt)
            m_kontakt->setParent(nullptr);
        delete g.form.data();
        switch (n) {
        case 1: g.form = _buildStufe1Form(editierbar); break;
        case 2: g.form = _buildStufe2Form(editierbar); break;
        case 3: g.form = _buildStufe3FinanziellForm(editierbar); break;
        case 4: g.form = _buildStufe4ZahlungForm(editierbar); break;
        default: g.form = _buildStufe5MitgliedschaftForm(editierbar); break;
        }
        g.editierbar = editierbar;
    }
    return g.form;
}

void VerifizierungTab::_formenVerwerfen()
{
    for (GebauteForm& g : m_formen)
        delete g.form.data();
    m_formen.clear();
}

void VerifizierungTab::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

} // namespace norvana
