#include "screens/signatur/SignaturUnterschreibenScreen.h"

#include "l10n/AppLocalizations.h"
#include "models/signatur/SignaturAnfrage.h"
#include "services/Dienste.h"
#include "services/signatur/SignaturVorgang.h"
#include "toolkit/AppBar.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Trennlinie.h"
#include "toolkit/Typo.h"
#include "utils/AppColors.h"
#include "widgets/PdfAnsicht.h"
#include "widgets/unterschrift/UnterschriftFeld.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace norvana {

namespace {

// An icon over a line of text, centred: what a view shows without its PDF.
QWidget* signaturLeerMitte(QWidget* eltern, const QString& icon, const QString& text, const char* name)
{
    auto* w = new QWidget(eltern);
    w->setObjectName(QString::fromLatin1(name));
    auto* l = new QVBoxLayout(w);
    l->addStretch(1);
    l->addWidget(new Icon(icon, 48, FarbRolle(&AppColors::textSecondary), w), 0, Qt::AlignHCenter);
    l->addSpacing(16);
    QLabel* t = Typo::textZeile(w, TextStil{14, QFont::Normal, &AppColors::textSecondary}, "signatur-leer-text");
    t->setAlignment(Qt::AlignCenter);
    t->setText(text);
    l->addWidget(t);
    l->addStretch(1);
    return w;
}

} // namespace

// ---- one version's PDF -------------------------------------------------------------------------

SignaturPdfAnsicht::SignaturPdfAnsicht(SignaturPdfQuelle quelle, const QString& fassung,
                                       std::function<QWidget*(QWidget*)> ohneDokument, QWidget* parent)
    : QWidget(parent), m_quelle(std::move(quelle)), m_fassung(fassung), m_ohneDokument(std::move(ohneDokument))
{
    setObjectName(QStringLiteral("signatur-pdf-") + fassung);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_stapel = new QStackedWidget(this);
    l->addWidget(m_stapel);
    auto* warten = new QWidget(m_stapel);
    auto* wl = new QVBoxLayout(warten);
    auto* ring = new Fortschrittsring(40, warten);
    ring->setObjectName(QStringLiteral("signatur-pdf-laedt"));
    ring->setUnbestimmt();
    wl->addWidget(ring, 0, Qt::AlignCenter);
    m_stapel->addWidget(warten);
    m_pdf = new PdfAnsicht(m_stapel);
    m_stapel->addWidget(m_pdf);
    connect(m_pdf, &PdfAnsicht::seiteGeaendert, this, &SignaturPdfAnsicht::seiteGeaendert);
    auto t = laden();
    Q_UNUSED(t)
}

SignaturPdfAnsicht::~SignaturPdfAnsicht()
{
    // The viewer still reports pages while it is taken down.
    disconnect(m_pdf, nullptr, this, nullptr);
}

QCoro::Task<> SignaturPdfAnsicht::laden()
{
    QPointer<SignaturPdfAnsicht> self(this);
    auto t = m_quelle.laden(m_fassung);
    const std::optional<QByteArray> bytes = co_await t;
    if (!self)
        co_return;
    m_geladen = bytes && !bytes->isEmpty();
    if (*m_geladen) {
        m_stapel->setCurrentWidget(m_pdf);
        m_pdf->oeffnen(
            *bytes, (m_fassung == QLatin1String("signiert") ? QStringLiteral("signiert_") : QStringLiteral("original_"))
                        + QString::number(m_quelle.id()) + QStringLiteral(".pdf"));
    } else {
        QWidget* ohne = m_ohneDokument(m_stapel);
        m_stapel->addWidget(ohne);
        m_stapel->setCurrentWidget(ohne);
    }
    emit fertig(*m_geladen);
}

// ---- the signed document -----------------------------------------------------------------------

