#pragma once

#include "services/platform/LinkEmpfang.h"

namespace norvana::test {

// Links arrive when the test sends them.
class FakeLinkEmpfang final : public LinkEmpfang
{
public:
    int starts = 0;
    void starten() override { ++starts; }
    void senden(const QUrl& link) { emit eingegangen(link); }
};

} // namespace norvana::test
