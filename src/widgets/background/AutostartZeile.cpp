#include "widgets/background/AutostartZeile.h"
#include "l10n/AppLocalizations.h"
#include "services/background/AutostartDesktop.h"
#include "toolkit/Icon.h"
#include "toolkit/ListenEintrag.h"
#include "toolkit/Schalter.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Typo.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace norvana {

namespace {
const QColor kGruen = QColor::fromRgb(0x38, 0x8E, 0x3C);
} // namespace

AutostartZeile::AutostartZeile(QWidget* parent)
    : QWidget(parent),
      m_sandbox(AutostartDesktop::imFlatpak()),
      m_eintrag(new ListenEintrag),
      m_icon(new Icon(QStringLiteral("power_settings_new"), 24, &AppColors::textSecondary))
{
    setObjectName(QStringLiteral("autostart"));
    m_eintrag->setObjectName(QStringLiteral("autostart-eintrag"));
    m_icon->setObjectName(QStringLiteral("autostart-icon"));
    m_eintrag->setFuehrend(m_icon);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_eintrag);

    if (m_sandbox) {
        m_eintrag->setKlickbar(false);
    } else {
        m_schalter = new Schalter;
        m_schalter->setObjectName(QStringLiteral("autostart-schalter"));
        m_eintrag->setAbschluss(m_schalter);
        // The switch moves itself on a click; umlegen puts it where the state is.
        connect(m_schalter, &Schalter::clicked, this, &AutostartZeile::umlegen);
        connect(m_eintrag, &ListenEintrag::geklickt, this, [this] { umlegen(!m_zustand.value_or(false)); });

        m_zweck = new QLabel;
        m_zweck->setObjectName(QStringLiteral("autostart-zweck"));
        m_zweck->setTextFormat(Qt::PlainText);
        m_zweck->setWordWrap(true);
        m_zweck->setContentsMargins(16, 2, 16, 12);
        Typo::anwenden(m_zweck, {12, QFont::Normal, &AppColors::textSecondary});
        layout->addWidget(m_zweck);

        m_zustand = AutostartDesktop::istAn();
    }
    aktualisieren();
}

void AutostartZeile::umlegen(bool an)
{
    if (m_beschaeftigt) {
        aktualisieren();
        return;
    }
    m_beschaeftigt = true;
    aktualisieren();
    QPointer<AutostartZeile> self(this);
    const std::optional<bool> neu = AutostartDesktop::setzen(an);
    if (!self)
        return;
    // After a failed change show what is in force rather than the loading text.
    m_zustand = neu ? neu : AutostartDesktop::istAn();
    m_beschaeftigt = false;
    aktualisieren();
    if (neu != an)
        if (const AppLocalizations* l = AppLocalizations::of(this))
            SnackBarHost::zeigen(this, {.text = l->autostartFehlgeschlagen(), .dauerMs = 4000});
}

void AutostartZeile::aktualisieren()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    m_eintrag->setVisible(l != nullptr);
    if (m_zweck)
        m_zweck->setVisible(l != nullptr);
    if (!l)
        return;

    m_eintrag->setTitel(l->autostartTitel());
    if (m_sandbox) {
        m_eintrag->setUntertitel(l->autostartFlatpak());
        return;
    }
    m_eintrag->setUntertitel(!m_zustand ? l->welcomeLoading() : *m_zustand ? l->autostartAn() : l->autostartAus());
    m_zweck->setText(l->autostartZweck());
    m_schalter->setAccessibleName(l->autostartTitel());
    m_icon->setFarbe(m_zustand.value_or(false) ? FarbRolle(kGruen) : FarbRolle(&AppColors::textSecondary));
    {
        const QSignalBlocker still(m_schalter);
        m_schalter->setChecked(m_zustand.value_or(false));
    }
    m_schalter->setEnabled(!m_beschaeftigt);
    m_eintrag->setKlickbar(!m_beschaeftigt);
}

void AutostartZeile::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

} // namespace norvana
