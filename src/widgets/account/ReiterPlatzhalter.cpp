#include "widgets/account/ReiterPlatzhalter.h"

#include "toolkit/Icon.h"

#include <QVBoxLayout>

namespace norvana {

namespace {

void leereSeite(QWidget* w, const QString& icon)
{
    auto* l = new QVBoxLayout(w);
    l->addStretch(1);
    l->addWidget(new Icon(icon, 64, &AppColors::textDisabled), 0, Qt::AlignCenter);
    l->addStretch(1);
}

} // namespace

VerifizierungTab::VerifizierungTab(QString mitgliedernummer, std::optional<KontaktCodeAusLink> codeAusLink,
                                   QWidget* parent)
    : QWidget(parent), m_mitgliedernummer(std::move(mitgliedernummer)), m_code(std::move(codeAusLink))
{
    setObjectName(QStringLiteral("verifizierung-tab"));
    leereSeite(this, QStringLiteral("verified_user"));
}

} // namespace norvana
