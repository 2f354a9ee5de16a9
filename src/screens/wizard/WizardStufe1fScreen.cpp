#include "screens/wizard/WizardStufe1fScreen.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/wizard/WizardService.h"
#include "toolkit/Karte.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Typo.h"
#include "services/account/MitgliedFelder.h"
#include "services/wizard/WizardEingabe.h"
#include "widgets/wizard/WizardFormTeile.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <norvana/BuildSettings.h>

namespace norvana {

namespace {

const QString mailJa = QStringLiteral("ja");
const QString mailNein = QStringLiteral("nein");

// What a phone field sends: the normalised number, else what was typed.
QString telefonWert(const QString& eingabe)
{
    return telefonPruefen(eingabe).nummer.value_or(eingabe.trimmed());
}

} // namespace

WizardStufe1fScreen::WizardStufe1fScreen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack, QWidget* parent)
    : WizardFormSeite(QStringLiteral("stufe1f"),
                      AppLocalizations::get().wizardStepLabel(1, AppLocalizations::get().wizardStufe1fTitle()),
                      AppLocalizations::get().wizardStufe1fPrompt(), std::move(onBack), parent),
      m_onNext(std::move(onNext))
{
    const AppLocalizations& l = AppLocalizations::get(this);
    const QString mobil = data.telefonMobil;
    m_telefon =
        telefonFeld(QStringLiteral("stufe1f-telefon"), l.wizardStufe1fTelefonLabel(), l.wizardStufe1fTelefonHelper(),
                    QStringLiteral("smartphone"), mobil.isEmpty() ? QStringLiteral("+49 ") : mobil);
    m_festnetz = telefonFeld(QStringLiteral("stufe1f-festnetz"), l.wizardStufe1fFestnetzLabel(),
                             l.wizardStufe1fFestnetzHelper(), QStringLiteral("phone"), data.telefonFix);

    const QString mail = data.email.trimmed();
    if (!mail.isEmpty())
        m_eigeneMail = !istVereinsAdresse(mail);

    ueberschrift(l.wizardStufe1fMailFrage())->setObjectName(QStringLiteral("mail-frage"));
    m_antworten =
        wahlZeilen(QStringLiteral("mail"), {{mailJa, l.wizardStufe1fMailJa()}, {mailNein, l.wizardStufe1fMailNein()}},
                   m_eigeneMail ? std::optional<QString>(*m_eigeneMail ? mailJa : mailNein) : std::nullopt,
                   [this](const QString& wert) {
                       if (!busy()) {
                           m_eigeneMail = wert == mailJa;
                           m_frageFehler->clear();
                       }
                       antwortZeigen();
                   });

    m_antworten.value(0)->setIcon(QStringLiteral("alternate_email"));
    m_antworten.value(1)->setIcon(QStringLiteral("unsubscribe"));

    m_frageFehler = Typo::textZeile(formular()->parentWidget(), TextStil::bodySmall().mitFarbe(&AppColors::error),
                                    "mail-frage-fehler");
    m_frageFehler->setContentsMargins(16, 0, 16, 0);
    formular()->addWidget(m_frageFehler);

    m_mail = textFeld(QStringLiteral("mail-feld"), l.wizardStufe1fMailLabel(), l.wizardStufe1fMailHinweis(), 255,
                      m_eigeneMail.value_or(false) ? mail : QString());
    m_mail->setPrefixIcon(QStringLiteral("alternate_email"));
    m_mail->zeile()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);

    auto* postfach = new Karte(Karte::Art::gefuellt, formular()->parentWidget());
    postfach->setObjectName(QStringLiteral("mail-postfach"));
    postfach->setRadius(12);
    QLabel* titel = Typo::textZeile(postfach, TextStil::labelLarge().mitFarbe(&AppColors::textPrimary));
    titel->setText(l.wizardStufe1fEmailLabel());
    m_postfachAdresse = new QLabel(postfach);
    m_postfachAdresse->setObjectName(QStringLiteral("mail-postfach-adresse"));
    // Made from the member number the server gave: never read as markup.
    m_postfachAdresse->setTextFormat(Qt::PlainText);
    TextStil fest = TextStil::bodyLarge().mitFarbe(&AppColors::textPrimary);
    fest.festbreite = true;
    Typo::anwenden(m_postfachAdresse, fest);
    m_postfachAdresse->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_postfachAdresse->setText(_derivedEmail().value_or(QStringLiteral("—")));
    QLabel* hilfe = Typo::textZeile(postfach, TextStil::bodySmall().mitFarbe(&AppColors::textSecondary));
    hilfe->setText(l.wizardStufe1fEmailHelper());
    postfach->inhalt()->addWidget(titel);
    postfach->inhalt()->addWidget(m_postfachAdresse);
    postfach->inhalt()->addWidget(hilfe);
    formular()->addWidget(postfach);
    m_postfach = postfach;

    antwortZeigen();
}