SigniertesDokumentScreen::SigniertesDokumentScreen(SignaturPdfQuelle quelle, const QString& titel, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("signatur-dokument-screen"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* leiste = new AppBar(titel, this);
    leiste->setZurueck(true);
    connect(leiste, &AppBar::zurueck, this, [this] { Navigator::schliessen(this); });
    l->addWidget(leiste);
    l->addWidget(new SignaturPdfAnsicht(
                     std::move(quelle), QStringLiteral("signiert"),
                     [](QWidget* eltern) {
                         return signaturLeerMitte(eltern, QStringLiteral("hourglass_empty"),
                                                  AppLocalizations::get(eltern).signaturSiegelInArbeit(),
                                                  "signatur-siegel-in-arbeit");
                     },
                     this),
                 1);
}

// ---- reading and signing -----------------------------------------------------------------------

SignaturUnterschreibenScreen::SignaturUnterschreibenScreen(SignaturVorgang* vorgang, const QString& titel,
                                                           QWidget* parent)
    : QWidget(parent), m_titelText(titel), m_vorgang(vorgang)
{
    m_vorgang->setParent(this);
    setObjectName(QStringLiteral("signatur-unterschreiben-screen"));
    connect(m_vorgang, &SignaturVorgang::geaendert, this, &SignaturUnterschreibenScreen::aktualisieren);
    connect(m_vorgang, &SignaturVorgang::beendet, this, [this] { Navigator::schliessen(this, true); });
    connect(m_vorgang, &SignaturVorgang::meldung, this, [this](const SignaturVorgang::Meldung& m) {
        const AppLocalizations& l = AppLocalizations::get(this);
        using Art = SignaturVorgang::Meldung::Art;
        switch (m.art) {
        case Art::keineRufnummer:
            meldung(l.signaturKeineRufnummer(), true);
            break;
        case Art::codeFehlgeschlagen:
            meldung(m.text.value_or(l.signaturCodeFehlgeschlagen()), true);
            break;
        case Art::unterschriftLeer:
            meldung(l.signaturLeer(), true);
            break;
        case Art::signiert:
            meldung(l.signaturErfolg(), false);
            break;
        case Art::ablehnenFehlgeschlagen:
            meldung(m.text.value_or(l.signaturFehlgeschlagen()), true);
            break;
        }
    });
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    m_leiste = new AppBar(titel, this);
    m_leiste->setZurueck(true);
    connect(m_leiste, &AppBar::zurueck, this, [this] { Navigator::schliessen(this); });
    spalte->addWidget(m_leiste);
    m_fortschritt = new Fortschrittsbalken(this);
    m_fortschritt->setObjectName(QStringLiteral("signatur-fortschritt"));
    m_fortschritt->setFixedHeight(4);
    spalte->addWidget(m_fortschritt);

    m_schritte = new QStackedWidget(this);
    spalte->addWidget(m_schritte, 1);

    // Step 0: the document.
    m_lesenPlatz = new QWidget(m_schritte);
    m_lesenLayout = new QVBoxLayout(m_lesenPlatz);
    m_lesenLayout->setContentsMargins(0, 0, 0, 0);
    m_schritte->addWidget(m_lesenPlatz);

    // Step 1: the pad.
    auto* malen = new QWidget(m_schritte);
    auto* ml = new QVBoxLayout(malen);
    ml->setContentsMargins(16, 16, 16, 8);
    ml->setSpacing(0);
    m_malenHinweis =
        Typo::textZeile(malen, TextStil{14, QFont::Normal, &AppColors::textPrimary}, "signatur-mit-finger");
    m_malenHinweis->setAlignment(Qt::AlignCenter);
    ml->addWidget(m_malenHinweis);
    ml->addSpacing(12);
    m_feld = new UnterschriftFeld(malen);
    m_feld->setObjectName(QStringLiteral("signatur-feld"));
    m_feld->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ml->addWidget(m_feld, 1);
    ml->addSpacing(8);
    auto* reihe = new QHBoxLayout;
    m_nochmal = new Knopf(QString(), Knopf::Art::text, Knopf::Ton::primaer, malen);
    m_nochmal->setObjectName(QStringLiteral("signatur-nochmal"));
    m_nochmal->setIconName(QStringLiteral("refresh"));
    m_zurueck = new Knopf(QString(), Knopf::Art::text, Knopf::Ton::primaer, malen);
    m_zurueck->setObjectName(QStringLiteral("signatur-zurueck-zum-dokument"));
    m_zurueck->setIconName(QStringLiteral("arrow_back"));
    reihe->addWidget(m_nochmal);
    reihe->addStretch(1);
    reihe->addWidget(m_zurueck);
    ml->addLayout(reihe);
    m_schritte->addWidget(malen);
    connect(m_feld, &UnterschriftFeld::geaendert, this, &SignaturUnterschreibenScreen::aktualisieren);
    connect(m_nochmal, &QAbstractButton::clicked, m_feld, &UnterschriftFeld::leeren);
    connect(m_zurueck, &QAbstractButton::clicked, m_vorgang, &SignaturVorgang::zurueckZumDokument);

    // Step 2: the code.
    auto* rolle = new QScrollArea(m_schritte);
    rolle->setWidgetResizable(true);
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->viewport()->setAutoFillBackground(false);
    auto* code = new QWidget(rolle);
    auto* cl = new QVBoxLayout(code);
    cl->setContentsMargins(24, 24, 24, 24);
    cl->setSpacing(0);
    cl->addWidget(new Icon(QStringLiteral("sms"), 48, FarbRolle(&AppColors::info), code), 0, Qt::AlignHCenter);
    cl->addSpacing(16);
    m_codeText = Typo::textZeile(code, TextStil{15, QFont::Normal, &AppColors::textPrimary}, "signatur-code-text");
    m_codeText->setAlignment(Qt::AlignCenter);
    cl->addWidget(m_codeText);
    cl->addSpacing(24);
    m_code = new TextFeld(QString(), code);
    m_code->setObjectName(QStringLiteral("signatur-code"));
    m_code->setHinweis(QStringLiteral("••••••"));
    QLineEdit* zeile = m_code->zeile();
    zeile->setMaxLength(6);
    zeile->setAlignment(Qt::AlignCenter);
    zeile->setInputMethodHints(Qt::ImhDigitsOnly);
    Typo::anwenden(zeile, TextStil{28, QFont::Normal, &AppColors::textPrimary, false, 8});
    cl->addWidget(m_code);
    cl->addSpacing(12);
    m_erneut = new Knopf(QString(), Knopf::Art::text, Knopf::Ton::primaer, code);
    m_erneut->setObjectName(QStringLiteral("signatur-code-erneut"));
    cl->addWidget(m_erneut, 0, Qt::AlignHCenter);
    cl->addStretch(1);
    rolle->setWidget(code);
    m_schritte->addWidget(rolle);
    connect(m_code, &TextFeld::textChanged, this, [this] {
        m_vorgang->codeGeaendert();
        aktualisieren();
    });
    connect(m_erneut, &QAbstractButton::clicked, m_vorgang, [this] {
        auto t = m_vorgang->tanAnfordern();
        Q_UNUSED(t)
    });

    // Footer of every step.
    spalte->addWidget(new Trennlinie(Qt::Horizontal, this));
    auto* fuss = new QWidget(this);
    auto* fl = new QVBoxLayout(fuss);
    fl->setContentsMargins(16, 16, 16, 16);
    fl->setSpacing(0);
    m_fussHinweis = Typo::textZeile(fuss, TextStil{12, QFont::Normal, &AppColors::warning}, "signatur-hinweis");
    m_fussHinweis->setAlignment(Qt::AlignCenter);
    fl->addWidget(m_fussHinweis);
    fl->addSpacing(8);
    m_haupt = new Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::primaer, fuss);
    m_haupt->setObjectName(QStringLiteral("signatur-haupt"));
    m_haupt->setMinimumHeight(44);
    auto* hl = new QHBoxLayout(m_haupt);
    m_ring = new Fortschrittsring(18, m_haupt);
    m_ring->setStrich(2);
    m_ring->setUnbestimmt();
    m_ring->setObjectName(QStringLiteral("signatur-laedt"));
    hl->addWidget(m_ring, 0, Qt::AlignCenter);
    fl->addWidget(m_haupt);
    m_zweit = new Knopf(QString(), Knopf::Art::text, Knopf::Ton::primaer, fuss);
    m_zweit->setObjectName(QStringLiteral("signatur-zweit"));
    fl->addWidget(m_zweit);
    spalte->addWidget(fuss);
    connect(m_haupt, &QAbstractButton::clicked, this, &SignaturUnterschreibenScreen::hauptAktion);
    connect(m_zweit, &QAbstractButton::clicked, this, [this] {
        auto t = _ablehnen();
        Q_UNUSED(t)
    });

    aktualisieren();
}

