#include "screens/TermineKartenSeite.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/termine/KommendeTermine.h"
#include "services/termine/TerminService.h"
#include "toolkit/AppBar.h"
#include "toolkit/Typo.h"
#include "utils/TerminTeile.h"
#include "widgets/karte/TerminKarte.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvana {

TermineKartenSeite::TermineKartenSeite(const QString& titel, QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(new AppBar(titel, this));
    auto* rollen = new QScrollArea(this);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inhalt = new QWidget;
    m_spalte = new QVBoxLayout(inhalt);
    m_spalte->setContentsMargins(16, 16, 16, 24);
    m_spalte->setSpacing(8);
    m_leer = new QLabel(inhalt);
    m_leer->setObjectName(QStringLiteral("termine-leer"));
    m_leer->setAlignment(Qt::AlignCenter);
    m_leer->hide();
    Typo::anwenden(m_leer, TextStil::bodyLarge().mitFarbe(&AppColors::textSecondary));
    m_spalte->addWidget(m_leer);
    m_spalte->addStretch(1);
    rollen->setWidget(inhalt);
    l->addWidget(rollen, 1);
}

void TermineKartenSeite::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    auto t = laden();
}

QCoro::Task<> TermineKartenSeite::laden()
{
    QPointer<TermineKartenSeite> self(this);
    const int lauf = ++m_lauf;
    auto holen = kommendeTermine(Dienste::hole<TerminService>());
    const std::optional<QList<Termin>> termine = co_await holen;
    if (!self || lauf != m_lauf || !termine)
        co_return;
    // Everything but the hint and the closing stretch goes.
    while (m_spalte->count() > 2) {
        QLayoutItem* eintrag = m_spalte->takeAt(1);
        delete eintrag->widget();
        delete eintrag;
    }
    const AppLocalizations& t = AppLocalizations::get(this);
    int zeile = 1;
    for (const Termin& termin : *termine) {
        if (!TerminKarte::moeglich(termin))
            continue;
        auto* kopf = new QLabel(termin.title + QStringLiteral(" · ") + datumLang(t, termin.terminDate)
                                    + QStringLiteral(", ") + uhrzeit(termin.terminDate),
                                m_spalte->parentWidget());
        kopf->setTextFormat(Qt::PlainText);
        kopf->setWordWrap(true);
        Typo::anwenden(kopf, TextStil::titleMedium().mitFarbe(&AppColors::textPrimary));
        m_spalte->insertWidget(zeile++, kopf);
        auto* karte = new TerminKarte(termin, 240, true, true, {}, m_spalte->parentWidget());
        karte->setObjectName(QStringLiteral("termin-karte-") + termin.schluessel());
        m_spalte->insertWidget(zeile++, karte);
        m_spalte->insertSpacing(zeile++, 12);
    }
    m_geladen = zeile - 1;
    m_leer->setText(t.noUpcomingAppointments());
    m_leer->setVisible(m_geladen == 0);
}

} // namespace norvana
