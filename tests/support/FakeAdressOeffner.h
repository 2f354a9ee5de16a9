#pragma once

#include "services/platform/AdressOeffner.h"

#include <QList>
#include <QUrl>

namespace norvana::test {

// Records what would have been handed to the system.
class FakeAdressOeffner final : public AdressOeffner
{
public:
    QList<QUrl> geoeffnet;
    // What the system answers.
    bool annehmen = true;

protected:
    bool starten(const QUrl& adresse) override
    {
        geoeffnet << adresse;
        return annehmen;
    }
};

} // namespace norvana::test