int SignaturUnterschreibenScreen::schritt() const
{
    return int(m_vorgang->schritt());
}

int SignaturUnterschreibenScreen::hoechsteSeite() const
{
    return m_vorgang->hoechsteSeite();
}

bool SignaturUnterschreibenScreen::beschaeftigt() const
{
    return m_vorgang->beschaeftigt();
}

void SignaturUnterschreibenScreen::lesenAufbauen()
{
    // Built anew on every way back: the document loads again.
    // Not from one of its own signals: it can go at once.
    delete m_lesen;
    m_vorgang->dokumentLaedt();
    m_lesen = new SignaturPdfAnsicht(
        m_vorgang->pdfQuelle(), QStringLiteral("original"),
        [](QWidget* eltern) {
            return signaturLeerMitte(eltern, QStringLiteral("cloud_off"),
                                     AppLocalizations::get(eltern).errorDownloading(), "signatur-fehler-download");
        },
        m_lesenPlatz);
    m_lesenLayout->addWidget(m_lesen);
    connect(m_lesen, &SignaturPdfAnsicht::seiteGeaendert, m_vorgang, &SignaturVorgang::seiteGesehen);
    connect(m_lesen, &SignaturPdfAnsicht::fertig, m_vorgang, &SignaturVorgang::dokumentGeladen);
}

