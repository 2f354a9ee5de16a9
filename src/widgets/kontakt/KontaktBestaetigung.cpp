#include "widgets/kontakt/KontaktBestaetigung.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Karte.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "toolkit/Route.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Typo.h"
#include "utils/AppColors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace norvana {

namespace {

const QString kEmail = QStringLiteral("email");
const QString kTelefon = QStringLiteral("telefon");
// An example in international notation; no real number.
const QString kBeispielNummer = QStringLiteral("+49 151 23456789");

const AppLocalizations& texte(const QWidget* w)
{
    return AppLocalizations::get(w);
}

} // namespace

KontaktBestaetigung::KontaktBestaetigung(KontaktBestaetigungSteuerung* steuerung, QWidget* parent)
    : QWidget(parent), m_zustand(steuerung)
{
    setObjectName(QStringLiteral("kontakt-bestaetigung"));
    m_zustand->setParent(this);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    m_spinner = new Fortschrittsring(28, this);
    m_spinner->setUnbestimmt();
    aussen->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_fehler = Typo::textZeile(this, TextStil::bodyMedium().mitFarbe(&AppColors::error), "kontakt-fehler");
    aussen->addWidget(m_fehler);

    m_karte = new Karte(Karte::Art::gefuellt, this);
    m_karte->setFarben(&AppColors::warningBackground, &AppColors::warningBorder);
    m_karte->setRadius(12);
    aussen->addWidget(m_karte);
    QVBoxLayout* k = m_karte->inhalt();
    k->setSpacing(10);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new Icon(QStringLiteral("contact_mail"), 22, &AppColors::warning, m_karte));
    m_titel = Typo::textZeile(m_karte, {16, QFont::Bold, &AppColors::textPrimary});
    kopf->addWidget(m_titel, 1);
    k->addLayout(kopf);
    m_warum = Typo::textZeile(m_karte, TextStil::bodyMedium().mitFarbe(&AppColors::textSecondary));
    k->addWidget(m_warum);

    m_zeilen = new QWidget(m_karte);
    auto* zl = new QVBoxLayout(m_zeilen);
    zl->setContentsMargins(0, 0, 0, 0);
    zl->setSpacing(8);
    m_email = zeileBauen(kEmail, QStringLiteral("alternate_email"));
    m_telefon = zeileBauen(kTelefon, QStringLiteral("smartphone"));
    zl->addWidget(m_email.box);
    zl->addWidget(m_telefon.box);
    k->addWidget(m_zeilen);

    m_eingabe = new QWidget(m_karte);
    auto* el = new QVBoxLayout(m_eingabe);
    el->setContentsMargins(0, 0, 0, 0);
    el->setSpacing(8);
    m_gesendet =
        Typo::textZeile(m_eingabe, TextStil::bodyMedium().mitFarbe(&AppColors::textPrimary), "kontakt-gesendet");
    el->addWidget(m_gesendet);
    m_codeFeld = new QLineEdit(m_eingabe);
    m_codeFeld->setObjectName(QStringLiteral("kontakt-code"));
    m_codeFeld->setMaxLength(6);
    m_codeFeld->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), m_codeFeld));
    m_codeFeld->setPlaceholderText(QStringLiteral("••••••"));
    m_codeFeld->setAlignment(Qt::AlignCenter);
    m_codeFeld->setInputMethodHints(Qt::ImhDigitsOnly);
    Typo::anwenden(m_codeFeld, {24, QFont::Bold, &AppColors::textPrimary, false, 8});
    connect(m_codeFeld, &QLineEdit::textChanged, this, [this](const QString& t) { m_zustand->setCode(t); });
    el->addWidget(m_codeFeld);
    m_erneut = new Knopf(QString(), Knopf::Art::text, Knopf::Ton::primaer, m_eingabe);
    m_erneut->setObjectName(QStringLiteral("kontakt-code-erneut"));
    m_erneut->setIconName(QStringLiteral("refresh"));
    connect(m_erneut, &Knopf::clicked, this, [this] {
        if (const auto kanal = m_zustand->offenerKanal())
            (void)m_zustand->_codeAnfordern(*kanal);
    });
    el->addWidget(m_erneut, 0, Qt::AlignLeft);
    auto* knoepfe = new QHBoxLayout;
    m_abbrechen = new Knopf(QString(), Knopf::Art::text, Knopf::Ton::primaer, m_eingabe);
    m_abbrechen->setObjectName(QStringLiteral("kontakt-code-abbrechen"));
    connect(m_abbrechen, &Knopf::clicked, this, [this] { m_zustand->abbrechen(); });
    knoepfe->addWidget(m_abbrechen);
    knoepfe->addStretch(1);
    m_pruefSpinner = new Fortschrittsring(20, m_eingabe);
    m_pruefSpinner->setUnbestimmt();
    knoepfe->addWidget(m_pruefSpinner);
    m_pruefen = new Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::primaer, m_eingabe);
    m_pruefen->setObjectName(QStringLiteral("kontakt-code-pruefen"));
    connect(m_pruefen, &Knopf::clicked, this, [this] { (void)m_zustand->_codePruefen(); });
    knoepfe->addWidget(m_pruefen);
    el->addLayout(knoepfe);
    k->addWidget(m_eingabe);

    m_meldung = Typo::textZeile(m_karte, TextStil::bodySmall().mitFarbe(&AppColors::error), "kontakt-meldung");
    k->addWidget(m_meldung);

    connect(m_zustand, &KontaktBestaetigungSteuerung::geaendert, this, &KontaktBestaetigung::aktualisieren);
    connect(m_zustand, &KontaktBestaetigungSteuerung::gespeichert, this, [this] {
        SnackBar bar;
        bar.text = texte(this).dataSavedSuccess();
        bar.dauerMs = 4000;
        bar.hintergrund = &AppColors::successSolid;
        bar.textFarbe = &AppColors::onSolid;
        bar.schluessel = QStringLiteral("kontakt-gespeichert");
        SnackBarHost::zeigen(this, std::move(bar));
    });
    aktualisieren();
    (void)m_zustand->_laden();
}

