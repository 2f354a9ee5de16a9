#pragma once

#include "models/KontaktCodeAusLink.h"

#include <QString>
#include <QWidget>
#include <optional>

namespace norvana {

// Stand in for the profile tab of member data verification until it is
// built: the fields it will take, and an empty page with the tab's icon.
class VerifizierungTab : public QWidget
{
    Q_OBJECT
public:
    VerifizierungTab(QString mitgliedernummer, std::optional<KontaktCodeAusLink> codeAusLink,
                     QWidget* parent = nullptr);
    const std::optional<KontaktCodeAusLink>& codeAusLink() const { return m_code; }

private:
    QString m_mitgliedernummer;
    std::optional<KontaktCodeAusLink> m_code;
};

} // namespace norvana