QString SignaturUnterschreibenScreen::codeFehlerText() const
{
    const AppLocalizations& t = AppLocalizations::get(this);
    switch (m_vorgang->codeFehler()) {
    case SignaturVorgang::CodeFehler::keiner:
        return {};
    case SignaturVorgang::CodeFehler::falsch:
        return t.signaturCodeFalsch();
    case SignaturVorgang::CodeFehler::abgelaufen:
        return t.signaturCodeAbgelaufen();
    case SignaturVorgang::CodeFehler::zuVieleVersuche:
        return t.signaturZuVieleVersuche();
    case SignaturVorgang::CodeFehler::sonst:
        break;
    }
    return m_vorgang->codeFehlerText().value_or(t.signaturFehlgeschlagen());
}

void SignaturUnterschreibenScreen::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const int schritt = int(m_vorgang->schritt());
    const bool busy = m_vorgang->beschaeftigt();
    const std::optional<qint64> seiten = m_vorgang->seitenZuLesen();
    // Every way back to the document loads it again.
    const bool lesen = m_vorgang->schritt() == SignaturVorgang::Schritt::lesen;
    if (lesen && !std::exchange(m_lesenGebaut, true))
        lesenAufbauen();
    else if (!lesen)
        m_lesenGebaut = false;
    m_leiste->setTitel(m_titelText);
    m_fortschritt->setWert((schritt + 1) / 3.0);
    m_schritte->setCurrentIndex(schritt);
    m_malenHinweis->setText(t.signaturMitFingerHinweis());
    m_nochmal->setText(t.signaturNochmal());
    m_zurueck->setText(t.signaturZurueckZumDokument());
    const std::optional<QString>& an = m_vorgang->gesendetAn();
    m_codeText->setText(an ? t.signaturCodeGesendetAn(*an) : t.signaturCodeUnterwegs());
    m_code->setFehler(codeFehlerText());
    m_erneut->setText(t.signaturCodeErneutSenden());
    m_erneut->setEnabled(!busy);

    QString hinweis;
    QString label;
    bool frei = false;
    bool laedt = false;
    switch (m_vorgang->schritt()) {
    case SignaturVorgang::Schritt::lesen:
        label = t.signaturWeiterZurUnterschrift();
        frei = m_vorgang->durchgelesen();
        if (!frei && seiten)
            hinweis = t.signaturBitteGanzLesen(m_vorgang->hoechsteSeite(), int(*seiten));
        break;
    case SignaturVorgang::Schritt::malen:
        label = t.signaturCodeAnfordern();
        // Disabled while the code is on its way, so a double click sends one SMS.
        frei = !m_feld->leer() && !busy;
        break;
    case SignaturVorgang::Schritt::code:
        label = t.signaturJetztUnterschreiben();
        frei = m_code->text().trimmed().size() >= 4 && !busy;
        laedt = busy;
        break;
    }
    m_fussHinweis->setText(hinweis);
    m_fussHinweis->setVisible(!hinweis.isEmpty());
    m_haupt->setText(laedt ? QString() : label);
    m_haupt->setEnabled(frei && !laedt);
    m_ring->setVisible(laedt);
    m_zweit->setText(t.signaturAblehnen());
    m_zweit->setVisible(lesen);
}

