#include "widgets/termine/AnreiseKarteSeite.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/AppBar.h"
#include "services/termine/TerminTeile.h"
#include "widgets/karte/TerminKarte.h"
#include "widgets/termine/AnreiseKasten.h"

#include <QBoxLayout>
#include <QScrollArea>

namespace norvana {

AnreiseKarteSeite::AnreiseKarteSeite(const Termin& termin, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("anreise-karte-seite"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* leiste = new AppBar(AppLocalizations::get(this).anreiseTitel(), this);
    leiste->setZurueck(true);
    l->addWidget(leiste);
    if (TerminKarte::moeglich(termin)) {
        m_karte = new TerminKarte(termin, 280.0, true, true, {}, this);
        m_karte->setFixedHeight(280);
        l->addWidget(m_karte);
    }
    auto* rollen = new QScrollArea(this);
    rollen->setObjectName(QStringLiteral("anreise-karte-rollen"));
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollen->viewport()->setAutoFillBackground(false);
    auto* innen = new QWidget;
    innen->setAutoFillBackground(false);
    auto* spalte = new QVBoxLayout(innen);
    spalte->setContentsMargins(16, 0, 16, 24);
    m_kasten = new AnreiseKasten(termin, terminJetzt(), innen);
    spalte->addWidget(m_kasten);
    spalte->addStretch(1);
    rollen->setWidget(innen);
    l->addWidget(rollen, 1);
}

} // namespace norvana