KontaktBestaetigung::~KontaktBestaetigung() = default;

bool KontaktBestaetigung::nurWennFaellig() const
{
    return m_zustand->nurWennFaellig();
}

const std::optional<KontaktCodeAusLink>& KontaktBestaetigung::code() const
{
    return m_zustand->codeAusLink();
}

KontaktBestaetigung::Zeile KontaktBestaetigung::zeileBauen(const QString& kanal, const QString& icon)
{
    Zeile z;
    z.box = new QWidget(m_zeilen);
    z.box->setObjectName(QStringLiteral("kontakt-%1").arg(kanal));
    auto* l = new QHBoxLayout(z.box);
    l->setContentsMargins(0, 0, 0, 0);
    z.icon = new Icon(icon, 20, &AppColors::warning, z.box);
    l->addWidget(z.icon, 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    z.label = Typo::textZeile(z.box, TextStil::labelMedium().mitFarbe(&AppColors::textSecondary));
    z.wert = Typo::textZeile(z.box, TextStil::bodyMedium().mitFarbe(&AppColors::textPrimary));
    z.wert->setObjectName(QStringLiteral("kontakt-%1-wert").arg(kanal));
    z.festnetz = Typo::textZeile(z.box, TextStil::bodySmall().mitFarbe(&AppColors::error));
    z.festnetz->setObjectName(QStringLiteral("kontakt-%1-festnetz").arg(kanal));
    z.bestaetigtAm = Typo::textZeile(z.box, TextStil::bodySmall().mitFarbe(&AppColors::success));
    z.bestaetigtAm->setObjectName(QStringLiteral("kontakt-%1-bestaetigt-am").arg(kanal));
    for (QLabel* t : {z.label, z.wert, z.festnetz, z.bestaetigtAm})
        spalte->addWidget(t);
    l->addLayout(spalte, 1);
    z.bestaetigen = new Knopf(QString(), Knopf::Art::text, Knopf::Ton::primaer, z.box);
    z.bestaetigen->setObjectName(QStringLiteral("kontakt-%1-bestaetigen").arg(kanal));
    connect(z.bestaetigen, &Knopf::clicked, this, [this, kanal] { m_zustand->bestaetigen(kanal); });
    l->addWidget(z.bestaetigen, 0, Qt::AlignVCenter);
    z.aendern = new IconKnopf(QStringLiteral("edit"), QString(), z.box);
    z.aendern->setObjectName(QStringLiteral("kontakt-%1-aendern").arg(kanal));
    connect(z.aendern, &IconKnopf::clicked, this, [this, kanal] {
        m_zustand->neuBeginnen(kanal);
        (void)_neuEingeben(kanal, kanal == kEmail ? texte(this).email() : texte(this).phoneMobileLabel());
    });
    l->addWidget(z.aendern, 0, Qt::AlignVCenter);
    return z;
}

void KontaktBestaetigung::zeileAktualisieren(Zeile& z, const QString& kanal, const QString& label, const QString& icon)
{
    const AppLocalizations& t = texte(this);
    const KontaktKanalStatus leer;
    const KontaktKanalStatus& k = m_zustand->status() ? m_zustand->status()->kanal(kanal) : leer;
    z.icon->setName(k.faellig ? icon : QStringLiteral("verified"));
    z.icon->setFarbe(k.faellig ? FarbRolle(&AppColors::warning) : FarbRolle(&AppColors::success));
    z.label->setText(label);
    if (k.vorhanden) {
        z.wert->setText(k.wert);
        Typo::anwenden(z.wert, TextStil::bodyMedium().mitFarbe(&AppColors::textPrimary));
    } else {
        z.wert->setText(t.kontaktNichtHinterlegt());
        TextStil s = TextStil::bodyMedium().mitFarbe(&AppColors::textSecondary);
        s.kursiv = true;
        Typo::anwenden(z.wert, s);
    }
    const bool festnetz = kanal == kTelefon && k.festnetz;
    z.festnetz->setText(t.kontaktFestnetzKeinSms());
    z.festnetz->setVisible(festnetz);
    z.bestaetigtAm->setVisible(!k.faellig && k.bestaetigtAm);
    if (k.bestaetigtAm)
        z.bestaetigtAm->setText(t.kontaktBestaetigtAm(KontaktBestaetigungSteuerung::_datum(*k.bestaetigtAm)));
    z.bestaetigen->setText(t.confirm());
    z.aendern->setToolTip(t.kontaktIstAndersGeworden());
    z.bestaetigen->setVisible(k.faellig);
    z.aendern->setVisible(k.faellig);
    z.bestaetigen->setEnabled(!m_zustand->beschaeftigt());
    z.aendern->setEnabled(!m_zustand->beschaeftigt());
}

void KontaktBestaetigung::aktualisieren()
{
    const KontaktBestaetigungSteuerung& s = *m_zustand;
    const AppLocalizations& t = texte(this);
    const bool leise = !s.codeAusLink();
    const bool ohneStatus = !s.laedt() && !s.status();
    const bool karte = !s.laedt() && s.status() && !(s.nurWennFaellig() && !s._etwasFaellig());
    m_spinner->setVisible(s.laedt() && !leise && !s.status());
    m_fehler->setText(t.signaturFehlgeschlagen());
    m_fehler->setVisible(ohneStatus && !leise);
    // The last status stays shown while a reload runs.
    const bool zeigen = karte || (s.laedt() && s.status() && !(s.nurWennFaellig() && !s._etwasFaellig()));
    m_karte->setVisible(zeigen);
    // Nothing to show takes no space; a card not yet placed must not turn into a window.
    if (!(zeigen || m_spinner->isVisibleTo(this) || m_fehler->isVisibleTo(this)))
        hide();
    else if (parentWidget())
        show();
    else
        setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    if (!zeigen)
        return;
    m_titel->setText(t.kontaktNochAktuell());
    m_warum->setText(t.kontaktWarumFragen());
    const std::optional<QString>& kanal = s.offenerKanal();
    m_zeilen->setVisible(!kanal);
    m_eingabe->setVisible(kanal.has_value());
    zeileAktualisieren(m_email, kEmail, t.email(), QStringLiteral("alternate_email"));
    zeileAktualisieren(m_telefon, kTelefon, t.phoneMobileLabel(), QStringLiteral("smartphone"));
    if (kanal) {
        const std::optional<QString>& ziel = s.maskiertesZiel();
        if (*kanal == kEmail)
            m_gesendet->setText(ziel ? t.kontaktMailGeschicktAn(*ziel) : t.kontaktMailGeschickt());
        else
            m_gesendet->setText(ziel ? t.kontaktSmsGeschicktAn(*ziel) : t.kontaktSmsGeschickt());
        if (m_codeFeld->text() != s.code())
            m_codeFeld->setText(s.code());
        m_codeFeld->setEnabled(!s.beschaeftigt());
        const int rest = m_zustand->_rest(*kanal);
        m_erneut->setText(rest >= 1 ? t.signaturCodeErneutSenden() + QStringLiteral(" (")
                                          + KontaktBestaetigungSteuerung::_minSek(rest) + QLatin1Char(')')
                                    : t.signaturCodeErneutSenden());
        m_erneut->setEnabled(!s.beschaeftigt() && rest == 0);
        m_abbrechen->setText(t.cancel());
        m_abbrechen->setEnabled(!s.beschaeftigt());
        m_pruefSpinner->setVisible(s.beschaeftigt());
        m_pruefen->setVisible(!s.beschaeftigt());
        m_pruefen->setText(t.confirm());
        m_pruefen->setEnabled(s.code().trimmed().size() == 6);
        if (m_fokusKanal != *kanal) {
            m_fokusKanal = *kanal;
            m_codeFeld->setFocus();
        }
    } else {
        m_fokusKanal.clear();
    }
    m_meldung->setText(s.meldung().value_or(QString()));
    m_meldung->setVisible(s.meldung().has_value());
}

QCoro::Task<> KontaktBestaetigung::_neuEingeben(QString kanal, QString label)
{
    QPointer<KontaktBestaetigung> self(this);
    Navigator* nav = Navigator::von(this);
    if (!nav)
        co_return;
    const AppLocalizations& t = texte(this);
    const bool telefon = kanal == kTelefon;
    auto* dialog = new MaterialDialog(telefon ? t.kontaktNeueNummerTitel() : t.kontaktNeueMailTitel());
    dialog->setObjectName(QStringLiteral("kontakt-neu-dialog"));
    auto* inhalt = new QWidget;
    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(0, 0, 0, 0);
    QLabel* text = Typo::textZeile(inhalt, TextStil::bodyMedium().mitFarbe(&AppColors::textSecondary));
    text->setText(telefon ? t.kontaktWarumFragen() + QStringLiteral("\n\n") + kBeispielNummer : t.kontaktWarumFragen());
    l->addWidget(text);
    auto* feld = new TextFeld(label, inhalt);
    feld->setObjectName(QStringLiteral("kontakt-neu-feld"));
    feld->setHinweis(telefon ? kBeispielNummer : t.kontaktMailBeispiel());
    feld->setText(m_zustand->neuerWert());
    feld->zeile()->setInputMethodHints(telefon ? Qt::ImhDialableCharactersOnly : Qt::ImhEmailCharactersOnly);
    QPointer<KontaktBestaetigungSteuerung> zustand(m_zustand);
    connect(feld->zeile(), &QLineEdit::textChanged, m_zustand, [zustand](const QString& w) {
        if (zustand)
            zustand->setNeuerWert(w);
    });
    l->addWidget(feld);
    dialog->setInhalt(inhalt);
    dialog->addAktion(t.cancel(), Knopf::Art::text, false)->setObjectName(QStringLiteral("kontakt-neu-abbrechen"));
    Knopf* anfordernKnopf = dialog->addAktion(telefon ? t.signaturCodeAnfordern() : t.kontaktCodePerMailAnfordern(),
                                              Knopf::Art::text, true);
    anfordernKnopf->setObjectName(QStringLiteral("kontakt-neu-anfordern"));
    dialog->setStandard(anfordernKnopf);
    feld->zeile()->setFocus();
    auto antwort = nav->push<bool>(dialog, Route::dialog());
    const std::optional<bool> ja = co_await antwort;
    if (!self || !ja.value_or(false))
        co_return;
    auto anfordern = m_zustand->_codeAnfordern(kanal);
    co_await anfordern;
}

void KontaktBestaetigung::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

} // namespace norvana