void SignaturUnterschreibenScreen::hauptAktion()
{
    switch (m_vorgang->schritt()) {
    case SignaturVorgang::Schritt::lesen:
        m_vorgang->weiter();
        break;
    case SignaturVorgang::Schritt::malen: {
        auto t = m_vorgang->tanAnfordern();
        Q_UNUSED(t)
        break;
    }
    case SignaturVorgang::Schritt::code: {
        auto t = m_vorgang->signieren(m_feld->svg(), m_code->text());
        Q_UNUSED(t)
        break;
    }
    }
}

void SignaturUnterschreibenScreen::meldung(const QString& text, bool fehler)
{
    SnackBar bar;
    bar.text = text;
    bar.dauerMs = 4000;
    bar.hintergrund = fehler ? FarbRolle(&AppColors::errorSolid) : FarbRolle(&AppColors::successSolid);
    bar.textFarbe = FarbRolle(&AppColors::onSolid);
    bar.schluessel = QStringLiteral("signatur-meldung");
    SnackBarHost::zeigen(this, std::move(bar));
}

QCoro::Task<> SignaturUnterschreibenScreen::_ablehnen()
{
    Navigator* nav = Navigator::von(this);
    if (!nav)
        co_return;
    const AppLocalizations& l = AppLocalizations::get(this);
    QPointer<SignaturUnterschreibenScreen> self(this);
    auto* dialog = new MaterialDialog(l.signaturAblehnen());
    dialog->setObjectName(QStringLiteral("signatur-ablehnen-dialog"));
    auto* inhalt = new QWidget(dialog);
    auto* il = new QVBoxLayout(inhalt);
    il->setContentsMargins(0, 0, 0, 0);
    il->setSpacing(0);
    QLabel* text =
        Typo::textZeile(inhalt, TextStil::bodyMedium().mitFarbe(&AppColors::textPrimary), "signatur-ablehnen-hinweis");
    text->setText(l.signaturAblehnenHinweis());
    il->addWidget(text);
    il->addSpacing(12);
    auto* grundFeld = new TextFeld(l.signaturAblehnenGrund(), inhalt, true);
    grundFeld->setObjectName(QStringLiteral("signatur-ablehnen-grund"));
    grundFeld->setBoxHoehe(3 * grundFeld->fontMetrics().lineSpacing() + 24);
    il->addWidget(grundFeld);
    dialog->setInhalt(inhalt);
    dialog->addAktion(l.cancel(), Knopf::Art::text, false)
        ->setObjectName(QStringLiteral("signatur-ablehnen-abbrechen"));
    dialog->addAktion(l.signaturAblehnen(), Knopf::Art::gefuellt, true)
        ->setObjectName(QStringLiteral("signatur-ablehnen-ok"));
    // Read before the dialog goes: its field goes with it.
    QString grund;
    connect(grundFeld, &TextFeld::textChanged, grundFeld, [&grund](const QString& g) { grund = g; });
    auto d = nav->push<bool>(dialog, Route::dialog());
    const std::optional<bool> ja = co_await d;
    if (!self || ja != true)
        co_return;
    auto t = m_vorgang->ablehnen(grund);
    co_await t;
}

void SignaturUnterschreibenScreen::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
}

} // namespace norvana
