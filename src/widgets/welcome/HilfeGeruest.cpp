#include "widgets/welcome/HilfeGeruest.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Typo.h"
#include "widgets/welcome/NorvanaHeader.h"
#include "widgets/welcome/VerlaufsFlaeche.h"
#include "toolkit/TextLabel.h"

#include <QLabel>
#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvana {

namespace {
constexpr int kSpaltenBreite = 560;
}

HilfeGeruest::HilfeGeruest(const QString& schluessel, QWidget* parent) : QWidget(parent)
{
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* flaeche = new VerlaufsFlaeche(VerlaufsFlaeche::heldenVerlauf(), this);
    aussen->addWidget(flaeche);
    auto* fl = new QVBoxLayout(flaeche);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(0);

    auto* leiste = new QHBoxLayout;
    leiste->setContentsMargins(4, 4, 4, 4);
    m_zurueck = new IconKnopf(QStringLiteral("arrow_back"), {}, flaeche);
    m_zurueck->setObjectName(schluessel + QStringLiteral("-zurueck"));
    m_zurueck->setAufLeiste(true);
    connect(m_zurueck, &IconKnopf::clicked, this, [this] { Navigator::schliessen(this); });
    Tastatur::alsWegZurueck(m_zurueck);
    benennen();
    leiste->addWidget(m_zurueck);
    m_titel = new TextLabel(flaeche);
    m_titel->setObjectName(schluessel + QStringLiteral("-titel"));
    m_titel->setTextFormat(Qt::PlainText);
    m_titel->setAlignment(Qt::AlignCenter);
    Typo::anwenden(m_titel, {18, QFont::Bold, QColor(Qt::white)});
    leiste->addWidget(m_titel, 1);
    // As wide as the arrow, so that the title stays centred.
    leiste->addSpacing(m_zurueck->sizeHint().width());
    fl->addLayout(leiste);

    auto* inhalt = new QWidget;
    auto* reihe = new QHBoxLayout(inhalt);
    reihe->setContentsMargins(20, 8, 20, 28);
    m_spalteWidget = new QWidget(inhalt);
    m_spalteWidget->setMaximumWidth(kSpaltenBreite);
    m_spalte = new QVBoxLayout(m_spalteWidget);
    m_spalte->setContentsMargins(0, 0, 0, 0);
    m_spalte->setSpacing(20);
    m_spalte->addWidget(new NorvanaHeader(true, m_spalteWidget));
    reihe->addStretch(0);
    reihe->addWidget(m_spalteWidget, 1);
    reihe->addStretch(0);

    m_rollen = new QScrollArea(flaeche);
    m_rollen->setFrameShape(QFrame::NoFrame);
    m_rollen->setWidgetResizable(true);
    m_rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rollen->viewport()->setAutoFillBackground(false);
    m_rollen->setWidget(inhalt);
    // setWidget switches the content's background on; the gradient shows through.
    inhalt->setAutoFillBackground(false);
    fl->addWidget(m_rollen, 1);
}

void HilfeGeruest::benennen()
{
    const QString name = AppLocalizations::get(this).qtZurueck();
    m_zurueck->setAccessibleName(name);
    m_zurueck->setToolTip(name);
}

void HilfeGeruest::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        benennen();
    QWidget::changeEvent(e);
}

void HilfeGeruest::setTitel(const QString& titel)
{
    m_titel->setText(titel);
}

} // namespace norvana
