#include "widgets/account/VerifizierungTab.h"

#include <QVBoxLayout>

namespace norvana {

namespace {

// Stands in for a stage form of stages 2 to 5 until it is built.
QWidget* verifPlatzhalterForm(int n, bool editierbar)
{
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("verif-stufe-%1-form").arg(n));
    form->setEnabled(editierbar);
    new QVBoxLayout(form);
    return form;
}

} // namespace

QWidget* VerifizierungTab::_buildStufe2Form(bool editierbar) { return verifPlatzhalterForm(2, editierbar); }
QWidget* VerifizierungTab::_buildStufe3FinanziellForm(bool editierbar) { return verifPlatzhalterForm(3, editierbar); }
QWidget* VerifizierungTab::_buildStufe4ZahlungForm(bool editierbar) { return verifPlatzhalterForm(4, editierbar); }
QWidget* VerifizierungTab::_buildStufe5MitgliedschaftForm(bool editierbar) { return verifPlatzhalterForm(5, editierbar); }

} // namespace norvana
