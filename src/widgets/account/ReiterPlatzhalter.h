#pragma once

#include "models/KontaktCodeAusLink.h"

#include <QString>
#include <QWidget>
#include <optional>

namespace norvana {

class ApiService;

// Stand in for the profile tabs of member data verification and of the
// business card until those are built: the fields they will take, and an
// empty page with the tab's icon.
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

class VisitenkarteReiter : public QWidget
{
    Q_OBJECT
public:
    VisitenkarteReiter(QString mitgliedernummer, ApiService* api, QString sprache, QWidget* parent = nullptr);

private:
    QString m_mitgliedernummer;
    ApiService* m_api;
    QString m_sprache;
};

} // namespace norvana
