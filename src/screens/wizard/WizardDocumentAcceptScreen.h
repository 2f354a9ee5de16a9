#pragma once

#include "screens/wizard/WizardStufePlatzhalter.h"

namespace norvana {

// Steps 6 to 8, accepting the statute, the privacy notice and the withdrawal
// instruction: stands in until its form is built. Next saves the data key as 1.
class WizardDocumentAcceptScreen : public WizardStufePlatzhalter
{
public:
    WizardDocumentAcceptScreen(int stufe, WizardStep step, const QString& dataKey, const QString& title,
                               const QString& address, bool accepted, QVariantMap data, Aktion onNext, Aktion onBack,
                               QWidget* parent = nullptr)
        : WizardStufePlatzhalter(QStringLiteral("dokument-") + dataKey, stufe, title, step, std::move(data),
                                 std::move(onNext), std::move(onBack), parent),
          m_dataKey(dataKey), m_address(address), m_accepted(accepted)
    {
        m_demo << qMakePair(dataKey, QVariant(qint64(1)));
    }

    const QString& dataKey() const { return m_dataKey; }
    const QString& address() const { return m_address; }
    bool accepted() const { return m_accepted; }

private:
    QString m_dataKey;
    QString m_address;
    bool m_accepted;
};

} // namespace norvana
