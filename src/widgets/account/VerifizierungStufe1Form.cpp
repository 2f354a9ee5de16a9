#include "widgets/account/VerifizierungTab.h"

#include "widgets/kontakt/KontaktBestaetigung.h"

#include <QVBoxLayout>

namespace norvana {

QWidget* VerifizierungTab::_buildStufe1Form(bool editierbar)
{
    // Stands in for the personal-data form until it is built; it already hosts the contact card.
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("verif-stufe-1-form"));
    auto* l = new QVBoxLayout(form);
    l->setContentsMargins(0, 0, 0, 0);
    if (m_kontakt) {
        m_kontakt->setParent(form);
        l->addWidget(m_kontakt);
    }
    Q_UNUSED(editierbar);
    return form;
}

} // namespace norvana
