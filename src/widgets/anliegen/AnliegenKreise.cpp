#include "widgets/anliegen/AnliegenKreise.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/tickets/AnliegenSchritteService.h"
#include "utils/AppColorsX.h"
#include "widgets/anliegen/AnliegenPunkt.h"
#include "widgets/anliegen/AnliegenStil.h"
#include "widgets/anliegen/AnliegenTexte.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace norvana {

AnliegenKreise::AnliegenKreise(qint64 ticketId, std::optional<qint64> kategorieId, double groesse, int abstand,
                               AnliegenSchritteService* dienst, QWidget* parent)
    : QWidget(parent)
    , m_ticketId(ticketId)
    , m_kategorieId(kategorieId)
    , m_groesse(groesse)
    , m_abstand(abstand)
    , m_dienst(dienst ? dienst : &Dienste::hole<AnliegenSchritteService>())
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    _beginnen();
}

void AnliegenKreise::setTicket(qint64 ticketId, std::optional<qint64> kategorieId)
{
    if (ticketId == m_ticketId)
        return;
    m_ticketId = ticketId;
    m_kategorieId = kategorieId;
    _beginnen();
}

void AnliegenKreise::_beginnen()
{
    m_kette = m_dienst->ausSpeicher(m_ticketId);
    _aufbauen();
    if (!m_kette)
        _laden();
}

QCoro::Task<> AnliegenKreise::_laden()
{
    QPointer<AnliegenKreise> self(this);
    const qint64 id = m_ticketId;
    auto t = m_dienst->kette(id, m_kategorieId);
    std::optional<AnliegenKette> kette = co_await t;
    if (!self || self->m_ticketId != id || !kette)
        co_return;
    m_kette = std::move(kette);
    _aufbauen();
}

void AnliegenKreise::_aufbauen()
{
    if (m_inhalt) {
        m_inhalt->hide();
        m_inhalt->deleteLater();
        m_inhalt = nullptr;
    }
    if (!m_kette || m_kette->schritte.empty()) {
        setAccessibleName(QString());
        setFixedHeight(0);
        return;
    }
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    const AppColors& c = AppColorsX::colors(this);
    auto* inhalt = new QWidget;
    auto* zeile = new QHBoxLayout(inhalt);
    zeile->setContentsMargins(0, m_abstand, 0, 0);
    zeile->setSpacing(4);
    for (const AnliegenSchritt& s : m_kette->schritte) {
        const bool jetzt = s.nr == m_kette->jetzt;
        AnliegenPunkt::Aussehen a;
        a.durchmesser = m_groesse + (jetzt ? 2 : 0);
        const QColor farbe = QColor::fromRgba(s.farbe);
        if (s.erreicht) {
            a.fuellung = s.zeitBekannt ? farbe : anliegenAlpha(farbe, 150);
        } else {
            a.rand = jetzt ? farbe : c.border;
            a.randBreite = jetzt ? 2 : 1;
        }
        auto* punkt = new AnliegenPunkt(a);
        punkt->setObjectName(QStringLiteral("anliegen-punkt-%1-%2").arg(m_ticketId).arg(s.nr));
        zeile->addWidget(punkt, 0, Qt::AlignVCenter);
    }
    zeile->addSpacing(2);
    QLabel* zahl = anliegenLabel(QStringLiteral("%1/%2").arg(m_kette->voll()).arg(m_kette->schritte.size()), 11, 600,
                                 c.textHint);
    zahl->setWordWrap(false);
    zahl->setObjectName(QStringLiteral("anliegen-kreise-zahl"));
    zeile->addWidget(zahl, 0, Qt::AlignVCenter);
    zeile->addStretch(1);
    setAccessibleName(anliegenKetteSatz(AppLocalizations::get(this), *m_kette));
    m_inhalt = inhalt;
    layout()->addWidget(inhalt);
    inhalt->show();
}

} // namespace norvana
