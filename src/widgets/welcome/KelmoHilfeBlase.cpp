#include "widgets/welcome/KelmoHilfeBlase.h"
#include "toolkit/Animationen.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Typo.h"
#include "widgets/Tastflaeche.h"
#include "widgets/welcome/Sprechblase.h"

#include <QBoxLayout>
#include <QLabel>

namespace norvana {

KelmoHilfeBlase::KelmoHilfeBlase(QWidget* figur, int kreis, QWidget* parent) : QWidget(parent)
{
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(12);

    m_kreis = new Tastflaeche(Qt::Horizontal, this);
    m_kreis->setObjectName(QStringLiteral("kelmo-kreis"));
    m_kreis->setFarben(StilBlatt::weiss(0.15), StilBlatt::weiss(0.35), 2);
    m_kreis->setRadius(kreis / 2.0);
    m_kreis->setFixedSize(kreis, kreis);
    m_kreis->setInnenabstand(0, 0);
    m_kreis->setNurFlaeche(true);
    figur->setParent(m_kreis);
    m_kreis->inhalt()->addWidget(figur, 0, Qt::AlignCenter);
    reihe->addWidget(m_kreis, 0, Qt::AlignTop);

    m_blase = new Sprechblase(&AppColors::surface, 14, 4, this);
    m_blase->setObjectName(QStringLiteral("kelmo-blase"));
    m_erste = Typo::textZeile(m_blase, {15, QFont::Bold, &AppColors::textPrimary});
    m_erste->setObjectName(QStringLiteral("kelmo-blase-gruss"));
    m_blase->inhalt()->addWidget(m_erste);
    m_blase->inhalt()->addSpacing(4);
    m_nachricht = Typo::textZeile(m_blase, {14, QFont::Normal, &AppColors::textPrimary});
    m_nachricht->setObjectName(QStringLiteral("kelmo-blase-nachricht"));
    m_blase->inhalt()->addWidget(m_nachricht);
    m_blase->inhalt()->addSpacing(6);
    auto* signatur = Typo::textZeile(m_blase, {11, QFont::Normal, &AppColors::textSecondary, true});
    signatur->setText(QStringLiteral("— Kelmo"));
    m_blase->inhalt()->addWidget(signatur);
    reihe->addWidget(m_blase, 1);
}

void KelmoHilfeBlase::setTexte(const QString& erste, const QString& nachricht)
{
    m_erste->setText(erste);
    m_nachricht->setText(nachricht);
}

QWidget* KelmoHilfeBlase::kreis() const
{
    return m_kreis;
}

void KelmoHilfeBlase::eintreten()
{
    Animationen::vonDerSeite(m_kreis, 0.6, 500, 500);
    Animationen::einblenden(m_blase, 400, 250);
}

} // namespace norvana
