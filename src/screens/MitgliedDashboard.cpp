#include "screens/MitgliedDashboard.h"
#include "screens/PlatzhalterSeite.h"

#include <QVBoxLayout>

namespace norvana {

MitgliedDashboard::MitgliedDashboard(QString name, QString mitgliedernummer, QString email, QString status,
                                     QWidget* parent)
    : QWidget(parent), m_name(std::move(name)), m_nummer(std::move(mitgliedernummer)), m_email(std::move(email)),
      m_status(std::move(status))
{
    setObjectName(QStringLiteral("MitgliedDashboard"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new PlatzhalterSeite(QStringLiteral("NORVANA e.V."),
                                      QStringLiteral("Angemeldet als %1 (%2)").arg(m_name, m_nummer), false, this));
}

} // namespace norvana
