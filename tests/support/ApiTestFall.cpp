#include "ApiTestFall.h"
#include "TestVertrauen.h"

#include <QTest>

namespace norvana::test {

void ApiTestFall::initTestCase()
{
    QVERIFY(vertraueTestAutoritaet());
}

void ApiTestFall::init()
{
    m_u = std::make_unique<ApiTestUmgebung>();
    QVERIFY(m_u->aufbauen());
}

void ApiTestFall::cleanup()
{
    m_u.reset();
}

QCoro::Task<Json> bytesAlsJson(QCoro::Task<std::optional<QByteArray>> t)
{
    return alsJson(std::move(t), [](const std::optional<QByteArray>& b) {
        return b ? Json(b->toStdString()) : Json();
    });
}

} // namespace norvana::test
