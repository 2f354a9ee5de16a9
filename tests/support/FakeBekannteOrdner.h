#pragma once

#include "services/platform/BekannteOrdner.h"

namespace norvana::test {

// Known folders a test points where it likes; empty: the system has none.
class FakeBekannteOrdner final : public BekannteOrdner
{
public:
    QString downloadsPfad;
    QString dokumentePfad;
    QString bilderPfad;
    QString temporaerPfad;

    QString downloads() const override { return downloadsPfad; }
    QString dokumente() const override { return dokumentePfad; }
    QString bilder() const override { return bilderPfad; }
    QString temporaer() const override { return temporaerPfad; }
};

} // namespace norvana::test
