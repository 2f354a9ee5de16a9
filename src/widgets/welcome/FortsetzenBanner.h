#pragma once

#include "models/wizard/WizardStatusProbe.h"
#include "toolkit/Karte.h"

class QLabel;

namespace norvana {

class Icon;
class Knopf;

// Offers to go on with a registration this device began: the form, or the
// status page of an application under review.
class FortsetzenBanner : public Karte
{
    Q_OBJECT
public:
    explicit FortsetzenBanner(WizardStatusProbe probe, QWidget* parent = nullptr);

    const WizardStatusProbe& probe() const { return m_probe; }
    bool zurStatusseite() const;

signals:
    void fortsetzen();

protected:
    void changeEvent(QEvent* e) override;

private:
    void aktualisieren();

    WizardStatusProbe m_probe;
    QLabel* m_titel;
    QLabel* m_text;
    Knopf* m_knopf;
};

} // namespace norvana
