#pragma once

#include "services/platform/WlanInfo.h"
#include "utils/Fehler.h"

namespace norvana::test {

// Answers with what the test sets; a reading can fail.
class FakeWlanInfo final : public WlanInfo
{
public:
    bool darf = true;
    QString name;
    QString adresse;
    bool nameWirft = false;
    bool adresseWirft = false;
    int berechtigungGefragt = 0;
    int gelesen = 0;

    QCoro::Task<bool> darfLesen() override
    {
        ++berechtigungGefragt;
        co_return darf;
    }
    QCoro::Task<QString> ssid() override
    {
        ++gelesen;
        if (nameWirft)
            throw Fehler(QStringLiteral("wlan device gone"));
        QString antwort = name;
        co_return antwort;
    }
    QCoro::Task<QString> bssid() override
    {
        if (adresseWirft)
            throw Fehler(QStringLiteral("no access point"));
        QString antwort = adresse;
        co_return antwort;
    }
};

} // namespace norvana::test
