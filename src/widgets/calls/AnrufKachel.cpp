#include "widgets/calls/AnrufKachel.h"
#include "services/platform/AdressOeffner.h"
#include "services/platform/Plattform.h"
#include "toolkit/Icon.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Typo.h"
#include "widgets/Tastflaeche.h"

#include <QBoxLayout>
#include <QLabel>

namespace norvana {

AnrufKachel::AnrufKachel(QString nummer, QString vorsatz, const QString& schluessel, QWidget* parent)
    : QWidget(parent), m_nummer(std::move(nummer)), m_vorsatz(std::move(vorsatz))
{
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(10);
    m_kopf = Typo::textZeile(this, {14, QFont::DemiBold, StilBlatt::weiss(0.9)});
    spalte->addWidget(m_kopf);

    m_kachel = new Tastflaeche(Qt::Horizontal, this);
    m_kachel->setObjectName(schluessel);
    m_kachel->setFarben(StilBlatt::weiss(0.12), StilBlatt::weiss(0.3), 1);
    m_kachel->setRadius(14);
    m_kachel->setInnenabstand(16, 14);
    m_kachel->inhalt()->setSpacing(14);
    m_kachel->inhalt()->addWidget(new Icon(QStringLiteral("phone"), 26, QColor(Qt::white), m_kachel));
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    m_label = Typo::textZeile(m_kachel, {13, QFont::Normal, StilBlatt::weiss(0.8)});
    texte->addWidget(m_label);
    auto* nummerText = Typo::textZeile(m_kachel, {17, QFont::Bold, QColor(Qt::white)});
    nummerText->setObjectName(schluessel + QStringLiteral("-nummer"));
    nummerText->setText(m_nummer);
    texte->addWidget(nummerText);
    m_kachel->inhalt()->addLayout(texte, 1);
    m_kachel->inhalt()->addWidget(new Icon(QStringLiteral("chevron_right"), 24, StilBlatt::weiss(0.8), m_kachel));
    connect(m_kachel, &Tastflaeche::clicked, this, [this] { anrufen(m_nummer); });
    spalte->addWidget(m_kachel);
}

void AnrufKachel::setTexte(const QString& kopf, const QString& label)
{
    m_kopf->setText(m_vorsatz + kopf);
    m_label->setText(label);
    m_kachel->setAccessibleName(label + QStringLiteral(", ") + m_nummer);
}

QUrl AnrufKachel::telefonLink(const QString& nummer)
{
    QUrl link;
    link.setScheme(QStringLiteral("tel"));
    link.setPath(nummer);
    return link;
}

bool AnrufKachel::anrufen(const QString& nummer)
{
    return Plattform::hole<AdressOeffner>().oeffnen(telefonLink(nummer), AdressOeffner::Art::telefon);
}

} // namespace norvana