TextFeld* WizardStufe1fScreen::telefonFeld(const QString& key, const QString& label, const QString& hilfe,
                                           const QString& icon, const QString& wert)
{
    TextFeld* f = textFeld(key, label, hilfe, 20, wert);
    f->setPrefixIcon(icon);
    QLineEdit* zeile = f->zeile();
    zeile->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // Whatever is typed or pasted outside the phone characters is dropped at once.
    connect(zeile, &QLineEdit::textEdited, this, [zeile](const QString& text) {
        const QString gefiltert = wizardTelefonFiltern(text);
        if (gefiltert == text)
            return;
        const int vorne = int(wizardTelefonFiltern(text.left(zeile->cursorPosition())).size());
        zeile->setText(gefiltert);
        zeile->setCursorPosition(vorne);
    });
    return f;
}

void WizardStufe1fScreen::antwortZeigen()
{
    for (WizardWahlZeile* z : m_antworten)
        z->setGewaehlt(m_eigeneMail && (z->wert() == mailJa) == *m_eigeneMail);
    m_frageFehler->setVisible(!m_frageFehler->text().isEmpty());
    m_mail->setVisible(m_eigeneMail == true);
    m_postfach->setVisible(m_eigeneMail == false);
}

bool WizardStufe1fScreen::istVereinsAdresse(const QString& adresse)
{
    return adresse.toLower().endsWith(QLatin1Char('@') + QString::fromUtf8(build::mailDomain).toLower());
}

std::optional<QString> WizardStufe1fScreen::_derivedEmail()
{
    const std::optional<QString> nummer = Dienste::hole<WizardService>().mitgliedernummer();
    return nummer ? vereinsMailAusMitgliedsnummer(*nummer) : std::nullopt;
}

QCoro::Task<> WizardStufe1fScreen::_submit()
{
    if (busy())
        co_return;
    const AppLocalizations& l = AppLocalizations::get(this);
    bool gut = true;
    const auto zeigen = [&](TextFeld* f, const std::optional<QString>& fehler) {
        f->setFehler(fehler.value_or(QString()));
        gut = gut && !fehler;
    };
    const QString mobil = m_telefon->text().trimmed();
    if (mobil.isEmpty() || mobil == QStringLiteral("+49"))
        zeigen(m_telefon, l.wizardErrRequired());
    else
        zeigen(m_telefon, telefonMeldung(telefonPruefen(mobil), l, l.wizardErrRequired()));
    zeigen(m_festnetz, telefonMeldung(telefonPruefen(m_festnetz->text()), l));
    if (m_eigeneMail == true) {
        static const QRegularExpression mailForm(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]{2,}$"));
        const QString mail = m_mail->text().trimmed();
        if (mail.isEmpty())
            zeigen(m_mail, l.wizardErrRequired());
        else
            zeigen(m_mail, mailForm.match(mail).hasMatch() ? std::nullopt : std::optional(l.wizardErrInvalidEmail()));
    } else {
        m_mail->setFehler({});
    }
    m_frageFehler->setText(m_eigeneMail ? QString() : l.wizardErrRequired());
    antwortZeigen();
    if (!gut || !m_eigeneMail)
        co_return;

    QPointer<WizardStufe1fScreen> self(this);
    const QString festnetz = m_festnetz->text().trimmed();
    auto sichern = speichern(WizardStufe1fDaten{
        .telefonMobil = telefonWert(m_telefon->text()),
        .telefonFix = festnetz.isEmpty() ? QString() : telefonWert(festnetz),
        .email = *m_eigeneMail ? m_mail->text().trimmed() : _derivedEmail().value_or(QString()),
    });
    const bool ok = co_await sichern;
    if (!self || !ok)
        co_return;
    Aktion weiter = m_onNext;
    if (weiter)
        weiter();
}

} // namespace norvana
