#include "screens/wizard/WizardStufe1b1Screen.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/TextFeld.h"
#include "services/wizard/WizardEingabe.h"

#include <QLineEdit>
#include <QPointer>

namespace norvana {

WizardStufe1b1Screen::WizardStufe1b1Screen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack,
                                           QWidget* parent)
    : WizardFormSeite(QStringLiteral("stufe1b1"),
                      AppLocalizations::get().wizardStepLabel(1, AppLocalizations::get().wizardStufe1b1Title()),
                      AppLocalizations::get().wizardStufe1b1Prompt(), std::move(onBack), parent),
      m_onNext(std::move(onNext))
{
    const AppLocalizations& l = AppLocalizations::get(this);
    m_vorname = textFeld(QStringLiteral("stufe1b1-vorname"), l.wizardStufe1b1VornameLabel(),
                         l.wizardStufe1b1VornameHelper(), 100, data.elternVorname);
    m_nachname = textFeld(QStringLiteral("stufe1b1-nachname"), l.wizardStufe1b1NachnameLabel(),
                          l.wizardStufe1b1VornameHelper(), 100, data.elternNachname);
    m_telefon = textFeld(QStringLiteral("stufe1b1-telefon"), l.wizardStufe1b1TelefonLabel(),
                         l.wizardStufe1b1TelefonHelper(), 20, wizardTelefonFiltern(data.elternTelefon));
    m_telefon->setPrefixIcon(QStringLiteral("phone"));
    m_telefon->zeile()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // Whatever is typed or pasted outside the phone characters is dropped at once.
    QLineEdit* zeile = m_telefon->zeile();
    connect(zeile, &QLineEdit::textEdited, this, [zeile](const QString& text) {
        const QString gefiltert = wizardTelefonFiltern(text);
        if (gefiltert == text)
            return;
        const int vorne = int(wizardTelefonFiltern(text.left(zeile->cursorPosition())).size());
        zeile->setText(gefiltert);
        zeile->setCursorPosition(vorne);
    });

    if (!data.elternBeziehung.isEmpty())
        m_relation = data.elternBeziehung;
    ueberschrift(l.wizardStufe1b1RelationLabel());
    wahlZeilen(QStringLiteral("stufe1b1-relation"),
               {{QStringLiteral("mutter"), l.wizardStufe1b1RelationMutter()},
                {QStringLiteral("vater"), l.wizardStufe1b1RelationVater()},
                {QStringLiteral("sorgeberechtigter"), l.wizardStufe1b1RelationSorgeberechtigter()},
                {QStringLiteral("andere"), l.wizardStufe1b1RelationAndere()}},
               m_relation, [this](const QString& wert) { m_relation = wert; });
}

QCoro::Task<> WizardStufe1b1Screen::_submit()
{
    if (busy())
        co_return;
    const AppLocalizations& l = AppLocalizations::get(this);
    bool gut = true;
    const auto zeigen = [&](TextFeld* f, std::optional<WizardFeldFehler> fehler) {
        f->setFehler(fehler ? wizardFeldMeldung(*fehler, l) : QString());
        gut = gut && !fehler;
    };
    zeigen(m_vorname, wizardNamePruefen(m_vorname->text()));
    zeigen(m_nachname, wizardNamePruefen(m_nachname->text()));
    zeigen(m_telefon, wizardElternTelefonPruefen(m_telefon->text()));
    if (!gut)
        co_return;
    if (!m_relation) {
        fehlerZeigen(l.wizardErrRequired(), l.wizardStufe1b1RelationLabel());
        co_return;
    }
    QPointer<WizardStufe1b1Screen> self(this);
    auto sichern = speichern(WizardStufe1b1Daten{
        .vorname = wizardNameText(m_vorname->text()),
        .nachname = wizardNameText(m_nachname->text()),
        .telefon = m_telefon->text().trimmed(),
        .beziehung = *m_relation,
    });
    const bool ok = co_await sichern;
    if (!self || !ok)
        co_return;
    Aktion weiter = m_onNext;
    if (weiter)
        weiter();
}

} // namespace norvana
