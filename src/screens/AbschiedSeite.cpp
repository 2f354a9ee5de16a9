#include "screens/AbschiedSeite.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/chat/ChatService.h"
#include "toolkit/Icon.h"
#include "toolkit/Karte.h"
#include "toolkit/Knopf.h"
#include "toolkit/Typo.h"
#include "widgets/welcome/NorvanaHeader.h"
#include "widgets/welcome/VerlaufsFlaeche.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvana {

std::unique_ptr<AbschiedSeite> AbschiedSeite::ausStand(std::optional<AustrittStand> stand)
{
    return stand ? std::make_unique<AbschiedSeite>(std::move(*stand)) : nullptr;
}

AbschiedSeite::AbschiedSeite(AustrittStand stand, QWidget* parent) : QWidget(parent), m_stand(std::move(stand))
{
    setObjectName(QStringLiteral("AbschiedSeite"));
    // A former member gets no more live events.
    if (auto* live = Dienste::vorhanden<ChatService>())
        live->disconnect();
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* flaeche = new VerlaufsFlaeche(VerlaufsFlaeche::heldenVerlauf(), this);
    aussen->addWidget(flaeche);
    auto* fl = new QVBoxLayout(flaeche);
    fl->setContentsMargins(0, 0, 0, 0);

    auto* inhalt = new QWidget;
    auto* rollen = new QScrollArea(flaeche);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollen->viewport()->setAutoFillBackground(false);
    inhalt->setAutoFillBackground(false);
    fl->addWidget(rollen);

    auto* mitteReihe = new QHBoxLayout(inhalt);
    mitteReihe->setContentsMargins(20, 16, 20, 24);
    auto* spalteW = new QWidget(inhalt);
    spalteW->setMaximumWidth(480);
    auto* spalte = new QVBoxLayout(spalteW);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    mitteReihe->addStretch(0);
    mitteReihe->addWidget(spalteW, 1);
    mitteReihe->addStretch(0);

    spalte->addStretch(1);
    spalte->addWidget(new NorvanaHeader(true, spalteW));
    spalte->addSpacing(24);
    auto* karte = new Karte(Karte::Art::erhoben, spalteW);
    karte->setObjectName(QStringLiteral("austritt-karte"));
    karte->setRadius(16);
    QVBoxLayout* k = karte->inhalt();
    k->setContentsMargins(20, 24, 20, 20);
    k->setSpacing(0);
    k->addWidget(new Icon(QStringLiteral("favorite_border"), 40, &AppColors::primary, karte), 0, Qt::AlignHCenter);
    k->addSpacing(12);
    m_titel = Typo::textZeile(karte, {22, QFont::Bold, &AppColors::textPrimary},
                              {.name = QStringLiteral("austritt-titel"), .ausrichtung = Qt::AlignCenter});
    k->addWidget(m_titel);
    k->addSpacing(8);
    m_ende = Typo::textZeile(karte, {15, QFont::Normal, &AppColors::textSecondary},
                             {.name = QStringLiteral("austritt-ende"), .ausrichtung = Qt::AlignCenter});
    k->addWidget(m_ende);
    if (m_stand.datenkopieVerfuegbar) {
        k->addSpacing(20);
        // On the desktop the button has nothing to fetch a copy from.
        m_daten = new Knopf({}, Knopf::Art::gefuellt);
        m_daten->setObjectName(QStringLiteral("austritt-datenkopie"));
        m_daten->setIconName(QStringLiteral("download"));
        m_daten->setMinimumHeight(44);
        k->addWidget(m_daten);
        k->addSpacing(6);
        m_datenText = Typo::textZeile(karte, {13, QFont::Normal, &AppColors::textSecondary},
                                      {.name = QStringLiteral("austritt-daten-text"), .ausrichtung = Qt::AlignCenter});
        k->addWidget(m_datenText);
    }
    if (m_stand.zugangBis) {
        k->addSpacing(16);
        m_bis = Typo::textZeile(karte, {13, QFont::Normal, &AppColors::textHint},
                                {.name = QStringLiteral("austritt-abrufbar"), .ausrichtung = Qt::AlignCenter});
        k->addWidget(m_bis);
    }
    spalte->addWidget(karte);
    spalte->addStretch(1);
    rollen->setWidget(inhalt);
    // setWidget switches the content's background on; the page shows through.
    inhalt->setAutoFillBackground(false);
    aktualisieren();
}

void AbschiedSeite::aktualisieren()
{
    const AppLocalizations* t = AppLocalizations::of(this);
    if (!t)
        return;
    m_titel->setText(t->austrittAbschiedTitel());
    m_ende->setText(t->austrittAbschiedEnde(AustrittStand::datum(m_stand.zum)));
    if (m_daten) {
        m_daten->setText(t->austrittDatenKnopf());
        m_datenText->setText(t->austrittDatenText());
    }
    if (m_bis)
        m_bis->setText(t->austrittAbrufbarBis(AustrittStand::datum(m_stand.zugangBis)));
}

void AbschiedSeite::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

} // namespace norvana
