#pragma once

#include "ApiTestUmgebung.h"

#include <QObject>
#include <memory>

namespace norvana::test {

// The fixture of the endpoint test tables: a fresh client, server and stores
// for every test function. Needs a build that trusts the test authority.
class ApiTestFall : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<ApiTestUmgebung> m_u;

private slots:
    void initTestCase();
    void init();
    void cleanup();
};

// A byte result as JSON: its bytes as text, null when there are none.
QCoro::Task<Json> bytesAlsJson(QCoro::Task<std::optional<QByteArray>> t);

} // namespace norvana::test
